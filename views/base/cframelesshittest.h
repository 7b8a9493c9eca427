#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

namespace zv_app {
namespace views {

// Border hit-testing of the frameless windows: which edge or corner a point grabs, in the codes a native frame
// uses (0 none, 10 left, 11 right, 12 top, 13 top-left, 14 top-right, 15 bottom, 16 bottom-left, 17 bottom-right).
class CFramelessHitTest
{
public:
    enum HitCode {
        HitNone = 0,
        HitLeft = 10,
        HitRight = 11,
        HitTop = 12,
        HitTopLeft = 13,
        HitTopRight = 14,
        HitBottom = 15,
        HitBottomLeft = 16,
        HitBottomRight = 17
    };
    static constexpr int kBand = 5;

    // rect is the window in the point's coordinates; its right and bottom edges lie at x + width and
    // y + height. Sides count only where the window can change size in that direction.
    static int hitTest(const QRect &rect, const QPoint &point, int minWidth, int maxWidth, int minHeight,
                       int maxHeight);
    static Qt::Edges edges(int hit);
    static Qt::CursorShape cursorShape(int hit);
};

} // namespace views
} // namespace zv_app
