#pragma once

class QWidget;

namespace zv_app {
namespace views {

// Where the floating video window first stands: at the top right of the meeting's layout, under its title strip.
// A layout whose window the window manager has not placed yet reports a place it will not keep (the meeting
// opening somewhere else a moment later): the floating window is then placed again once that window shows.
class CFloatingWindowPlacement
{
public:
    static void place(QWidget *layout, QWidget *floating);

private:
    static void placeNow(QWidget *layout, QWidget *floating);
};

} // namespace views
} // namespace zv_app
