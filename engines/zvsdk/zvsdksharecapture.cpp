#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include "platform/x11/cx11framegrabber.h"
#include "platform/x11/cx11windowtracker.h"

#include <cstring>

using namespace zv::engine;

namespace zvsim {

// While the client sends a screen or window, the engine captures it a few times a second with the client's own
// X11 grabber (a connection owned by the engine thread) and keeps the picture as the content it sends; a shared
// window is followed and each change of its place or state is reported with onContentSourceStatusChange.

namespace {
constexpr int64_t kCapturePeriodMs = 200;
} // namespace

struct ShareCapture
{
    zv_app::platform::CX11FrameGrabber grabber;
    zv_app::platform::CX11WindowTracker tracker;
    ZVContentSourceInfo source;
    bool trackerDone = false;
};

void ZVSdkEngine::keepSentPictureLocked(const uint8_t *bgra, int bytesPerLine, int width, int height)
{
    if (!bgra || width <= 0 || height <= 0 || width > 8192 || height > 8192 || bytesPerLine < width * 4)
        return;
    m_sentPicture.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(m_sentPicture.data() + static_cast<size_t>(y) * width * 4,
                    bgra + static_cast<size_t>(y) * bytesPerLine, static_cast<size_t>(width) * 4);
    m_sentWidth = width;
    m_sentHeight = height;
    ++m_sentPictures;
}

void ZVSdkEngine::startShareCaptureLocked()
{
    // Pictures fed by the client (type 3) need no capture; screens (0) and windows (1) do.
    if (m_contentSource.type != 0 && m_contentSource.type != 1)
        return;
    const ZVContentSourceInfo source = m_contentSource;
    m_dispatcher->post([this, source] {
        auto capture = std::make_shared<ShareCapture>();
        capture->source = source;
        if (source.type == 1)
            capture->tracker.track(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(source.windowId)));
        m_shareCapture = capture;
        shareCaptureTick();
    });
    if (!m_shareCaptureTimer)
        m_shareCaptureTimer = m_dispatcher->postEvery(kCapturePeriodMs, [this] { shareCaptureTick(); });
}

void ZVSdkEngine::stopShareCaptureLocked()
{
    if (m_shareCaptureTimer) {
        m_dispatcher->cancel(m_shareCaptureTimer);
        m_shareCaptureTimer = 0;
    }
    m_dispatcher->post([this] { m_shareCapture.reset(); });
}

void ZVSdkEngine::shareCaptureTick()
{
    std::shared_ptr<ShareCapture> capture = m_shareCapture;
    if (!capture)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_contentSending || m_call != CallState::Connected)
            return;
    }
    const ZVContentSourceInfo &source = capture->source;
    // A screen is the root window; its picture is cut to the screen's own rectangle.
    const uint32_t window = source.type == 1 ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(source.windowId)) : 0;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    if (capture->grabber.grab(window, pixels, width, height)) {
        int x = 0, y = 0, w = width, h = height;
        if (source.type == 0 && source.captureSize.width > 0 && source.captureSize.height > 0) {
            x = std::min(std::max(0, source.captureX), width - 1);
            y = std::min(std::max(0, source.captureY), height - 1);
            w = std::min(source.captureSize.width, width - x);
            h = std::min(source.captureSize.height, height - y);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        keepSentPictureLocked(pixels.data() + (static_cast<size_t>(y) * width + x) * 4, width * 4, w, h);
    }
    if (source.type != 1 || capture->trackerDone || !capture->tracker.isOpen())
        return;
    bool changed = false;
    const zv_app::platform::X11WindowStatus status = capture->tracker.poll(&changed);
    if (!changed)
        return;
    ZVContentSourceStatus event;
    event.size.width = status.rect.width;
    event.size.height = status.rect.height;
    event.x = status.rect.x;
    event.y = status.rect.y;
    event.isOverlaid = status.overlaid;
    event.isMinimized = status.minimized;
    event.isAlive = status.alive;
    // A window that is gone is reported once.
    capture->trackerDone = !status.alive;
    deliver([event](Handler &h) mutable { h.onContentSourceStatusChange(event); });
}

bool ZVSdkEngine::lastSentContent(std::vector<uint8_t> &bgra, int &width, int &height, int &pictures) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_sentPictures == 0)
        return false;
    bgra = m_sentPicture;
    width = m_sentWidth;
    height = m_sentHeight;
    pictures = m_sentPictures;
    return true;
}

} // namespace zvsim
