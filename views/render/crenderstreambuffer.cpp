#include "views/render/crenderstreambuffer.h"

#include <QMutexLocker>

#include <libyuv/convert_argb.h>
#include <libyuv/planar_functions.h>
#include <libyuv/scale_argb.h>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QV_COLUMN_SHUFFLE 1
#endif

namespace zv_app {
namespace views {

namespace {

// Box filtering keeps detail when shrinking by half or more; otherwise the fast nearest-pixel scaling, which also
// needs no row buffer (the filtering scalers allocate one per call).
libyuv::FilterMode shrinkFilter(int srcW, int srcH, int dstW, int dstH)
{
    return dstW * 2 <= srcW && dstH * 2 <= srcH ? libyuv::kFilterBox : libyuv::kFilterNone;
}

int chromaSide(int side)
{
    return (side + 1) / 2;
}

// The column gather reads whole 16-byte blocks: the staging buffer ends with this much slack.
constexpr size_t kReadSlack = 32;
constexpr int kBlock = 16;

int roundUpToBlock(int n)
{
    return (n + kBlock - 1) / kBlock * kBlock;
}

#ifdef QV_COLUMN_SHUFFLE
bool hasByteShuffle()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Each block of 16 output bytes is picked by two byte shuffles out of the 32 source bytes from its start.
__attribute__((target("ssse3"))) void shuffleColumns(const uchar *src, const int32_t *starts, const uint8_t *shuffles,
                                                     int blocks, bool narrow, uchar *dst)
{
    for (int k = 0; k < blocks; ++k) {
        const uchar *s = src + starts[k];
        const uint8_t *m = shuffles + 2 * kBlock * k;
        __m128i out = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i *>(m)));
        if (!narrow) {
            out = _mm_or_si128(out, _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + kBlock)),
                                                     _mm_loadu_si128(reinterpret_cast<const __m128i *>(m + kBlock))));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + kBlock * k), out);
    }
}
#endif

// Copies the nearest source row for each of dstRows rows of one plane (width bytes each).
void copyRows(const uchar *src, int srcStride, int srcRows, uchar *dst, int width, int dstRows)
{
    for (int row = 0; row < dstRows; ++row) {
        const int from = static_cast<int>((2 * static_cast<qint64>(row) + 1) * srcRows / (2 * dstRows));
        std::memcpy(dst + static_cast<size_t>(row) * width, src + static_cast<size_t>(from) * srcStride,
                    static_cast<size_t>(width));
    }
}

} // namespace

bool CRenderStreamBuffer::acceptableSize(int width, int height)
{
    return width >= 2 && height >= 2 && width <= kMaxSide && height <= kMaxSide;
}

void CRenderStreamBuffer::reserve(size_t bytes)
{
    if (m_staging.size() < bytes + kReadSlack) {
        m_staging.resize(bytes + kReadSlack);
    }
}

void CRenderStreamBuffer::ColumnMap::build(int srcWidth, int dstWidth, bool chromaPlane)
{
    if (sourceWidth == srcWidth && width == dstWidth && chroma == chromaPlane) {
        return;
    }
    sourceWidth = srcWidth;
    width = dstWidth;
    chroma = chromaPlane;
    // The columns of a nearest-pixel scale of the whole luma row (16.16 fixed point, starting half a step in), as
    // the 32-bit scaler picks them; a chroma column is the one under its luma column.
    const int lumaWidth = chromaPlane ? srcWidth * 2 : srcWidth;
    const int64_t step = (static_cast<int64_t>(lumaWidth) << 16) / dstWidth;
    const int blocks = roundUpToBlock(dstWidth) / kBlock;
    index.resize(static_cast<size_t>(blocks) * kBlock);
    for (int j = 0; j < static_cast<int>(index.size()); ++j) {
        const int column = j < dstWidth ? static_cast<int>((step / 2 + j * step) >> 16) : lumaWidth - 1;
        index[static_cast<size_t>(j)] = std::min(chromaPlane ? column / 2 : column, srcWidth - 1);
    }
    blockStart.resize(static_cast<size_t>(blocks));
    shuffles.resize(static_cast<size_t>(blocks) * 2 * kBlock);
    simd = false;
    narrow = true;
#ifdef QV_COLUMN_SHUFFLE
    simd = hasByteShuffle();
#endif
    for (int k = 0; k < blocks; ++k) {
        const int start = index[static_cast<size_t>(k * kBlock)];
        blockStart[static_cast<size_t>(k)] = start;
        for (int i = 0; i < kBlock; ++i) {
            const int offset = index[static_cast<size_t>(k * kBlock + i)] - start;
            simd = simd && offset < 2 * kBlock;
            narrow = narrow && offset < kBlock;
            // A shuffle byte with the top bit set yields zero, so the two halves can be joined by OR.
            shuffles[static_cast<size_t>(2 * kBlock * k + i)] = static_cast<uint8_t>(offset < kBlock ? offset : 0x80);
            shuffles[static_cast<size_t>(2 * kBlock * k + kBlock + i)] =
                static_cast<uint8_t>(offset >= kBlock && offset < 2 * kBlock ? offset - kBlock : 0x80);
        }
    }
}

