#pragma once

namespace zv_app {
namespace helpers {

// How many cells the largest supported speaker and gallery layouts hold, and how many leading entries of
// each list of layout types the engine is told about.
struct LayoutCapacity
{
    int speakerMaxCells = 0;
    int galleryMaxCells = 0;
    int speakerTypeCount = 0;
    int galleryTypeCount = 0;
};

} // namespace helpers
} // namespace zv_app
