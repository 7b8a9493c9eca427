#pragma once

#include "views/render/clayoutselfrenderdlg.h"

#include <QMap>

#include <cstdint>
#include <vector>

namespace zv_app {
namespace views {

// A frame map that owns its pixels, for a renderer that draws from a frame map (the OpenGL and Direct3D 12 ones)
// where nothing keeps the engine's frames: outside a meeting the engine takes a frame back as soon as it was
// delivered. Keeps a copy of the latest planar YUV 4:2:0 frame of each key, in a buffer reused while the size stays
// the same. GUI thread only.
class COwnedFrameMap
{
public:
    COwnedFrameMap() = default;
    COwnedFrameMap(const COwnedFrameMap &) = delete;
    COwnedFrameMap &operator=(const COwnedFrameMap &) = delete;

    // Copies the frame under the key; false, keeping the previous copy, for another pixel format and for an empty,
    // oversized or short frame.
    bool store(int key, const zv::engine::ZVFrame &frame);
    // Drops every copy: a renderer drawing from the map shows no picture until the next frame.
    void clear();
    const CLayoutSelfRenderDlg::FrameMap *frames() const { return &m_frames; }

private:
    QMap<int, std::vector<uint8_t>> m_pixels;
    CLayoutSelfRenderDlg::FrameMap m_frames;
};

} // namespace views
} // namespace zv_app
