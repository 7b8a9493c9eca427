/*
 * Animates a ring by timer. Each 40 ms tick marks the label active and asks for a repaint, and
 * paintEvent moves the angle on and draws. The angle is one process-wide value, so spinners turn
 * in step.
 */
#include "custom_controls/cwaitingimg.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

namespace zv_app {
namespace custom_controls {

namespace {
int g_angle = 360;
}

CWaitingImg::CWaitingImg(QWidget *parent)
    : QLabel(parent)
{
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, &CWaitingImg::slot_timeout);
}

// Leaves m_bActive alone, so the ring first appears with the first tick, not at once.
void CWaitingImg::start()
{
    m_timer.start();
}

void CWaitingImg::stop()
{
    m_bActive = false;
    m_timer.stop();
}

int CWaitingImg::sharedAngle()
{
    return g_angle;
}

void CWaitingImg::setSharedAngle(int angle)
{
    g_angle = angle;
}

void CWaitingImg::slot_timeout()
{
    m_bActive = true;
    update();
}

void CWaitingImg::paintEvent(QPaintEvent *event)
{
    if (m_bActive) {
        // Falls by 10 per active paint and restarts after going below zero: 10, 0, -10, 360.
        g_angle = g_angle < 0 ? 360 : g_angle - 10;
        QColor c = Qt::white;
        if (QWidget *p = parentWidget()) {
            c = p->palette().color(p->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Window);
        }
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, true);
        painter.setPen(Qt::NoPen);
        const QPoint centre(width() / 2, height() / 2);
        const int rx = width() / 2;
        const int ry = height() / 2;
        QPainterPath outer;
        outer.addEllipse(centre, rx, ry);
        QPainterPath inner;
        inner.addEllipse(centre, rx * 3 / 4, ry * 3 / 4);
        QConicalGradient gradient(centre, g_angle);
        gradient.setColorAt(0.0, Qt::white);
        gradient.setColorAt(0.7, Qt::white);
        gradient.setColorAt(0.8, c);
        gradient.setColorAt(1.0, c);
        painter.setBrush(gradient);
        // Cutting out the inner ellipse leaves a band a quarter of the radius wide: at 24 pixels,
        // 12 - 9 = 3.
        painter.drawPath(outer.subtracted(inner));
    }
    QLabel::paintEvent(event);
}

} // namespace custom_controls
} // namespace zv_app
