/*
 * Lists the screens and windows of an X11 desktop and fetches their icons and pictures. list()
 * puts an X window id and a capture rectangle into the records, and icon() and picture() later
 * work from such a record, so the window may have closed or changed size in between. The three
 * calls hold m_mutex while they use the shared m_display connection. Where no pixels can be read,
 * picture() paints a synthetic image instead.
 */
#include "engines/zvsdk/desktopsources.h"

#include "engines/sim/framepainter.h"
#include "platform/x11/cx11desktop.h"

#include <libyuv.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <string>

using namespace zv::engine;

namespace zvsim {

namespace {
// Bounds both the requested picture and the area read from the X server, which keeps sw * sh * 4
// within an int there: 4096 * 4096 * 4 is 67108864.
constexpr int kMaxSide = 4096;
constexpr int kVirtualWidth = 1920, kVirtualHeight = 1080;

// xcb replies are allocated with malloc and belong to the caller, hence free() as the deleter.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T>
Reply<T> reply(T *p)
{
    return Reply<T>(p, &std::free);
}
} // namespace

DesktopSources::~DesktopSources() = default;

std::vector<ZVContentSourceInfo> DesktopSources::list()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<ZVContentSourceInfo> out;
    if (!m_display.connect()) {
        ZVContentSourceInfo screen;
        screen.type = 0;
        copyText(screen.windowTitle, "Screen 1");
        screen.valid = true;
        screen.keepRatio = true;
        screen.captureSize.width = kVirtualWidth;
        screen.captureSize.height = kVirtualHeight;
        out.push_back(screen);
        return out;
    }
    zv_app::platform::CX11Display display;
    zv_app::platform::CX11Desktop desktop(display);
    for (const auto &s : desktop.screens()) {
        ZVContentSourceInfo screen;
        screen.type = 0;
        copyText(screen.windowTitle, s.name);
        // Screens share the root window's id; the capture rectangle below tells them apart, and
        // picture() crops by it.
        screen.windowId = reinterpret_cast<void *>(static_cast<uintptr_t>(m_display.root()));
        screen.valid = true;
        screen.keepRatio = true;
        screen.captureX = s.rect.x;
        screen.captureY = s.rect.y;
        screen.captureSize.width = s.rect.width;
        screen.captureSize.height = s.rect.height;
        out.push_back(screen);
    }
    int index = 0;
    // This program's own windows (the meeting, the picker itself) are not offered.
    for (const auto &w : desktop.shareableWindows(static_cast<uint32_t>(getpid()))) {
        ZVContentSourceInfo window;
        window.type = 1;
        copyText(window.windowTitle, w.title);
        window.windowId = reinterpret_cast<void *>(static_cast<uintptr_t>(w.id));
        window.keepRatio = true;
        window.captureX = w.rect.x;
        window.captureY = w.rect.y;
        window.captureSize.width = w.rect.width;
        window.captureSize.height = w.rect.height;
        window.valid = true;
        // Counts windows only, so the first window gets 0 however many screens precede it.
        window.reservedInt1 = index++; // the thumbnail index
        out.push_back(window);
    }
    return out;
}

bool DesktopSources::icon(const ZVContentSourceInfo &source, int maxSide, std::vector<uint8_t> &argb, int &width,
                          int &height)
{
    const uintptr_t id = reinterpret_cast<uintptr_t>(source.windowId);
    // X ids are 32 bits wide: a larger value cannot be one, and the cast below would cut it down
    // to some other id.
    if (source.type != 1 || id == 0 || id > 0xFFFFFFFFu)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_display.connect())
        return false;
    zv_app::platform::CX11Display display;
    zv_app::platform::CX11Desktop desktop(display);
    std::vector<uint32_t> pixels;
    if (!desktop.icon(static_cast<uint32_t>(id), maxSide, pixels, width, height))
        return false;
    // Pixels are copied as raw bytes in the machine's order: on a little-endian host 0xAARRGGBB
    // lies in memory as B, G, R, A.
    argb.resize(pixels.size() * 4);
    std::memcpy(argb.data(), pixels.data(), argb.size());
    return true;
}

