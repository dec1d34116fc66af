#pragma once
// The small value types the framework passes everywhere: integer points and
// rectangles, integer colours and float vectors. Their text forms ("x,y",
// "x,y,w,h", "r,g,b,a") are read and written by util/text_forms.h.

namespace QVCommon {

struct Point {
    int x = 0;
    int y = 0;

    Point() = default;
    Point(int px, int py) : x(px), y(py) {}
    Point &operator+=(const Point &other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    bool operator==(const Point &) const = default;
};

// Covers [x, x + width) by [y, y + height).
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    Rect() = default;
    Rect(int rx, int ry, int rw, int rh) : x(rx), y(ry), width(rw), height(rh) {}
    // The far edges in 64 bits: rectangles reach up to the int limits.
    bool Contains(int px, int py) const
    {
        return px >= x && px < static_cast<long long>(x) + width && py >= y && py < static_cast<long long>(y) + height;
    }
    // The common part; (0, 0, 0, 0) when there is none. Rectangles that touch
    // give a rectangle of width or height 0 on the shared edge.
    static Rect Intersect(const Rect &a, const Rect &b);
    bool operator==(const Rect &) const = default;
};

// Channels 0-255 by convention; nothing clamps them.
struct Color {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;

    Color() = default;
    Color(int cr, int cg, int cb, int ca) : r(cr), g(cg), b(cb), a(ca) {}
    bool operator==(const Color &) const = default;
};

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    Vector2(float vx, float vy) : x(vx), y(vy) {}
    // The vector scaled to length 1; a zero vector stays as it is.
    Vector2 Normalized() const;
    bool operator==(const Vector2 &) const = default;
};

// All four edges inclusive, unlike Rect::Contains.
bool IsPointInRect(int px, int py, int x, int y, int width, int height);
// (1 - t) * a + t * b in float, truncated toward zero.
int LerpInt(int a, int b, float t);

} // namespace QVCommon
