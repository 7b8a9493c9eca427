#include "views/whiteboard/paintwidget.h"

#include "views/whiteboard/cstrokepainter.h"
#include "helpers/cpalette.h"

#include <QMouseEvent>
#include <QPainter>

using zv_app::helpers::CPalette;

using zv_app::views::CStrokePainter;

PaintWidget::PaintWidget(QWidget *parent)
    : QWidget(parent),
      m_pen(CStrokePainter::strokePen(QPen(CPalette::color(CPalette::Black), 3)))
{
}

PaintWidget::~PaintWidget() = default;

void PaintWidget::setPen(const QPen &pen)
{
    m_pen = CStrokePainter::strokePen(pen);
}

void PaintWidget::clearStrokes()
{
    m_strokes.clear();
    m_nStrokeCount = 0;
    update();
}

void PaintWidget::revokeStroke()
{
    if (!m_strokes.isEmpty()) {
        // Keys need not be dense (a stroke may be replaced or skipped), so the newest stroke is the last key.
        const int last = m_strokes.lastKey();
        m_strokes.remove(last);
        m_nStrokeCount = last;
    }
    update();
}

void PaintWidget::deletePloygon(int key)
{
    auto it = m_strokes.find(key);
    if (it != m_strokes.end())
        it->visible = false;
    update();
}

void PaintWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit LeftButtonPressed();
    if (event->button() != Qt::LeftButton)
        return;
    onStrokePress();
    m_bPressed = true;
    m_pressPoint = event->pos();
    m_points.append(event->pos());
}

void PaintWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_bDrawEnabled || !m_bPressed)
        return;
    m_points.append(event->pos());
    PW::PaintItem item;
    item.pen = m_pen;
    if (m_modelType == PW::NormalEraser)
        item.pen.setColor(m_canvasColor);
    item.modelType = m_modelType;
    item.ploygonType = m_ploygonType;
    item.startPoint = m_pressPoint;
    item.endPoint = event->pos();
    item.points = m_points;
    item.visible = true;
    completeRecord(item);
    // Each move replaces the version of the same stroke, so the stroke shows while it is drawn.
    m_strokes.insert(m_nStrokeCount, item);
    update();
}

void PaintWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Only a stroke that was stored keeps its key; a click or a drag with drawing off leaves no gap, and a
    // stroke that returns to its press point is kept like any other.
    if (m_bPressed && m_strokes.contains(m_nStrokeCount))
        ++m_nStrokeCount;
    m_bPressed = false;
    m_points.clear();
}

void PaintWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const PW::PaintItem &item : qAsConst(m_strokes))
        CStrokePainter::paint(painter, item);
}

void PaintWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}
