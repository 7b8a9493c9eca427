/*
 * Paints a tool button's face itself: a white ground, a grey hover shade, then a coloured disc, an
 * SVG image or a bar showing a line width. The setters store what to show, and paintEvent chooses;
 * non-blank content wins over the width bar.
 */
#include "views/meeting/toolbar/clayoutdrawingcolorbutton.h"
#include "views/whiteboard/cwhiteboardresources.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QSvgRenderer>

CLayoutDrawingColorButton::CLayoutDrawingColorButton(QWidget *parent)
    : QToolButton(parent)
{
    zv_app::views::CWhiteBoardResources::init();
}

void CLayoutDrawingColorButton::setContent(const QString &content, bool isColor)
{
    m_content = content;
    m_bColor = isColor;
    update();
}

void CLayoutDrawingColorButton::setWidthIndex(int index, bool show)
{
    m_nWidthIndex = index;
    m_bShowWidth = show;
    update();
}

void CLayoutDrawingColorButton::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
}

void CLayoutDrawingColorButton::enterEvent(QEvent *event)
{
    m_bHovered = true;
    update();
    QToolButton::enterEvent(event);
}

void CLayoutDrawingColorButton::leaveEvent(QEvent *event)
{
    m_bHovered = false;
    update();
    QToolButton::leaveEvent(event);
}

QRect CLayoutDrawingColorButton::contentRect(const QSize &size) const
{
    // Centres a square of 28 scaled pixels: a 40 by 40 button at scale 1 gives an offset of 6 on
    // both axes.
    const double side = 28 * m_dScale;
    return QRect(int((size.width() - side) * 0.5), int((size.height() - side) * 0.5), int(side), int(side));
}

void CLayoutDrawingColorButton::paintEvent(QPaintEvent *event)
{
    {
        // The enclosing block ends this painter before the second one opens below, as a widget
        // allows only one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.fillRect(rect(), QColor(0xff, 0xff, 0xff));
        if (m_bHovered) {
            painter.setBrush(QColor(0xd9, 0xd9, 0xd9));
            painter.drawRoundedRect(rect(), 2, 2);
        }
        const QRect square = contentRect(size());
        if (!m_content.trimmed().isEmpty()) {
            // The flag decides how the content string is read: as a colour name for the disc, or
            // as the path of an SVG file.
            if (m_bColor) {
                painter.setBrush(QColor(m_content));
                painter.drawEllipse(square);
            } else {
                QSvgRenderer(m_content).render(&painter, square);
            }
        } else if (m_bShowWidth) {
            const int heights[] = {2, 4, 8};
            // Index 1 gives 4 and index 2 gives 8; any other value, negative ones included, falls
            // back to 2. Index 2 at scale 1.5 gives a bar 12 pixels high.
            const int h = int((m_nWidthIndex == 1 || m_nWidthIndex == 2 ? heights[m_nWidthIndex] : 2) * m_dScale);
            const int w = int(28 * m_dScale);
            if (m_bColor)
                painter.fillRect(QRect((width() - w) / 2, (height() - h) / 2, w, h), QColor(0x31, 0x31, 0x31));
        }
    }
    // The base paints its frame and icon on top, as the current style draws them; the face stays ours.
    if (!icon().isNull()) {
        QStylePainter p(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // With these flags cleared the style draws the icon without its pressed or hovered look.
        option.state &= ~(QStyle::State_Raised | QStyle::State_Sunken | QStyle::State_MouseOver);
        p.drawControl(QStyle::CE_ToolButtonLabel, option);
    }
    Q_UNUSED(event)
}
