#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QTimer;
class QWidget;

namespace zv_app {
namespace views {

// The show and auto-hide rules the layout managers share for their tool and title bars. The bars hide 10 s after
// they were last shown unless the cursor rests on one of them; with the "SpecificToolbar4Tarn" configuration they
// stay for good. A mouse move over the video shows them only when it is part of a real gesture (more than 10 px
// within 300 ms of the previous report), so that a hand resting on the mouse does not keep them up. The manager
// keeps its own idea of what "show" and "hide" mean (which bars, page buttons, banners); this class only decides
// when.
class CLayoutBarAutoHide : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHideIntervalMs = 10000;
    static constexpr int kGestureMs = 300;
    static constexpr int kGestureDistance = 10;

    explicit CLayoutBarAutoHide(QObject *parent = nullptr);

    // The bars that stay while the cursor is on them; either may be null.
    void setBars(QWidget *toolbar, QWidget *titlebar);
    // False when the configuration keeps the bars shown for good.
    static bool isAutoHideEnabled();

    // The bars were just shown: the countdown starts again.
    void restart();
    void stop();
    bool isActive() const;
    QTimer *timer() const { return m_pTimer; }

    // Whether the point (global coordinates) lies on a visible bar, whether the bars are windows of their own or
    // children of the manager.
    bool isOverBars(const QPoint &globalPos) const;
    bool isCursorOverBars() const;

    // One mouse-move report at a global position and a time in milliseconds (any monotonic origin); true when the
    // bars should show. The report's time is always kept for the next one.
    bool mouseMoved(const QPoint &globalPos, qint64 nowMs);
    // The same, timed now.
    bool mouseMoved(const QPoint &globalPos);

    // A held button keeps moves from showing the bars (a drag is not a request for them).
    void setMousePressed(bool pressed) { m_bMousePressed = pressed; }
    bool isMousePressed() const { return m_bMousePressed; }

signals:
    // The countdown ran out and the cursor is not on a bar: the manager hides its bars. With the configuration
    // that keeps the bars, it never comes.
    void sigHideDue();

private:
    void onTimeout();

    QTimer *m_pTimer = nullptr;
    QPointer<QWidget> m_pToolbar;
    QPointer<QWidget> m_pTitlebar;
    QPoint m_ptGestureStart;
    QPoint m_ptLastMove;
    qint64 m_lastMoveMs = 0;
    bool m_bHasLastMove = false;
    bool m_bMouseMoved = false;
    bool m_bMousePressed = false;
};

} // namespace views
} // namespace zv_app
