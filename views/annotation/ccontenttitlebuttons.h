#pragma once

#include <Qt>

class QPushButton;
class QWidget;

namespace zv_app {
namespace views {

// The four window-state buttons of the received-content windows' title bars.
struct CContentTitleButtons
{
    QPushButton *max = nullptr;
    QPushButton *restore = nullptr;
    QPushButton *fullScreen = nullptr;
    QPushButton *exitFullScreen = nullptr;

    // Shows the buttons that fit the window's state; minimised and combined states leave them as they are.
    void refresh(Qt::WindowStates state) const;
    // A button that disappears under the cursor must not keep its hover look.
    static void resetHover(QPushButton *button, double scale);
    // Builds the title bar's buttons into a horizontal layout that starts with a spacer; returns the row.
    static QWidget *buildTitleBar(QWidget *parent, const char *barName, const char *const names[5],
                                  QPushButton *out[5]);
};

} // namespace views
} // namespace zv_app
