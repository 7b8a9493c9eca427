#pragma once

#include "zvsdk/zvmediarecords.h"

#include <QImage>
#include <QMutex>
#include <QSize>

#include <cstdint>
#include <vector>

namespace zv_app {
namespace views {

// The latest picture of one stream as the software renderer keeps it. Delivery (GUI thread) copies the engine's
// pixels, planar YUV 4:2:0 or 32-bit BGRA, into a buffer that is reused while the size stays the same, so the
// frame can go back to the engine at once. Of a frame that its cell shows smaller only the rows that will be seen
// are copied, and the composing thread picks the shown columns of each row and converts them straight into its
// picture. Nothing is allocated while sizes stay the same.
class CRenderStreamBuffer
{
public:
    // Frames wider or taller than this are refused (the OpenGL renderer's texture limit as well).
    static constexpr int kMaxSide = 16384;

    CRenderStreamBuffer() = default;
    CRenderStreamBuffer(const CRenderStreamBuffer &) = delete;
    CRenderStreamBuffer &operator=(const CRenderStreamBuffer &) = delete;

    // Copies the frame's pixels; false, keeping the previous picture, for an empty, oversized or short frame or
    // an unknown pixel format. Odd sizes are taken down to the even size below. A valid shown size smaller than the
    // frame stores the frame already shrunk to it.
    bool storeFrame(const zv::engine::ZVFrame &frame, const QSize &shownSize = QSize());
    // Copies a 32-bit image (other formats are converted first); false for a null or oversized image.
    bool storeImage(const QImage &image, const QSize &shownSize = QSize());

    // Composing thread: writes the newest picture at the given size into a 32-bit picture (dst, stride), converting
    // and scaling as needed; false when nothing was stored yet.
    // scratch: a buffer of the composing thread, reused between calls.
    bool drawInto(uchar *dst, int stride, const QSize &size, std::vector<uchar> &scratch);
    // Composing thread: converts the newest stored pixels if new ones arrived; true when a picture exists.
    bool updatePicture();
    // Composing thread: the converted picture (RGB32) at the stored size, null before the first conversion.
    const QImage &picture() const { return m_picture; }
    // The size of the last frame as delivered (before any shrinking); empty before the first.
    QSize sourceSize() const;
    // The size the pixels are kept at.
    QSize storedSize() const;
    // Number of pictures stored so far.
    quint64 storedCount() const;

    // Whether a size may be stored at all.
    static bool acceptableSize(int width, int height);

private:
    enum class Format { None, I420, Bgra };
    // The source column of each output column of a nearest-pixel shrink of one plane row, and the same as shuffles
    // of 16 output bytes out of 32 source bytes for the SIMD path (when every block's source fits in 32 bytes).
    struct ColumnMap
    {
        int sourceWidth = 0;
        int width = 0;
        bool chroma = false;
        std::vector<int32_t> index;
        std::vector<int32_t> blockStart;
        std::vector<uint8_t> shuffles;
        bool simd = false;
        // Every block's source fits in 16 bytes: one load and one shuffle per block.
        bool narrow = false;

        void build(int srcWidth, int dstWidth, bool chromaPlane);
        // dst: at least width rounded up to 16 bytes; src: readable for 32 bytes past the row's last used byte.
        void gather(const uchar *src, uchar *dst) const;
    };
    // Converts the stored rows straight into dst, picking each output column from its nearest source column
    // before the conversion, so only the shown pixels are converted and nothing is scaled afterwards.
    void convertColumns(uchar *dst, int stride, const QSize &size, std::vector<uchar> &scratch);
    void reserve(size_t bytes);
    // The size a w x h frame is shown at when it shrinks the frame, else w x h.
    static QSize storageSize(int w, int h, const QSize &shownSize);
    bool convertLocked();

    mutable QMutex m_mutex;
    std::vector<uchar> m_staging;
    Format m_format = Format::None;
    // The size the pixels are kept at, the size they were kept for, and the size as delivered.
    QSize m_size;
    QSize m_shownSize;
    QSize m_sourceSize;
    bool m_bFresh = false;
    quint64 m_nStored = 0;
    QImage m_picture;
    ColumnMap m_columnsY;
    ColumnMap m_columnsC;
};

} // namespace views
} // namespace zv_app
