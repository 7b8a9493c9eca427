#pragma once

namespace zv_app {
namespace views {

// Registers the style sheets and images of the title bar, status strip, warning banner, statistics window and
// More menu once; resources of a static library are not registered by themselves.
void initTitlebarResources();

} // namespace views
} // namespace zv_app
