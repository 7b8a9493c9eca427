/*
 * Turns the pointer's entering and leaving a line edit into signals, so other objects can react
 * without an event filter.
 */
#include "custom_controls/clineeditpassword.h"

CLineEditPassword::CLineEditPassword(QWidget *parent)
    : QLineEdit(parent)
{
    setAttribute(Qt::WA_MouseTracking);
}

void CLineEditPassword::enterEvent(QEvent *event)
{
    emit signal_mouseenter();
    QWidget::enterEvent(event);
}

void CLineEditPassword::leaveEvent(QEvent *event)
{
    emit signal_mouseleave();
    QWidget::leaveEvent(event);
}
