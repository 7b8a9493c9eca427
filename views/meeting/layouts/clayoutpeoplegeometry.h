#pragma once

#include "helpers/layoutmodetype.h"

#include <QRect>
#include <QVector>

namespace zv_app {
namespace views {

// The layout area of the engine-drawn layout: a 16:9 rectangle centred in the manager, and in the two preferred
// modes the content area above a strip of people cells.
struct PeopleLayoutArea
{
    int width = 0;
    int height = 0;
    int relativeX = 0;
    int relativeY = 0;
    int contentWidth = 0;
    int contentHeight = 0;
    int peopleWidth = 0;
    int peopleHeight = 0;
};

// The people strip under the content of the two preferred modes: the content (or whiteboard) cell, the local cell
// and up to four remote cells, all in layout-area coordinates.
struct PeopleStrip
{
    QRect content;
    QRect local;
    QVector<QRect> sites;
};

// What the engine is asked for in a layout request of a manager mode.
struct PeopleEngineParams
{
    int mode = 0;
    int maxType = 0;
};

// The arithmetic of the engine-drawn layout, free of windows so that every size can be checked on its own. Every
// conversion to int truncates, as the engine's own layout does; no rounding anywhere.
class CLayoutPeopleGeometry
{
public:
    static constexpr int kRemoteCells = 25;
    static constexpr int kMaxSpeakerCells = 12;

    static PeopleLayoutArea calculateLayoutSize(int width, int height, enums::LayoutModeType mode);
    // Cells of sites 0 to n - 1 in the gallery grid of a w x h area (at most 25).
    static QVector<QRect> galleryCells(int sites, int width, int height);
    // Cells of the traditional speaker layout: site 0 large, the others small (at most 12 cells); one site takes
    // the gallery; none gives no cell.
    static QVector<QRect> traditionalSpeakerCells(int sites, int type, int width, int height);
    static PeopleStrip preferredContentStrip(int sites, const PeopleLayoutArea &area);
    static PeopleEngineParams engineLayoutParams(enums::LayoutModeType mode, int maxDisplayedInGallery);
};

} // namespace views
} // namespace zv_app
