#pragma once

namespace zv_app {
namespace views {

// Registers the style sheets and images of the engine-drawn layout's windows (the people setting window, its
// floating cells and the cell covers) once; resources of a static library are not registered by themselves.
void initSdkLayoutResources();

} // namespace views
} // namespace zv_app
