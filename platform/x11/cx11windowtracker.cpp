/*
 * Turns one window's id into a status and tells whether it differs from the last one. poll() reads
 * geometry, minimised state and stacking through m_desktop, which works over the tracker's own
 * connection, then compares and stores the result. A window that is gone, or id 0, gives a status
 * with alive false.
 */
#include "platform/x11/cx11windowtracker.h"

#include <xcb/xcb.h>

#include <algorithm>

namespace zv_app {
namespace platform {

CX11WindowTracker::CX11WindowTracker(const char *displayName)
    : m_display(displayName),
      m_desktop(m_display)
{
}

X11WindowStatus CX11WindowTracker::poll(bool *changed)
{
    X11WindowStatus status;
    if (m_window != 0 && m_display.isWindow(m_window) && m_desktop.geometry(m_window, status.rect)) {
        status.alive = true;
        status.minimized = m_desktop.isMinimized(m_window);
        if (!status.minimized) {
            // A window the manager stacks above ours covers it when their frames meet.
            const std::vector<uint32_t> order = m_desktop.stacking();
            auto self = std::find(order.begin(), order.end(), m_window);
            if (self != order.end()) {
                // The order runs bottom to top, so only later entries can cover the window, and
                // the first that does ends the search. Frames that merely touch do not count: x
                // from 0 to 100 and from 100 to 200 do not intersect.
                for (auto it = self + 1; it != order.end() && !status.overlaid; ++it) {
                    X11Rect other;
                    if (!m_desktop.isMinimized(*it) && m_desktop.geometry(*it, other) &&
                        other.intersects(status.rect)) {
                        auto attributes = xcb_get_window_attributes_reply(
                            m_display.connection(), xcb_get_window_attributes(m_display.connection(), *it), nullptr);
                        status.overlaid = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
                        free(attributes);
                    }
                }
            }
        }
    }
    // The first poll counts as changed.
    if (changed)
        *changed = !m_polled || status != m_last;
    m_polled = true;
    m_last = status;
    return status;
}

} // namespace platform
} // namespace zv_app
