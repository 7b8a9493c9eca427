#include "engines/zvsdk/desktopsources.h"

#include "engines/sim/framepainter.h"

#include <libyuv.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace zv::engine;

namespace zvsim {

namespace {
constexpr int kMaxSide = 4096;
constexpr int kVirtualWidth = 1920, kVirtualHeight = 1080;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T>
Reply<T> reply(T *p)
{
    return Reply<T>(p, &std::free);
}
} // namespace

DesktopSources::~DesktopSources() = default;

uint32_t DesktopSources::atom(const char *name)
{
    auto r = reply(
        xcb_intern_atom_reply(xc(), xcb_intern_atom(xc(), 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : static_cast<uint32_t>(XCB_ATOM_NONE);
}

std::string DesktopSources::title(uint32_t window)
{
    const uint32_t utf8 = atom("UTF8_STRING");
    for (const auto &property :
         {std::make_pair(atom("_NET_WM_NAME"), utf8),
          std::make_pair(static_cast<uint32_t>(XCB_ATOM_WM_NAME), static_cast<uint32_t>(XCB_ATOM_STRING))}) {
        if (property.first == XCB_ATOM_NONE)
            continue;
        auto r = reply(xcb_get_property_reply(
            xc(), xcb_get_property(xc(), 0, window, property.first, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
        if (r && r->format == 8 && xcb_get_property_value_length(r.get()) > 0)
            return std::string(static_cast<const char *>(xcb_get_property_value(r.get())),
                               static_cast<size_t>(xcb_get_property_value_length(r.get())));
    }
    return std::string();
}

std::vector<uint32_t> DesktopSources::topLevelWindows()
{
    std::vector<uint32_t> out;
    // The window manager's list when there is one, else the viewable children of the root.
    const uint32_t clientList = atom("_NET_CLIENT_LIST");
    if (clientList != XCB_ATOM_NONE) {
        auto r = reply(xcb_get_property_reply(
            xc(), xcb_get_property(xc(), 0, m_display.root(), clientList, XCB_ATOM_WINDOW, 0, 1024), nullptr));
        if (r && r->format == 32) {
            const uint32_t *ids = static_cast<const uint32_t *>(xcb_get_property_value(r.get()));
            out.assign(ids, ids + xcb_get_property_value_length(r.get()) / 4);
            if (!out.empty())
                return out;
        }
    }
    auto tree = reply(xcb_query_tree_reply(xc(), xcb_query_tree(xc(), m_display.root()), nullptr));
    if (!tree)
        return out;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto attributes =
            reply(xcb_get_window_attributes_reply(xc(), xcb_get_window_attributes(xc(), children[i]), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect)
            out.push_back(children[i]);
    }
    return out;
}

std::vector<ZVContentSourceInfo> DesktopSources::list()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<ZVContentSourceInfo> out;
    ZVContentSourceInfo screen;
    screen.type = 0;
    copyText(screen.windowTitle, "Screen 1");
    screen.valid = true;
    screen.keepRatio = true;
    if (!m_display.connect()) {
        screen.captureSize.width = kVirtualWidth;
        screen.captureSize.height = kVirtualHeight;
        out.push_back(screen);
        return out;
    }
    screen.windowId = reinterpret_cast<void *>(static_cast<uintptr_t>(m_display.root()));
    screen.captureSize.width = m_display.rootWidth();
    screen.captureSize.height = m_display.rootHeight();
    out.push_back(screen);
    for (uint32_t w : topLevelWindows()) {
        const std::string name = title(w);
        if (name.empty())
            continue;
        auto geometry = reply(xcb_get_geometry_reply(xc(), xcb_get_geometry(xc(), w), nullptr));
        if (!geometry || geometry->width < 2 || geometry->height < 2)
            continue;
        auto where = reply(
            xcb_translate_coordinates_reply(xc(), xcb_translate_coordinates(xc(), w, m_display.root(), 0, 0), nullptr));
        ZVContentSourceInfo window;
        window.type = 1;
        copyText(window.windowTitle, name);
        window.windowId = reinterpret_cast<void *>(static_cast<uintptr_t>(w));
        window.keepRatio = true;
        window.captureX = where ? where->dst_x : geometry->x;
        window.captureY = where ? where->dst_y : geometry->y;
        window.captureSize.width = geometry->width;
        window.captureSize.height = geometry->height;
        window.valid = true;
        out.push_back(window);
    }
    return out;
}

bool DesktopSources::picture(const ZVContentSourceInfo &source, int maxWidth, int maxHeight, std::vector<uint8_t> &bgra,
                             int &width, int &height)
{
    if (maxWidth <= 0 || maxHeight <= 0 || maxWidth > kMaxSide || maxHeight > kMaxSide)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    int sw = source.captureSize.width > 0 ? source.captureSize.width : kVirtualWidth;
    int sh = source.captureSize.height > 0 ? source.captureSize.height : kVirtualHeight;
    std::vector<uint8_t> full;
    const uintptr_t id = reinterpret_cast<uintptr_t>(source.windowId);
    if (m_display.connect() && id != 0 && id <= 0xFFFFFFFFu) {
        auto geometry = reply(xcb_get_geometry_reply(xc(), xcb_get_geometry(xc(), static_cast<uint32_t>(id)), nullptr));
        if (geometry && (geometry->depth == 24 || geometry->depth == 32)) {
            sw = std::min<int>(geometry->width, kMaxSide);
            sh = std::min<int>(geometry->height, kMaxSide);
            auto image =
                reply(xcb_get_image_reply(xc(),
                                          xcb_get_image(xc(), XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<uint32_t>(id), 0,
                                                        0, static_cast<uint16_t>(sw), static_cast<uint16_t>(sh), ~0u),
                                          nullptr));
            if (image && xcb_get_image_data_length(image.get()) >= sw * sh * 4) {
                const uint8_t *data = xcb_get_image_data(image.get());
                full.assign(data, data + static_cast<size_t>(sw) * sh * 4);
                for (size_t i = 3; i < full.size(); i += 4)
                    full[i] = 255; // X11 leaves the fourth byte undefined at depth 24
            }
        }
    }
    const double scale =
        std::min(1.0, std::min(static_cast<double>(maxWidth) / sw, static_cast<double>(maxHeight) / sh));
    width = std::max(2, static_cast<int>(sw * scale)) & ~1;
    height = std::max(2, static_cast<int>(sh * scale)) & ~1;
    bgra.resize(static_cast<size_t>(width) * height * 4);
    if (full.empty()) {
        FramePainter painter;
        return painter.paint(bgra.data(), PixelFormat::BGRA, width, height, source.windowTitle, 3, 0, 0);
    }
    return libyuv::ARGBScale(full.data(), sw * 4, sw, sh, bgra.data(), width * 4, width, height,
                             libyuv::kFilterBilinear) == 0;
}

} // namespace zvsim
