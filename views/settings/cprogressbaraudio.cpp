/*
 * Draws a level bar as a row of rounded segments. Each paint builds a mask of the segments, clips
 * to it, then lays grey over the full width and blue up to the current value. Value and scale
 * changes only request a repaint; all geometry is worked out in paintEvent().
 */
#include "views/settings/cprogressbaraudio.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QRegion>

namespace zv_app {
namespace views {

CProgressBarAudio::CProgressBarAudio(QWidget *parent)
    : QProgressBar(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CProgressBarAudio::setValue(int value)
{
    // QProgressBar ignores a value outside its range, so the old level stays.
    QProgressBar::setValue(value);
    update();
}

void CProgressBarAudio::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    update();
}

void CProgressBarAudio::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, Qt::white);

    // The segments are cut out of a mask so that the level fill below shows only inside them.
    const int pitch = qMax(1, static_cast<int>(16 * m_dScale));
    const int segment = static_cast<int>(pitch * 0.5);
    // One extra segment covers the remainder: a width of 100 at pitch 16 gives 7 segments, the
    // last starting at 96 and cut by the edge.
    const int count = r.width() / pitch + 1;
    QImage mask(r.size(), QImage::Format_ARGB32);
    mask.fill(Qt::white);
    {
        // The inner block ends this painter before the mask is converted. Black pixels become the
        // visible region, white ones are clipped away.
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::black);
        for (int i = 0; i < count; ++i)
            m.drawRoundedRect(QRectF(i * pitch, 0, segment, r.height()), 4 * m_dScale, 4 * m_dScale, Qt::AbsoluteSize);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRegion(QRegion(QBitmap::fromImage(mask)));
    painter.fillRect(r, QColor(0xd9, 0xd9, 0xd9));
    const int span = maximum() - minimum();
    if (span > 0) {
        // Widened to 64 bits before multiplying. Width 200, range 0 to 100 and value 30 fill 60
        // pixels.
        const int filled = static_cast<int>(static_cast<qint64>(r.width()) * (value() - minimum()) / span);
        painter.fillRect(QRect(0, 0, filled, r.height()), QColor(0x43, 0x81, 0xff));
    }
}

} // namespace views
} // namespace zv_app
