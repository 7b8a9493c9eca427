#pragma once

#include <QObject>
#include <QSet>

#include <memory>

class QWindow;

namespace zv_app {
namespace platform {
class CX11Display;
}
namespace views {

// Keeps every window of ours above the window that owns it, under a window manager that decides the stacking.
//
// An owned window (a tool window, a bar, a floating video, a prompt) names its owner when it is mapped; a window
// manager resolves that name only among the windows it already manages. A window shown before its owner was
// mapped (the video window of a meeting window that is shown a moment later, the bars of a video window brought
// back after a restore) is then an ordinary window: the owner, activated, covers it for good. This filter watches
// each window of the application as the window system maps it and, for the owned windows that are already shown,
// names the owner again and raises the owner, which the window manager answers by stacking the owner with all its
// owned windows above it. Installed once on the application; GUI thread.
class COwnedWindowStacking : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the application once (later calls do nothing). Without X11 it does nothing.
    static void install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    COwnedWindowStacking();
    ~COwnedWindowStacking() override;
    void onMapped(QWindow *owner);

    std::unique_ptr<platform::CX11Display> m_display;
    QSet<QWindow *> m_mapped;  // exposed now
    QSet<QWindow *> m_watched; // told us when they go
};

} // namespace views
} // namespace zv_app
