/*
 * Answers questions about the X11 desktop with blocking xcb requests: which screens exist, which
 * windows can be shared, where they lie and what icon they carry. Screens come from RandR, then
 * Xinerama, then the whole root window, each source being tried when the one before gave nothing.
 * shareableWindows() walks the order from stacking() and filters it by type, state, process, title
 * and size. Windows can vanish between two requests, so a missing reply is treated as an ordinary
 * case and not as an error.
 */
#include "platform/x11/cx11desktop.h"
#include "platform/x11/xcbowned_p.h"

#include <xcb/randr.h>
#include <xcb/xinerama.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace zv_app {
namespace platform {

std::vector<X11Screen> CX11Desktop::screens()
{
    std::vector<X11Screen> out;
    xcb_connection_t *c = m_display.connection();
    if (!c)
        return out;
    // A request of an extension the server lacks would close the connection.
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(c, &xcb_randr_id);
    // The "current" request returns the configuration the server already knows, without the slow
    // hardware probe of the plain one.
    auto resources =
        owned(randr && randr->present ? xcb_randr_get_screen_resources_current_reply(
                                            c, xcb_randr_get_screen_resources_current(c, m_display.root()), nullptr)
                                      : nullptr);
    if (resources) {
        const xcb_randr_output_t *outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
        const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
        for (int i = 0; i < count; ++i) {
            auto info = owned(xcb_randr_get_output_info_reply(
                c, xcb_randr_get_output_info(c, outputs[i], resources->config_timestamp), nullptr));
            // A connected output without a CRTC is switched off and shows no part of the desktop.
            if (!info || info->connection != XCB_RANDR_CONNECTION_CONNECTED || info->crtc == XCB_NONE)
                continue;
            auto crtc = owned(xcb_randr_get_crtc_info_reply(
                c, xcb_randr_get_crtc_info(c, info->crtc, resources->config_timestamp), nullptr));
            if (!crtc || crtc->width == 0 || crtc->height == 0)
                continue;
            X11Screen screen;
            screen.name.assign(reinterpret_cast<const char *>(xcb_randr_get_output_info_name(info.get())),
                               static_cast<size_t>(xcb_randr_get_output_info_name_length(info.get())));
            // Position and size belong to the CRTC, so mirrored outputs give separate entries with
            // the same rectangle.
            screen.rect = {crtc->x, crtc->y, crtc->width, crtc->height};
            out.push_back(screen);
        }
    }
    if (out.empty())
        out = xineramaScreens();
    if (out.empty()) {
        X11Screen whole;
        whole.name = "Screen 1";
        whole.rect = {0, 0, m_display.rootWidth(), m_display.rootHeight()};
        out.push_back(whole);
    }
    return out;
}

std::string CX11Desktop::xineramaScreenName(const std::string &display, int index)
{
    // Qt's xcb platform names a Xinerama screen after the display and its X screen (":1" or ":1.0" give ":1.0"),
    // then a dash and the screen's byte offset in the Xinerama reply: 32 for the header, 8 per screen before it.
    std::string base = display;
    // The dot counts only after the colon, as a host name may contain dots: ":1.0" is cut to ":1",
    // while "a.b:1" stays whole. Index 1 on ":1.0" then gives ":1.0-40".
    const size_t colon = base.rfind(':');
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && colon != std::string::npos && dot > colon)
        base.resize(dot);
    return base + ".0-" + std::to_string(32 + 8 * index);
}

