/*
 * Adds the keyboard calls alongside QLineEdit's own handling; the events still reach the base
 * class, so editing works as usual.
 */
#include "custom_controls/ctouchline.h"

#include "views/base/cuienvironment.h"

#include <QTouchDevice>
#include <QTouchEvent>

namespace zv_app {
namespace custom_controls {

CTouchLine::CTouchLine(QWidget *parent)
    : QLineEdit(parent)
{
    // Without this attribute Qt delivers touches as mouse events and no TouchBegin arrives.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

bool CTouchLine::event(QEvent *event)
{
    if (event->type() == QEvent::TouchBegin) {
        auto *touch = static_cast<QTouchEvent *>(event);
        // Touch pads send touch events too and are left out here.
        if (touch->device() && touch->device()->type() == QTouchDevice::TouchScreen) {
            views::CUiEnvironment::showTouchKeyboard();
        }
    }
    return QLineEdit::event(event);
}

void CTouchLine::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    views::CUiEnvironment::hideTouchKeyboard();
}

} // namespace custom_controls
} // namespace zv_app
