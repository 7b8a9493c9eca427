/*
 * Replays recorded strokes on a painter. paint chooses by modelType between paintLine, which joins
 * the points segment by segment, and paintShape, which spans a figure between two corners.
 * Coordinates are multiplied by sx and sy, but pen widths are not. The painter's pen, brush and
 * composition mode are not restored afterwards.
 */
#include "views/whiteboard/cstrokepainter.h"

#include <QPainter>

namespace zv_app {
namespace views {

QPen CStrokePainter::eraserTracePen()
{
    return QPen(QBrush(QColor(255, 255, 255, 1)), 12, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPen CStrokePainter::strokePen(const QPen &pen)
{
    QPen flat(pen);
    // A flat cap ends a line exactly at its end point, where a square one would add half the pen
    // width.
    flat.setCapStyle(Qt::FlatCap);
    return flat;
}

void CStrokePainter::paintLine(QPainter &painter, const PW::PaintItem &item, double sx, double sy)
{
    painter.setPen(item.pen);
    // A stroke of n points has n - 1 segments, so an empty stroke or a single point draws nothing.
    for (int i = 0; i + 1 < item.points.size(); ++i) {
        const QLineF segment(mapPoint(item.points.at(i), sx, sy), mapPoint(item.points.at(i + 1), sx, sy));
        switch (item.modelType) {
        case PW::Eraser:
            // Every segment clears with the eraser's own width, then is traced with an almost invisible pen.
            painter.setPen(item.pen);
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.drawLine(segment);
            // The trace has to be blended normally; in Clear mode it would only erase again.
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setPen(eraserTracePen());
            painter.drawLine(segment);
            break;
        case PW::NitePen:
            // Source replaces pixels instead of blending, so overlapping segments do not darken:
            // alpha 128 drawn twice stays 128, where SourceOver would reach about 192.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawLine(segment);
            break;
        case PW::Pen:
        case PW::NormalEraser:
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawLine(segment);
            break;
        default:
            return;
        }
    }
}

void CStrokePainter::paintShape(QPainter &painter, const PW::PaintItem &item, double sx, double sy)
{
    if (!item.visible)
        return;
    painter.setPen(item.pen);
    // Keeps a brush left on the painter from filling the outline.
    painter.setBrush(Qt::NoBrush);
    // Not normalised: the rectangle runs from the press point to the current point whichever way it was drawn.
    const QRectF rect(mapPoint(item.startPoint, sx, sy), mapPoint(item.endPoint, sx, sy));
    if (item.ploygonType == PW::Rect)
        painter.drawRect(rect);
    else if (item.ploygonType == PW::Circle)
        painter.drawEllipse(rect);
}

void CStrokePainter::paint(QPainter &painter, const PW::PaintItem &item, double sx, double sy)
{
    switch (item.modelType) {
    case PW::Pen:
    case PW::NormalEraser:
    case PW::Eraser:
    case PW::NitePen:
        paintLine(painter, item, sx, sy);
        break;
    case PW::Ploygon:
        paintShape(painter, item, sx, sy);
        break;
    }
}

} // namespace views
} // namespace zv_app
