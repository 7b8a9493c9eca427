/*
 * Lets a client list the desktop's share sources, show live thumbnails of them, fetch their
 * bitmaps, and start, switch or stop a share or whiteboard. Requests change state under m_mutex,
 * and content changes go out to the handlers through deliver. Thumbnails are kept in a map that
 * one repeating dispatcher timer repaints. Sending a share and sending a whiteboard both need a
 * connected call and set the same m_contentSending flag, which stopping, pausing and resuming
 * test. A source may be chosen before or during a share; choosing it during one restarts the
 * capture.
 */
#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include "platform/x11/contentpicture.h"

#include <algorithm>
#include <cstring>

using namespace zv::engine;

namespace zvsim {

// Content: the sources to share, their pictures, and sending content or a whiteboard.

IZVContentSourceInfoCollection *ZVSdkEngine::getContentSourceList()
{
    record(75, "getContentSourceList");
    // A scripted failure stands for a desktop that offers nothing to share: an empty list, not an error code.
    if (takeFailure("getContentSourceList"))
        return new VectorCollection<IZVContentSourceInfoCollection, ZVContentSourceInfo>({});
    // Each call allocates a new collection and keeps no pointer to it, so the caller has to
    // release it.
    return new VectorCollection<IZVContentSourceInfoCollection, ZVContentSourceInfo>(m_desktop.list());
}

// The caller's ZVThumbnail address is the key of the registration, so registering the same one
// again replaces its source, window and box instead of adding a second entry. The box must be 1 to
// 4096 on each side.
int ZVSdkEngine::registerContentSourceThumbnailContainer(const ZVContentSourceInfo &source, void *contain_window,
                                                         int left, int top, int maxWidth, int maxHeight,
                                                         ZVThumbnail *thumbnail)
{
    ZV_SIMPLE(76, registerContentSourceThumbnailContainer, str(source.windowTitle),
              str(static_cast<const void *>(contain_window)), str(left), str(top), str(maxWidth), str(maxHeight))
    if (!thumbnail || !contain_window || maxWidth <= 0 || maxHeight <= 0 || maxWidth > 4096 || maxHeight > 4096)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    thumbnail->reservedHandle1 = contain_window;
    Thumbnail t;
    t.source = source;
    t.window = contain_window;
    t.left = left;
    t.top = top;
    t.maxWidth = maxWidth;
    t.maxHeight = maxHeight;
    m_thumbnails[thumbnail] = t;
    // Drawn at once, then kept fresh about once a second while registered.
    m_dispatcher->post([this] { paintThumbnails(); });
    // One timer serves all thumbnails, and an id of 0 means that none is running. Without this
    // test a second registration would start another timer and lose the id needed to cancel the
    // first.
    if (!m_thumbnailTimer)
        m_thumbnailTimer = m_dispatcher->postEvery(1000, [this] { paintThumbnails(); });
    return 0;
}

int ZVSdkEngine::unregisterContentSourceThumbnailContainer(ZVThumbnail *thumbnail)
{
    ZV_SIMPLE(77, unregisterContentSourceThumbnailContainer)
    if (!thumbnail)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The erase count tells whether this thumbnail was registered; an unknown one, or a second
    // unregistration, is refused before its handle is touched.
    if (m_thumbnails.erase(thumbnail) == 0)
        return kBadArgument;
    thumbnail->reservedHandle1 = nullptr;
    // The timer ends with the last thumbnail. Its id goes back to 0 so that the next registration
    // starts a new one.
    if (m_thumbnails.empty() && m_thumbnailTimer) {
        m_dispatcher->cancel(m_thumbnailTimer);
        m_thumbnailTimer = 0;
    }
    return 0;
}

// The registrations are copied under the lock and drawn after it is released, so slow picture
// grabbing does not block other calls. A pass therefore works from its copy, whatever is
// registered or removed meanwhile.
void ZVSdkEngine::paintThumbnails()
{
    std::vector<Thumbnail> jobs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &t : m_thumbnails)
            jobs.push_back(t.second);
    }
    for (const Thumbnail &t : jobs) {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        // A source that gives no picture is skipped for this pass, and the others are still
        // painted.
        if (m_desktop.picture(t.source, t.maxWidth, t.maxHeight, pixels, w, h))
            m_windowPainter.paintPicture(t.window, t.left, t.top, pixels, w, h, t.source.windowTitle);
    }
}

