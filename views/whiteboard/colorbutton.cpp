/*
 * Paints a round swatch as an icon, a pattern or a flat colour, with a ring on top when selected.
 * The setters only store state and call update(), so drawing happens later in paintEvent. There
 * iconPath decides first: a non-empty path replaces the filled circle, and only without one do the
 * pattern and then m_color come into play.
 */
#include "views/whiteboard/colorbutton.h"
#include "views/whiteboard/cwhiteboardresources.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

QString drawingImage(const char *file)
{
    return QStringLiteral(":/resources/images/ScreenDrawing/") + QLatin1String(file);
}

} // namespace

ColorButton::ColorButton(QWidget *parent)
    : QPushButton(parent)
{
    // Registers the resources before a setter can name one of their paths, as the SVG files could
    // not be opened otherwise.
    zv_app::views::CWhiteBoardResources::init();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ColorButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ColorButton::setSelected(bool selected)
{
    m_bSelected = selected;
    update();
}

void ColorButton::setUploadImage()
{
    m_uploadIcon = drawingImage("btn_upload.svg");
    m_bImage = true;
    update();
}

void ColorButton::setRectImage()
{
    m_rectIcon = drawingImage("icon_rect_ploygon.svg");
    m_bImage = true;
    update();
}

void ColorButton::setRectCheckedImage()
{
    // Shares m_rectIcon with setRectImage, so the later of the two calls decides which icon is
    // drawn.
    m_rectIcon = drawingImage("icon_rect_ploygon_check.svg");
    m_bImage = true;
    update();
}

void ColorButton::setCircleImage()
{
    m_circleIcon = drawingImage("icon_circle_ploygon.svg");
    m_bImage = true;
    update();
}

void ColorButton::setCircleCheckedImage()
{
    m_circleIcon = drawingImage("icon_circle_ploygon_check.svg");
    m_bImage = true;
    update();
}

void ColorButton::setTransparentImage()
{
    m_fillImage = drawingImage("bg_transparent_default.svg");
    m_bImage = true;
    update();
}

QString ColorButton::iconPath() const
{
    // The order is the precedence: upload, then rectangle, then circle. An earlier path hides the
    // later ones even when both are set.
    if (!m_uploadIcon.trimmed().isEmpty())
        return m_uploadIcon;
    if (!m_rectIcon.trimmed().isEmpty())
        return m_rectIcon;
    return m_circleIcon.trimmed();
}

void ColorButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    const int w = width();
    const int h = height();
    const QPoint centre(w / 2, h / 2);
    const QString icon = iconPath();
    if (!icon.isEmpty()) {
        // A margin of 4 on each side: a 38 by 38 swatch draws its icon in 30 by 30 at (4, 4).
        QSvgRenderer(icon).render(&painter, QRectF(4, 4, w - 8, h - 8));
    } else {
        if (m_bImage && !m_fillImage.isEmpty()) {
            // The pattern is drawn at the swatch's size, so a checker board fills the circle whatever the scale.
            QImage pattern(qMax(1, w - 8), qMax(1, h - 8), QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so it is cleared before the SVG is drawn over
            // it.
            pattern.fill(Qt::transparent);
            QPainter pp(&pattern);
            QSvgRenderer(m_fillImage).render(&pp, QRectF(0, 0, pattern.width(), pattern.height()));
            pp.end();
            QBrush brush(pattern);
            // A texture brush starts at the widget's origin; the shift lines the image's corner up
            // with the circle's bounding box at (4, 4).
            brush.setTransform(QTransform::fromTranslate(4, 4));
            painter.setBrush(brush);
        } else {
            painter.setBrush(m_color);
        }
        painter.drawEllipse(QPointF(centre), w / 2 - 4, h / 2 - 4);
    }
    // For a 38 pixel swatch the ring has radius 18 and a 2 pixel pen, covering 17 to 19, while the
    // fill ends at 15, so a gap stays between them.
    if (m_bSelected) {
        painter.setPen(QPen(QBrush(Qt::white), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // Without this the fill's brush would paint the larger ellipse too and close the gap.
        painter.setBrush(Qt::transparent);
        painter.drawEllipse(QPointF(centre), w / 2 - 1, h / 2 - 1);
    }
}
