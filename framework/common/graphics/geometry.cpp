#include "framework/common/graphics/geometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>

namespace QVCommon {

Rect Rect::Intersect(const Rect &a, const Rect &b)
{
    // Edges of rectangles from data can lie beyond the int range.
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int64_t width = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width) - left;
    const int64_t height = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height) - top;
    if (width < 0 || height < 0)
        return Rect();
    return Rect(left, top, static_cast<int>(std::min<int64_t>(width, INT_MAX)),
                static_cast<int>(std::min<int64_t>(height, INT_MAX)));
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
    return px >= x && px <= x + width && py >= y && py <= y + height;
}

int LerpInt(int a, int b, float t)
{
    return static_cast<int>((1.0f - t) * static_cast<float>(a) + t * static_cast<float>(b));
}

} // namespace QVCommon