int ZVSdkEngine::getContentSourceBitmap(const ZVContentSourceInfo &source, int bitmapType, int maxWidth, int maxHeight,
                                        ZVBitmap *bitmap)
{
    ZV_SIMPLE(78, getContentSourceBitmap, str(source.windowTitle), str(bitmapType), str(maxWidth), str(maxHeight))
    if (!bitmap || maxWidth <= 0 || maxHeight <= 0 || maxWidth > 4096 || maxHeight > 4096)
        return kBadArgument;
    // Type 1 is the window's icon; other types the source's picture, scaled to fit the box with its aspect ratio.
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (bitmapType == 1) {
        // An icon is requested with a single size, the smaller side of the box: a 64 by 48 box
        // asks for 48.
        if (!m_desktop.icon(source, std::min(maxWidth, maxHeight), pixels, w, h))
            return kFailed;
    } else if (!m_desktop.picture(source, maxWidth, maxHeight, pixels, w, h)) {
        return kFailed;
    }
    // The pixels move to a heap array that outlives this call. Its address is remembered in
    // m_bitmaps, and the client must hand it back through releaseContentSourceBitmap.
    uint8_t *data = new uint8_t[pixels.size()];
    std::memcpy(data, pixels.data(), pixels.size());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bitmaps.insert(data);
    bitmap->width = w;
    bitmap->height = h;
    bitmap->data = data;
    return 0;
}

int ZVSdkEngine::releaseContentSourceBitmap(ZVBitmap *bitmap)
{
    ZV_SIMPLE(79, releaseContentSourceBitmap)
    if (!bitmap)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only a pointer that was handed out and not yet released is found here. A repeated release
    // fails, because data was set to null the first time and null is never in the set.
    auto it = m_bitmaps.find(bitmap->data);
    if (it == m_bitmaps.end())
        return kBadArgument;
    // The array is freed through the iterator, so this has to come before the erase that
    // invalidates it.
    delete[] * it;
    m_bitmaps.erase(it);
    bitmap->data = nullptr;
    return 0;
}

int ZVSdkEngine::setLocalContentSource(const ZVContentSourceInfo &source)
{
    ZV_SIMPLE(80, setLocalContentSource, str(source.type), str(source.windowTitle), str(source.captureSize.width),
              str(source.captureSize.height))
    int bytesPerLine = 0;
    const uint8_t *pixels = source.type == 3 ? zv_app::platform::contentPicture(source, bytesPerLine) : nullptr;
    // A type 3 source carries its own picture at four bytes per pixel, so a width of 1920 needs at
    // least 7680 bytes per line. Longer, padded lines are accepted. The checks come before
    // m_contentSource is assigned, so a refused picture leaves the earlier source in place.
    if (source.type == 3 && (!pixels || source.captureSize.width <= 0 || source.captureSize.height <= 0 ||
                             bytesPerLine < source.captureSize.width * 4))
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_contentSource = source;
    if (pixels) {
        // The caller's picture lives only during this call: its pixels are copied now.
        if (m_contentSending)
            keepSentPictureLocked(pixels, bytesPerLine, source.captureSize.width, source.captureSize.height);
        std::memset(m_contentSource.windowTitle, 0, sizeof m_contentSource.windowTitle);
        // The stored source gets a null picture with the same size, so that it does not go on
        // referring to the caller's memory.
        zv_app::platform::putContentPicture(m_contentSource, nullptr, 0, source.captureSize.width,
                                            source.captureSize.height);
    }
    // The old capture is stopped in any case, but a new one starts only during a share; otherwise
    // the source just waits for sendContent.
    stopShareCaptureLocked();
    if (m_contentSending)
        startShareCaptureLocked();
    return 0;
}

