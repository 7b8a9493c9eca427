#pragma once

#include <QSize>

namespace zv_app {
namespace views {

// How a picture of one size is placed into a cell: pictures close to the wide screen shapes (width over height
// from 1.6 to 2.0) are stretched to the cell, all others keep their shape and are centred, the margin filled.
class CPictureFit
{
public:
    // Whether a picture of this size is stretched; the ratio is taken in single precision.
    static bool stretches(int pictureWidth, int pictureHeight);
    // The size the picture takes in the cell; empty when either size is not positive.
    static QSize fittedSize(const QSize &picture, const QSize &cell);
};

} // namespace views
} // namespace zv_app
