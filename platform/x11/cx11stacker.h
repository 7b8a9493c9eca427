#pragma once

#include "platform/x11/cx11display.h"

#include <cstdint>

namespace zv_app {
namespace platform {

// Stacking and input shapes of our own windows on X11.
class CX11Stacker
{
public:
    explicit CX11Stacker(CX11Display &display)
        : m_display(display)
    {
    }

    // Puts the window directly below sibling: asks the window manager (_NET_RESTACK_WINDOW), and restacks
    // directly when the window is not managed (override-redirect). False when either window is gone.
    bool placeBelow(uint32_t window, uint32_t sibling);
    // Puts the window at the bottom of the stacking order.
    bool placeAtBottom(uint32_t window);
    // An empty input shape lets every click through to what lies below; false gives the window its input back.
    bool setInputPassThrough(uint32_t window, bool passThrough);

private:
    bool restack(uint32_t window, uint32_t sibling, uint32_t mode);

    CX11Display &m_display;
};

} // namespace platform
} // namespace zv_app
