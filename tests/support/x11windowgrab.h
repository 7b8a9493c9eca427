#pragma once

// Reads an X11 window's pixels over a connection of the test's own, for tests that check what the engine drew into
// a window it was handed.

#include <QtGlobal>

#include <opencv2/core.hpp>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace qv_test {

// The brightest colour channel of every pixel of the window; empty when the window cannot be read.
inline cv::Mat grabWindow(xcb_connection_t *xc, void *handle)
{
    const uint32_t window = static_cast<uint32_t>(reinterpret_cast<quintptr>(handle));
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(xc, xcb_get_geometry(xc, window), nullptr);
    if (!g)
        return cv::Mat();
    const int w = g->width, h = g->height;
    std::free(g);
    xcb_get_image_reply_t *image =
        xcb_get_image_reply(xc, xcb_get_image(xc, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, w, h, ~0u), nullptr);
    if (!image)
        return cv::Mat();
    cv::Mat out;
    if (xcb_get_image_data_length(image) >= w * h * 4) {
        const uint8_t *px = xcb_get_image_data(image);
        out.create(h, w, CV_8U);
        for (int y = 0; y < h; ++y) {
            uchar *dst = out.ptr<uchar>(y);
            const uint8_t *row = px + static_cast<size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x)
                dst[x] = std::max(row[4 * x], std::max(row[4 * x + 1], row[4 * x + 2]));
        }
    }
    std::free(image);
    return out;
}

} // namespace qv_test
