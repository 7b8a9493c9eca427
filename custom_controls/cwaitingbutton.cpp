/*
 * Gives a push button a busy state. startWaiting shows a spinner centred between two expanding
 * spacers and silences the button; stopWaiting reverses both. While m_bWaiting is set, paintEvent
 * fills a rounded tile in place of the normal painting, which is what makes the text vanish.
 */
#include "custom_controls/cwaitingbutton.h"

#include "custom_controls/cwaitingimg.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>

namespace zv_app {
namespace custom_controls {

CWaitingButton::CWaitingButton(QWidget *parent)
    : QPushButton(parent)
{
    m_pLeftSpacer = new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pRightSpacer = new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pWaitingImg = new CWaitingImg(this);
    m_pWaitingImg->setFixedSize(24, 24);
    m_pWaitingImg->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(m_pLeftSpacer);
    layout->addWidget(m_pWaitingImg);
    layout->addItem(m_pRightSpacer);
}

void CWaitingButton::startWaiting()
{
    m_bWaiting = true;
    m_pWaitingImg->show();
    m_pWaitingImg->start();
    // Mutes this button alone: clicks emit nothing, while the spinner's timer is a separate object
    // and keeps ticking. stopWaiting must run before the button can emit again.
    blockSignals(true);
    update();
}

void CWaitingButton::stopWaiting()
{
    m_bWaiting = false;
    m_pWaitingImg->hide();
    m_pWaitingImg->stop();
    blockSignals(false);
    update();
}

void CWaitingButton::paintEvent(QPaintEvent *event)
{
    if (!m_bWaiting) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRoundedRect(rect(), m_iRadiusX, m_iRadiusY);
}

} // namespace custom_controls
} // namespace zv_app
