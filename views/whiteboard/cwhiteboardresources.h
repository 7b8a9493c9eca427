#pragma once

namespace zv_app {
namespace views {

// The drawing tools' images and style sheets live in the UI layer's static library; whoever shows them
// first makes sure they are registered.
class CWhiteBoardResources
{
public:
    static void init();
};

} // namespace views
} // namespace zv_app
