/*
 * Changes where a window sits in the stacking order and whether it takes input. Both placement
 * calls go through restack(), which messages the window manager when the window is managed and the
 * atom is known, and otherwise configures the window directly. A sibling of 0 means the whole
 * stack there, which is why placeBelow() refuses it. Direct and shape requests return the server's
 * verdict; the manager path returns true once the message is sent.
 */
#include "platform/x11/cx11stacker.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace zv_app {
namespace platform {

bool CX11Stacker::restack(uint32_t window, uint32_t sibling, uint32_t mode)
{
    xcb_connection_t *c = m_display.connection();
    if (!c || !m_display.isWindow(window) || (sibling && !m_display.isWindow(sibling)))
        return false;
    auto *attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool managed = attributes && !attributes->override_redirect;
    std::free(attributes);
    const uint32_t restackAtom = m_display.atom("_NET_RESTACK_WINDOW");
    if (managed && restackAtom != XCB_ATOM_NONE) {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = restackAtom;
        event.data.data32[0] = 2; // from a pager-like tool: the manager honours it
        event.data.data32[1] = sibling;
        event.data.data32[2] = mode;
        // Sent to the root with these masks so that the manager, which selects substructure
        // redirection there, receives it.
        xcb_send_event(c, 0, m_display.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        // No reply is awaited on this path, so the flush is what pushes the message out.
        xcb_flush(c);
        return true;
    }
    uint32_t values[2] = {sibling, mode};
    const uint16_t mask = sibling ? (XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE)
                                  : static_cast<uint16_t>(XCB_CONFIG_WINDOW_STACK_MODE);
    // Values must follow the order of the mask bits, sibling before mode. Without a sibling the
    // pointer starts at values + 1, so the server reads the mode alone.
    xcb_generic_error_t *error =
        xcb_request_check(c, xcb_configure_window_checked(c, window, mask, sibling ? values : values + 1));
    const bool ok = error == nullptr;
    std::free(error);
    return ok;
}

bool CX11Stacker::placeBelow(uint32_t window, uint32_t sibling)
{
    return sibling != 0 && restack(window, sibling, XCB_STACK_MODE_BELOW);
}

bool CX11Stacker::placeAtBottom(uint32_t window)
{
    return restack(window, 0, XCB_STACK_MODE_BELOW);
}

bool CX11Stacker::setInputPassThrough(uint32_t window, bool passThrough)
{
    xcb_connection_t *c = m_display.connection();
    if (!c || !m_display.isWindow(window))
        return false;
    xcb_void_cookie_t cookie;
    // Zero rectangles set an empty region; a mask of none removes the shape and restores the
    // default one.
    if (passThrough)
        cookie = xcb_shape_rectangles_checked(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                                              window, 0, 0, 0, nullptr);
    else
        cookie = xcb_shape_mask_checked(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, window, 0, 0, XCB_NONE);
    xcb_generic_error_t *error = xcb_request_check(c, cookie);
    const bool ok = error == nullptr;
    std::free(error);
    return ok;
}

} // namespace platform
} // namespace zv_app
