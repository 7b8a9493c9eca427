#pragma once

#include "views/whiteboard/paintitem.h"

#include <QMap>
#include <QSize>

class QPainter;

namespace zv_app {
namespace views {

// Paints recorded strokes with the composition rule of each tool. Shared by the local canvas and the fading
// canvas so that both draw a stroke to the same pixels.
class CStrokePainter
{
public:
    // The pen every eraser segment is traced with after clearing, so that the cleared band still belongs to
    // the window (a pixel of alpha 0 would let the mouse fall through a translucent window).
    static QPen eraserTracePen();

    // The pen the drawing canvases give a stroke: the caller's pen with a flat cap.
    static QPen strokePen(const QPen &pen);

    // Paints one line stroke (pen, normal eraser, eraser, highlighter), its points mapped by `scale`.
    static void paintLine(QPainter &painter, const PW::PaintItem &item, double sx = 1.0, double sy = 1.0);
    // Paints one shape while it is visible.
    static void paintShape(QPainter &painter, const PW::PaintItem &item, double sx = 1.0, double sy = 1.0);
    // Paints a line stroke or a shape; other tool values draw nothing.
    static void paint(QPainter &painter, const PW::PaintItem &item, double sx = 1.0, double sy = 1.0);

    // Maps a point recorded at one canvas size to another, in floating point.
    static QPointF mapPoint(const QPoint &p, double sx, double sy) { return QPointF(p.x() * sx, p.y() * sy); }
};

} // namespace views
} // namespace zv_app
