/*
 * Builds a JPEG picture from an id alone: the id picks a hue, and each pixel gets a pale tint of
 * it inside the head or shoulders and a stronger one elsewhere. The same id and size give the same
 * pixels, so callers need not store the result.
 */
#include "server/avatarpainter.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace qvserver {

QByteArray AvatarPainter::jpeg(uint64_t userId, int size)
{
    // Pixels are set directly: painting text or paths needs a GUI application, a plain fill does not.
    const int hue = static_cast<int>((userId * 47) % 360);
    // 47 and 360 share no factor, so neighbouring ids get distinct hues: id 10 gives 470 % 360 =
    // 110.
    const QRgb background = QColor::fromHsv(hue, 90, 210).rgb();
    const QRgb figure = QColor::fromHsv(hue, 40, 250).rgb();
    QImage image(size, size, QImage::Format_RGB32);
    const double headX = size * 0.5, headY = size * 0.4, headR = size * 0.18;
    const double bodyY = size * 0.98, bodyRx = size * 0.34, bodyRy = size * 0.32;
    for (int y = 0; y < size; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double hx = x - headX, hy = y - headY;
            const double bx = (x - headX) / bodyRx, by = (y - bodyY) / bodyRy;
            const bool inHead = hx * hx + hy * hy <= headR * headR;
            const bool inBody = bx * bx + by * by <= 1.0;
            line[x] = inHead || inBody ? figure : background;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

} // namespace qvserver
