#pragma once

namespace zv_app {
namespace views {

// Registers the style sheets and images of the maintenance windows (update message, feedback) once; resources of
// a static library are not registered by themselves.
void initMaintenanceResources();

} // namespace views
} // namespace zv_app
