/*
 * Shows one emoji as a style sheet image and reports its index when the mouse is released. The
 * enter and leave events only switch m_bHover and ask for a repaint; paintEvent then draws the
 * outline over the picture.
 */
#include "views/chat/cemojilabel.h"

#include "views/chat/cchatemoji.h"

#include <QPainter>

namespace zv_app {
namespace views {

CEmojiLabel::CEmojiLabel(double scale, const int &index, QWidget *parent)
    : QLabel(parent),
      m_index(index)
{
    if (scale <= 0)
        scale = 1.0;
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("border-image: url(%1);").arg(CChatEmoji::imagePath(index)));
    setFixedSize(int(18 * scale), int(18 * scale));
}

void CEmojiLabel::enterEvent(QEvent *event)
{
    m_bHover = true;
    update();
    QLabel::enterEvent(event);
}

void CEmojiLabel::leaveEvent(QEvent *event)
{
    m_bHover = false;
    update();
    QLabel::leaveEvent(event);
}

void CEmojiLabel::mouseReleaseEvent(QMouseEvent *event)
{
    emit signal_selectEmoji(m_index);
    QLabel::mouseReleaseEvent(event);
}

void CEmojiLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!m_bHover)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(76, 160, 217));
    // A one pixel outline reaches one pixel past the rectangle's width and height, so an 18 x 18
    // label draws 17 x 17 to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace views
} // namespace zv_app
