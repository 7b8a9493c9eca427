#pragma once

namespace zv_app {
namespace views {

// Registers the style sheets and images of the meeting's menus, pickers, tips, banner and captions once;
// resources of a static library are not registered by themselves.
void initControlsResources();

} // namespace views
} // namespace zv_app
