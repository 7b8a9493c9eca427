#pragma once

class QWidget;

namespace zv_app {
namespace views {

// Closes the application's modal dialogs, innermost first.
class CModualDlgsManager
{
public:
    // bOnlyAlerts true: only message boxes that are not modeless and check-in dialogs; false: also the
    // profile, password, join and settings dialogs, and the share picker.
    static void closeAllModualDlgs(bool bOnlyAlerts);
    // What the sweep does with a modal widget: 1 reject, 2 close, 0 stop.
    static int actionFor(const QWidget *widget, bool bOnlyAlerts);
};

} // namespace views
} // namespace zv_app
