/*
 * Draws the gradient ring of a round button first and then lets QPushButton paint on top of it, so
 * the caption ends up above the ring.
 */
#include "views/cards/caudiomodebutton.h"

#include "helpers/cpalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CAudioModeButton::CAudioModeButton(QWidget *parent)
    : QPushButton(parent)
{
}

void CAudioModeButton::paintEvent(QPaintEvent *event)
{
    {
        // The inner scope ends this painter before the base class opens its own on the same
        // widget. At 280 by 280 rx is 140 and the hole's radius 131.6, a ring 8.4 pixels wide.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setPen(Qt::NoPen);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, CPalette::color(CPalette::Blue550));
        gradient.setColorAt(1, CPalette::color(CPalette::Violet500));
        const QPointF centre(width() / 2, height() / 2);
        const double rx = width() / 2;
        const double ry = height() / 2;
        QPainterPath ring;
        ring.addEllipse(centre, rx, ry);
        QPainterPath inner;
        inner.addEllipse(centre, rx * kInnerRatio, ry * kInnerRatio);
        painter.fillPath(ring.subtracted(inner), gradient);
    }
    QPushButton::paintEvent(event);
}

} // namespace views
} // namespace zv_app
