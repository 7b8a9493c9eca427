#include "views/render/crenderstreambuffer.h"

#include <QMutexLocker>

#include <libyuv/convert_argb.h>
#include <libyuv/planar_functions.h>

#include <cstring>

namespace zv_app {
namespace views {

bool CRenderStreamBuffer::acceptableSize(int width, int height)
{
    return width >= 2 && height >= 2 && width <= kMaxSide && height <= kMaxSide;
}

bool CRenderStreamBuffer::reserve(int bytes)
{
    if (m_staging.size() < static_cast<size_t>(bytes)) {
        m_staging.resize(static_cast<size_t>(bytes));
    }
    return true;
}

bool CRenderStreamBuffer::storeFrame(const zv::engine::ZVFrame &frame)
{
    const int w = frame.size.width & ~1;
    const int h = frame.size.height & ~1;
    if (!frame.data || !acceptableSize(w, h)) {
        return false;
    }
    const int fw = frame.size.width;
    const int fh = frame.size.height;
    if (frame.pixFmt == zv::engine::ZV_PIX_FMT_YUV420P) {
        const qint64 ySize = static_cast<qint64>(fw) * fh;
        const qint64 cSize = static_cast<qint64>(fw / 2) * (fh / 2);
        if (frame.dataLength > 0 && frame.dataLength < ySize + 2 * cSize) {
            return false;
        }
        // Kept as three tight planes of the even size.
        const int yBytes = w * h;
        const int cBytes = (w / 2) * (h / 2);
        QMutexLocker locker(&m_mutex);
        reserve(yBytes + 2 * cBytes);
        uchar *dst = m_staging.data();
        libyuv::CopyPlane(frame.data, fw, dst, w, w, h);
        libyuv::CopyPlane(frame.data + ySize, fw / 2, dst + yBytes, w / 2, w / 2, h / 2);
        libyuv::CopyPlane(frame.data + ySize + cSize, fw / 2, dst + yBytes + cBytes, w / 2, w / 2, h / 2);
        m_format = Format::I420;
        m_size = QSize(w, h);
        m_bFresh = true;
        ++m_nStored;
        return true;
    }
    if (frame.pixFmt == zv::engine::ZV_PIX_FMT_BGRA32) {
        if (frame.dataLength > 0 && frame.dataLength < static_cast<qint64>(fw) * fh * 4) {
            return false;
        }
        QMutexLocker locker(&m_mutex);
        reserve(w * h * 4);
        libyuv::ARGBCopy(frame.data, fw * 4, m_staging.data(), w * 4, w, h);
        m_format = Format::Bgra;
        m_size = QSize(w, h);
        m_bFresh = true;
        ++m_nStored;
        return true;
    }
    return false;
}

bool CRenderStreamBuffer::storeImage(const QImage &image)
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
    QMutexLocker locker(&m_mutex);
    reserve(w * h * 4);
    libyuv::ARGBCopy(source.constBits(), static_cast<int>(source.bytesPerLine()), m_staging.data(), w * 4, w, h);
    m_format = Format::Bgra;
    m_size = QSize(w, h);
    m_bFresh = true;
    ++m_nStored;
    return true;
}

quint64 CRenderStreamBuffer::storedCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_nStored;
}

bool CRenderStreamBuffer::updatePicture()
{
    QMutexLocker locker(&m_mutex);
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
        const int cBytes = (w / 2) * (h / 2);
        // Limited-range BT.709, as the engine encodes and the OpenGL renderer's shader decodes.
        libyuv::I420ToARGBMatrix(src, w, src + yBytes, w / 2, src + yBytes + cBytes, w / 2, dst, stride,
                                 &libyuv::kYuvH709Constants, w, h);
    } else {
        libyuv::ARGBCopy(src, w * 4, dst, stride, w, h);
    }
    return true;
}

} // namespace views
} // namespace zv_app
