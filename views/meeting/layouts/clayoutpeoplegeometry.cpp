/*
 * Computes where the cells of a meeting layout go, from sizes and site counts alone, without
 * touching a widget or keeping anything between calls. calculateLayoutSize() fits the drawing area
 * into the window and centres it, and preferredContentStrip() divides such an area into content
 * and people. The gallery and speaker functions take a width and height directly. Rectangles count
 * from the area's own corner, so relativeX and relativeY are not included in them. Separately,
 * engineLayoutParams() turns a layout mode into the engine's numbers.
 */
#include "views/meeting/layouts/clayoutpeoplegeometry.h"

#include <QtGlobal>

namespace zv_app {
namespace views {

namespace {

constexpr double kRatio = 16.0 / 9.0;

// Only the position is truncated to whole pixels; the size arrives as integers, so cells of one
// strip stay equally large.
QRect cell(double x, double y, int w, int h)
{
    return QRect(static_cast<int>(x), static_cast<int>(y), w, h);
}

} // namespace

// Negative sizes count as zero. In the two content modes the people strip is sized first and the
// content gets the rest; in the other modes the area is the largest 16:9 box that fits, so 1000 x
// 900 gives 1000 x 562 at y 169.
PeopleLayoutArea CLayoutPeopleGeometry::calculateLayoutSize(int width, int height, enums::LayoutModeType mode)
{
    PeopleLayoutArea a;
    const int W = qMax(0, width), H = qMax(0, height);
    if (mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE) {
        a.peopleHeight = static_cast<int>(H * 0.25);
        a.peopleWidth = static_cast<int>(a.peopleHeight * kRatio);
        // The strip must hold five cells side by side. In a 1600 x 900 window a quarter of the
        // height gives cells of 400 x 225, and five need 2000, so they shrink to 320 x 180. The
        // content then gets the remaining height of 720 and a width of 1280.
        if (W < 5 * a.peopleWidth) {
            a.peopleWidth = static_cast<int>(W / 5.0);
            a.peopleHeight = static_cast<int>(a.peopleWidth / kRatio);
        }
        const int rest = H - a.peopleHeight;
        if (rest > 0 && static_cast<double>(W) / rest > kRatio) {
            a.contentWidth = static_cast<int>(rest * kRatio);
            a.contentHeight = rest;
        } else {
            a.contentWidth = W;
            a.contentHeight = static_cast<int>(W / kRatio);
        }
        a.height = a.contentHeight + a.peopleHeight;
        a.width = qMin(qMax(a.contentWidth, 5 * a.peopleWidth), W);
    } else if (H > 0 && static_cast<double>(W) / H > kRatio) {
        a.width = static_cast<int>(H * kRatio);
        a.height = H;
    } else {
        a.width = W;
        a.height = static_cast<int>(W / kRatio);
    }
    a.relativeX = (W - a.width) / 2;
    a.relativeY = (H - a.height) / 2;
    return a;
}

// Picks the smallest listed grid that holds the sites, up to 5 x 5. Grids with more columns than
// rows don't fill a 16:9 height and are centred vertically: two sites in 1600 x 900 get 800 x 450
// cells at y 225.
QVector<QRect> CLayoutPeopleGeometry::galleryCells(int sites, int width, int height)
{
    const int n = qBound(0, sites, kRemoteCells);
    int columns = 5, rows = 5;
    bool centred = false;
    if (n == 1) {
        columns = rows = 1;
    } else if (n == 2) {
        columns = 2, rows = 1, centred = true;
    } else if (n >= 3 && n <= 4) {
        columns = rows = 2;
    } else if (n >= 5 && n <= 6) {
        columns = 3, rows = 2, centred = true;
    } else if (n >= 7 && n <= 9) {
        columns = rows = 3;
    } else if (n >= 10 && n <= 12) {
        columns = 4, rows = 3, centred = true;
    } else if (n >= 13 && n <= 16) {
        columns = rows = 4;
    } else if (n >= 17 && n <= 20) {
        columns = 5, rows = 4, centred = true;
    }
    const int w = width / columns;
    const int h = static_cast<int>(w * 9 * 0.0625);
    const int y0 = centred ? (height - h * rows) / 2 : 0;
    const int lastRow = columns * (rows - 1);
    // A last row that isn't full is centred. Five sites in a width of 1500 have three columns of
    // 500, and the two in the last row shift right by 250.
    const int inLastRow = qMin(columns, n - lastRow);
    const int shift = (columns - inLastRow) * w / 2;
    QVector<QRect> cells;
    for (int i = 0; i < n; ++i)
        cells.append(QRect(w * (i % columns) + (i >= lastRow ? shift : 0), (i / columns) * h + y0, w, h));
    return cells;
}

// The first rectangle is always the large cell and the small ones follow in site order. The type
// matters for six sites only, where 605 chooses a single strip over the arrangement around the
// large cell.
QVector<QRect> CLayoutPeopleGeometry::traditionalSpeakerCells(int sites, int type, int width, int height)
{
    const int n = sites;
    const int W = width, H = height;
    QVector<QRect> cells;
    if (n <= 0)
        return cells;
    if (n == 1)
        return galleryCells(1, W, H);
    // A large cell on top and a strip of n - 1 small ones below, centred.
    auto topAndStrip = [&](int L) {
        const int S = H - L;
        const int large = static_cast<int>(L * kRatio);
        const int small = static_cast<int>(S * kRatio);
        cells.append(cell((W - large) * 0.5, 0, large, L));
        const double stripX = (W - (n - 1) * small) * 0.5;
        for (int i = 1; i < n; ++i)
            cells.append(cell(stripX + (i - 1) * small, L, small, S));
    };
    if (n >= 2 && n <= 5) {
        // In 1600 x 900 the large cell is 1200 x 675 and the small ones 400 x 225, so with five
        // sites the four small cells fill the width exactly.
        topAndStrip(static_cast<int>(H * 3 * 0.25));
    } else if (n == 7 || (n == 6 && type == 605)) {
        topAndStrip(H * 5 / 6);
    } else if (n == 6) {
        // The large cell covers two by two units of a three by three grid, with two small cells on
        // its right and three below.
        const int L = 2 * H / 3;
        const int S = static_cast<int>(L * 0.5);
        const int Lw = static_cast<int>(L * kRatio);
        const int s = static_cast<int>(S * kRatio);
        const int x0 = static_cast<int>((W - s - Lw) * 0.5);
        cells.append(QRect(x0, 0, Lw, L));
        for (int i = 1; i <= 2; ++i)
            cells.append(QRect(x0 + Lw, (i - 1) * S, s, S));
        for (int i = 3; i <= 5; ++i)
            cells.append(QRect(x0 + (i - 3) * s, L, s, S));
    } else if (n == 8) {
        // The same idea on a four by four grid: the large cell takes three by three units, with
        // three cells on its right and four below.
        const int L = static_cast<int>(H * 3 * 0.25);
        const int S = L / 3;
        const int Lw = static_cast<int>(L * kRatio);
        const int s = static_cast<int>(S * kRatio);
        const int x0 = static_cast<int>((W - s - Lw) * 0.5);
        cells.append(QRect(x0, 0, Lw, L));
        for (int i = 1; i <= 3; ++i)
            cells.append(QRect(x0 + Lw, (i - 1) * S, s, S));
        for (int i = 4; i <= 7; ++i)
            cells.append(QRect(x0 + (i - 4) * s, L, s, S));
    } else {
        // The large cell is five small cells wide, so the six cells below it also span the right
        // column. Cells 7 to 11 then climb that column from the bottom, from 4 * S up to 0.
        const int L = H * 5 / 6;
        const int Lw = static_cast<int>(L * kRatio);
        const int s = Lw / 5;
        const int S = static_cast<int>(s * 9 * 0.0625);
        const int x0 = static_cast<int>((W - s - Lw) * 0.5);
        cells.append(QRect(x0, 0, Lw, L));
        for (int i = 1; i < qMin(n, kMaxSpeakerCells); ++i) {
            if (i <= 6)
                cells.append(QRect(x0 + (i - 1) * s, L, s, S));
            else
                cells.append(QRect(x0 + Lw, (11 - i) * S, s, S));
        }
    }
    return cells;
}

PeopleStrip CLayoutPeopleGeometry::preferredContentStrip(int sites, const PeopleLayoutArea &area)
{
    PeopleStrip strip;
    // Four sites plus the local cell make the five cells for which calculateLayoutSize() reserved
    // width. Fewer sites are centred together with the local cell, which comes first.
    const int n = qBound(0, sites, 4);
    strip.content = QRect((area.width - area.contentWidth) / 2, 0, area.contentWidth, area.contentHeight);
    const int x0 = (area.width - area.peopleWidth * (n + 1)) / 2;
    strip.local = QRect(x0, area.contentHeight, area.peopleWidth, area.peopleHeight);
    for (int i = 0; i < n; ++i)
        strip.sites.append(
            QRect(x0 + area.peopleWidth * (i + 1), area.contentHeight, area.peopleWidth, area.peopleHeight));
    return strip;
}

PeopleEngineParams CLayoutPeopleGeometry::engineLayoutParams(enums::LayoutModeType mode, int maxDisplayedInGallery)
{
    PeopleEngineParams p;
    if (mode == enums::NEW_SPEAKER_MODE) {
        p.mode = 2;
        p.maxType = 502;
    } else if (mode == enums::GALLERY_MODE) {
        p.mode = 1;
        // A gallery limit other than 16 or 25 falls back to 901.
        p.maxType = maxDisplayedInGallery == 16 ? 1601 : (maxDisplayedInGallery == 25 ? 2501 : 901);
    } else {
        p.mode = 0;
        p.maxType = 1202;
    }
    return p;
}

} // namespace views
} // namespace zv_app
