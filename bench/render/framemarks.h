#pragma once

// Synthetic frames for the renderer benchmarks: a moving pattern per stream, and the frame number written into the
// pixels as a row of black and white blocks, so it can be read back from the rendered picture.
#include <QImage>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace render_bench {

constexpr int kMarkBits = 16;

// Block side in pixels of a frame of this width (a sixteenth of the width spread over 16 blocks, at least 8).
inline int markBlock(int frameWidth)
{
    return frameWidth / 32 > 8 ? frameWidth / 32 : 8;
}

// One I420 frame buffer per stream, rows without padding.
struct YuvFrame
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    YuvFrame(int w, int h, int seed)
        : width(w),
          height(h),
          pixels(static_cast<size_t>(w) * h * 3 / 2)
    {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(16 + ((x + y + seed * 13) % 200));
            }
        }
        std::memset(pixels.data() + static_cast<size_t>(w) * h, 90 + (seed * 7) % 80, static_cast<size_t>(w) * h / 4);
        std::memset(pixels.data() + static_cast<size_t>(w) * h * 5 / 4, 170 - (seed * 5) % 80,
                    static_cast<size_t>(w) * h / 4);
    }

    // Writes the number as 16 blocks (most significant first) along the top-left, white for 1, black for 0.
    void mark(uint32_t number)
    {
        const int b = markBlock(width);
        for (int bit = 0; bit < kMarkBits; ++bit) {
            const uint8_t value = ((number >> (kMarkBits - 1 - bit)) & 1u) ? 235 : 16;
            for (int y = b; y < 2 * b; ++y) {
                std::memset(pixels.data() + static_cast<size_t>(y) * width + b + bit * b, value,
                            static_cast<size_t>(b));
            }
            // Neutral chroma under the blocks.
            for (int y = b / 2; y < b; ++y) {
                uint8_t *u = pixels.data() + static_cast<size_t>(width) * height + static_cast<size_t>(y) * (width / 2);
                uint8_t *v = u + static_cast<size_t>(width / 2) * (height / 2);
                std::memset(u + (b + bit * b) / 2, 128, static_cast<size_t>(b / 2));
                std::memset(v + (b + bit * b) / 2, 128, static_cast<size_t>(b / 2));
            }
        }
    }
};

// Reads the number back from a picture in which a frame of frameSize was drawn stretched into cell; -1 when a
// block is neither clearly black nor clearly white (a frame being replaced, or nothing drawn).
inline int readMark(const QImage &picture, const QRect &cell, const QSize &frameSize)
{
    const int b = markBlock(frameSize.width());
    const double sx = static_cast<double>(cell.width()) / frameSize.width();
    const double sy = static_cast<double>(cell.height()) / frameSize.height();
    int number = 0;
    for (int bit = 0; bit < kMarkBits; ++bit) {
        const int x = cell.x() + static_cast<int>((b + bit * b + b / 2) * sx);
        const int y = cell.y() + static_cast<int>((b + b / 2) * sy);
        if (!picture.rect().contains(x, y)) {
            return -1;
        }
        const int grey = qGray(picture.pixel(x, y));
        if (grey > 200) {
            number = (number << 1) | 1;
        } else if (grey < 55) {
            number <<= 1;
        } else {
            return -1;
        }
    }
    return number;
}

// Percentile of sorted values (p from 0 to 100).
template <typename T>
double percentile(std::vector<T> values, double p)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t i = static_cast<size_t>(p / 100.0 * (values.size() - 1) + 0.5);
    return static_cast<double>(values[std::min(i, values.size() - 1)]);
}

} // namespace render_bench
