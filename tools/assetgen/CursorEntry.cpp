/*
 * Turns a cursor entry into a cursor file: looks up the named shape, checks the hotspot, draws the
 * shape as a black-rimmed white picture and passes it to the cursor writer. Every failure is
 * reported through the context and ends the entry with false.
 */
#include "tools/assetgen/CursorShapes.h"
#include "tools/assetgen/CursorWriter.h"
#include "tools/assetgen/Generator.h"

#include <cstdio>
#include <functional>

namespace assetgen {

namespace {

constexpr int kSide = kCursorSide;

// White inside, a black rim one pixel wide around it, transparent elsewhere.
Raster drawCursor(const std::function<bool(double, double)> &shape)
{
    Raster picture(kSide, kSide);
    // A pixel is tested at its centre, and positions off the picture count as outside, so a shape
    // touching the border has no rim there.
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide && shape(x + 0.5, y + 0.5); };
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (inside(x, y)) {
                picture.set(x, y, {255, 255, 255, 255});
                continue;
            }
            // Visits the 3 x 3 block around the pixel: n = 5 gives the offset (1, 0), the right
            // neighbour. Diagonal neighbours count too, which closes the rim at corners.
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
    auto shape = cursorShapes().find(entry.option("shape"));
    if (entry.fields.size() < 2) {
        context.fail(entry, "expected: cursor <index> <path>");
        return false;
    }
    if (shape == cursorShapes().end()) {
        context.fail(entry, "unknown cursor shape " + entry.option("shape"));
        return false;
    }
    // The hotspot comes from the entry alone; the tip kept with the shape is not consulted.
    if (std::sscanf(entry.option("hotspot", "0,0").c_str(), "%d,%d", &hotspotX, &hotspotY) != 2 || hotspotX < 0 ||
        hotspotY < 0 || hotspotX >= kSide || hotspotY >= kSide) {
        context.fail(entry, "hotspot must be x,y inside the 32 x 32 picture");
        return false;
    }
    std::string error;
    if (!writeCursor(context.prepareOutput(entry.fields[1]), drawCursor(shape->second.inside), hotspotX, hotspotY, error)) {
        context.fail(entry, error);
        return false;
    }
    return true;
}

} // namespace assetgen