void CRenderStreamBuffer::ColumnMap::gather(const uchar *src, uchar *dst) const
{
#ifdef QV_COLUMN_SHUFFLE
    if (simd) {
        shuffleColumns(src, blockStart.data(), shuffles.data(), static_cast<int>(blockStart.size()), narrow, dst);
        return;
    }
#endif
    const int32_t *columns = index.data();
    for (int j = 0; j < width; ++j) {
        dst[j] = src[columns[j]];
    }
}

QSize CRenderStreamBuffer::storageSize(int w, int h, const QSize &shownSize)
{
    const bool shrinks = shownSize.width() >= 1 && shownSize.height() >= 1 && shownSize.width() <= w &&
                         shownSize.height() <= h && shownSize != QSize(w, h);
    return shrinks ? shownSize : QSize(w, h);
}

bool CRenderStreamBuffer::storeFrame(const zv::engine::ZVFrame &frame, const QSize &shownSize)
{
    const int w = frame.size.width & ~1;
    const int h = frame.size.height & ~1;
    if (!frame.data || !acceptableSize(w, h)) {
        return false;
    }
    const int fw = frame.size.width;
    const int fh = frame.size.height;
    const QSize stored = storageSize(w, h, shownSize);
    const int sw = stored.width();
    const int sh = stored.height();
    if (frame.pixFmt == zv::engine::ZV_PIX_FMT_YUV420P) {
        const qint64 ySize = static_cast<qint64>(fw) * fh;
        const qint64 cSize = static_cast<qint64>(fw / 2) * (fh / 2);
        if (frame.dataLength > 0 && frame.dataLength < ySize + 2 * cSize) {
            return false;
        }
        // Kept as three tight planes of the full width and the shown height; a shrink by half or more keeps every
        // row, for the box filter.
        const int rows = shrinkFilter(w, h, sw, sh) == libyuv::kFilterNone ? sh : h;
        const int yBytes = w * rows;
        const int cBytes = (w / 2) * chromaSide(rows);
        const uchar *srcU = frame.data + ySize;
        const uchar *srcV = frame.data + ySize + cSize;
        QMutexLocker locker(&m_mutex);
        reserve(static_cast<size_t>(yBytes) + 2 * static_cast<size_t>(cBytes));
        uchar *dst = m_staging.data();
        if (rows == h) {
            libyuv::CopyPlane(frame.data, fw, dst, w, w, h);
            libyuv::CopyPlane(srcU, fw / 2, dst + yBytes, w / 2, w / 2, h / 2);
            libyuv::CopyPlane(srcV, fw / 2, dst + yBytes + cBytes, w / 2, w / 2, h / 2);
        } else {
            // Only the rows that will be seen (nearest row), whole: copying rows is as fast as memory goes, while
            // libyuv's nearest-pixel column scaling of single planes is plain C. The columns are scaled after the
            // conversion, by the vectorised 32-bit scaler.
            copyRows(frame.data, fw, h, dst, w, rows);
            copyRows(srcU, fw / 2, h / 2, dst + yBytes, w / 2, chromaSide(rows));
            copyRows(srcV, fw / 2, h / 2, dst + yBytes + cBytes, w / 2, chromaSide(rows));
        }
        m_format = Format::I420;
        m_size = QSize(w, rows);
        m_shownSize = stored;
        m_sourceSize = QSize(w, h);
        m_bFresh = true;
        ++m_nStored;
        return true;
    }
    if (frame.pixFmt == zv::engine::ZV_PIX_FMT_BGRA32) {
        if (frame.dataLength > 0 && frame.dataLength < static_cast<qint64>(fw) * fh * 4) {
            return false;
        }
        QMutexLocker locker(&m_mutex);
        reserve(static_cast<size_t>(sw) * sh * 4);
        if (stored == QSize(w, h)) {
            libyuv::ARGBCopy(frame.data, fw * 4, m_staging.data(), w * 4, w, h);
        } else {
            libyuv::ARGBScale(frame.data, fw * 4, w, h, m_staging.data(), sw * 4, sw, sh, shrinkFilter(w, h, sw, sh));
        }
        m_format = Format::Bgra;
        m_size = stored;
        m_shownSize = stored;
        m_sourceSize = QSize(w, h);
        m_bFresh = true;
        ++m_nStored;
        return true;
    }
    return false;
}

