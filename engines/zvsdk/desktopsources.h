#pragma once

#include "models/engine/sdk/zvcontentrecords.h"

#include <cstdint>
#include <mutex>
#include <vector>

struct xcb_connection_t;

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
    bool picture(const zv::engine::ZVContentSourceInfo &source, int maxWidth, int maxHeight,
                 std::vector<uint8_t> &bgra, int &width, int &height);

private:
    bool connect();
    uint32_t atom(const char *name);
    std::vector<uint32_t> topLevelWindows();
    std::string title(uint32_t window);

    std::mutex m_mutex;
    xcb_connection_t *m_connection = nullptr;
    bool m_triedConnect = false;
    uint32_t m_root = 0;
    int m_rootWidth = 0, m_rootHeight = 0;
};

} // namespace zvsim
