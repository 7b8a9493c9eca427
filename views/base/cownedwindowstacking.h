#pragma once

#include <QObject>
#include <QSet>

class QWindow;

namespace zv_app {
namespace views {

// Keeps every window of ours above the window that owns it, under a window manager that decides the stacking.
//
// An owned window (a tool window, a bar, a floating video, a prompt) names its owner (WM_TRANSIENT_FOR), and the
// window manager keeps it above the owner from then on, but only if the owner was already managed when the owned
// window was mapped: a window mapped before its owner (the bars of a video window shown a moment later, the video
// window of a meeting window mapped after it) is an ordinary window for good, and the owner, raised or activated,
// covers it. Mapping the owner anew (a window shown again) drops the same link for every window it owns. Naming
// the owner again does not mend either: a window manager drops an owner's owned windows when the owner's own
// owner changes. So this filter watches each window of the application as the window system maps it, and
// withdraws and maps again the owned windows that were shown before it; they are managed anew as its own, and
// their own owned windows follow the same way when they map. Without a window manager, mapping them again puts
// them above their owner as well. Installed once on the application; GUI thread.
class COwnedWindowStacking : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the application once (later calls do nothing). Without X11 it does nothing.
    static void install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    COwnedWindowStacking() = default;
    void onMapped(QWindow *owner);

    QSet<QWindow *> m_mapped;  // exposed now
    QSet<QWindow *> m_watched; // told us when they go
};

} // namespace views
} // namespace zv_app
