/*
 * Copies delivered YUV 4:2:0 frames into one buffer per key and publishes frame records whose data
 * pointers lead into those buffers.
 */
#include "views/render/cownedframemap.h"

#include "views/render/crenderstreambuffer.h"

#include <cstring>

namespace zv_app {
namespace views {

bool COwnedFrameMap::store(int key, const zv::engine::ZVFrame &frame)
{
    const int w = frame.size.width;
    const int h = frame.size.height;
    if (frame.pixFmt != zv::engine::ZV_PIX_FMT_YUV420P || !frame.data || !CRenderStreamBuffer::acceptableSize(w, h)) {
        return false;
    }
    // A 640x360 frame needs 230400 luma bytes plus two chroma planes of 57600, 345600 in all.
    const size_t bytes = size_t(w) * size_t(h) + 2 * size_t(w / 2) * size_t(h / 2);
    if (frame.dataLength < 0 || size_t(frame.dataLength) < bytes) {
        return false;
    }
    std::vector<uint8_t> &pixels = m_pixels[key];
    // Growing may move the buffer, so the record inserted below must take the new address.
    pixels.resize(bytes);
    std::memcpy(pixels.data(), frame.data, bytes);
    zv::engine::ZVFrame copy = frame;
    copy.data = pixels.data();
    copy.dataLength = static_cast<int32_t>(bytes);
    m_frames.insert(key, copy);
    return true;
}

void COwnedFrameMap::clear()
{
    // The records go first because they point into the pixels.
    m_frames.clear();
    m_pixels.clear();
}

} // namespace views
} // namespace zv_app
