#pragma once

class QObject;
class QRect;
class QWidget;

namespace zv_app {
namespace views {

class ILayoutTitleBar;

// What the meeting window needs of the layout manager it hosts. A manager is either a separate frameless
// tool window placed over the window's content area in screen coordinates, or a child widget placed in window
// coordinates (isChildOfWindow). The object returned by managerObject() declares the signal
// signalFullScreenButtonVisible(bool).
class ILayoutManager
{
public:
    virtual ~ILayoutManager() = default;

    virtual QWidget *managerWidget() = 0;
    virtual QObject *managerObject() = 0;
    virtual bool isChildOfWindow() const = 0;
    virtual ILayoutTitleBar *titleBar() = 0;

    // Width of the window's visible right page (0 when hidden) and height of its title strip (0 in full screen).
    virtual void setOffsetRight(int width) = 0;
    virtual void setOffsetTop(int height) = 0;
    virtual void installEventFilters(QObject *filter) = 0;
    virtual void onParentResized(const QRect &windowGeometry, bool fullScreen) = 0;
    virtual void onParentPositionChanged(int x, int y) = 0;
    virtual void onParentMinimized() = 0;
    virtual void updateBarsPos4SpecificToolbar() = 0;
    virtual void setScaleFactor(double scale) = 0;
    virtual void showMediaStatisticsDlg() = 0;
    // Places the floating windows once the call is connected, then shows the bars.
    virtual void initFloatingDlgPos() = 0;
    // The tool bar's hang-up request (asks whether to leave or end).
    virtual void requestHangUp() = 0;
    virtual QWidget *getScreenDrawingDlg() = 0;
};

} // namespace views
} // namespace zv_app
