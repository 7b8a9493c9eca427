#pragma once

#include <QPointer>
#include <QVector>
#include <functional>

#include "views/base/cbasescalewgt.h"
#include "views/whiteboard/paintitem.h"

#include <QColor>
#include <QPoint>

class QLabel;
class QMouseEvent;
class RemotePaintWidget;
class QTimer;

namespace zv_app {
namespace views {

class CLayoutToolbarDlg;

// The see-through layer over content another participant shares. While drawing is on, the user's strokes go
// to the whiteboard engine (which carries them to the sharer) and show at once on a fading local canvas;
// while it is off, presses, moves and double clicks are passed on to the owner.
class RemoteContentDrawing : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit RemoteContentDrawing(QWidget *parent = nullptr);

    void clearPaintData();
    void stopDrawing();
    bool isDrawing() const { return m_bDrawing; }
    RemotePaintWidget *paintWidget() const { return m_pPaintWidget; }
    // The note shown while strokes cannot reach the sharer.
    QLabel *notSharedNote() const { return m_pNote; }

    // What the engine is given for a position, a width, a colour and a tool; false when it keeps its own.
    static QPoint nudge(const QPoint &pos, int width, int height);
    static int engineLineWidth(double width);
    static bool engineColor(const QColor &color, float rgba[4]);
    static bool engineTool(PW::ModelType modelType, PW::PLOYGONTYPE ploygonType, int *tool);
    // Whether strokes reach the sharer: the meeting's messaging conversation is joined.
    static bool engineAvailable();
    // Lays the layer over the part of target that shows the received content (area, in target's coordinates;
    // an empty one means all of it) and keeps it there while drawing is on. Without a compositor a see-through
    // window would hide the content, so the layer's window is only as large as its strokes and the presses, moves
    // and releases over the rest of the content reach it through target.
    void attachTo(QWidget *target, std::function<QRect()> area);
    // Another window that may lie over the content and meet the pointer there (a see-through cover of the whole
    // layout): while drawing, strokes over the content that land on it reach the canvas too.
    void addStrokeSource(QWidget *window);
    // The content moved inside the target (the owner laid out its cells anew): while drawing, the layer goes
    // with it. Moves and resizes of the target and of the widgets it lies in are followed without this call.
    void followTarget();
    // Switches drawing with the meeting tool bar's drawing button and follows its pen, shape and erase choices.
    void followToolbar(CLayoutToolbarDlg *toolbar);
    // Windows of the meeting that keep their place around the layer when a press on the content makes the window
    // manager raise the content's window: below, raised before the layer (covers with the name plates), and above,
    // raised after it (the title strip).
    void setNeighbours(const QVector<QWidget *> &below, const QVector<QWidget *> &above);
    // The layer's window shape: its strokes and its note (exposed for tests).
    QRegion strokeRegion() const;

signals:
    void sigMouseMove(QMouseEvent *event);
    void sigMousePress(QMouseEvent *event);
    void sigMouseDoubleClick(QWidget *sender, QMouseEvent *event);
    // Drawing is on but the strokes stay on this screen (no whiteboard engine).
    void sigDrawingNotShared();

public slots:
    void slotOnEnableContentDrawing(bool isEnable);
    void slotOnPenMode(QColor color, double width);
    void slotOnShapeMode(PW::ModelType modelType, PW::PLOYGONTYPE ploygonType);
    void slotOnBtnEraserClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void onScreenChanged() override;

private:
    void placeOverTarget();
    void keepToolsInFront();
    // Gives the canvas a press, move or release that landed on a window over the content; false when it is no
    // stroke of this layer's.
    bool takeStroke(QWidget *over, QEvent *event);
    void updateShape();
    void refreshNote();
    void styleNote();
    void placeNote();

    QWidget *m_pBoard = nullptr;
    RemotePaintWidget *m_pPaintWidget = nullptr;
    QLabel *m_pNote = nullptr;
    bool m_bDrawing = false;
    QPointer<QWidget> m_pTarget;
    QPointer<CLayoutToolbarDlg> m_pToolbar;
    // The target and the widgets it lies in, up to its window: a move of any of them moves the content.
    QVector<QPointer<QWidget>> m_watched;
    QVector<QPointer<QWidget>> m_strokeSources;
    QVector<QPointer<QWidget>> m_below;
    QVector<QPointer<QWidget>> m_above;
    std::function<QRect()> m_area;
    QTimer *m_pShapeTimer = nullptr;
    // The window's shape as last set.
    QRegion m_shape;
};

} // namespace views
} // namespace zv_app
