#include "tools/assetgen/CursorShapes.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

struct Point {
    double x, y;
};

bool insidePolygon(const std::vector<Point> &polygon, double x, double y)
{
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point &a = polygon[i], &b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool inBox(double x, double y, double x1, double y1, double x2, double y2)
{
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// The pointer arrow with its tip at (1, 1).
bool arrow(double x, double y)
{
    static const std::vector<Point> outline = {{1, 1}, {1, 23}, {6.5, 18}, {10, 27}, {13.5, 25.5}, {10, 17}, {17, 17}};
    return insidePolygon(outline, x, y);
}

// An arrow pointing up with its tip at (16, 1); the others are mirrored or turned from it.
bool arrowUp(double x, double y)
{
    static const std::vector<Point> outline = {{16, 1}, {29, 14}, {21, 14}, {21, 31}, {11, 31}, {11, 14}, {3, 14}};
    return insidePolygon(outline, x, y);
}

// An arrow pointing up and left with its tip at (1, 1).
bool arrowUpLeft(double x, double y)
{
    static const std::vector<Point> outline = {{1, 1}, {16, 1}, {10.5, 6.5}, {29, 25}, {25, 29}, {6.5, 10.5}, {1, 16}};
    return insidePolygon(outline, x, y);
}

bool hand(double x, double y)
{
    return inBox(x, y, 8, 2, 13, 16) || inBox(x, y, 6, 14, 25, 29) || inBox(x, y, 2, 17, 7, 23);
}

bool zoom(double x, double y)
{
    double dx = x - 12, dy = y - 12;
    bool lens = dx * dx + dy * dy <= 10 * 10;
    // The handle: a band along the diagonal from the lens to the corner.
    double along = (x + y) / 2, across = std::fabs(x - y);
    return lens || (along >= 19 && along <= 29 && across <= 3);
}

bool gears(double x, double y)
{
    double dx = x - 16, dy = y - 16, d = std::sqrt(dx * dx + dy * dy);
    if (d < 4)
        return false; // the axle hole
    double teeth = std::cos(8 * std::atan2(dy, dx));
    return d <= 10 || (d <= 14 && teeth > 0.3);
}

// A small arrow with its tip at (8, 2) and a ring beside it for the question.
bool ask(double x, double y)
{
    double dx = x - 23, dy = y - 21, d = std::sqrt(dx * dx + dy * dy);
    return arrow(x - 7, y - 1) || (d >= 4 && d <= 7) || inBox(x, y, 21.5, 29, 24.5, 31);
}

// A hand whose finger points left, its tip at (2, 22).
bool handLeft(double x, double y)
{
    return hand(kCursorSide - y, x);
}

// A magnifier whose lens carries a point at its left, the tip at (1, 12).
bool zoomLeft(double x, double y)
{
    const bool spike = x >= 0.5 && x <= 4 && std::fabs(y - 12) <= (x - 0.5) * 0.9;
    return zoom(x + 1, y) || spike;
}

} // namespace

const std::map<std::string, CursorShape> &cursorShapes()
{
    constexpr double side = kCursorSide;
    static const std::map<std::string, CursorShape> table = {
        {"arrow", {arrow, 1, 1}},
        {"hand", {hand, 10, 2}},
        {"hand_left", {handLeft, 2, 22}},
        {"nav",
         {[](double x, double y) {
              return arrowUp(x, y) || arrowUp(x, side - y) || arrowUp(y, x) || arrowUp(y, side - x);
          },
          16, 16}},
        {"nav_up", {arrowUp, 16, 1}},
        {"nav_down", {[](double x, double y) { return arrowUp(x, side - y); }, 16, 31}},
        {"nav_left", {[](double x, double y) { return arrowUp(y, x); }, 1, 16}},
        {"nav_right", {[](double x, double y) { return arrowUp(y, side - x); }, 31, 16}},
        {"nav_up_left", {arrowUpLeft, 1, 1}},
        {"nav_up_right", {[](double x, double y) { return arrowUpLeft(side - x, y); }, 31, 1}},
        {"zoom", {zoom, 12, 12}},
        {"zoom_left", {zoomLeft, 1, 12}},
        {"gears", {gears, 16, 16}},
        {"gears_axle", {[](double x, double y) { return gears(x, y) || std::hypot(x - 16, y - 16) <= 1.5; }, 16, 16}},
        {"ask", {ask, 8, 2}},
    };
    return table;
}

} // namespace assetgen
