#pragma once

class QWidget;

namespace zv_app {
namespace views {

// Where the floating video window first stands: at the top right of the meeting's layout, under its title strip.
class CFloatingWindowPlacement
{
public:
    static void place(QWidget *layout, QWidget *floating);
};

} // namespace views
} // namespace zv_app
