#pragma once

namespace zv_app {
namespace views {

// Registers the call cards' style sheets and images once; resources of a static library are not registered by
// themselves.
void initCallCardResources();

} // namespace views
} // namespace zv_app
