#include "tools/assetgen/CursorWriter.h"
#include "tools/assetgen/Generator.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace assetgen {

namespace {

constexpr int kSide = 32;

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

using Shape = std::function<bool(double, double)>;

const std::map<std::string, Shape> &shapes()
{
    static const std::map<std::string, Shape> table = {
        {"arrow", arrow},
        {"hand", hand},
        {"nav",
         [](double x, double y) {
             return arrowUp(x, y) || arrowUp(x, kSide - y) || arrowUp(y, x) || arrowUp(y, kSide - x);
         }},
        {"nav_up", arrowUp},
        {"nav_down", [](double x, double y) { return arrowUp(x, kSide - y); }},
        {"nav_left", [](double x, double y) { return arrowUp(y, x); }},
        {"nav_right", [](double x, double y) { return arrowUp(y, kSide - x); }},
        {"nav_up_left", arrowUpLeft},
        {"nav_up_right", [](double x, double y) { return arrowUpLeft(kSide - x, y); }},
        {"zoom", zoom},
        {"gears", gears},
        {"ask", ask},
    };
    return table;
}

// White inside, a black rim one pixel wide around it, transparent elsewhere.
Raster drawCursor(const Shape &shape)
{
    Raster picture(kSide, kSide);
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide && shape(x + 0.5, y + 0.5); };
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (inside(x, y)) {
                picture.set(x, y, {255, 255, 255, 255});
                continue;
            }
            for (int n = 0; n < 9; ++n)
                if (inside(x + n % 3 - 1, y + n / 3 - 1)) {
                    picture.set(x, y, {0, 0, 0, 255});
                    break;
                }
        }
    return picture;
}

} // namespace

// cursor <index> <path> shape=<name> hotspot=x,y
bool writeCursorEntry(const AssetEntry &entry, GeneratorContext &context)
{
    int hotspotX = 0, hotspotY = 0;
    auto shape = shapes().find(entry.option("shape"));
    if (entry.fields.size() < 2) {
        context.fail(entry, "expected: cursor <index> <path>");
        return false;
    }
    if (shape == shapes().end()) {
        context.fail(entry, "unknown cursor shape " + entry.option("shape"));
        return false;
    }
    if (std::sscanf(entry.option("hotspot", "0,0").c_str(), "%d,%d", &hotspotX, &hotspotY) != 2 || hotspotX < 0 ||
        hotspotY < 0 || hotspotX >= kSide || hotspotY >= kSide) {
        context.fail(entry, "hotspot must be x,y inside the 32 x 32 picture");
        return false;
    }
    std::string error;
    if (!writeCursor(context.prepareOutput(entry.fields[1]), drawCursor(shape->second), hotspotX, hotspotY, error)) {
        context.fail(entry, error);
        return false;
    }
    return true;
}

} // namespace assetgen
