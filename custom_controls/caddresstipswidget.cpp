/*
 * Shows a small frameless tip above an anchor, painted as one dark shape with an arrow at its
 * bottom centre. setTipText stores the scale and sizes the widget to its text; showAbove then
 * positions it from that size. The margins, the painted outline and the gap to the anchor all use
 * the stored scale, so setTipText must come first.
 */
#include "custom_controls/caddresstipswidget.h"

#include "helpers/cpalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

using zv_app::helpers::CPalette;

CAddressTipsWidget::CAddressTipsWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("m_label"));
    m_label->setText(QStringLiteral("test show"));
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(0);
    // The larger bottom margin keeps the text out of the strip where the arrow is drawn.
    m_layout->setContentsMargins(8, 4, 8, m_iArrowHeight + 4);
    m_layout->addWidget(m_label);
}

void CAddressTipsWidget::setTipText(const QString &text, double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    m_label->setStyleSheet(
        CPalette::apply(QStringLiteral("font-size: %1px; color: @white;")).arg(static_cast<int>(10 * m_dScale)));
    m_label->setText(text);
    m_layout->setContentsMargins(static_cast<int>(8 * m_dScale), static_cast<int>(4 * m_dScale),
                                 static_cast<int>(8 * m_dScale), static_cast<int>((m_iArrowHeight + 4) * m_dScale));
    adjustSize();
}

void CAddressTipsWidget::showAbove(const QPoint &anchorPos, const QSize &anchorSize)
{
    show();
    // Centres the tip on the anchor: an anchor at x 100, 40 wide, and a 60 wide tip give 100 - 10
    // = 90. The tip is a window, so anchorPos must be in global coordinates.
    const int x = anchorPos.x() - (width() - anchorSize.width()) / 2;
    const int y = static_cast<int>(anchorPos.y() - height() - 4 * m_dScale);
    move(x, y);
}

QPainterPath CAddressTipsWidget::bubblePath() const
{
    const int w = width();
    const int h = height();
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, w, static_cast<int>(h - m_iArrowHeight * m_dScale)), m_iRadius, m_iRadius);
    // Half the arrow's base. At scale 1 and a 60 by 25 widget the corners are (26, 20), (30, 25)
    // and (34, 20).
    const double aw = m_iArrowWidth * m_dScale * 0.5;
    const double ah = m_iArrowHeight * m_dScale;
    QPolygon arrow;
    arrow << QPoint(static_cast<int>(w / 2 - aw), static_cast<int>(h - ah)) << QPoint(w / 2, h)
          << QPoint(static_cast<int>(w / 2 + aw), static_cast<int>(h - ah));
    QPainterPath arrowPath;
    arrowPath.addPolygon(arrow);
    arrowPath.closeSubpath();
    return path.united(arrowPath);
}

void CAddressTipsWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CPalette::color(CPalette::Grey850));
    painter.drawPath(bubblePath());
}
