#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QVector>

class QWidget;
class QWindow;

namespace zv_app {
namespace views {

// The meeting window's insides on X11: the windows of the meeting that a user does not move on their own (the
// video window, the bars, the plates and covers, prompts, banners, captions, cards, the menus of the bars) are
// made child windows of the meeting's top-level window, so that no window manager orders or places them: siblings
// under one parent stand in the order the program gives, move, minimise and go full screen with their parent.
//
// The code keeps them as windows of their own (Qt top-level widgets with their owners, flags and screen
// coordinates); only their native windows move. They are placed in a stage: a child window of the meeting window
// that lies where the screen's origin is, as large as the desktop, so that a position inside the stage is a
// position on the screen and every move() and geometry() of those windows keeps its meaning. The stage is cut to
// the windows it holds (the SHAPE extension), so the meeting window's own strip and page show around them.
//
// Which windows: a tool or splash window (or one marked with keepInside) whose owner line (parent widgets) reaches
// the meeting window through windows inside, unless marked as a window of its own (keepOwnWindow). A dialog or another
// window of its own owned from inside the stage names the meeting window as its owner instead. Order inside the stage,
// bottom to top: the layers (surfaces ranked with COwnedWindowStacking::keepAboveSiblings by their rank, then the
// windows a user works in: tool windows, menus, cards), an owned window never below its owner's layer; within a layer,
// the one shown or raised last on top and an owned window above its owner.
//
// Elsewhere (no X11, the offscreen platform) install() gives null and nothing changes. GUI thread only.
class CMeetingStage : public QObject
{
    Q_OBJECT
public:
    // The layer of the windows a user works in; surfaces stand in the layers of their ranks, below it.
    static constexpr int kFrontLayer = 1000;

    // Gives the meeting window a stage; null without X11. Owned by the window.
    static CMeetingStage *install(QWidget *meetingWindow);
    // The stage of the meeting window the widget's window lies in, if any.
    static CMeetingStage *stageOf(const QWidget *widget);
    // Whether the widget's window stands inside a meeting window's stage.
    static bool isInside(const QWidget *widget);
    // A window owned from inside the meeting that stays a window of its own (one the user moves on their own).
    static void keepOwnWindow(QWidget *widget);
    // A window of another kind that lies inside the meeting window when owned from there (a toast, a tip bubble).
    static void keepInside(QWidget *widget);
    // A tool window that is one of the surfaces over the video, not a window the user works in: it stands in the
    // layer of its rank.
    static void keepAsSurface(QWidget *widget);

    ~CMeetingStage() override;

    QWindow *stageWindow() const { return m_pStage; }
    // Places the stage again where the screen's origin is, after the meeting window moved (before the window's own
    // handler places what lies inside).
    void followWindow();
    // Restacks the windows inside by their layers (after one of them was raised or lowered).
    void restack();
    // The windows inside, bottom to top as they stand.
    QVector<QWidget *> windowsInside() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CMeetingStage(QWidget *meetingWindow);
    bool belongsInside(const QWidget *window) const;
    bool ownedFromInside(const QWidget *window) const;
    void adopt(QWidget *window);
    void release(QWidget *window);
    // The nearest window inside the stage that owns the window (its parent widgets' windows), or null.
    QWidget *insideOwner(const QWidget *window) const;
    int layerOf(const QWidget *window) const;
    // The native windows in the stage, bottom to top, as the window system has them.
    QVector<quintptr> displayOrder() const;
    // Reads the windows' order from the window system after a raise or lower of the program's.
    void takeOrderFromDisplay();
    void scheduleShape();
    // Cuts the stage to the windows shown inside, each to its own shape.
    Q_INVOKABLE void updateShape();
    void updateSize();

    QPointer<QWidget> m_pWindow;
    QWindow *m_pHolder = nullptr;
    QWindow *m_pStage = nullptr;
    // Bottom to top, as the program last ordered them.
    QVector<QPointer<QWidget>> m_order;
    QRegion m_shape;
    // The part of it that takes the pointer, and whether the holder was given it yet.
    QRegion m_input;
    bool m_bInputSet = false;
    // The meeting window's inside, in screen coordinates as the toolkit knows it, when the stage last followed.
    QPoint m_origin;
    bool m_bShapePending = false;
    // The holder is mapped (something shows inside).
    bool m_bStageShown = false;
    // The program hid the meeting window (while the user shares the screen).
    bool m_bWindowHidden = false;
};

} // namespace views
} // namespace zv_app
