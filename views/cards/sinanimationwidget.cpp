/*
 * Draws three sine curves that shift on a timer. Showing the widget starts the timer and hiding it
 * stops it; a tick does not draw but sets m_bAnimating and asks for a repaint. The paint handler
 * then advances the phase and plots each curve through waveY, which holds no state.
 */
#include "views/cards/sinanimationwidget.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTimerEvent>

#include <cmath>

SinAnimationWidget::SinAnimationWidget(QWidget *parent)
    : QWidget(parent)
{
}

double SinAnimationWidget::waveY(int wave, int x, double phase, int height)
{
    // The curves swing around the middle row c, and 800 columns make one full period. For height
    // 60, c is 30: wave 1 stays within 20 to 40, wave 2 within 10 to 50 and the last within 0 to
    // 60.
    const int c = height / 2;
    const double t = x * M_PI / 400.0;
    switch (wave) {
    case 1:
        return std::sin(std::trunc(-phase) + t) * c / 3.0 + c;
    case 2:
        return std::sin(std::trunc(2.0 * phase) + t) * 2.0 * c / 3.0 + c;
    default:
        return std::sin(t + phase) * c + c;
    }
}

void SinAnimationWidget::showEvent(QShowEvent *event)
{
    // The id -1 means no timer, so a repeated show cannot start a second one.
    if (m_iTimerId == -1)
        m_iTimerId = startTimer(kTickMs, Qt::CoarseTimer);
    QWidget::showEvent(event);
}

void SinAnimationWidget::hideEvent(QHideEvent *event)
{
    // Hidden waves cost nothing; the phase is kept so a later show resumes where it stopped.
    if (m_iTimerId != -1) {
        killTimer(m_iTimerId);
        m_iTimerId = -1;
    }
    QWidget::hideEvent(event);
}

void SinAnimationWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_iTimerId) {
        QWidget::timerEvent(event);
        return;
    }
    m_bAnimating = true;
    update();
}

void SinAnimationWidget::paintEvent(QPaintEvent *event)
{
    if (m_bAnimating && width() > 0) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        m_dPhase += kPhaseStep;
        static const int alphas[3] = {25, 102, 153};
        for (int wave = 1; wave <= 3; ++wave) {
            QPolygonF line;
            line.reserve(width());
            for (int x = 0; x < width(); ++x)
                line << QPointF(x, waveY(wave, x, m_dPhase, height()));
            painter.setPen(QPen(QColor(67, 129, 255, alphas[wave - 1]), 1));
            painter.drawPolyline(line);
        }
    }
    QWidget::paintEvent(event);
}
