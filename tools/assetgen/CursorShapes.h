#pragma once
// The pointer shapes that cursors are drawn from: outlines in a 32 x 32
// design square, each with the point where it points (its tip).
#include <functional>
#include <map>
#include <string>

namespace assetgen {

inline constexpr int kCursorSide = 32;

struct CursorShape {
    std::function<bool(double, double)> inside; // design coordinates
    double tipX, tipY;
};

// By name: arrow, hand, hand_left, nav, nav_up ... nav_up_right, zoom,
// zoom_left, gears, gears_axle (a dot on the axle), ask.
const std::map<std::string, CursorShape> &cursorShapes();

} // namespace assetgen
