/*
 * Connects at most once to the X server named by DISPLAY and publishes the connection, root window
 * and root size only after the requested screen is found, so a failed attempt leaves them at their
 * defaults.
 */
#include "engines/zvsdk/xcbdisplay.h"

#include <cstdlib>
#include <xcb/xcb.h>

namespace zvsim {

XcbDisplay::~XcbDisplay()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XcbDisplay::connect()
{
    if (m_triedConnect)
        return m_connection != nullptr;
    m_triedConnect = true;
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(display, &screenNumber);
    // xcb_connect normally reports failure through an error object, which must still be
    // disconnected to free it.
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(c);
        return false;
    }
    m_root = it.data->root;
    m_rootWidth = it.data->width_in_pixels;
    m_rootHeight = it.data->height_in_pixels;
    m_connection = c;
    return true;
}

} // namespace zvsim
