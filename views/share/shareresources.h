#pragma once

namespace zv_app {
namespace views {

// Registers the sharing windows' style sheets and images (and the shared window-title images they use) once;
// resources of a static library are not registered by themselves.
void initShareResources();

} // namespace views
} // namespace zv_app
