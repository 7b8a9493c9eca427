/*
 * Draws a recording icon under a black veil that deepens step by step. Showing the label starts a
 * timer and hiding it kills the timer; each tick only requests a repaint, and paintEvent advances
 * the step.
 */
#include "views/meeting/titlebar/recanimationlabel.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTimerEvent>

namespace {
constexpr int kStepMs = 100;
constexpr double kLastStep = 10;
} // namespace

RecAnimationLabel::RecAnimationLabel(QWidget *parent)
    : QLabel(parent)
{
}

void RecAnimationLabel::showEvent(QShowEvent *event)
{
    // A negative id means no timer is running, so a repeated show event cannot start a second one.
    if (m_iTimerId < 0)
        m_iTimerId = startTimer(kStepMs, Qt::CoarseTimer);
    QLabel::showEvent(event);
}

void RecAnimationLabel::hideEvent(QHideEvent *event)
{
    // The blink costs nothing while nobody sees it.
    if (m_iTimerId > -1) {
        killTimer(m_iTimerId);
        m_iTimerId = -1;
    }
    QLabel::hideEvent(event);
}

void RecAnimationLabel::timerEvent(QTimerEvent *event)
{
    Q_UNUSED(event);
    // Until the first tick the label paints without the icon; the flag then stays set across
    // hides.
    m_bAnimating = true;
    update();
}

void RecAnimationLabel::paintEvent(QPaintEvent *event)
{
    if (m_bAnimating) {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // Counted per painting, so a repaint from another cause also advances the blink.
        m_dStep += 1;
        if (m_dStep > kLastStep)
            m_dStep = 0;
        painter.setPen(Qt::NoPen);
        const QRect area(0, 0, width(), height());
        QSvgRenderer icon(QStringLiteral(":/resources/images/title-bar/icon_rec.svg"));
        icon.render(&painter, area);
        // Step 5 gives 127 and step 10 gives 255, fully black; the next painting wraps to 0.
        m_iLastVeilAlpha = static_cast<int>(m_dStep * 0.1 * 255);
        painter.fillRect(area, QColor(0, 0, 0, m_iLastVeilAlpha));
    }
    QLabel::paintEvent(event);
}
