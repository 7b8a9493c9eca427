#pragma once

// Shared by the source files of CMainDlgManager only.

#include <QApplication>

namespace zv_app {
namespace views {
namespace maindlgmanager_detail {

// A program without widgets (the models' tests) has no windows to make, show or close.
inline bool hasWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace maindlgmanager_detail
} // namespace views
} // namespace zv_app
