/*
 * Produces QImages from X11 pixels, or numbered test pictures without a server.
 */
#include "platform/x11/iframegrabber.h"

#include "platform/x11/cx11framegrabber.h"

#include <vector>

namespace zv_app {
namespace platform {

// Defaulted here, where CX11FrameGrabber is a complete type, as the unique_ptr's deleter requires.
CX11ImageGrabber::CX11ImageGrabber() = default;
CX11ImageGrabber::~CX11ImageGrabber() = default;

QImage CX11ImageGrabber::grab(quintptr window)
{
    if (!m_grabber)
        m_grabber = std::make_unique<CX11FrameGrabber>();
    // X ids have 32 bits; the cast below would cut a wider value to some other id.
    if (window > 0xFFFFFFFFu)
        return QImage();
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    if (!m_grabber->grab(static_cast<uint32_t>(window), pixels, width, height))
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        memcpy(image.scanLine(y), pixels.data() + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
    return image;
}

QImage CFakeFrameGrabber::grab(quintptr window)
{
    m_lastWindow.storeRelease(window);
    const int n = m_grabs.fetchAndAddOrdered(1) + 1;
    QImage image(m_size, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    // The first grab stores 0xff000001; the 24-bit count wraps to 0 at grab 16777216.
    image.setPixel(0, 0, 0xff000000u | static_cast<uint>(n & 0xffffff));
    return image;
}

} // namespace platform
} // namespace zv_app
