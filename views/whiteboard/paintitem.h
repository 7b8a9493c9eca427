#pragma once

#include <QList>
#include <QMetaType>
#include <QPen>
#include <QPoint>
#include <QRect>

// The stroke model shared by every drawing surface of the client: which tool made a stroke, which shape it
// is, and the stroke itself as a copyable value.
namespace PW {

enum ModelType : int {
    Pen = 0,          // free-hand line in the pen's colour
    NormalEraser = 1, // free-hand line painted in the canvas colour
    Eraser = 2,       // free-hand line that clears the canvas to transparent
    NitePen = 3,      // highlighter: the covered pixels take the pen colour with its alpha
    Ploygon = 4,      // shape spanned by the press point and the current point
};

enum PLOYGONTYPE : int {
    Rect = 0,
    Circle = 1,
};

struct PaintItem
{
    bool visible = true;
    bool auxFlag = false;
    QPen pen;
    ModelType modelType = Pen;
    PLOYGONTYPE ploygonType = Rect;
    QRect canvasRect;  // size of the canvas the stroke was recorded on; null when the canvas never resizes
    QPoint startPoint; // press point
    QPoint endPoint;   // latest move
    QList<QPoint> points;
    int timeSecs = 0; // seconds since the epoch of the latest move, for strokes that fade
};

} // namespace PW

Q_DECLARE_METATYPE(PW::ModelType)
Q_DECLARE_METATYPE(PW::PLOYGONTYPE)
Q_DECLARE_METATYPE(PW::PaintItem)
