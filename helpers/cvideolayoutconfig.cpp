/*
 * Turns compact integer tables of video layouts into cells measured as fractions of the canvas,
 * and picks a layout for a requested type or a number of cells. The single instance converts the
 * tables once, in its constructor, into three maps: one keyed by layout type and two keyed by cell
 * count. The gallery and speaker lookups use the requested type if it is on their own list and
 * otherwise choose one by count. Lookups return pointers into the maps, so the maps must stay
 * unchanged while callers hold them. The capacity query works from the two type lists alone and
 * depends on their ascending order.
 */
#include "helpers/cvideolayoutconfig.h"

#include <QDebug>

#include <algorithm>
#include <initializer_list>

namespace zv_app {
namespace helpers {

namespace {

// A cell in units of 1/n of the canvas: top-left (a, b), side s; edges as "LTRB" with '-' where no separator
// line is drawn.
struct CellUnits
{
    int a;
    int b;
    // One side serves as both width and height, so a + s and b + s must not exceed n, or the cell
    // would reach past the canvas.
    int s;
    // Must hold four characters in the fixed order left, top, right, bottom, because toCells reads
    // positions 0 to 3 without checking the length.
    const char *edges;
};

// One layout as written in the tables below. toCells divides the units by n, so layouts with
// different grids end up on the same 0 to 1 scale.
struct LayoutUnits
{
    // In kLayouts the key divided by 100 is the number of cells: 1304 has 13 cells and 2901 has
    // 29. countTypes relies on this, so a new layout needs a key that fits its cell count. The two
    // tables after kLayouts use the plain count instead.
    int key;
    // Chosen fine enough to centre cells on whole units. Layout 201 shows two half-size cells on a
    // grid of 4, not 2, so that they can start at b = 1, a quarter of the way down, with equal
    // space above and below.
    int n;
    // An initializer_list refers to its elements and does not own them. That works here because
    // the tables are namespace-scope constants with the cells written in place, so the elements
    // live as long as the tables. A LayoutUnits built inside a function must not be kept after it
    // returns.
    std::initializer_list<CellUnits> cells;
};

// Gallery grids are c x r equal cells filled row by row and centred vertically; the other layouts place their
// large cells first.
const LayoutUnits kLayouts[] = {
    {101, 1, {{0, 0, 1, "----"}}},
    {201, 4, {{0, 1, 2, "--R-"}, {2, 1, 2, "L---"}}},
    {202, 8, {{1, 0, 6, "---B"}, {3, 6, 2, "-T--"}}},
    {207, 8, {{0, 1, 6, "--R-"}, {6, 1, 2, "L---"}}},
    {214, 8, {{1, 2, 6, "-T--"}, {3, 0, 2, "---B"}}},
    {301, 8, {{1, 0, 6, "---B"}, {2, 6, 2, "-TR-"}, {4, 6, 2, "LT--"}}},
    {302, 8, {{1, 2, 6, "-T--"}, {2, 0, 2, "--RB"}, {4, 0, 2, "L--B"}}},
    {303, 8, {{0, 1, 6, "--R-"}, {6, 2, 2, "L--B"}, {6, 4, 2, "LT--"}}},
    {310, 4, {{1, 0, 2, "---B"}, {0, 2, 2, "-TR-"}, {2, 2, 2, "LT--"}}},
    {312, 4, {{0, 0, 2, "--RB"}, {2, 0, 2, "L--B"}, {1, 2, 2, "-T--"}}},
    {313, 4, {{0, 1, 2, "--R-"}, {2, 0, 2, "L--B"}, {2, 2, 2, "LT--"}}},
    {314, 4, {{0, 0, 2, "--RB"}, {0, 2, 2, "-TR-"}, {2, 1, 2, "L---"}}},
    {401, 2, {{0, 0, 1, "--RB"}, {1, 0, 1, "L--B"}, {0, 1, 1, "-TR-"}, {1, 1, 1, "LT--"}}},
    {402, 8, {{1, 2, 6, "-TR-"}, {1, 0, 2, "--RB"}, {3, 0, 2, "L-RB"}, {5, 0, 2, "L--B"}}},
    {403, 8, {{0, 1, 6, "--R-"}, {6, 1, 2, "L--B"}, {6, 3, 2, "LT-B"}, {6, 5, 2, "LT--"}}},
    {404, 8, {{1, 0, 6, "---B"}, {1, 6, 2, "-TR-"}, {3, 6, 2, "LTR-"}, {5, 6, 2, "LT--"}}},
    {501, 8, {{0, 1, 6, "--R-"}, {6, 0, 2, "L--B"}, {6, 2, 2, "LT-B"}, {6, 4, 2, "LT-B"}, {6, 6, 2, "LT--"}}},
    {502, 8, {{1, 2, 6, "-T--"}, {0, 0, 2, "--RB"}, {2, 0, 2, "L-RB"}, {4, 0, 2, "L-RB"}, {6, 0, 2, "L--B"}}},
    {503, 8, {{1, 0, 6, "---B"}, {0, 6, 2, "-TR-"}, {2, 6, 2, "LTR-"}, {4, 6, 2, "LTR-"}, {6, 6, 2, "LT--"}}},
    {504, 8, {{2, 1, 6, "L---"}, {0, 0, 2, "--RB"}, {0, 2, 2, "-TRB"}, {0, 4, 2, "-TRB"}, {0, 6, 2, "-TR-"}}},
    {601,
     3,
     {{0, 0, 2, "--RB"},
      {2, 0, 1, "L--B"},
      {2, 1, 1, "LT-B"},
      {0, 2, 1, "-TR-"},
      {1, 2, 1, "LTR-"},
      {2, 2, 1, "LT--"}}},
    {604,
     6,
     {{0, 1, 2, "--RB"},
      {2, 1, 2, "L-RB"},
      {4, 1, 2, "L--B"},
      {0, 3, 2, "-TR-"},
      {2, 3, 2, "-TR-"},
      {4, 3, 2, "-T--"}}},
    {605,
     12,
     {{1, 0, 10, "---B"},
      {1, 10, 2, "-TR-"},
      {3, 10, 2, "LTR-"},
      {5, 10, 2, "LTR-"},
      {7, 10, 2, "LTR-"},
      {9, 10, 2, "LT--"}}},
    {606,
     3,
     {{1, 0, 2, "L--B"},
      {0, 0, 1, "--RB"},
      {0, 1, 1, "-TRB"},
      {0, 2, 1, "-TR-"},
      {1, 2, 1, "LTR-"},
      {2, 2, 1, "LT--"}}},
    {607,
     3,
     {{1, 1, 2, "LT--"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {0, 2, 1, "-TR-"}}},
    {608,
     3,
     {{0, 1, 2, "-TR-"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "---B"},
      {2, 1, 1, "LT-B"},
      {2, 2, 1, "LT--"}}},
    {702,
     8,
     {{2, 2, 4, "L-R-"},
      {0, 1, 2, "--RB"},
      {6, 1, 2, "L--B"},
      {0, 3, 2, "-TRB"},
      {6, 3, 2, "LT-B"},
      {0, 5, 2, "-TR-"},
      {6, 5, 2, "LT--"}}},
    {703,
     12,
     {{1, 0, 10, "---B"},
      {0, 10, 2, "-TR-"},
      {2, 10, 2, "LTR-"},
      {4, 10, 2, "LTR-"},
      {6, 10, 2, "LTR-"},
      {8, 10, 2, "LTR-"},
      {10, 10, 2, "LT--"}}},
    {704,
     4,
     {{0, 0, 2, "--RB"},
      {2, 0, 2, "L--B"},
      {2, 2, 2, "LT--"},
      {0, 2, 1, "-TRB"},
      {1, 2, 1, "LTRB"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"}}},
    {705,
     4,
     {{0, 0, 2, "--RB"},
      {0, 2, 2, "-TR-"},
      {2, 2, 2, "LT--"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {2, 1, 1, "LTRB"},
      {3, 1, 1, "LT-B"}}},
    {706,
     4,
     {{2, 0, 2, "L--B"},
      {0, 2, 2, "-TR-"},
      {2, 2, 2, "LT--"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {0, 1, 1, "-TRB"},
      {1, 1, 1, "LTRB"}}},
    {801,
     4,
     {{0, 0, 3, "--RB"},
      {3, 0, 1, "L--B"},
      {3, 1, 1, "LT-B"},
      {3, 2, 1, "LT-B"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LT--"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {802,
     4,
     {{1, 0, 3, "L-RB"},
      {0, 0, 1, "--RB"},
      {0, 1, 1, "-TRB"},
      {0, 2, 1, "-TRB"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {803,
     4,
     {{1, 1, 3, "LT--"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "---B"},
      {0, 1, 1, "-TRB"},
      {0, 2, 1, "-TRB"},
      {0, 3, 1, "-TR-"}}},
    {804,
     4,
     {{0, 1, 3, "-TR-"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "---B"},
      {3, 1, 1, "LT-B"},
      {3, 2, 1, "LT-B"},
      {3, 3, 1, "LT--"}}},
    {901,
     3,
     {{0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {1, 1, 1, "LTRB"},
      {2, 1, 1, "LT-B"},
      {0, 2, 1, "-TR-"},
      {1, 2, 1, "LTR-"},
      {2, 2, 1, "LT--"}}},
    {902,
     4,
     {{1, 1, 2, "-T-B"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {903,
     4,
     {{1, 2, 2, "-T--"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {1, 1, 1, "LTRB"},
      {2, 1, 1, "LTRB"},
      {3, 1, 1, "LT-B"}}},
    {904,
     4,
     {{1, 0, 2, "---B"},
      {0, 2, 1, "-TRB"},
      {1, 2, 1, "LTRB"},
      {2, 2, 1, "LTRB"},
      {3, 2, 1, "LT-B"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {906,
     4,
     {{1, 1, 2, "L-R-"},
      {0, 0, 1, "--RB"},
      {3, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {3, 1, 1, "LT-B"},
      {0, 2, 1, "-TRB"},
      {3, 2, 1, "LT-B"},
      {0, 3, 1, "-TR-"},
      {3, 3, 1, "LT--"}}},
    {1001,
     4,
     {{0, 1, 2, "-TRB"},
      {2, 1, 2, "LT-B"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {1005,
     4,
     {{0, 2, 2, "-TR-"},
      {2, 2, 2, "LT--"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {1, 1, 1, "LTRB"},
      {2, 1, 1, "LTRB"},
      {3, 1, 1, "LT-B"}}},
    {1006,
     4,
     {{0, 0, 2, "--RB"},
      {0, 2, 2, "-TR-"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {2, 1, 1, "LTRB"},
      {3, 1, 1, "LT-B"},
      {2, 2, 1, "LTRB"},
      {3, 2, 1, "LT-B"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {1007,
     4,
     {{2, 0, 2, "L--B"},
      {2, 2, 2, "LT--"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {0, 1, 1, "-TRB"},
      {1, 1, 1, "LTRB"},
      {0, 2, 1, "-TRB"},
      {1, 2, 1, "LTRB"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"}}},
    {1201,
     8,
     {{0, 1, 2, "--RB"},
      {2, 1, 2, "L-RB"},
      {4, 1, 2, "L-RB"},
      {6, 1, 2, "L--B"},
      {0, 3, 2, "-TRB"},
      {2, 3, 2, "LTRB"},
      {4, 3, 2, "LTRB"},
      {6, 3, 2, "LT-B"},
      {0, 5, 2, "-TR-"},
      {2, 5, 2, "LTR-"},
      {4, 5, 2, "LTR-"},
      {6, 5, 2, "LT--"}}},
    {1202,
     6,
     {{0, 0, 5, "--RB"},
      {0, 5, 1, "-TR-"},
      {1, 5, 1, "LTR-"},
      {2, 5, 1, "LTR-"},
      {3, 5, 1, "LTR-"},
      {4, 5, 1, "LTR-"},
      {5, 5, 1, "LT--"},
      {5, 4, 1, "LT-B"},
      {5, 3, 1, "LT-B"},
      {5, 2, 1, "LT-B"},
      {5, 1, 1, "LT-B"},
      {5, 0, 1, "L--B"}}},
    {1301,
     4,
     {{1, 1, 2, "LTRB"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {3, 1, 1, "LT-B"},
      {0, 2, 1, "-TRB"},
      {3, 2, 1, "LT-B"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {1302,
     4,
     {{0, 0, 2, "--RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {2, 1, 1, "LTRB"},
      {3, 1, 1, "LT-B"},
      {0, 2, 1, "-TRB"},
      {1, 2, 1, "LTRB"},
      {2, 2, 1, "LTRB"},
      {3, 2, 1, "LT-B"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {1303,
     4,
     {{2, 0, 2, "L--B"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {0, 1, 1, "-TRB"},
      {1, 1, 1, "LTRB"},
      {0, 2, 1, "-TRB"},
      {1, 2, 1, "LTRB"},
      {2, 2, 1, "LTRB"},
      {3, 2, 1, "LT-B"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {1304,
     4,
     {{1, 0, 2, "L-RB"},
      {0, 0, 1, "--RB"},
      {3, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {3, 1, 1, "LT-B"},
      {0, 2, 1, "-TRB"},
      {1, 2, 1, "LTRB"},
      {2, 2, 1, "LTRB"},
      {3, 2, 1, "LT-B"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {1305,
     4,
     {{0, 2, 2, "-TR-"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {1, 1, 1, "LTRB"},
      {2, 1, 1, "LTRB"},
      {3, 1, 1, "LT-B"},
      {2, 2, 1, "LTRB"},
      {3, 2, 1, "LT-B"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {1306,
     4,
     {{2, 2, 2, "LT--"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {1, 1, 1, "LTRB"},
      {2, 1, 1, "LTRB"},
      {3, 1, 1, "LT-B"},
      {0, 2, 1, "-TRB"},
      {1, 2, 1, "LTRB"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"}}},
    {1307,
     4,
     {{1, 2, 2, "LTR-"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {1, 1, 1, "LTRB"},
      {2, 1, 1, "LTRB"},
      {3, 1, 1, "LT-B"},
      {0, 2, 1, "-TRB"},
      {3, 2, 1, "LT-B"},
      {0, 3, 1, "-TR-"},
      {3, 3, 1, "LT--"}}},
    {1308,
     4,
     {{0, 1, 2, "-TRB"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {2, 1, 1, "LTRB"},
      {3, 1, 1, "LT-B"},
      {2, 2, 1, "LTRB"},
      {3, 2, 1, "LT-B"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {1309,
     4,
     {{2, 1, 2, "LT-B"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {1, 1, 1, "LTRB"},
      {0, 2, 1, "-TRB"},
      {1, 2, 1, "LTRB"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {1601,
     4,
     {{0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {1, 1, 1, "LTRB"},
      {2, 1, 1, "LTRB"},
      {3, 1, 1, "LT-B"},
      {0, 2, 1, "-TRB"},
      {1, 2, 1, "LTRB"},
      {2, 2, 1, "LTRB"},
      {3, 2, 1, "LT-B"},
      {0, 3, 1, "-TR-"},
      {1, 3, 1, "LTR-"},
      {2, 3, 1, "LTR-"},
      {3, 3, 1, "LT--"}}},
    {1701,
     5,
     {{0, 0, 3, "--RB"},
      {3, 0, 1, "L-RB"},
      {4, 0, 1, "L--B"},
      {3, 1, 1, "LTRB"},
      {4, 1, 1, "LT-B"},
      {3, 2, 1, "LTRB"},
      {4, 2, 1, "LT-B"},
      {0, 3, 1, "-TRB"},
      {1, 3, 1, "LTRB"},
      {2, 3, 1, "LTRB"},
      {3, 3, 1, "LTRB"},
      {4, 3, 1, "LT-B"},
      {0, 4, 1, "-TR-"},
      {1, 4, 1, "LTR-"},
      {2, 4, 1, "LTR-"},
      {3, 4, 1, "LTR-"},
      {4, 4, 1, "LT--"}}},
    {1702,
     5,
     {{1, 1, 3, "LTRB"},
      {0, 0, 1, "--RB"},
      {1, 0, 1, "L-RB"},
      {2, 0, 1, "L-RB"},
      {3, 0, 1, "L-RB"},
      {4, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {4, 1, 1, "LT-B"},
      {0, 2, 1, "-TRB"},
      {4, 2, 1, "LT-B"},
      {0, 3, 1, "-TRB"},
      {4, 3, 1, "LT-B"},
      {0, 4, 1, "-TR-"},
      {1, 4, 1, "LTR-"},
      {2, 4, 1, "LTR-"},
      {3, 4, 1, "LTR-"},
      {4, 4, 1, "LT--"}}},
    {1704,
     5,
     {{1, 0, 3, "L-RB"},
      {0, 0, 1, "--RB"},
      {4, 0, 1, "L--B"},
      {0, 1, 1, "-TRB"},
      {4, 1, 1, "LT-B"},
      {0, 2, 1, "-TRB"},
      {4, 2, 1, "LT-B"},
      {0, 3, 1, "-TRB"},
      {1, 3, 1, "LTRB"},
      {2, 3, 1, "LTRB"},
      {3, 3, 1, "LTRB"},
      {4, 3, 1, "LT-B"},
      {0, 4, 1, "-TR-"},
      {1, 4, 1, "LTR-"},
      {2, 4, 1, "LTR-"},
      {3, 4, 1, "LTR-"},
      {4, 4, 1, "LT--"}}},
    {2002, 10, {{0, 1, 2, "--RB"}, {2, 1, 2, "L-RB"}, {4, 1, 2, "L-RB"}, {6, 1, 2, "L-RB"}, {8, 1, 2, "L--B"},
                {0, 3, 2, "-TRB"}, {2, 3, 2, "LTRB"}, {4, 3, 2, "LTRB"}, {6, 3, 2, "LTRB"}, {8, 3, 2, "LT-B"},
                {0, 5, 2, "-TRB"}, {2, 5, 2, "LTRB"}, {4, 5, 2, "LTRB"}, {6, 5, 2, "LTRB"}, {8, 5, 2, "LT-B"},
                {0, 7, 2, "-TR-"}, {2, 7, 2, "LTR-"}, {4, 7, 2, "LTR-"}, {6, 7, 2, "LTR-"}, {8, 7, 2, "LT--"}}},
    {2101, 6, {{0, 0, 4, "--RB"}, {4, 0, 1, "L-RB"}, {5, 0, 1, "L--B"}, {4, 1, 1, "LTRB"}, {5, 1, 1, "LT-B"},
               {4, 2, 1, "LTRB"}, {5, 2, 1, "LT-B"}, {4, 3, 1, "LTRB"}, {5, 3, 1, "LT-B"}, {0, 4, 1, "-TRB"},
               {1, 4, 1, "LTRB"}, {2, 4, 1, "LTRB"}, {3, 4, 1, "LTRB"}, {4, 4, 1, "LTRB"}, {5, 4, 1, "LT-B"},
               {0, 5, 1, "-TR-"}, {1, 5, 1, "LTR-"}, {2, 5, 1, "LTR-"}, {3, 5, 1, "LTR-"}, {4, 5, 1, "LTR-"},
               {5, 5, 1, "LT--"}}},
    {2102, 6, {{1, 1, 4, "LTRB"}, {0, 0, 1, "--RB"}, {1, 0, 1, "L-RB"}, {2, 0, 1, "L-RB"}, {3, 0, 1, "L-RB"},
               {4, 0, 1, "L-RB"}, {5, 0, 1, "L--B"}, {0, 1, 1, "-TRB"}, {5, 1, 1, "LT-B"}, {0, 2, 1, "-TRB"},
               {5, 2, 1, "LT-B"}, {0, 3, 1, "-TRB"}, {5, 3, 1, "LT-B"}, {0, 4, 1, "-TRB"}, {5, 4, 1, "LT-B"},
               {0, 5, 1, "-TR-"}, {1, 5, 1, "LTR-"}, {2, 5, 1, "LTR-"}, {3, 5, 1, "LTR-"}, {4, 5, 1, "LTR-"},
               {5, 5, 1, "LT--"}}},
    {2104, 6, {{1, 0, 4, "L-RB"}, {0, 0, 1, "--RB"}, {5, 0, 1, "L--B"}, {0, 1, 1, "-TRB"}, {5, 1, 1, "LT-B"},
               {0, 2, 1, "-TRB"}, {5, 2, 1, "LT-B"}, {0, 3, 1, "-TRB"}, {5, 3, 1, "LT-B"}, {0, 4, 1, "-TRB"},
               {1, 4, 1, "LTRB"}, {2, 4, 1, "LTRB"}, {3, 4, 1, "LTRB"}, {4, 4, 1, "LTRB"}, {5, 4, 1, "LT-B"},
               {0, 5, 1, "-TR-"}, {1, 5, 1, "LTR-"}, {2, 5, 1, "LTR-"}, {3, 5, 1, "LTR-"}, {4, 5, 1, "LTR-"},
               {5, 5, 1, "LT--"}}},
    {2401, 6, {{0, 1, 1, "--RB"}, {1, 1, 1, "L-RB"}, {2, 1, 1, "L-RB"}, {3, 1, 1, "L-RB"}, {4, 1, 1, "L-RB"},
               {5, 1, 1, "L--B"}, {0, 2, 1, "-TRB"}, {1, 2, 1, "LTRB"}, {2, 2, 1, "LTRB"}, {3, 2, 1, "LTRB"},
               {4, 2, 1, "LTRB"}, {5, 2, 1, "LT-B"}, {0, 3, 1, "-TRB"}, {1, 3, 1, "LTRB"}, {2, 3, 1, "LTRB"},
               {3, 3, 1, "LTRB"}, {4, 3, 1, "LTRB"}, {5, 3, 1, "LT-B"}, {0, 4, 1, "-TR-"}, {1, 4, 1, "LTR-"},
               {2, 4, 1, "LTR-"}, {3, 4, 1, "LTR-"}, {4, 4, 1, "LTR-"}, {5, 4, 1, "LT--"}}},
    {2501, 5, {{0, 0, 1, "--RB"}, {1, 0, 1, "L-RB"}, {2, 0, 1, "L-RB"}, {3, 0, 1, "L-RB"}, {4, 0, 1, "L--B"},
               {0, 1, 1, "-TRB"}, {1, 1, 1, "LTRB"}, {2, 1, 1, "LTRB"}, {3, 1, 1, "LTRB"}, {4, 1, 1, "LT-B"},
               {0, 2, 1, "-TRB"}, {1, 2, 1, "LTRB"}, {2, 2, 1, "LTRB"}, {3, 2, 1, "LTRB"}, {4, 2, 1, "LT-B"},
               {0, 3, 1, "-TRB"}, {1, 3, 1, "LTRB"}, {2, 3, 1, "LTRB"}, {3, 3, 1, "LTRB"}, {4, 3, 1, "LT-B"},
               {0, 4, 1, "-TR-"}, {1, 4, 1, "LTR-"}, {2, 4, 1, "LTR-"}, {3, 4, 1, "LTR-"}, {4, 4, 1, "LT--"}}},
    {2502, 7, {{1, 1, 5, "LTRB"}, {0, 0, 1, "--RB"}, {1, 0, 1, "L-RB"}, {2, 0, 1, "L-RB"}, {3, 0, 1, "L-RB"},
               {4, 0, 1, "L-RB"}, {5, 0, 1, "L-RB"}, {6, 0, 1, "L--B"}, {0, 1, 1, "-TRB"}, {6, 1, 1, "LT-B"},
               {0, 2, 1, "-TRB"}, {6, 2, 1, "LT-B"}, {0, 3, 1, "-TRB"}, {6, 3, 1, "LT-B"}, {0, 4, 1, "-TRB"},
               {6, 4, 1, "LT-B"}, {0, 5, 1, "-TRB"}, {6, 5, 1, "LT-B"}, {0, 6, 1, "-TR-"}, {1, 6, 1, "LTR-"},
               {2, 6, 1, "LTR-"}, {3, 6, 1, "LTR-"}, {4, 6, 1, "LTR-"}, {5, 6, 1, "LTR-"}, {6, 6, 1, "LT--"}}},
    {2503, 7, {{1, 0, 5, "L-RB"}, {0, 0, 1, "--RB"}, {6, 0, 1, "L--B"}, {0, 1, 1, "-TRB"}, {6, 1, 1, "LT-B"},
               {0, 2, 1, "-TRB"}, {6, 2, 1, "LT-B"}, {0, 3, 1, "-TRB"}, {6, 3, 1, "LT-B"}, {0, 4, 1, "-TRB"},
               {6, 4, 1, "LT-B"}, {0, 5, 1, "-TRB"}, {1, 5, 1, "LTRB"}, {2, 5, 1, "LTRB"}, {3, 5, 1, "LTRB"},
               {4, 5, 1, "LTRB"}, {5, 5, 1, "LTRB"}, {6, 5, 1, "LT-B"}, {0, 6, 1, "-TR-"}, {1, 6, 1, "LTR-"},
               {2, 6, 1, "LTR-"}, {3, 6, 1, "LTR-"}, {4, 6, 1, "LTR-"}, {5, 6, 1, "LTR-"}, {6, 6, 1, "LT--"}}},
    {2901, 8, {{1, 1, 6, "LTRB"}, {0, 0, 1, "--RB"}, {1, 0, 1, "L-RB"}, {2, 0, 1, "L-RB"}, {3, 0, 1, "L-RB"},
               {4, 0, 1, "L-RB"}, {5, 0, 1, "L-RB"}, {6, 0, 1, "L-RB"}, {7, 0, 1, "L--B"}, {0, 1, 1, "-TRB"},
               {7, 1, 1, "LT-B"}, {0, 2, 1, "-TRB"}, {7, 2, 1, "LT-B"}, {0, 3, 1, "-TRB"}, {7, 3, 1, "LT-B"},
               {0, 4, 1, "-TRB"}, {7, 4, 1, "LT-B"}, {0, 5, 1, "-TRB"}, {7, 5, 1, "LT-B"}, {0, 6, 1, "-TRB"},
               {7, 6, 1, "LT-B"}, {0, 7, 1, "-TR-"}, {1, 7, 1, "LTR-"}, {2, 7, 1, "LTR-"}, {3, 7, 1, "LTR-"},
               {4, 7, 1, "LTR-"}, {5, 7, 1, "LTR-"}, {6, 7, 1, "LTR-"}, {7, 7, 1, "LT--"}}},
    {2902, 8, {{1, 0, 6, "L-RB"}, {0, 0, 1, "--RB"}, {7, 0, 1, "L--B"}, {0, 1, 1, "-TRB"}, {7, 1, 1, "LT-B"},
               {0, 2, 1, "-TRB"}, {7, 2, 1, "LT-B"}, {0, 3, 1, "-TRB"}, {7, 3, 1, "LT-B"}, {0, 4, 1, "-TRB"},
               {7, 4, 1, "LT-B"}, {0, 5, 1, "-TRB"}, {7, 5, 1, "LT-B"}, {0, 6, 1, "-TRB"}, {1, 6, 1, "LTRB"},
               {2, 6, 1, "LTRB"}, {3, 6, 1, "LTRB"}, {4, 6, 1, "LTRB"}, {5, 6, 1, "LTRB"}, {6, 6, 1, "LTRB"},
               {7, 6, 1, "LT-B"}, {0, 7, 1, "-TR-"}, {1, 7, 1, "LTR-"}, {2, 7, 1, "LTR-"}, {3, 7, 1, "LTR-"},
               {4, 7, 1, "LTR-"}, {5, 7, 1, "LTR-"}, {6, 7, 1, "LTR-"}, {7, 7, 1, "LT--"}}},
    {3002, 12, {{0, 1, 2, "--RB"},  {2, 1, 2, "L-RB"},  {4, 1, 2, "L-RB"},  {6, 1, 2, "L-RB"},  {8, 1, 2, "L-RB"},
                {10, 1, 2, "L--B"}, {0, 3, 2, "-TRB"},  {2, 3, 2, "LTRB"},  {4, 3, 2, "LTRB"},  {6, 3, 2, "LTRB"},
                {8, 3, 2, "LTRB"},  {10, 3, 2, "LT-B"}, {0, 5, 2, "-TRB"},  {2, 5, 2, "LTRB"},  {4, 5, 2, "LTRB"},
                {6, 5, 2, "LTRB"},  {8, 5, 2, "LTRB"},  {10, 5, 2, "LT-B"}, {0, 7, 2, "-TRB"},  {2, 7, 2, "LTRB"},
                {4, 7, 2, "LTRB"},  {6, 7, 2, "LTRB"},  {8, 7, 2, "LTRB"},  {10, 7, 2, "LT-B"}, {0, 9, 2, "-TR-"},
                {2, 9, 2, "LTR-"},  {4, 9, 2, "LTR-"},  {6, 9, 2, "LTR-"},  {8, 9, 2, "LTR-"},  {10, 9, 2, "LT--"}}},
};

// One large cell and count - 1 small ones in a centred row below it, keyed by the cell count.
const LayoutUnits k1Plus5Bottom[] = {
    {2, 10, {{1, 0, 8, "---B"}, {4, 8, 2, "-T--"}}},
    {3, 10, {{1, 0, 8, "---B"}, {3, 8, 2, "-TR-"}, {5, 8, 2, "LT--"}}},
    {4, 10, {{1, 0, 8, "---B"}, {2, 8, 2, "-TR-"}, {4, 8, 2, "LTR-"}, {6, 8, 2, "LT--"}}},
    {5, 10, {{1, 0, 8, "---B"}, {1, 8, 2, "LTR-"}, {3, 8, 2, "LTR-"}, {5, 8, 2, "LTR-"}, {7, 8, 2, "LT--"}}},
    {6,
     10,
     {{1, 0, 8, "---B"},
      {0, 8, 2, "-TR-"},
      {2, 8, 2, "LTR-"},
      {4, 8, 2, "LTR-"},
      {6, 8, 2, "LTR-"},
      {8, 8, 2, "LT--"}}},
};

// One large cell and count - 1 small ones in a centred column to its right, keyed by the cell count.
const LayoutUnits k1Plus5Right[] = {
    {2, 10, {{0, 1, 8, "--R-"}, {8, 4, 2, "L---"}}},
    {3, 10, {{0, 1, 8, "--R-"}, {8, 3, 2, "L--B"}, {8, 5, 2, "LT--"}}},
    {4, 10, {{0, 1, 8, "--R-"}, {8, 2, 2, "L--B"}, {8, 4, 2, "LT-B"}, {8, 6, 2, "LT--"}}},
    {5, 10, {{0, 1, 8, "--R-"}, {8, 1, 2, "L--B"}, {8, 3, 2, "LT-B"}, {8, 5, 2, "LT--"}, {8, 7, 2, "LT--"}}},
    {6,
     10,
     {{0, 1, 8, "--R-"},
      {8, 0, 2, "L--B"},
      {8, 2, 2, "LT-B"},
      {8, 4, 2, "LT-B"},
      {8, 6, 2, "LT-B"},
      {8, 8, 2, "LT--"}}},
};

// Converts one table entry into the form handed to callers, keeping the order of the cells.
// Position in the result therefore equals position in the table, and layouts that list their large
// cell first have it at index 0.
QVector<CCellAttribute> toCells(const LayoutUnits &layout)
{
    QVector<CCellAttribute> cells;
    cells.reserve(static_cast<int>(layout.cells.size()));
    // Held as a double so the divisions below are not integer divisions, which would turn 1 / 4
    // into 0. In layout 201 the first cell {0, 1, 2} with n = 4 becomes x 0, y 0.25, width 0.5 and
    // height 0.5.
    const double n = layout.n;
    for (const CellUnits &u : layout.cells) {
        CCellAttribute cell;
        cell.x = u.a / n;
        cell.y = u.b / n;
        cell.width = u.s / n;
        // Width and height are the same fraction, but of the canvas width and the canvas height in
        // turn, so a cell has the proportions of the canvas and is square only on a square canvas.
        cell.height = u.s / n;
        // Each edge flag is set only by its own letter at its own position; '-' or any other
        // character gives 0. "L--B" gives left 1, top 0, right 0, bottom 1.
        cell.leftEdge = u.edges[0] == 'L' ? 1 : 0;
        cell.topEdge = u.edges[1] == 'T' ? 1 : 0;
        cell.rightEdge = u.edges[2] == 'R' ? 1 : 0;
        cell.bottomEdge = u.edges[3] == 'B' ? 1 : 0;
        cells.append(cell);
    }
    return cells;
}

// The array size is a template parameter so that one function serves both type lists, which differ
// in length. The scan is linear and does not need the list to be sorted.
template <size_t N>
bool contains(const std::array<int, N> &list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Gives the gallery layout with the fewest cells among those used here that still holds count, so
// some cells can be left over: 5 leads to 604 with 6 cells, and 10 leads to 1201 with 12. Each
// type returned has an entry in kLayouts, which the fallback in getGalleryCellsAttributeByCount
// needs to give a result.
int galleryTypeByCount(int count)
{
    if (count == 1)
        return 101;
    if (count == 2)
        return 201;
    // Takes 3 and 4, and also 0 and negative counts, because the tests above match 1 and 2
    // exactly.
    if (count <= 4)
        return 401;
    if (count <= 6)
        return 604;
    if (count <= 9)
        return 901;
    if (count <= 12)
        return 1201;
    if (count <= 16)
        return 1601;
    if (count <= 20)
        return 2002;
    // Covers 21 to 25 with the 5 x 5 grid. The 6 x 4 layout 2401 would hold 21 to 24 but is not
    // chosen by count; a caller gets it by asking for that type.
    if (count <= 25)
        return 2501;
    // The largest grid has 30 cells, so a count above 30 gets a layout with fewer cells than the
    // count.
    return 3002;
}

// Counts 1 to 8 each have a layout with exactly that many cells; above that, a few layouts cover
// whole ranges and may have cells to spare. Counts from 2 up get one large cell with smaller ones
// beside or around it. As in the gallery version, each type returned exists in kLayouts.
int speakerTypeByCount(int count)
{
    switch (count) {
    case 1:
        return 101;
    case 2:
        return 202;
    case 3:
        return 301;
    case 4:
        return 404;
    case 5:
        return 503;
    case 6:
        return 601;
    case 7:
        return 703;
    case 8:
        return 801;
    default:
        break;
    }
    // 9 to 12, and also 0 and negative counts, take the 12-cell layout.
    if (count <= 12)
        return 1202;
    // Only 13 reaches this branch, since the test above has already taken everything up to 12.
    if (count <= 13)
        return 1304;
    // Covers 14 to 17 with one large cell inside a ring of 16 small ones. A count of 15 therefore
    // leaves two cells over.
    if (count <= 17)
        return 1702;
    if (count <= 21)
        return 2102;
    if (count <= 25)
        return 2502;
    // Everything from 26 up gets the 29-cell layout, so beyond 29 there are fewer cells than the
    // count.
    return 2901;
}

// Counts how many types of a list need no more than count cells and reports the cell number of the
// largest. With the gallery list and count 10, the types 101, 201, 401, 604 and 901 fit and 1201
// ends the loop, giving typeCount 5 and maxCells 9.
template <size_t N>
void countTypes(const std::array<int, N> &list, unsigned int count, int &typeCount, int &maxCells)
{
    // Both outputs are reset first, so a count of 0 leaves them at 0: even type 101 needs one cell
    // and ends the loop at once.
    typeCount = 0;
    maxCells = 0;
    for (int type : list) {
        const unsigned int cells = static_cast<unsigned int>(type / 100);
        // Stopping at the first type that is too large is right only for a list in ascending
        // order. A smaller type placed after a larger one would not be counted.
        if (cells > count)
            break;
        ++typeCount;
        // The last type that fits has the most cells, again because of the ascending order, so no
        // maximum has to be compared.
        maxCells = static_cast<int>(cells);
    }
}

} // namespace

// The types a caller may request for the gallery view, in ascending order as countTypes needs. The
// array size must equal the number of entries: a larger size would be padded with zeros, and for a
// high count countTypes would count those and end with maxCells at 0. A type added here also needs
// its cells in kLayouts.
const std::array<int, 11> CVideoLayoutConfig::s_galleryLayoutTypes = {101,  201,  401,  604,  901, 1201,
                                                                      1601, 2002, 2401, 2501, 3002};
// The same rules on order, size and matching entries in kLayouts apply here. Several types can
// share a cell count, such as 301 to 314 with three cells, so the number of types that fit grows
// faster than the number of cells. Type 101 is the one type on both lists, as a single cell looks
// the same in either view.
const std::array<int, 60> CVideoLayoutConfig::s_speakerLayoutTypes = {
    101,  202,  207,  214,  301,  302,  303,  310,  312,  313,  314,  402,  403,  404,  501,
    502,  503,  504,  601,  605,  606,  607,  608,  702,  703,  704,  705,  706,  801,  802,
    803,  804,  902,  903,  904,  906,  1001, 1005, 1006, 1007, 1202, 1301, 1302, 1303, 1304,
    1305, 1306, 1307, 1308, 1309, 1701, 1702, 1704, 2101, 2102, 2104, 2502, 2503, 2901, 2902};

// The static local is built on the first call, and C++ makes that initialization happen once even
// when several threads arrive together. The pointer stays owned by this function, so callers must
// not delete it.
CVideoLayoutConfig *CVideoLayoutConfig::instance()
{
    static CVideoLayoutConfig s_instance;
    return &s_instance;
}

// Fills the maps before instance() can return the object, so no lookup through instance() sees
// them empty.
CVideoLayoutConfig::CVideoLayoutConfig()
{
    initCellsAttributes();
}

// Each table goes into its own map because their keys overlap in form but not in meaning: 2 to 6
// in the two 1Plus5 tables are cell counts, not layout types. Inserting an existing key replaces
// the earlier cells, so keys must be unique within a table.
void CVideoLayoutConfig::initCellsAttributes()
{
    for (const LayoutUnits &layout : kLayouts)
        m_layoutCellsAttributeMap.insert(layout.key, toCells(layout));
    for (const LayoutUnits &layout : k1Plus5Bottom)
        m_1Plus5BottomCellsAttributeMap.insert(layout.key, toCells(layout));
    for (const LayoutUnits &layout : k1Plus5Right)
        m_1Plus5RightCellsAttributeMap.insert(layout.key, toCells(layout));
}

// Looks the type up without asking which view it belongs to, so gallery and speaker types are both
// found. An unknown type gives null, which callers have to check.
const CVideoLayoutConfig::CellList *CVideoLayoutConfig::getCellsAttributeByType(int layoutType) const
{
    auto it = m_layoutCellsAttributeMap.constFind(layoutType);
    // Points at the list inside the map, so nothing is copied. The caller does not own it and must
    // not free it.
    return it == m_layoutCellsAttributeMap.constEnd() ? nullptr : &it.value();
}

// A type on the gallery list is used as requested and count is then ignored: 901 with a count of 4
// still gives nine cells. Any other type is logged and replaced by count, so 202 with a count of 4
// gives the cells of 401.
const CVideoLayoutConfig::CellList *CVideoLayoutConfig::getGalleryCellsAttributeByCount(int layoutType, int count) const
{
    // The list is checked before the map because the map holds the speaker layouts too. Without
    // this test, a request for 202 would put a speaker layout into the gallery.
    if (contains(s_galleryLayoutTypes, layoutType)) {
        // A listed type without cells in the map does not return null here; it goes on to the
        // choice by count below.
        if (const CellList *cells = getCellsAttributeByType(layoutType))
            return cells;
    } else {
        qInfo() << "##### not found gallery layout type:" << layoutType;
    }
    return getCellsAttributeByType(galleryTypeByCount(count));
}

// Works as the gallery lookup does, with the speaker list and the speaker choice by count. Type
// 901 is a gallery layout, so with a count of 7 it is logged and the cells of 703 are returned;
// type 702 with the same count is used as it is.
const CVideoLayoutConfig::CellList *CVideoLayoutConfig::getTraditionalSpeakerCellsAttributeByCount(int layoutType,
                                                                                                   int count) const
{
    if (contains(s_speakerLayoutTypes, layoutType)) {
        if (const CellList *cells = getCellsAttributeByType(layoutType))
            return cells;
    } else {
        qInfo() << "##### not found speaker layout type:" << layoutType;
    }
    return getCellsAttributeByType(speakerTypeByCount(count));
}

// Accepts counts from 2 to 6, the keys of its table. Unlike the lookups by type there is no
// fallback: any other count, 1 included, is logged and gives null, so the caller has to check the
// result.
const CVideoLayoutConfig::CellList *CVideoLayoutConfig::get1Plus5BottomCellsAttributeByCount(int count) const
{
    auto it = m_1Plus5BottomCellsAttributeMap.constFind(count);
    if (it == m_1Plus5BottomCellsAttributeMap.constEnd()) {
        qWarning() << "invalid cells count:" << static_cast<unsigned int>(count);
        return nullptr;
    }
    return &it.value();
}

// Same range and same null result as the bottom variant, but with the small cells in a column on
// the right. The two maps are separate, so a count has to be added to both tables to work in both
// arrangements.
const CVideoLayoutConfig::CellList *CVideoLayoutConfig::get1Plus5RightCellsAttribute(int count) const
{
    auto it = m_1Plus5RightCellsAttributeMap.constFind(count);
    if (it == m_1Plus5RightCellsAttributeMap.constEnd()) {
        qWarning() << "invalid cells count:" << static_cast<unsigned int>(count);
        return nullptr;
    }
    return &it.value();
}

// Reports, for each of the two views, how many layout types fit count cells and how many cells the
// largest of them has. For 22 the gallery has 8 types and at most 20 cells, and the speaker view
// has 56 types and at most 21. The figures stop growing at 30 cells for the gallery and 29 for the
// speaker view.
LayoutCapacity CVideoLayoutConfig::getMaxCellsByCount(unsigned int count, bool single) const
{
    LayoutCapacity capacity;
    // In single mode count is not looked at: each view reports one type with one cell, which is
    // what layout 101 offers.
    if (single) {
        capacity.speakerMaxCells = capacity.galleryMaxCells = 1;
        capacity.speakerTypeCount = capacity.galleryTypeCount = 1;
        return capacity;
    }
    // The two lists are evaluated independently, so the maximum cells may differ between the views
    // for the same count, and callers should read the pair that belongs to the view in use.
    countTypes(s_galleryLayoutTypes, count, capacity.galleryTypeCount, capacity.galleryMaxCells);
    countTypes(s_speakerLayoutTypes, count, capacity.speakerTypeCount, capacity.speakerMaxCells);
    return capacity;
}

} // namespace helpers
} // namespace zv_app
