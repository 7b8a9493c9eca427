#pragma once

#include "zvsdk/zvcontentrecords.h"

#include "engines/zvsdk/xcbdisplay.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace zvsim {

// What can be shared: the X11 screen and the desktop's top-level windows with a title, and their pictures.
// Without an X server there is one virtual screen with a synthetic picture. Thread-safe.
class DesktopSources
{
public:
    DesktopSources() = default;
    ~DesktopSources();
    DesktopSources(const DesktopSources &) = delete;
    DesktopSources &operator=(const DesktopSources &) = delete;

    // Screens (named as the RandR outputs, which is how Qt names them) then the shareable windows, bottom to
    // top; each window's thumbnail index is its place in the list.
    std::vector<zv::engine::ZVContentSourceInfo> list();
    // The window's icon (_NET_WM_ICON) in 32-bit ARGB, fitted into maxSide x maxSide.
    bool icon(const zv::engine::ZVContentSourceInfo &source, int maxSide, std::vector<uint8_t> &argb, int &width,
              int &height);
    // The source's picture in BGRA, scaled to fit maxWidth x maxHeight with its aspect ratio kept.
    bool picture(const zv::engine::ZVContentSourceInfo &source, int maxWidth, int maxHeight, std::vector<uint8_t> &bgra,
                 int &width, int &height);

private:
    std::mutex m_mutex;
    xcb_connection_t *xc() const { return m_display.connection(); }

    XcbDisplay m_display;
};

} // namespace zvsim
