#pragma once

// Shared by the source files of CLayoutManageDlg only.

namespace zv_app {
namespace views {
namespace layoutmanagedlg_detail {

constexpr int kManageDlgPromptMs = 5000;

} // namespace layoutmanagedlg_detail
} // namespace views
} // namespace zv_app