int ZVSdkEngine::sendContent()
{
    ZV_SIMPLE(172, sendContent)
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    m_contentSending = true;
    ZVContentInfo content;
    content.enabled = true;
    content.dir = 0;
    content.type = 2;
    // The stream is on; status 3 is the engine's refusal of a share (no right to send), which this never is.
    content.status = 1;
    copyText(content.senderName, m_conf->local().name);
    content.senderDeviceId = m_conf->local().deviceId;
    content.mode = 1;
    content.supportedMode = m_contentSupportedMode;
    deliver([content](Handler &h) mutable { h.onContent(content); });
    // After the content event, so the client has its sharing windows up when the first status arrives.
    startShareCaptureLocked();
    return 0;
}

int ZVSdkEngine::sendWhiteBoard(int type)
{
    ZV_SIMPLE(173, sendWhiteBoard, str(type))
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    // The mode is a bit mask: a supported mode of 3 contains bit 2 and passes, while 1 gives
    // kNotSupported. The call state is tested first, so outside a call the answer is kWrongState
    // for any type.
    if (type != 2 || !(m_contentSupportedMode & 2))
        return kNotSupported;
    m_contentSending = true;
    ZVContentInfo content;
    content.enabled = true;
    content.dir = 0;
    content.type = 3;
    content.status = 4;
    copyText(content.senderName, m_conf->local().name);
    content.senderDeviceId = m_conf->local().deviceId;
    content.mode = 2;
    content.supportedMode = m_contentSupportedMode;
    ZVWhiteBoardInfo wb;
    std::memset(&wb, 0, sizeof wb);
    wb.type = 2;
    copyText(wb.authServer, "https://127.0.0.1/wb/auth");
    copyText(wb.server, "wss://127.0.0.1/wb");
    // Both events travel in one delivery, so a handler gets the content event before the
    // whiteboard details.
    deliver([content, wb](Handler &h) mutable {
        h.onContent(content);
        h.onWhiteBoardIndication(wb);
    });
    return 0;
}

int ZVSdkEngine::stopContent()
{
    ZV_SIMPLE(175, stopContent)
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_contentSending)
        return kWrongState;
    // This ends a whiteboard as well as a share, since both set this flag.
    m_contentSending = false;
    stopShareCaptureLocked();
    ZVContentInfo content;
    content.enabled = false;
    content.dir = 0;
    content.status = 0;
    // The meeting's content modes outlast the share (the whiteboard is still offered afterwards).
    content.supportedMode = m_contentSupportedMode;
    deliver([content](Handler &h) mutable { h.onContent(content); });
    return 0;
}

int ZVSdkEngine::pauseContent()
{
    ZV_SIMPLE(182, pauseContent)
    std::lock_guard<std::mutex> lock(m_mutex);
    // Pausing and resuming change nothing here; they only report whether content is being sent.
    return m_contentSending ? 0 : kWrongState;
}

int ZVSdkEngine::resumeContent()
{
    ZV_SIMPLE(183, resumeContent)
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_contentSending ? 0 : kWrongState;
}

int ZVSdkEngine::enableContentAudio(bool enable)
{
    ZV_SIMPLE(176, enableContentAudio, str(enable))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_contentAudio = enable;
    return 0;
}

bool ZVSdkEngine::contentAudioEnabled()
{
    record(177, "contentAudioEnabled");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_contentAudio;
}

int ZVSdkEngine::enableContentHighFPS(bool enable)
{
    // The setting is accepted but not stored.
    ZV_SIMPLE(178, enableContentHighFPS, str(enable)) return 0;
}

} // namespace zvsim
