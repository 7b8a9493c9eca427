#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zv_app {
namespace platform {

// A content source of type 3 carries a picture instead of naming a screen or window: the pixel pointer in the
// eight bytes from the first reserved integer after `valid` on (it spans two of them, so it holds a 64-bit
// pointer), the bytes per line in the third, the pixel format (13, BGRA) in the fourth, and the size in
// captureSize. The receiver copies the pixels before the call returns. Written for the engine's source record.
template <typename Source>
void putContentPicture(Source &source, const uint8_t *pixels, int bytesPerLine, int width, int height)
{
    static_assert(offsetof(Source, reservedInt4) - offsetof(Source, reservedInt2) >= sizeof(pixels), "pointer fits");
    std::memcpy(reinterpret_cast<unsigned char *>(&source) + offsetof(Source, reservedInt2), &pixels, sizeof(pixels));
    source.reservedInt4 = bytesPerLine;
    source.reservedInt5 = 13;
    source.captureSize.width = width;
    source.captureSize.height = height;
}

template <typename Source>
const uint8_t *contentPicture(const Source &source, int &bytesPerLine)
{
    const uint8_t *pixels = nullptr;
    std::memcpy(&pixels, reinterpret_cast<const unsigned char *>(&source) + offsetof(Source, reservedInt2),
                sizeof(pixels));
    bytesPerLine = source.reservedInt4;
    return pixels;
}

} // namespace platform
} // namespace zv_app
