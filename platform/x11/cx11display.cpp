/*
 * Opens an X connection and answers small questions over it: the root window and its size, whether
 * MIT-SHM is offered, atoms, window existence and property values. The constructor stores the
 * connection only after each step has succeeded, so a null connection is the one mark of failure,
 * and the queries test for it before talking to the server. A query waits for its reply, so it
 * costs a round trip unless the answer is cached.
 */
#include "platform/x11/cx11display.h"
#include "platform/x11/xcbowned_p.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace zv_app {
namespace platform {

CX11Display::CX11Display(const char *displayName)
{
    const char *name = displayName ? displayName : std::getenv("DISPLAY");
    if (!name || !*name)
        return;
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(name, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The display name can pick a screen: ":0.1" gives screenNumber 1 and one step along the
    // roots. Running out of roots counts as a failed open.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(c);
        return;
    }
    m_root = it.data->root;
    m_rootWidth = it.data->width_in_pixels;
    m_rootHeight = it.data->height_in_pixels;
    m_rootDepth = it.data->root_depth;
    m_connection = c;
}

CX11Display::~CX11Display()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool CX11Display::hasShm()
{
    // -1 means not asked yet; 0 and 1 are cached answers, so the server is asked at most once.
    if (m_shm < 0) {
        m_shm = 0;
        if (m_connection) {
            auto version =
                owned(xcb_shm_query_version_reply(m_connection, xcb_shm_query_version(m_connection), nullptr));
            m_shm = version ? 1 : 0;
        }
    }
    return m_shm == 1;
}

uint32_t CX11Display::atom(const std::string &name)
{
    if (!m_connection)
        return XCB_ATOM_NONE;
    auto found = m_atoms.find(name);
    if (found != m_atoms.end())
        return found->second;
    // The 1 asks only for an atom that already exists, so a lookup creates none. A miss is cached
    // as 0 too.
    auto r = owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
    const uint32_t a = r ? r->atom : static_cast<uint32_t>(XCB_ATOM_NONE);
    m_atoms[name] = a;
    return a;
}

bool CX11Display::isWindow(uint32_t window)
{
    if (!m_connection || window == 0)
        return false;
    xcb_generic_error_t *error = nullptr;
    auto r =
        owned(xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), &error));
    std::free(error);
    return r != nullptr;
}

std::basic_string<uint32_t> CX11Display::cardinals(uint32_t window, uint32_t property, uint32_t type, uint32_t maxItems)
{
    std::basic_string<uint32_t> out;
    if (!m_connection || property == XCB_ATOM_NONE)
        return out;
    auto r = owned(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, maxItems), nullptr));
    if (r && r->format == 32) {
        const auto *items = static_cast<const uint32_t *>(xcb_get_property_value(r.get()));
        // The value length is in bytes, so 12 bytes make 3 items.
        out.assign(items, items + xcb_get_property_value_length(r.get()) / 4);
    }
    return out;
}

std::string CX11Display::title(uint32_t window)
{
    if (!m_connection)
        return std::string();
    const uint32_t utf8 = atom("UTF8_STRING");
    const std::pair<uint32_t, uint32_t> properties[] = {{atom("_NET_WM_NAME"), utf8},
                                                        {XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY}};
    for (const auto &property : properties) {
        if (property.first == XCB_ATOM_NONE)
            continue;
        // The limit of 1024 counts 4-byte units, so at most 4096 bytes of a title are read. An
        // absent or empty _NET_WM_NAME moves on to WM_NAME, whose bytes are returned as stored.
        auto r = owned(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, property.first, property.second, 0, 1024),
            nullptr));
        if (r && r->format == 8 && xcb_get_property_value_length(r.get()) > 0)
            return std::string(static_cast<const char *>(xcb_get_property_value(r.get())),
                               static_cast<size_t>(xcb_get_property_value_length(r.get())));
    }
    return std::string();
}

} // namespace platform
} // namespace zv_app
