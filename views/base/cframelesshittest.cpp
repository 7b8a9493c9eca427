/*
 * Maps a point to a border code, and that code to the edges to drag or the cursor to show. Nothing
 * is stored between calls: the result of hitTest is the input of edges and cursorShape, which
 * answer any code outside the eight borders with no edge and the plain arrow.
 */
#include "views/base/cframelesshittest.h"

namespace zv_app {
namespace views {

int CFramelessHitTest::hitTest(const QRect &rect, const QPoint &p, int minWidth, int maxWidth, int minHeight,
                               int maxHeight)
{
    const int left = rect.x();
    const int top = rect.y();
    // One past the last pixel, unlike QRect::right(). With x 100 and width 400 this is 500: the
    // left band is 100 to 104, the right band 495 to 499.
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    // Equal limits mean a fixed size, which switches off both bands of that direction; with a
    // fixed height the lower left corner gives HitLeft.
    const bool horizontal = minWidth != maxWidth;
    const bool vertical = minHeight != maxHeight;

    const bool onLeft = horizontal && p.x() >= left && p.x() < left + kBand;
    const bool onRight = horizontal && p.x() >= right - kBand && p.x() < right;
    const bool onBottom = vertical && p.y() >= bottom - kBand && p.y() < bottom;
    const bool onTop = vertical && p.y() >= top && p.y() < top + kBand;

    // Later matches replace earlier ones, so the corners must come last. A point in the left and
    // bottom bands goes from HitLeft to HitBottom to HitBottomLeft.
    int hit = HitNone;
    if (onLeft) {
        hit = HitLeft;
    }
    if (onRight) {
        hit = HitRight;
    }
    if (onBottom) {
        hit = HitBottom;
    }
    if (onTop) {
        hit = HitTop;
    }
    if (horizontal && vertical) {
        if (onBottom && onLeft) {
            hit = HitBottomLeft;
        }
        if (onBottom && onRight) {
            hit = HitBottomRight;
        }
        if (onTop && onLeft) {
            hit = HitTopLeft;
        }
        if (onTop && onRight) {
            hit = HitTopRight;
        }
    }
    return hit;
}

Qt::Edges CFramelessHitTest::edges(int hit)
{
    switch (hit) {
    case HitLeft:
        return Qt::LeftEdge;
    case HitRight:
        return Qt::RightEdge;
    case HitTop:
        return Qt::TopEdge;
    case HitBottom:
        return Qt::BottomEdge;
    case HitTopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case HitTopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case HitBottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HitBottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return Qt::Edges();
    }
}

Qt::CursorShape CFramelessHitTest::cursorShape(int hit)
{
    switch (hit) {
    case HitLeft:
    case HitRight:
        return Qt::SizeHorCursor;
    case HitTop:
    case HitBottom:
        return Qt::SizeVerCursor;
    // The falling diagonal joins top left and bottom right, the rising one the other two corners.
    case HitTopLeft:
    case HitBottomRight:
        return Qt::SizeFDiagCursor;
    case HitTopRight:
    case HitBottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace views
} // namespace zv_app
