/*
 * Makes strokes fade with time and scale with the canvas. The base class records each left-button
 * drag and calls onStrokePress and completeRecord on the way; these start the timer and stamp the
 * stroke with canvas size and time. The timer then removes expired strokes from the shared
 * m_strokes map, while paintEvent maps the rest to the current size.
 */
#include "views/whiteboard/remotepaintwidget.h"

#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "views/whiteboard/cstrokepainter.h"

#include <QDateTime>
#include <QPainter>
#include <QTimer>

using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CLinguist;
using zv_app::views::CStrokePainter;

RemotePaintWidget::RemotePaintWidget(QWidget *parent)
    : PaintWidget(parent),
      m_pRefreshTimer(new QTimer(this))
{
    m_pRefreshTimer->setInterval(20);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &RemotePaintWidget::slotOnTimerRefreshWhiteBoardData);
    m_pRefreshTimer->start();
}

RemotePaintWidget::~RemotePaintWidget()
{
    m_pRefreshTimer->stop();
}

void RemotePaintWidget::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

qint64 RemotePaintWidget::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime().toSecsSinceEpoch();
}

// With no strokes left the timer has nothing to check, so it rests until onStrokePress starts it
// again.
void RemotePaintWidget::clearStrokes()
{
    m_strokes.clear();
    m_nStrokeCount = 0;
    if (m_pRefreshTimer->isActive())
        m_pRefreshTimer->stop();
    update();
}

void RemotePaintWidget::onStrokePress()
{
    if (!m_pRefreshTimer->isActive())
        m_pRefreshTimer->start();
}

// Each move stores a new record with a new time, so a long stroke does not age while it is being
// drawn.
void RemotePaintWidget::completeRecord(PW::PaintItem &item)
{
    item.canvasRect = rect();
    item.timeSecs = int(now());
}

int RemotePaintWidget::lifetimeSeconds(int code)
{
    switch (code) {
    case CLinguist::THREESECONDS:
        return 3;
    case CLinguist::FIVESECONDS:
        return 5;
    case CLinguist::TENSECONDS:
        return 10;
    default:
        return -1;
    }
}

void RemotePaintWidget::slotOnTimerRefreshWhiteBoardData()
{
    if (m_strokes.isEmpty())
        return;
    const qint64 current = now();
    // The setting is read once per check: the user may change it while strokes are on the canvas.
    CUserConfigUtils *config = CUserConfigUtils::instance();
    const int code = config ? config->getDisableTime() : int(CLinguist::THREESECONDS);
    if (code == CLinguist::UNDISABLE)
        return;
    const int limit = lifetimeSeconds(code);
    if (limit < 0)
        return;
    for (auto it = m_strokes.begin(); it != m_strokes.end(); ++it) {
        // Whole seconds are compared with a strict >, so with a limit of 3 a stroke stamped 100
        // stays at 103 and goes at 104.
        if (current - it->timeSecs > limit) {
            // One stroke per tick, the oldest key first; only removals are logged.
            qInfo() << "slotOnTimerRefreshWhiteBoardData: stroke" << it.key() << "expired, lifetime code" << code;
            // erase makes the iterator invalid, so the loop has to end here; other expired strokes
            // go on later ticks, 20 ms apart.
            m_strokes.erase(it);
            update();
            return;
        }
    }
}

void RemotePaintWidget::paintEvent(QPaintEvent *event)
{
    // The base version is not called, as it would draw the strokes a second time without scaling.
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double w = width();
    const double h = height();
    // Ratio of current to recorded size: a stroke from an 800 by 600 canvas painted at 1600 by 900
    // gets sx 2.0 and sy 1.5.
    auto factors = [w, h](const PW::PaintItem &item, double *sx, double *sy) {
        // A stroke recorded without a size (or on an empty canvas) cannot be mapped and is skipped.
        if (item.canvasRect.width() <= 0 || item.canvasRect.height() <= 0)
            return false;
        *sx = w / item.canvasRect.width();
        *sy = h / item.canvasRect.height();
        return true;
    };
    double sx = 1.0, sy = 1.0;
    for (const PW::PaintItem &item : qAsConst(m_strokes)) {
        if (item.modelType != PW::Ploygon && factors(item, &sx, &sy))
            CStrokePainter::paintLine(painter, item, sx, sy);
    }
    // Shapes lie above every line.
    for (const PW::PaintItem &item : qAsConst(m_strokes)) {
        if (item.modelType == PW::Ploygon && factors(item, &sx, &sy))
            CStrokePainter::paintShape(painter, item, sx, sy);
    }
}
