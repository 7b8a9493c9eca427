#pragma once

#include "platform/x11/cx11desktop.h"
#include "platform/x11/cx11display.h"

#include <cstdint>

namespace zv_app {
namespace platform {

// The state of a shared window as the sharer's frame needs it.
struct X11WindowStatus
{
    X11Rect rect;
    bool overlaid = false;  // another client window above it covers part of it
    bool minimized = false; // iconic or hidden
    bool alive = false;     // the window still exists
    bool operator==(const X11WindowStatus &o) const
    {
        return rect == o.rect && overlaid == o.overlaid && minimized == o.minimized && alive == o.alive;
    }
    bool operator!=(const X11WindowStatus &o) const { return !(*this == o); }
};

// Follows one window by polling its geometry, state and place in the stacking order; the caller polls at its
// own pace (the engine every few hundred milliseconds) and reports changes. One thread at a time.
class CX11WindowTracker
{
public:
    explicit CX11WindowTracker(const char *displayName = nullptr);

    bool isOpen() const { return m_display.isOpen(); }
    void track(uint32_t window) { m_window = window; }
    uint32_t window() const { return m_window; }
    // The current status; changed is set when it differs from the previous poll's.
    X11WindowStatus poll(bool *changed = nullptr);

private:
    CX11Display m_display;
    CX11Desktop m_desktop;
    uint32_t m_window = 0;
    X11WindowStatus m_last;
    bool m_polled = false;
};

} // namespace platform
} // namespace zv_app
