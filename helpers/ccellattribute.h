#pragma once

#include <cstdint>

namespace zv_app {
namespace helpers {

// One cell of a video layout: its rectangle as fractions of the drawing canvas and the edges on which the
// renderers draw a separator line. The layout managers copy the four edge bytes into the renderers' cells.
struct CCellAttribute
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    uint8_t leftEdge = 0;
    uint8_t topEdge = 0;
    uint8_t rightEdge = 0;
    uint8_t bottomEdge = 0;
};

} // namespace helpers
} // namespace zv_app
