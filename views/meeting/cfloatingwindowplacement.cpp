/*
 * Computes the floating window's position from the layout's and moves it there at once. If the
 * layout's window is not exposed yet, a chain of single-shot timers checks again and repeats the
 * move once it is.
 */
#include "views/meeting/cfloatingwindowplacement.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zv_app {
namespace views {

namespace {
// How often, and how many times, a layout whose window is not on screen yet is looked at again.
constexpr int kRetryMs = 100;
// The first look comes after 100 ms and 50 more may follow, so it gives up after about five
// seconds.
constexpr int kRetries = 50;

// The handle is null until the native window exists, which counts as not on screen.
bool onScreen(const QWidget *layout)
{
    const QWindow *window = layout->window()->windowHandle();
    return window && window->isExposed();
}

void placeWhenShown(const QPointer<QWidget> &layout, const QPointer<QWidget> &floating, int retriesLeft,
                    void (*placeNow)(QWidget *, QWidget *))
{
    // With floating as context, the timer call is dropped if that window is destroyed; the guarded
    // layout pointer is checked inside.
    QTimer::singleShot(kRetryMs, floating, [layout, floating, retriesLeft, placeNow]() {
        if (!layout || !floating)
            return;
        if (onScreen(layout))
            placeNow(layout, floating);
        else if (retriesLeft > 0)
            placeWhenShown(layout, floating, retriesLeft - 1, placeNow);
    });
}
} // namespace

void CFloatingWindowPlacement::place(QWidget *layout, QWidget *floating)
{
    if (!layout || !floating)
        return;
    placeNow(layout, floating);
    if (!onScreen(layout))
        placeWhenShown(layout, floating, kRetries, &CFloatingWindowPlacement::placeNow);
}

void CFloatingWindowPlacement::placeNow(QWidget *layout, QWidget *floating)
{
    const QPoint p = layout->mapToGlobal(QPoint(0, 0));
    const int fw = floating->width();
    const int fh = floating->height();
    // Leaves half the floating window's width free at the right. A layout at x = 100, 1000 wide,
    // with fw = 200 gives 100 + 1000 - 300 = 800.
    int x = static_cast<int>(p.x() + layout->width() - 1.5 * fw);
    int y = p.y() + 50;
    // The screen under the layout's centre is used, so a layout spanning two screens still gets
    // one.
    QScreen *screen = QGuiApplication::screenAt(QPoint(p.x() + layout->width() / 2, p.y() + layout->height() / 2));
    if (!screen) {
        qWarning() << "pScreen is null. the pos is not valid.";
        return;
    }
    const QRect s = screen->geometry();
    // Falls back to the screen's own right edge if the window would stick out.
    if (x < s.x() || x > s.right() - fw)
        x = static_cast<int>(s.width() + s.x() - 1.5 * fw);
    if (y < s.y() || y > s.bottom() - fh)
        y = s.y() + 50;
    qInfo() << "set m_pFloatingCellsDlg position:" << x << y;
    floating->move(x, y);
}

} // namespace views
} // namespace zv_app
