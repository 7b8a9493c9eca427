#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace zv_app {
namespace views {

// Lets the pointer through a window of its own to the windows beneath it, on X11, which has no click-through
// window attribute but an empty input shape. A window manager that frames the window gives the frame the
// window's input shape only when it hears of a change after it took the window on; a shape given before that is
// missed, and the frame takes the pointer instead. So the shape is given at each show and again when the window
// is first exposed after it, that is mapped and framed. Elsewhere it does nothing.
class CPointerPassThrough : public QObject
{
    Q_OBJECT
public:
    // Watches window (a top-level widget) and goes with it.
    explicit CPointerPassThrough(QWidget *window);

    // X11 outside the Windows build.
    static bool isAvailable();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QPointer<QWidget> m_pWindow;
    // Shown and not exposed since.
    bool m_bPending = false;
};

} // namespace views
} // namespace zv_app