std::vector<X11Screen> CX11Desktop::xineramaScreens()
{
    std::vector<X11Screen> out;
    xcb_connection_t *c = m_display.connection();
    if (!c)
        return out;
    const xcb_query_extension_reply_t *xinerama = xcb_get_extension_data(c, &xcb_xinerama_id);
    if (!xinerama || !xinerama->present)
        return out;
    auto active = owned(xcb_xinerama_is_active_reply(c, xcb_xinerama_is_active(c), nullptr));
    // The extension can be present but inactive, in which case it describes no usable layout.
    if (!active || !active->state)
        return out;
    auto screens = owned(xcb_xinerama_query_screens_reply(c, xcb_xinerama_query_screens(c), nullptr));
    if (!screens)
        return out;
    const char *display = std::getenv("DISPLAY");
    const xcb_xinerama_screen_info_t *info = xcb_xinerama_query_screens_screen_info(screens.get());
    const int count = xcb_xinerama_query_screens_screen_info_length(screens.get());
    for (int i = 0; i < count; ++i) {
        // A skipped entry still uses up its index, because the name encodes the position in the
        // reply: the second screen ends in "-40" even when the first is empty.
        if (info[i].width == 0 || info[i].height == 0)
            continue;
        X11Screen screen;
        screen.name = xineramaScreenName(display ? display : "", i);
        screen.rect = {info[i].x_org, info[i].y_org, info[i].width, info[i].height};
        out.push_back(screen);
    }
    return out;
}

std::vector<uint32_t> CX11Desktop::stacking()
{
    std::vector<uint32_t> out;
    xcb_connection_t *c = m_display.connection();
    if (!c)
        return out;
    // The first list runs bottom to top; the second is in mapping order, so falling back to it
    // loses the stacking. An empty list is treated like a missing one.
    for (const char *name : {"_NET_CLIENT_LIST_STACKING", "_NET_CLIENT_LIST"}) {
        const auto ids = m_display.cardinals(m_display.root(), m_display.atom(name), XCB_ATOM_WINDOW);
        if (!ids.empty())
            return std::vector<uint32_t>(ids.begin(), ids.end());
    }
    // No window manager: the root's mapped children, bottom to top.
    auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, m_display.root()), nullptr));
    if (!tree)
        return out;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto attributes = owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
        // Override-redirect windows, such as menus and tooltips, bypass window management and are
        // left out.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect)
            out.push_back(children[i]);
    }
    return out;
}

bool CX11Desktop::hasState(uint32_t window, const char *state)
{
    const uint32_t wanted = m_display.atom(state);
    const auto states = m_display.cardinals(window, m_display.atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    // The check for XCB_ATOM_NONE keeps an unresolved state name from matching a zero item.
    return wanted != XCB_ATOM_NONE && states.find(wanted) != std::basic_string<uint32_t>::npos;
}

bool CX11Desktop::isMinimized(uint32_t window)
{
    if (hasState(window, "_NET_WM_STATE_HIDDEN"))
        return true;
    // ICCCM: WM_STATE 3 is iconic.
    const uint32_t wmState = m_display.atom("WM_STATE");
    const auto state = m_display.cardinals(window, wmState, wmState, 2);
    return !state.empty() && state[0] == 3;
}

bool CX11Desktop::geometry(uint32_t window, X11Rect &rect)
{
    xcb_connection_t *c = m_display.connection();
    if (!c || window == 0)
        return false;
    auto g = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!g)
        return false;
    // The geometry reply is relative to the parent, which is often the window manager's frame.
    // Translating the window's origin to the root gives the desktop position: (4, 24) inside a
    // borderless frame at (100, 100) becomes (104, 124). If translation fails, the relative
    // position is used.
    auto where = owned(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, m_display.root(), 0, 0), nullptr));
    rect = {where ? where->dst_x : g->x, where ? where->dst_y : g->y, g->width, g->height};
    return true;
}

