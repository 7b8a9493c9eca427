#pragma once

// Shared by the source files of CLayoutBackgroundDlg only.

namespace zv_app {
namespace views {
namespace layoutbackgrounddlg_detail {

constexpr int kBackgroundBaseWidth = 1280;
constexpr int kBackgroundBaseHeight = 760;
constexpr int kBackgroundMinWidth = 1210;
constexpr int kBackgroundMinHeight = 670;
constexpr const char *kBackgroundStyleSheet = ":/resources/qss/layout-background-dlg.qss";

} // namespace layoutbackgrounddlg_detail
} // namespace views
} // namespace zv_app
