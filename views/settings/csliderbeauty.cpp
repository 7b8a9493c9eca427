/*
 * Implements an effect slider that filters wheel events by focus and stores a positive scale
 * factor.
 */
#include "views/settings/csliderbeauty.h"

#include <QWheelEvent>

namespace zv_app {
namespace views {

CSliderBeauty::CSliderBeauty(QWidget *parent)
    : QSlider(parent)
{
    // StrongFocus covers Tab and click but not the wheel. With WheelFocus the wheel itself would
    // focus the slider and so pass the check in wheelEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void CSliderBeauty::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
}

void CSliderBeauty::wheelEvent(QWheelEvent *event)
{
    if (hasFocus()) {
        QSlider::wheelEvent(event);
        return;
    }
    event->ignore();
}

} // namespace views
} // namespace zv_app
