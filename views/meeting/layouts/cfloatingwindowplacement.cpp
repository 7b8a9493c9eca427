/*
 * Moves a floating window to a spot near the layout's top right corner in global coordinates, or
 * near that of the screen under the layout's centre if the spot would leave that screen.
 */
#include "views/meeting/layouts/cfloatingwindowplacement.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zv_app {
namespace views {

void CFloatingWindowPlacement::place(QWidget *layout, QWidget *floating)
{
    if (!layout || !floating)
        return;
    const QPoint p = layout->mapToGlobal(QPoint(0, 0));
    const int fw = floating->width();
    const int fh = floating->height();
    // With the layout at x 100 and 1000 wide and a window 200 wide, x is 100 + 1000 - 300 = 800,
    // which leaves half a window width free on the right.
    int x = static_cast<int>(p.x() + layout->width() - 1.5 * fw);
    int y = p.y() + 50;
    QScreen *screen = QGuiApplication::screenAt(QPoint(p.x() + layout->width() / 2, p.y() + layout->height() / 2));
    if (!screen) {
        qWarning() << "pScreen is null. the pos is not valid.";
        return;
    }
    const QRect s = screen->geometry();
    // Each axis is corrected separately. On a 1920 wide screen at 0, a 200 wide window may start
    // at 1719 at most, because right() is 1919; beyond that it goes to 1920 - 300 = 1620.
    if (x < s.x() || x > s.right() - fw)
        x = static_cast<int>(s.width() + s.x() - 1.5 * fw);
    if (y < s.y() || y > s.bottom() - fh)
        y = s.y() + 50;
    qInfo() << "set m_pFloatingCellsDlg position:" << x << y;
    floating->move(x, y);
}

} // namespace views
} // namespace zv_app
