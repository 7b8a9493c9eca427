/*
 * Paints a frameless speech bubble that sizes itself to its label, with the bottom kArrowHeight
 * pixels kept for the arrow.
 */
#include "views/share/carrowwidget.h"

#include "helpers/cpalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CArrowWidget::CArrowWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("m_label"));
    m_label->setStyleSheet(CPalette::apply(QStringLiteral("color: @grey-850;")));
    auto *layout = new QHBoxLayout(this);
    // The body ends 5 pixels above the bottom edge, so the bottom margin of 7 keeps the text 2
    // pixels clear of the arrow's base.
    layout->setContentsMargins(15, 5, 15, 7);
    layout->setSpacing(0);
    layout->addWidget(m_label);
}

void CArrowWidget::setText(const QString &text)
{
    m_label->setText(text);
    adjustSize();
}

QString CArrowWidget::text() const
{
    return m_label->text();
}

void CArrowWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(CPalette::color(CPalette::Grey150));
    painter.setBrush(Qt::white);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height() - kArrowHeight), kRadius, kRadius);
    QPolygonF arrow;
    // At width 100 the arrow's base runs from 46 to 54 and its tip is at 50.
    arrow << QPointF(width() / 2.0 - kArrowWidth / 2.0, height() - kArrowHeight) << QPointF(width() / 2.0, height())
          << QPointF(width() / 2.0 + kArrowWidth / 2.0, height() - kArrowHeight);
    path.addPolygon(arrow);
    // Merges the two outlines; without it the pen would draw a line across the arrow's base.
    path = path.simplified();
    painter.drawPath(path);
}

} // namespace views
} // namespace zv_app