bool DesktopSources::picture(const ZVContentSourceInfo &source, int maxWidth, int maxHeight, std::vector<uint8_t> &bgra,
                             int &width, int &height)
{
    if (maxWidth <= 0 || maxHeight <= 0 || maxWidth > kMaxSide || maxHeight > kMaxSide)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // These sizes serve the painted fallback; the real geometry replaces them below once it is
    // known.
    int sw = source.captureSize.width > 0 ? source.captureSize.width : kVirtualWidth;
    int sh = source.captureSize.height > 0 ? source.captureSize.height : kVirtualHeight;
    std::vector<uint8_t> full;
    const uintptr_t id = reinterpret_cast<uintptr_t>(source.windowId);
    if (m_display.connect() && id != 0 && id <= 0xFFFFFFFFu) {
        auto geometry = reply(xcb_get_geometry_reply(xc(), xcb_get_geometry(xc(), static_cast<uint32_t>(id)), nullptr));
        // Other depths are not read: full stays empty and the picture is painted.
        if (geometry && (geometry->depth == 24 || geometry->depth == 32)) {
            int x = 0, y = 0;
            sw = std::min<int>(geometry->width, kMaxSide);
            sh = std::min<int>(geometry->height, kMaxSide);
            // A screen is its part of the root window, not the whole desktop of every screen.
            if (source.type == 0 && source.captureSize.width > 0 && source.captureSize.height > 0 &&
                source.captureX >= 0 && source.captureY >= 0 && source.captureX < geometry->width &&
                source.captureY < geometry->height) {
                x = source.captureX;
                y = source.captureY;
                // Cut to what the root window still covers: for a 1920 wide screen at x 1920 on a
                // root now 2560 wide, min(1920, 640, 4096) gives 640.
                sw = std::min<int>({source.captureSize.width, geometry->width - x, kMaxSide});
                sh = std::min<int>({source.captureSize.height, geometry->height - y, kMaxSide});
            }
            auto image = reply(xcb_get_image_reply(
                xc(),
                xcb_get_image(xc(), XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<uint32_t>(id), static_cast<int16_t>(x),
                              static_cast<int16_t>(y), static_cast<uint16_t>(sw), static_cast<uint16_t>(sh), ~0u),
                nullptr));
            // The reply is null when the server rejects the request, for instance for a window
            // that is not viewable. The length check keeps the copy inside the reply.
            if (image && xcb_get_image_data_length(image.get()) >= sw * sh * 4) {
                const uint8_t *data = xcb_get_image_data(image.get());
                full.assign(data, data + static_cast<size_t>(sw) * sh * 4);
                for (size_t i = 3; i < full.size(); i += 4)
                    full[i] = 255; // X11 leaves the fourth byte undefined at depth 24
            }
        }
    }
    // Never enlarges. A 1024x604 source in a 256x256 box gets min(1, 0.25, 0.42) = 0.25, hence
    // 256x151, which the rounding below turns into 256x150.
    const double scale =
        std::min(1.0, std::min(static_cast<double>(maxWidth) / sw, static_cast<double>(maxHeight) / sh));
    // Clearing the lowest bit makes both sides even, and the minimum of 2 keeps a very thin source
    // from shrinking to nothing.
    width = std::max(2, static_cast<int>(sw * scale)) & ~1;
    height = std::max(2, static_cast<int>(sh * scale)) & ~1;
    bgra.resize(static_cast<size_t>(width) * height * 4);
    // sw and sh may already come from the window itself, so the painted picture still has its
    // proportions.
    if (full.empty()) {
        FramePainter painter;
        return painter.paint(bgra.data(), PixelFormat::BGRA, width, height, source.windowTitle, 3, 0, 0);
    }
    // ARGBScale returns 0 on success. What libyuv calls ARGB is B, G, R, A in memory, so these
    // buffers pass unconverted.
    return libyuv::ARGBScale(full.data(), sw * 4, sw, sh, bgra.data(), width * 4, width, height,
                             libyuv::kFilterBilinear) == 0;
}

} // namespace zvsim