bool CRenderStreamBuffer::storeImage(const QImage &image, const QSize &shownSize)
{
    if (image.isNull()) {
        return false;
    }
    const int w = image.width() & ~1;
    const int h = image.height() & ~1;
    if (!acceptableSize(w, h)) {
        return false;
    }
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage source = direct ? image : image.convertToFormat(QImage::Format_RGB32);
    const QSize stored = storageSize(w, h, shownSize);
    const int sw = stored.width();
    const int sh = stored.height();
    const int srcStride = static_cast<int>(source.bytesPerLine());
    QMutexLocker locker(&m_mutex);
    reserve(static_cast<size_t>(sw) * sh * 4);
    if (stored == QSize(w, h)) {
        libyuv::ARGBCopy(source.constBits(), srcStride, m_staging.data(), w * 4, w, h);
    } else {
        libyuv::ARGBScale(source.constBits(), srcStride, w, h, m_staging.data(), sw * 4, sw, sh,
                          shrinkFilter(w, h, sw, sh));
    }
    m_format = Format::Bgra;
    m_size = stored;
    m_shownSize = stored;
    m_sourceSize = QSize(w, h);
    m_bFresh = true;
    ++m_nStored;
    return true;
}

quint64 CRenderStreamBuffer::storedCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_nStored;
}

QSize CRenderStreamBuffer::sourceSize() const
{
    QMutexLocker locker(&m_mutex);
    return m_sourceSize;
}

QSize CRenderStreamBuffer::storedSize() const
{
    QMutexLocker locker(&m_mutex);
    return m_size;
}

bool CRenderStreamBuffer::drawInto(uchar *dst, int stride, const QSize &size, std::vector<uchar> &scratch)
{
    QMutexLocker locker(&m_mutex);
    if (m_format == Format::None || size.isEmpty()) {
        return false;
    }
    const int w = m_size.width();
    const int h = m_size.height();
    const uchar *src = m_staging.data();
    if (size == m_shownSize && m_format == Format::I420 && h == size.height() && w > size.width()) {
        // The usual case: the rows are already those shown, the columns are picked as each row is converted.
        convertColumns(dst, stride, size, scratch);
        return true;
    }
    if (size == m_shownSize && m_format == Format::I420) {
        // The rows are those shown (or every row, for the box filter); convert them, then scale if needed.
        const int yBytes = w * h;
        const int cBytes = (w / 2) * chromaSide(h);
        uchar *out = dst;
        int outStride = stride;
        if (m_size != size) {
            const size_t bytes = static_cast<size_t>(w) * h * 4;
            if (scratch.size() < bytes) {
                scratch.resize(bytes);
            }
            out = scratch.data();
            outStride = w * 4;
        }
        // Limited-range BT.709, as the engine encodes and the OpenGL renderer's shader decodes.
        libyuv::I420ToARGBMatrix(src, w, src + yBytes, w / 2, src + yBytes + cBytes, w / 2, out, outStride,
                                 &libyuv::kYuvH709Constants, w, h);
        if (out != dst) {
            libyuv::ARGBScale(out, outStride, w, h, dst, stride, size.width(), size.height(),
                              shrinkFilter(w, h, size.width(), size.height()));
        }
        return true;
    }
    if (size == m_size && m_format == Format::Bgra) {
        libyuv::ARGBCopy(src, w * 4, dst, stride, w, h);
        return true;
    }
    // Enlarged, or the cell changed since the frame came: convert once per frame, then scale.
    if (!convertLocked()) {
        return false;
    }
    libyuv::ARGBScale(m_picture.constBits(), static_cast<int>(m_picture.bytesPerLine()), w, h, dst, stride,
                      size.width(), size.height(), shrinkFilter(w, h, size.width(), size.height()));
    return true;
}