std::vector<X11Window> CX11Desktop::shareableWindows(uint32_t excludePid)
{
    std::vector<X11Window> out;
    if (!m_display.isOpen())
        return out;
    const uint32_t typeAtom = m_display.atom("_NET_WM_WINDOW_TYPE");
    const uint32_t normal = m_display.atom("_NET_WM_WINDOW_TYPE_NORMAL");
    const uint32_t pidAtom = m_display.atom("_NET_WM_PID");
    for (uint32_t id : stacking()) {
        const auto types = m_display.cardinals(id, typeAtom, XCB_ATOM_ATOM, 16);
        // Windows without a type count as normal (ICCCM clients); typed ones must say so.
        if (!types.empty() && types.find(normal) == std::basic_string<uint32_t>::npos)
            continue;
        if (hasState(id, "_NET_WM_STATE_SKIP_TASKBAR") || isMinimized(id))
            continue;
        X11Window w;
        w.id = id;
        const auto pid = m_display.cardinals(id, pidAtom, XCB_ATOM_CARDINAL, 1);
        // Zero marks an unknown process, so a window that does not state its process is kept even
        // when excludePid is set.
        w.pid = pid.empty() ? 0 : pid[0];
        if (excludePid != 0 && w.pid == excludePid)
            continue;
        w.title = m_display.title(id);
        // The order matters: geometry() fills w.rect, which the size tests after it read.
        if (w.title.empty() || !geometry(id, w.rect) || w.rect.width < 2 || w.rect.height < 2)
            continue;
        out.push_back(w);
    }
    return out;
}

bool CX11Desktop::icon(uint32_t window, int maxSide, std::vector<uint32_t> &argb, int &width, int &height)
{
    if (maxSide <= 0)
        return false;
    const auto data = m_display.cardinals(window, m_display.atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 1u << 20);
    // Items: width, height, then width x height ARGB pixels, repeated per size.
    size_t best = std::basic_string<uint32_t>::npos;
    uint32_t bestW = 0, bestH = 0;
    // The loop condition guarantees both header items and keeps the subtraction below from
    // wrapping.
    for (size_t at = 0; at + 2 <= data.size();) {
        const uint32_t w = data[at], h = data[at + 1];
        // A bad size hides where the next image starts, so the scan stops here; an image chosen
        // earlier is still used. The 4096 limit also keeps the size arithmetic small.
        if (w == 0 || h == 0 || w > 4096 || h > 4096 || data.size() - at - 2 < static_cast<size_t>(w) * h)
            break;
        // Picks the narrowest image at least maxSide wide, or else the widest one. For maxSide 48
        // and widths 16, 32, 64, 128 the choice moves from 16 to 32 to 64 and stays there, since
        // 128 fits but is wider.
        const bool fits = w >= static_cast<uint32_t>(maxSide);
        const bool bestFits = bestW >= static_cast<uint32_t>(maxSide);
        if (best == std::basic_string<uint32_t>::npos || (fits && (!bestFits || w < bestW)) ||
            (!fits && !bestFits && w > bestW)) {
            best = at;
            bestW = w;
            bestH = h;
        }
        at += 2 + static_cast<size_t>(w) * h;
    }
    if (best == std::basic_string<uint32_t>::npos)
        return false;
    // The longer side decides and icons are never enlarged: for maxSide 48, 64 x 64 becomes 48 x
    // 48 and 16 x 16 stays as it is. The lower bound of 1 matters for thin images, where 200 x 1
    // would otherwise get height 0.
    const double scale = std::min(1.0, static_cast<double>(maxSide) / std::max(bestW, bestH));
    width = std::max(1, static_cast<int>(bestW * scale));
    height = std::max(1, static_cast<int>(bestH * scale));
    argb.assign(static_cast<size_t>(width) * height, 0);
    // Skips the width and height items. Integer division keeps the source index inside the image:
    // shrinking 64 rows to 48, the last row 47 reads source row 62.
    const uint32_t *pixels = data.data() + best + 2;
    // Nearest neighbour is enough at icon size.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            argb[static_cast<size_t>(y) * width + x] =
                pixels[static_cast<size_t>(y * bestH / height) * bestW + static_cast<size_t>(x * bestW / width)];
    return true;
}

} // namespace platform
} // namespace zv_app
