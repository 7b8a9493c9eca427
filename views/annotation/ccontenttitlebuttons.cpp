/*
 * Builds the row of five title bar buttons shared by the content windows and keeps the four
 * window-state buttons in step with the window. A window calls buildTitleBar() once, stores the
 * returned pointers, and calls refresh() when its state changes. The buttons belong to the bar, so
 * the struct owns nothing.
 */
#include "views/annotation/ccontenttitlebuttons.h"

#include "views/base/cwidgetutils.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace zv_app {
namespace views {

void CContentTitleButtons::refresh(Qt::WindowStates state) const
{
    if (state == Qt::WindowNoState) {
        max->show();
        restore->hide();
        fullScreen->show();
        exitFullScreen->hide();
    } else if (state == Qt::WindowMaximized) {
        max->hide();
        restore->show();
        fullScreen->show();
        exitFullScreen->hide();
    } else if (state == Qt::WindowFullScreen) {
        max->hide();
        restore->hide();
        fullScreen->hide();
        exitFullScreen->show();
    }
}

void CContentTitleButtons::resetHover(QPushButton *button, double scale)
{
    // The leave position must lie outside the button: 40 is beyond its 28 or 24 pixels, and at
    // scale 1.5 it becomes 60. A scale that is not positive counts as 1.
    const double s = scale > 0 ? scale : 1.0;
    CWidgetUtils::sendHoverLeaveEvent(button, QPointF(int(40 * s), int(40 * s)));
}

QWidget *CContentTitleButtons::buildTitleBar(QWidget *parent, const char *barName, const char *const names[5],
                                             QPushButton *out[5])
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(barName));
    bar->setFixedHeight(40);
    bar->setAttribute(Qt::WA_StyledBackground, true);
    auto *row = new QHBoxLayout(bar);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 12, 0);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (int i = 0; i < 5; ++i) {
        out[i] = new QPushButton(bar);
        out[i]->setObjectName(QString::fromLatin1(names[i]));
        // The order of names matters: the first three buttons get 28 pixels, the last two 24.
        const int side = i < 3 ? 28 : 24;
        out[i]->setFixedSize(side, side);
        out[i]->setCursor(Qt::PointingHandCursor);
        out[i]->setFocusPolicy(Qt::NoFocus);
        row->addWidget(out[i]);
    }
    return bar;
}

} // namespace views
} // namespace zv_app
