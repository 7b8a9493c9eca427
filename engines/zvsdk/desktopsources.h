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

    std::vector<zv::engine::ZVContentSourceInfo> list();
    // The source's picture in BGRA, scaled to fit maxWidth x maxHeight with its aspect ratio kept.
    bool picture(const zv::engine::ZVContentSourceInfo &source, int maxWidth, int maxHeight, std::vector<uint8_t> &bgra,
                 int &width, int &height);

private:
    uint32_t atom(const char *name);
    std::vector<uint32_t> topLevelWindows();
    std::string title(uint32_t window);

    std::mutex m_mutex;
    xcb_connection_t *xc() const { return m_display.connection(); }

    XcbDisplay m_display;
};

} // namespace zvsim
