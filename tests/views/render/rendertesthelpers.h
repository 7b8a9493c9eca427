/*
 * Makes single-colour video frames, render cells and a throwaway application configuration for the
 * renderer tests. The frame makers fill a byte buffer and point the engine's frame record at it,
 * so the record is readable only while its OwnedFrame lives. near then compares a drawn pixel with
 * the expected colour, and an AppConfig kept alive around the code under test supplies its
 * settings.
 */
#pragma once

#include "helpers/cappconfigutils.h"
#include "zvsdk/zvmediarecords.h"
#include "views/base/crendercellinfo.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QRectF>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace render_test {

// An engine frame with pixels of its own: the record points into the buffer, which lives as long as this.
struct OwnedFrame
{
    std::vector<uint8_t> pixels;
    zv::engine::ZVFrame frame;

    OwnedFrame() = default;
    // A copied record would still point into the source's buffer. Deleting the copies also
    // suppresses the implicit moves, so frames are passed around by unique_ptr.
    OwnedFrame(const OwnedFrame &) = delete;
    OwnedFrame &operator=(const OwnedFrame &) = delete;
};

// A planar YUV 4:2:0 frame of one colour (rows without padding, chroma planes (w/2) x (h/2)).
inline std::unique_ptr<OwnedFrame> i420Frame(int width, int height, uint8_t y, uint8_t u, uint8_t v)
{
    auto owned = std::make_unique<OwnedFrame>();
    const size_t ySize = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Integer halves: 64 x 36 gives 2304 luma bytes and 32 * 18 = 576 per chroma plane, 3456 in
    // all. An odd side is rounded down.
    const size_t cSize = static_cast<size_t>(width / 2) * static_cast<size_t>(height / 2);
    owned->pixels.assign(ySize + 2 * cSize, y);
    std::fill(owned->pixels.begin() + static_cast<long>(ySize),
              owned->pixels.begin() + static_cast<long>(ySize + cSize), u);
    std::fill(owned->pixels.begin() + static_cast<long>(ySize + cSize), owned->pixels.end(), v);
    owned->frame =
        zv::engine::ZVFrame(zv::engine::ZV_STREAM_VIDEO, zv::engine::ZV_PIX_FMT_YUV420P, zv::engine::ZVVideoSize());
    owned->frame.size.width = width;
    owned->frame.size.height = height;
    // Taken once the buffer has its final size; resizing pixels later could reallocate it and
    // leave this pointer dangling.
    owned->frame.data = owned->pixels.data();
    owned->frame.dataLength = static_cast<int32_t>(owned->pixels.size());
    return owned;
}

// A 32-bit BGRA frame of one colour.
inline std::unique_ptr<OwnedFrame> bgraFrame(int width, int height, QRgb colour)
{
    auto owned = std::make_unique<OwnedFrame>();
    owned->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < owned->pixels.size(); i += 4) {
        owned->pixels[i] = static_cast<uint8_t>(qBlue(colour));
        owned->pixels[i + 1] = static_cast<uint8_t>(qGreen(colour));
        owned->pixels[i + 2] = static_cast<uint8_t>(qRed(colour));
        owned->pixels[i + 3] = 0xff;
    }
    owned->frame =
        zv::engine::ZVFrame(zv::engine::ZV_STREAM_VIDEO, zv::engine::ZV_PIX_FMT_BGRA32, zv::engine::ZVVideoSize());
    owned->frame.size.width = width;
    owned->frame.size.height = height;
    owned->frame.data = owned->pixels.data();
    owned->frame.dataLength = static_cast<int32_t>(owned->pixels.size());
    return owned;
}

inline zv_app::views::CRenderCellInfo cell(int index, const QRectF &rect, qint64 deviceId = 1,
                                           const QString &name = QString())
{
    zv_app::views::CRenderCellInfo info;
    info.setIndex(index);
    info.setDeviceId(deviceId);
    info.setName(name);
    info.setRect(rect);
    return info;
}

// Colours within a tolerance per channel.
inline bool near(QRgb a, QRgb b, int tolerance = 2)
{
    // Alpha is ignored and the tolerance is inclusive: with 2, a channel of 253 still matches 255.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The application configuration of a test: the given "[Config]" lines in a private folder.
class AppConfig
{
public:
    explicit AppConfig(const QByteArray &lines = QByteArray())
    {
        zv_app::helpers::CAppConfigUtils::releaseInstance();
        QFile file(m_dir.filePath(QStringLiteral("app-config.ini")));
        if (file.open(QIODevice::WriteOnly)) {
            file.write("[Config]\n" + lines);
        }
        // Closing flushes the lines to disk before initInstance is given the folder.
        file.close();
        zv_app::helpers::CAppConfigUtils::initInstance(m_dir.path());
    }
    // The body runs before m_dir is destroyed, so the instance is released while its folder still
    // exists.
    ~AppConfig() { zv_app::helpers::CAppConfigUtils::releaseInstance(); }

private:
    QTemporaryDir m_dir;
};

} // namespace render_test
