/*
 * Cuts a line in two passes, first at left and right with the ends ordered by x, then at top and
 * bottom with the ends ordered by y.
 */
#include "framework/common/graphics/line_clipping.h"

#include <cmath>
#include <utility>

namespace QVCommon {

// On false the end points may already be swapped or cut.
bool ClipLine(const Rect &clip, float &x1, float &y1, float &x2, float &y2)
{
    const float left = static_cast<float>(clip.x);
    const float top = static_cast<float>(clip.y);
    const float right = static_cast<float>(clip.x + clip.width);
    const float bottom = static_cast<float>(clip.y + clip.height);

    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x1 < left) {
        if (x2 < left)
            return false;
        y1 += (y2 - y1) / (x2 - x1) * (left - x1);
        x1 = left;
    }
    if (x2 >= right) {
        if (x1 >= right)
            return false;
        // With right 10, the line (5, 0) to (15, 10) gets y2 = 10 + 1 * (9 - 15) = 4 and x2 = 9.
        y2 += (y2 - y1) / (x2 - x1) * ((right - 1) - x2);
        x2 = right - 1;
    }

    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 < top) {
        if (y2 < top)
            return false;
        x1 += (x2 - x1) / (y2 - y1) * (top - y1);
        y1 = top;
    }
    if (y2 >= bottom) {
        // Rounding up drops a line that starts at 9.5 with bottom 10. Past this test y1 is at most
        // bottom - 1, so the divisor below is not 0.
        if (std::ceil(y1) >= bottom)
            return false;
        x2 += (x2 - x1) / (y2 - y1) * ((bottom - 1) - y2);
        y2 = bottom - 1;
    }
    return true;
}

} // namespace QVCommon
