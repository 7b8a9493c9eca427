#pragma once

#include <QObject>
#include <QSet>

#include <functional>

class QWidget;
class QWindow;

namespace zv_app {
namespace views {

// Keeps every window of ours above the window that owns it, under a window manager that decides the stacking.
//
// An owned window (a tool window, a bar, a floating video, a prompt) names its owner (WM_TRANSIENT_FOR), and the
// window manager keeps it above the owner from then on, but only if the owner was already managed when the owned
// window was mapped: a window mapped before its owner (the bars of a video window shown a moment later, the video
// window of a meeting window mapped after it) is an ordinary window, and the owner, raised or activated, covers
// it. A window that names its owner again is taken as owned from then on, but the window manager drops the
// windows it owns in turn. So this filter watches each window of the application as the window system maps it
// and, for the windows it owns (and theirs), names each one's owner again from the top down and raises each owner
// from the top down. Withdrawing and mapping them again would do the same, but a compositor may lose the
// contents of a window managed anew. Installed once on the application; GUI thread.
class COwnedWindowStacking : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the application once (later calls do nothing). Without X11 it does nothing.
    static void install();
    // Whether a window manager runs on the display (it then keeps owned windows above their owners, and raising
    // them again is never needed). False without X11.
    static bool windowManagerRuns();
    // Marks a widget's window as one that stays above the other windows of its owner (the meeting's bars over its
    // banner, overlays and prompts): whenever one of them is mapped, and the window manager has stacked it on top
    // or just above the owner, the marked windows are raised again. A higher rank stands higher.
    static void keepAboveSiblings(QWidget *widget, int rank = 1);
    // Marks a widget's window as one the user works in (a vote, a picker opened from a bar): it goes back over the
    // surfaces of its owner with the other dialogs, even while it owns windows of its own (a page's loading
    // cover), which would otherwise make it count as a surface.
    static void keepInFront(QWidget *widget);
    // After a widget's window was raised: raises the visible windows of its owner ranked higher than it, and so on
    // for each owner up the line (the window manager raises the owners with it), and the dialogs and tool windows
    // over them. A floating window, or a cover over a cell, brought forward stays under the bars and under an open
    // vote or menu.
    static void raiseRanksAbove(QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    COwnedWindowStacking() = default;
    void onMapped(QWindow *owner);
    void raiseRankedSiblings(QWindow *mapped);
    // Raises the visible ranked windows whose owner passes the test and whose rank is above the floor, lowest
    // rank first; then the dialogs and tool windows of the same owners and of those ranked windows (the windows the
    // user works in stay over the surfaces laid over the video), in the order they stand.
    static void raiseRanked(const std::function<bool(const QWindow *owner)> &ownedBy, int floor = 0);

    QSet<QWindow *> m_mapped;  // exposed now
    QSet<QWindow *> m_watched; // told us when they go
};

} // namespace views
} // namespace zv_app
