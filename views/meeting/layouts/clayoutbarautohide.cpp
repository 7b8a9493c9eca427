#include "views/meeting/layouts/clayoutbarautohide.h"

#include "helpers/cappconfigutils.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace zv_app {
namespace views {

namespace {

qint64 monotonicNowMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

bool contains(const QWidget *bar, const QPoint &globalPos)
{
    return bar && bar->isVisible() && bar->rect().contains(bar->mapFromGlobal(globalPos));
}

} // namespace

CLayoutBarAutoHide::CLayoutBarAutoHide(QObject *parent)
    : QObject(parent),
      m_pTimer(new QTimer(this))
{
    m_pTimer->setInterval(kHideIntervalMs);
    connect(m_pTimer, &QTimer::timeout, this, &CLayoutBarAutoHide::onTimeout);
}

void CLayoutBarAutoHide::setBars(QWidget *toolbar, QWidget *titlebar)
{
    m_pToolbar = toolbar;
    m_pTitlebar = titlebar;
}

bool CLayoutBarAutoHide::isAutoHideEnabled()
{
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    return !(app && app->getSpecificToolbar4Tarn());
}

void CLayoutBarAutoHide::restart()
{
    if (!isAutoHideEnabled())
        return;
    m_pTimer->start();
}

void CLayoutBarAutoHide::stop()
{
    m_pTimer->stop();
}

bool CLayoutBarAutoHide::isActive() const
{
    return m_pTimer->isActive();
}

bool CLayoutBarAutoHide::isOverBars(const QPoint &globalPos) const
{
    return contains(m_pToolbar, globalPos) || contains(m_pTitlebar, globalPos);
}

bool CLayoutBarAutoHide::isCursorOverBars() const
{
    return isOverBars(QCursor::pos());
}

bool CLayoutBarAutoHide::mouseMoved(const QPoint &globalPos, qint64 nowMs)
{
    // A report where the pointer already was is no move: the window system sends one whenever the window under a
    // resting pointer changes, as when the bars themselves are raised; taken for a move it would raise them again.
    if (m_bHasLastMove && globalPos == m_ptLastMove)
        return false;
    m_ptLastMove = globalPos;
    const bool restartGesture = !m_bHasLastMove || nowMs - m_lastMoveMs > kGestureMs;
    m_lastMoveMs = nowMs;
    m_bHasLastMove = true;
    if (restartGesture) {
        m_ptGestureStart = globalPos;
        m_bMouseMoved = false;
        return false;
    }
    if (m_bMousePressed)
        return false;
    if (!m_bMouseMoved) {
        const QPoint d = globalPos - m_ptGestureStart;
        if (d.x() * d.x() + d.y() * d.y() <= kGestureDistance * kGestureDistance)
            return false;
        m_bMouseMoved = true;
    }
    return true;
}

bool CLayoutBarAutoHide::mouseMoved(const QPoint &globalPos)
{
    return mouseMoved(globalPos, monotonicNowMs());
}

void CLayoutBarAutoHide::onTimeout()
{
    if (!isAutoHideEnabled()) {
        m_pTimer->stop();
        return;
    }
    // A bar under the cursor stays; the countdown runs again.
    if (isCursorOverBars())
        return;
    m_pTimer->stop();
    emit sigHideDue();
}

} // namespace views
} // namespace zv_app
