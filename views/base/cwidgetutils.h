#pragma once

#include "views/base/crendercellinfo.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

class QLabel;
class QComboBox;
class QPainter;
class QWidget;

namespace zv_app {
namespace views {

// Static operations shared by windows, renderers and services: style-sheet loading (with "$" lines scaled),
// video overlay painting, rounded pictures and window activation. No state; GUI thread only.
class CWidgetUtils
{
public:
    static void setStyleWithScale(QWidget *widget, const QString &qssPath, double scale);
    static void setStyle(QWidget *widget, const QString &qssPath);
    // An editable combo box's field takes its colours from the box's style rule, not from rules of its own: the
    // box carries the property emptyText (true while its field is empty), so that a [emptyText="true"] rule greys
    // the empty field and its placeholder, and is polished again whenever the text changes.
    static void markEmptyText(QComboBox *combo);

    static void drawCellBorder(QPainter *painter, const QRectF &rect, const QColor &color, int penWidth, bool left,
                               bool top, bool right, bool bottom, bool inset);
    static void drawSiteNameCaptions(QPainter *painter, const QMap<int, CRenderCellInfo> &cells,
                                     const QPoint &cursorPos, const QColor &textColor, const QColor &bgColor,
                                     const QFont &font, bool hoverOnly, int position, int margin, int leftPadding,
                                     int rightPadding, int iconGap, double scale, bool levelOnOtherCell, int audioLevel,
                                     int levelCellIndex);
    static void drawFaceCheckInBox(QPainter *painter, int x, int y, int width, int height, const QString &name,
                                   int recognised, double scale);
    static void drawWaterMark(QPainter *painter, const QString &text, int width, int height, double scale);
    // Rotation of the watermark in degrees for an area (text runs along the rising diagonal).
    static double waterMarkAngle(int width, int height);

    static bool drawRectroundImageOnLabel(QLabel *label, const QString &imagePath, int width, int height, int radiusX,
                                          int radiusY, bool darken);
    static bool drawRoundImageOnLabel(QLabel *label, const QString &imagePath, int width, int height);

    static void toActiveWindowWin32(QWidget *widget);
    static void setWindowTopMost(QWidget *widget, bool topMost);
    static void refreshWindowFrame(QWidget *widget);
    static void sendHoverLeaveEvent(QWidget *widget, const QPointF &pos);
    // Limits a window to the visible ones of its areas (descendants): without a compositor the window system has
    // no see-through pixels, so a panel that is meant to show only its areas over the video is cut to them.
    // With no area visible, one pixel stays (an empty mask would show the whole window).
    static void maskToAreas(QWidget *window, const QVector<QWidget *> &areas);

    // Caption geometry, exposed so the placement rule can be checked without pixels.
    static int captionIconSize(int fontHeight, double scale);
    static QRect captionRect(const QRectF &cell, int captionWidth, int captionHeight, int position, int margin);
    // Where the level meter's fill starts, as a distance from the icon top.
    static double levelMeterCut(int iconHeight, int audioLevel);
    // A window the window manager restored from minimised keeps the "start minimised" hint the program's own
    // minimise wrote (Qt rewrites the hint only on its own state changes), and its next show would map it
    // minimised again. Sets the hint of window back to a normal start (X11; nothing elsewhere).
    static void clearMinimisedStart(QWidget *window);

private:
    static void sendNetWmMessage(QWidget *widget, const char *messageType, long d0, long d1, long d2);
};

} // namespace views
} // namespace zv_app
