/*
 * Paints a tool button entirely by itself: a translucent highlight, an SVG icon and a caption
 * below it. The setters only store texts, icon paths and the scale and ask for a repaint;
 * paintEvent then picks the normal or checked form and works out the positions from the scale.
 * None of them resizes the button, so its user has to do that, with captionWidth as a guide.
 */
#include "views/whiteboard/cdrawingtoolbutton.h"
#include "views/whiteboard/cwhiteboardresources.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace zv_app {
namespace views {

CDrawingToolButton::CDrawingToolButton(QWidget *parent)
    : QToolButton(parent)
{
    CWhiteBoardResources::init();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void CDrawingToolButton::setTexts(const QString &normal, const QString &checked)
{
    m_normalText = normal;
    m_checkedText = checked;
    // The tooltip keeps the normal text even while the button is checked.
    setToolTip(normal);
    update();
}

void CDrawingToolButton::setImages(const QString &normalStyle, const QString &checkedStyle)
{
    m_normalImage = imageFromStyle(normalStyle);
    m_checkedImage = imageFromStyle(checkedStyle);
    update();
}

void CDrawingToolButton::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    update();
}

QString CDrawingToolButton::imageFromStyle(const QString &style)
{
    // Captures up to the first closing bracket, so "image: url(:/a.svg)" gives ":/a.svg".
    static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    const QRegularExpressionMatch m = url.match(style);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

int CDrawingToolButton::captionWidth() const
{
    QFont f = font();
    // Must use the same font size as paintEvent, or the measured width no longer fits the drawn
    // caption. The lower bound of 1 is there because Qt rejects a pixel size of zero.
    f.setPixelSize(qMax(1, int(12 * m_dScale)));
    const QFontMetrics metrics(f);
    // Taking the wider caption keeps the width valid in both states. At scale 1.5 the font is 18
    // px and the added margin 12 px.
    return qMax(metrics.horizontalAdvance(m_normalText), metrics.horizontalAdvance(m_checkedText)) + int(8 * m_dScale);
}

void CDrawingToolButton::enterEvent(QEvent *event)
{
    m_bHovered = true;
    update();
    QToolButton::enterEvent(event);
}

void CDrawingToolButton::leaveEvent(QEvent *event)
{
    m_bHovered = false;
    update();
    QToolButton::leaveEvent(event);
}

void CDrawingToolButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A checked state counts only on a checkable button; it also outranks hovering in the
    // highlight strength below.
    const bool checkedLook = isCheckable() && isChecked();
    if (m_bHovered || checkedLook)
        painter.fillRect(rect(), QColor(255, 255, 255, checkedLook ? 40 : 24));
    // An empty checked icon or caption falls back to the normal one, each on its own.
    const QString image = checkedLook && !m_checkedImage.isEmpty() ? m_checkedImage : m_normalImage;
    const QString text = checkedLook && !m_checkedText.isEmpty() ? m_checkedText : m_normalText;
    const int icon = int(24 * m_dScale);
    const int top = int(6 * m_dScale);
    if (!image.isEmpty())
        QSvgRenderer(image).render(&painter, QRectF((width() - icon) / 2, top, icon, icon));
    QFont font = painter.font();
    font.setPixelSize(qMax(1, int(12 * m_dScale)));
    painter.setFont(font);
    painter.setPen(checkedLook ? QColor(0x43, 0x81, 0xff) : QColor(0xff, 0xff, 0xff));
    // The caption takes the height left under the icon: at scale 1 it starts at 6 + 24 + 2 = 32
    // px.
    const QRect textRect(0, top + icon + int(2 * m_dScale), width(), height() - top - icon - int(2 * m_dScale));
    // A caption wider than the button is shortened with an ellipsis at its right end.
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, width()));
}

} // namespace views
} // namespace zv_app
