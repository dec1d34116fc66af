#include "framework/common/graphics/geometry.h"

#include "framework/common/fx/fx_math.h"

#include <algorithm>
#include <cmath>

namespace QVCommon {

namespace {

// A far edge (position plus extent) as a double, which holds it exactly:
// rectangles reach up to the int limits (a clip of INT_MAX is no clip).
double FarEdge(int position, int extent)
{
    return static_cast<double>(position) + extent;
}

} // namespace

Rect Rect::Intersect(const Rect &a, const Rect &b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const double width = std::min(FarEdge(a.x, a.width), FarEdge(b.x, b.width)) - left;
    const double height = std::min(FarEdge(a.y, a.height), FarEdge(b.y, b.height)) - top;
    if (width < 0 || height < 0)
        return Rect();
    return Rect(left, top, TruncateToInt(width), TruncateToInt(height));
}

Vector2 Vector2::Normalized() const
{
    const float length = std::sqrt(x * x + y * y);
    if (length == 0.0f)
        return *this;
    return Vector2(x / length, y / length);
}

bool IsPointInRect(int px, int py, int x, int y, int width, int height)
{
    return px >= x && px <= FarEdge(x, width) && py >= y && py <= FarEdge(y, height);
}

int LerpInt(int a, int b, float t)
{
    return TruncateToInt((1.0f - t) * static_cast<float>(a) + t * static_cast<float>(b));
}

} // namespace QVCommon
