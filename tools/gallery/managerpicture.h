// The self-rendered layout manager as the user sees it: its bars are windows of their own over it, so a grab of the
// manager alone leaves them out. They are drawn where they lie on the screen, relative to the manager.
#pragma once

#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/titlebar/clayouttitlebardlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/titlebar/clayoutwarningdlg.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

inline QImage managerWithBars(zv_app::views::CLayoutManageDlg *manager)
{
    QCoreApplication::processEvents();
    QImage out = manager->grab().toImage();
    QPainter p(&out);
    const QPoint origin = manager->geometry().topLeft();
    const QWidget *bars[] = {manager->titlebarDlg(), manager->warningDlg(), manager->statusDlg(),
                             manager->toolbarDlg()};
    for (const QWidget *bar : bars) {
        if (bar->isVisible() && bar->isWindow())
            p.drawPixmap(bar->geometry().topLeft() - origin, const_cast<QWidget *>(bar)->grab());
    }
    return out;
}
