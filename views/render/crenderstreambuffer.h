#pragma once

#include "models/engine/sdk/zvmediarecords.h"

#include <QImage>
#include <QMutex>
#include <QSize>

#include <vector>

namespace zv_app {
namespace views {

// The latest picture of one stream as the software renderer keeps it. Delivery (GUI thread) copies the engine's
// pixels, planar YUV 4:2:0 or 32-bit BGRA, into a buffer that is reused while the size stays the same, so the
// frame can go back to the engine at once. The composing thread converts the newest copy into a 32-bit picture,
// again into a reused buffer, and only when a new copy arrived. Nothing is allocated while sizes stay the same.
class CRenderStreamBuffer
{
public:
    // Frames wider or taller than this are refused (the OpenGL renderer's texture limit as well).
    static constexpr int kMaxSide = 16384;

    CRenderStreamBuffer() = default;
    CRenderStreamBuffer(const CRenderStreamBuffer &) = delete;
    CRenderStreamBuffer &operator=(const CRenderStreamBuffer &) = delete;

    // Copies the frame's pixels; false, keeping the previous picture, for an empty, oversized or short frame or
    // an unknown pixel format. Odd sizes are taken down to the even size below.
    bool storeFrame(const zv::engine::ZVFrame &frame);
    // Copies a 32-bit image (other formats are converted first); false for a null or oversized image.
    bool storeImage(const QImage &image);

    // Composing thread: converts the newest stored pixels if new ones arrived; true when a picture exists.
    bool updatePicture();
    // Composing thread: the converted picture (RGB32), null before the first conversion.
    const QImage &picture() const { return m_picture; }
    // Number of pictures stored so far.
    quint64 storedCount() const;

    // Whether a size may be stored at all.
    static bool acceptableSize(int width, int height);

private:
    enum class Format { None, I420, Bgra };
    bool reserve(int bytes);

    mutable QMutex m_mutex;
    std::vector<uchar> m_staging;
    Format m_format = Format::None;
    QSize m_size;
    bool m_bFresh = false;
    quint64 m_nStored = 0;
    QImage m_picture;
};

} // namespace views
} // namespace zv_app
