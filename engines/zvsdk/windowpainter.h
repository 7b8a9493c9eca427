#pragma once

#include "engines/sim/framepainter.h"
#include "engines/zvsdk/zvsimcontrol.h"

#include "engines/zvsdk/xcbdisplay.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zvsim {

// Engine-drawn video: paints a stream's picture into a native window the client handed over. With an X server
// (DISPLAY) the picture goes into the X11 window at the window's own size, over a connection of the engine's own;
// windows that are gone or not X11 windows at all (offscreen platforms give made-up ids) are skipped without harm.
// Every paint is also recorded per window, so tests can see what was drawn where without a display.
// paint() and repaint run on the engine thread; lastDrawn() from any thread.
class WindowPainter
{
public:
    WindowPainter();
    ~WindowPainter();
    WindowPainter(const WindowPainter &) = delete;
    WindowPainter &operator=(const WindowPainter &) = delete;

    // cameraOff paints the still picture of a stopped camera (FramePainter::paintCameraOff) instead.
    void paint(void *window, const std::string &name, uint64_t deviceId, uint32_t seed, int64_t frameNumber,
               int64_t clockMs, int nominalWidth, int nominalHeight, bool cameraOff = false);
    // Puts a ready BGRA picture into a window at (x, y), as for a share thumbnail; recorded under its title.
    void paintPicture(void *window, int x, int y, const std::vector<uint8_t> &bgra, int width, int height,
                      const std::string &title);
    bool lastDrawn(void *window, DrawnPicture &out) const;
    void clear();

private:
    bool putImage(uint32_t window, int x, int y, int width, int height, uint8_t depth, const uint8_t *pixels);
    void remember(void *window, const std::string &name, uint64_t deviceId, int64_t frameNumber, int width, int height,
                  bool onScreen);

    xcb_connection_t *xc() const { return m_display.connection(); }

    XcbDisplay m_display;
    std::map<uint8_t, uint32_t> m_gcs; // per depth
    FramePainter m_painter;
    std::vector<uint8_t> m_pixels;
    mutable std::mutex m_mutex;
    std::map<void *, DrawnPicture> m_records;
};

} // namespace zvsim
