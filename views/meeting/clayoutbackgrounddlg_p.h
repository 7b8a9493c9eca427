#pragma once

// Shared by the source files of CLayoutBackgroundDlg only.

namespace zv_app {
namespace views {
namespace layoutbackgrounddlg_detail {

constexpr int kBaseWidth = 1280;
constexpr int kBaseHeight = 760;
constexpr int kMinWidth = 1210;
constexpr int kMinHeight = 670;
constexpr const char *kStyleSheet = ":/resources/qss/layout-background-dlg.qss";

} // namespace layoutbackgrounddlg_detail
} // namespace views
} // namespace zv_app
