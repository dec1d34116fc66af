#pragma once
// Integer geometry of the framework. A rectangle covers [x, x + width) by
// [y, y + height).
namespace QVCommon {

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

} // namespace QVCommon
