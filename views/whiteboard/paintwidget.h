#pragma once

#include "views/whiteboard/paintitem.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPen>
#include <QPoint>
#include <QWidget>

// The local drawing canvas: records left-button drags into strokes and paints them. It talks to no engine;
// whoever owns it picks the tool and the pen. Mouse events are left ignored so that they also reach the
// widgets around the canvas.
class PaintWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PaintWidget(QWidget *parent = nullptr);
    ~PaintWidget() override;

    void setDrawEnabled(bool enable) { m_bDrawEnabled = enable; }
    bool isDrawEnabled() const { return m_bDrawEnabled; }
    void setModelType(const PW::ModelType &type) { m_modelType = type; }
    PW::ModelType modelType() const { return m_modelType; }
    // Stores the pen for the next strokes with a flat cap.
    void setPen(const QPen &pen);
    QPen getPen() const { return m_pen; }
    virtual void clearStrokes();
    // Undo: removes the newest stroke; the next stroke takes its key.
    void revokeStroke();

    const QMap<int, PW::PaintItem> &strokes() const { return m_strokes; }
    int strokeCount() const { return m_nStrokeCount; }

public slots:
    // Hides a shape; lines ignore the flag.
    void deletePloygon(int key);

signals:
    void LeftButtonPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Hooks of the fading canvas: a press that starts a stroke, and the record of every move.
    virtual void onStrokePress() { }
    virtual void completeRecord(PW::PaintItem &item) { Q_UNUSED(item) }

    bool m_bPressed = false;
    int m_nStrokeCount = 0;
    QPoint m_pressPoint;
    QColor m_canvasColor = QColor(0, 0, 0);
    QMap<int, PW::PaintItem> m_strokes;
    PW::ModelType m_modelType = PW::Pen;
    PW::PLOYGONTYPE m_ploygonType = PW::Rect;
    QList<QPoint> m_points;
    QPen m_pen;
    bool m_bDrawEnabled = false;
};
