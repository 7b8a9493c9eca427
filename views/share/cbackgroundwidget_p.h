#pragma once

// Shared by the source files of CBackgroundWidget only.

#include <QString>

namespace zv_app {
namespace views {
namespace backgroundwidget_detail {

const QString kTransparentW = QStringLiteral("#w{background-color: rgb(0, 0, 0, 0);}");
const QString kScreenDrawing = QStringLiteral(":/resources/images/ScreenDrawing/");

// The Windows build of the overlay (layered windows) rather than the X11 one (shapes, unmanaged windows).
bool isWindowsVariant();

} // namespace backgroundwidget_detail
} // namespace views
} // namespace zv_app
