/*
 * Puts generated frames and ready-made pictures into X windows and records what was last drawn for
 * each window. paint fits its frame to the window's current geometry, while paintPicture keeps the
 * given size; both send through putImage and finish in remember, even when nothing reached the
 * screen. m_mutex guards only the records, not the pixel buffer or the graphics contexts, so
 * painting calls must not overlap.
 */
#include "engines/zvsdk/windowpainter.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zvsim {

namespace {
// Bounds the pixel buffer: 4096 * 4096 * 4 bytes is 64 MiB.
constexpr int kMaxSide = 4096;
}

WindowPainter::WindowPainter() = default;

WindowPainter::~WindowPainter() = default;

bool WindowPainter::putImage(uint32_t window, int x, int y0, int width, int height, uint8_t depth,
                             const uint8_t *pixels)
{
    // X requires a graphics context to match the drawable's depth, so one is kept per depth and
    // reused for later windows.
    auto gcIt = m_gcs.find(depth);
    if (gcIt == m_gcs.end()) {
        // A graphics context of the window's depth, made on a scratch pixmap of that depth.
        const xcb_pixmap_t pixmap = xcb_generate_id(xc());
        xcb_create_pixmap(xc(), depth, pixmap, m_display.root(), 1, 1);
        const xcb_gcontext_t gc = xcb_generate_id(xc());
        xcb_create_gc(xc(), gc, pixmap, 0, nullptr);
        // The context stays valid without the pixmap it was created on.
        xcb_free_pixmap(xc(), pixmap);
        gcIt = m_gcs.emplace(depth, gc).first;
    }
    // Large pictures go in bands that fit the server's request size.
    const uint32_t maxBytes = xcb_get_maximum_request_length(xc()) * 4u;
    // The request limit above is counted in 4-byte units, hence its factor of 4; here 4 is the
    // bytes per pixel.
    const uint32_t rowBytes = static_cast<uint32_t>(width) * 4u;
    // The 1024 bytes leave room for the request's header. With a limit of 262140 bytes and a width
    // of 1280, a row takes 5120 bytes and a band holds 50 rows, so 720 rows go out in 15 requests.
    // At least one row per band keeps the loop advancing.
    const int band = std::max(1, static_cast<int>((maxBytes > 1024 ? maxBytes - 1024 : maxBytes) / rowBytes));
    for (int y = 0; y < height; y += band) {
        const int rows = std::min(band, height - y);
        xcb_put_image(xc(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, gcIt->second, static_cast<uint16_t>(width),
                      static_cast<uint16_t>(rows), static_cast<int16_t>(x), static_cast<int16_t>(y0 + y), 0, depth,
                      rowBytes * rows, pixels + static_cast<size_t>(y) * rowBytes);
    }
    xcb_flush(xc());
    // Errors (a window destroyed meanwhile) arrive as events: read and drop them.
    while (xcb_generic_event_t *event = xcb_poll_for_event(xc()))
        std::free(event);
    // True means the connection still works, not that the window showed the picture.
    return !xcb_connection_has_error(xc());
}

void WindowPainter::paint(void *window, const std::string &name, uint64_t deviceId, uint32_t seed, int64_t frameNumber,
                          int64_t clockMs, int nominalWidth, int nominalHeight, bool cameraOff)
{
    if (!window)
        return;
    int width = nominalWidth, height = nominalHeight;
    bool onScreen = false;
    // Window ids have 32 bits. The range check below keeps a larger handle, cut short here, from
    // addressing some other window.
    const uint32_t id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
    if (m_display.connect() && reinterpret_cast<uintptr_t>(window) <= 0xFFFFFFFFu) {
        xcb_generic_error_t *error = nullptr;
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(xc(), xcb_get_geometry(xc(), id), &error);
        // The pixels are 4 bytes each, which suits only these two depths.
        if (geometry && !error && geometry->width > 0 && geometry->height > 0 &&
            (geometry->depth == 24 || geometry->depth == 32)) {
            // Clearing the lowest bit rounds down to an even size: 641 becomes 640, and 1 becomes
            // 0, which is not painted.
            width = std::min<int>(geometry->width, kMaxSide) & ~1;
            height = std::min<int>(geometry->height, kMaxSide) & ~1;
            if (width >= 2 && height >= 2) {
                m_pixels.resize(static_cast<size_t>(FramePainter::bufferSize(PixelFormat::BGRA, width, height)));
                if (cameraOff)
                    m_painter.paintCameraOff(m_pixels.data(), PixelFormat::BGRA, width, height, name);
                else
                    m_painter.paint(m_pixels.data(), PixelFormat::BGRA, width, height, name, seed, frameNumber,
                                    clockMs);
                onScreen = putImage(id, 0, 0, width, height, geometry->depth, m_pixels.data());
            }
        }
        // The caller owns the reply and the error; either may be null, which free accepts.
        std::free(geometry);
        std::free(error);
    }
    // Without a usable geometry the record carries the nominal size, with onScreen false.
    remember(window, name, deviceId, frameNumber, width, height, onScreen);
}

void WindowPainter::paintPicture(void *window, int x, int y, const std::vector<uint8_t> &bgra, int width, int height,
                                 const std::string &title)
{
    // The cast comes first so that the product is computed in size_t and does not overflow int.
    if (!window || width <= 0 || height <= 0 || bgra.size() < static_cast<size_t>(width) * height * 4)
        return;
    bool onScreen = false;
    const uint32_t id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
    if (m_display.connect() && reinterpret_cast<uintptr_t>(window) <= 0xFFFFFFFFu) {
        xcb_generic_error_t *error = nullptr;
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(xc(), xcb_get_geometry(xc(), id), &error);
        // The picture is not scaled; the X server clips whatever falls outside the window.
        if (geometry && !error && (geometry->depth == 24 || geometry->depth == 32))
            onScreen = putImage(id, x, y, width, height, geometry->depth, bgra.data());
        std::free(geometry);
        std::free(error);
    }
    remember(window, title, 0, 0, width, height, onScreen);
}

void WindowPainter::remember(void *window, const std::string &name, uint64_t deviceId, int64_t frameNumber, int width,
                             int height, bool onScreen)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Creates the record on the first draw; later draws overwrite it, and only the draw count
    // carries on.
    DrawnPicture &r = m_records[window];
    r.name = name;
    r.deviceId = deviceId;
    r.frameNumber = frameNumber;
    r.width = width;
    r.height = height;
    r.onScreen = onScreen;
    ++r.draws;
}

bool WindowPainter::lastDrawn(void *window, DrawnPicture &out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_records.find(window);
    if (it == m_records.end())
        return false;
    // Copied under the lock, so the caller's record does not change with later draws.
    out = it->second;
    return true;
}

void WindowPainter::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The draw counts go too, while the graphics contexts stay for further painting.
    m_records.clear();
}

} // namespace zvsim
