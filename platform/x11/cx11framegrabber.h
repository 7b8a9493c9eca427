#pragma once

#include "platform/x11/cx11display.h"

#include <cstdint>
#include <vector>

namespace zv_app {
namespace platform {

// Grabs a window or the whole root window into BGRA pixels (the byte order of QImage::Format_RGB32 on
// little-endian machines), over a connection of its own: create one per thread that grabs. Uses one MIT-SHM
// segment when the server offers it (grown as needed), else plain GetImage.
class CX11FrameGrabber
{
public:
    explicit CX11FrameGrabber(const char *displayName = nullptr);
    ~CX11FrameGrabber();
    CX11FrameGrabber(const CX11FrameGrabber &) = delete;
    CX11FrameGrabber &operator=(const CX11FrameGrabber &) = delete;

    bool isOpen() const { return m_display.isOpen(); }
    // window 0 grabs the root. Pixels are tightly packed, width * 4 bytes a line, the fourth byte 255.
    // False when the window is gone, unmapped or not 24/32 bits deep.
    bool grab(uint32_t window, std::vector<uint8_t> &bgra, int &width, int &height);
    bool usedShm() const { return m_usedShm; }

private:
    bool grabShm(uint32_t drawable, int width, int height, std::vector<uint8_t> &bgra);
    void releaseShm();

    CX11Display m_display;
    uint32_t m_shmSeg = 0;
    int m_shmId = -1;
    uint8_t *m_shmAddr = nullptr;
    size_t m_shmSize = 0;
    bool m_shmBroken = false;
    bool m_usedShm = false;
};

} // namespace platform
} // namespace zv_app