void CRenderStreamBuffer::convertColumns(uchar *dst, int stride, const QSize &size, std::vector<uchar> &scratch)
{
    const int w = m_size.width();
    const int h = m_size.height();
    const int cw = w / 2;
    const int out = size.width();
    m_columnsY.build(w, out, false);
    m_columnsC.build(cw, out, true);
    // A pair of rows at a time (they share their chroma row), so the gathered bytes stay in the first-level cache
    // for the conversion.
    const size_t rowBytes = static_cast<size_t>(roundUpToBlock(out));
    if (scratch.size() < 4 * rowBytes) {
        scratch.resize(4 * rowBytes);
    }
    uchar *rowsY = scratch.data();
    uchar *rowU = rowsY + 2 * rowBytes;
    uchar *rowV = rowU + rowBytes;
    const uchar *planeY = m_staging.data();
    const uchar *planeU = planeY + static_cast<size_t>(w) * h;
    const uchar *planeV = planeU + static_cast<size_t>(cw) * chromaSide(h);
    for (int y = 0; y < h; y += 2) {
        const int rows = std::min(2, h - y);
        for (int r = 0; r < rows; ++r) {
            m_columnsY.gather(planeY + static_cast<size_t>(y + r) * w, rowsY + r * rowBytes);
        }
        m_columnsC.gather(planeU + static_cast<size_t>(y / 2) * cw, rowU);
        m_columnsC.gather(planeV + static_cast<size_t>(y / 2) * cw, rowV);
        // Limited-range BT.709, as the engine encodes and the OpenGL renderer's shader decodes.
        libyuv::I444ToARGBMatrix(rowsY, static_cast<int>(rowBytes), rowU, 0, rowV, 0,
                                 dst + static_cast<qsizetype>(y) * stride, stride, &libyuv::kYuvH709Constants, out,
                                 rows);
    }
}

bool CRenderStreamBuffer::updatePicture()
{
    QMutexLocker locker(&m_mutex);
    return convertLocked();
}

bool CRenderStreamBuffer::convertLocked()
{
    if (!m_bFresh) {
        return !m_picture.isNull();
    }
    m_bFresh = false;
    const int w = m_size.width();
    const int h = m_size.height();
    if (m_picture.size() != m_size || m_picture.format() != QImage::Format_RGB32) {
        m_picture = QImage(m_size, QImage::Format_RGB32);
        if (m_picture.isNull()) {
            return false;
        }
    }
    uchar *dst = m_picture.bits();
    const int stride = static_cast<int>(m_picture.bytesPerLine());
    const uchar *src = m_staging.data();
    if (m_format == Format::I420) {
        const int yBytes = w * h;
        const int cBytes = chromaSide(w) * chromaSide(h);
        libyuv::I420ToARGBMatrix(src, w, src + yBytes, chromaSide(w), src + yBytes + cBytes, chromaSide(w), dst, stride,
                                 &libyuv::kYuvH709Constants, w, h);
    } else {
        libyuv::ARGBCopy(src, w * 4, dst, stride, w, h);
    }
    return true;
}

} // namespace views
} // namespace zv_app

// Compiled in a batch: the switch must not reach the files after this one.
#undef QV_COLUMN_SHUFFLE
