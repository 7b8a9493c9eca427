#pragma once

#include "platform/x11/cx11display.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zv_app {
namespace platform {

// Where a window or screen sits on the root window, in physical pixels.
struct X11Rect
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const X11Rect &o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    bool operator!=(const X11Rect &o) const { return !(*this == o); }
    bool intersects(const X11Rect &o) const
    {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

struct X11Screen
{
    std::string name; // the name Qt gives the screen on xcb: the RandR output's, or its Xinerama name
    X11Rect rect;
};

struct X11Window
{
    uint32_t id = 0;
    std::string title;
    X11Rect rect;
    uint32_t pid = 0;
};

// What the desktop offers to share, read through the window manager's EWMH lists.
class CX11Desktop
{
public:
    explicit CX11Desktop(CX11Display &display)
        : m_display(display)
    {
    }

    // Connected RandR outputs with a mode, in the server's order; one screen for the whole root without RandR.
    std::vector<X11Screen> screens();
    // The screens of a Xinerama desktop (an X server without RandR outputs of its own per screen).
    std::vector<X11Screen> xineramaScreens();
    static std::string xineramaScreenName(const std::string &display, int index);
    // Normal top-level windows with a title, bottom to top (the stacking list when the manager keeps one).
    // Windows of the process excludePid, windows that skip the task bar and hidden (minimised) windows are left
    // out.
    std::vector<X11Window> shareableWindows(uint32_t excludePid = 0);
    // The window's icon from _NET_WM_ICON, the smallest one at least maxSide wide (else the largest), scaled to
    // fit maxSide x maxSide; 32-bit ARGB, not premultiplied, as the property holds it. False without an icon.
    bool icon(uint32_t window, int maxSide, std::vector<uint32_t> &argb, int &width, int &height);
    // Geometry of the window's client area on the root window; false when it is gone.
    bool geometry(uint32_t window, X11Rect &rect);
    bool isMinimized(uint32_t window);
    // Client windows bottom to top; the plain client list or the root's mapped children without a manager.
    std::vector<uint32_t> stacking();

private:
    bool hasState(uint32_t window, const char *state);

    CX11Display &m_display;
};

} // namespace platform
} // namespace zv_app
