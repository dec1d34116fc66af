/*
 * Computes test pictures from the pixel position or a fixed seed, so equal arguments give equal
 * pixels on each run. Two functions fill rasters directly; the others set indices over the palette
 * from fixturePalette, and toRaster turns those into colours. A caller can thus encode the indices
 * and compare against the raster of the same picture.
 */
#include "tools/assetgen/FixturePictures.h"

#include <algorithm>

namespace assetgen {

Raster busyPicture(int width, int height, bool alpha)
{
    Raster r(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The divisor is held to at least 1 for pictures one pixel wide. At width 5 the reds
            // are 0, 63, 127, 191, 255.
            uint8_t red = static_cast<uint8_t>(x * 255 / std::max(1, width - 1));
            uint8_t green = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
            uint8_t blue = static_cast<uint8_t>((x * 29 + y * 71) & 255);
            uint8_t a = alpha ? static_cast<uint8_t>((x * 23 + y * 41 + 7) & 255) : 255;
            r.set(x, y, {red, green, blue, a});
        }
    // A small picture may miss the extremes, as the formula gives 7 at (0, 0), so the first pixel
    // is forced to 0 and the last to 255. In a 1 by 1 picture the second write wins.
    if (alpha) {
        r.set(0, 0, {r.get(0, 0).r, r.get(0, 0).g, r.get(0, 0).b, 0});
        Rgba last = r.get(width - 1, height - 1);
        r.set(width - 1, height - 1, {last.r, last.g, last.b, 255});
    }
    return r;
}

Raster smoothPicture(int width, int height)
{
    Raster r(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            r.set(x, y, {static_cast<uint8_t>(x * 255 / std::max(1, width - 1)),
                         static_cast<uint8_t>(y * 255 / std::max(1, height - 1)),
                         static_cast<uint8_t>((x + y) * 255 / std::max(1, width + height - 2)), 255});
    return r;
}

std::vector<Rgba> fixturePalette(int colours)
{
    std::vector<Rgba> palette;
    // An odd multiplier does not repeat modulo 256 until i reaches 256. Entry 2 is 147, 147, 179
    // after wrapping.
    for (int i = 0; i < colours; ++i) // odd multipliers keep every channel distinct
        palette.push_back({static_cast<uint8_t>(i * 67 + 13), static_cast<uint8_t>(i * 151 + 101),
                           static_cast<uint8_t>(i * 199 + 37), 255});
    return palette;
}

IndexedPicture patternPicture(int width, int height, int colours)
{
    IndexedPicture p(width, height);
    p.palette = fixturePalette(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.at(x, y) = static_cast<uint8_t>((x + 2 * y + (x * y) % 3) % colours);
    return p;
}

IndexedPicture runsPicture(int width, int height, int colours)
{
    IndexedPicture p(width, height);
    p.palette = fixturePalette(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // At 16 by 9 the hole covers columns 4 to 7 of rows 3 to 5.
            bool hole = x >= width / 4 && x < width / 2 && y >= height / 3 && y < 2 * height / 3;
            int runLength = 1 + y % 5;
            // Index 0 is kept for the hole, so colours must be at least 2 or the modulo divides by
            // zero. Row 2 has runs of 3.
            p.at(x, y) = hole ? 0 : static_cast<uint8_t>(1 + (x / runLength + y) % (colours - 1));
        }
    return p;
}

IndexedPicture noisePicture(int width, int height, int colours)
{
    IndexedPicture p(width, height);
    p.palette = fixturePalette(colours);
    uint32_t state = 12345;
    for (auto &index : p.indices) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the index comes from the
        // upper half.
        index = static_cast<uint8_t>((state >> 16) % colours);
    }
    return p;
}

Raster toRaster(const IndexedPicture &picture)
{
    Raster r(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            r.set(x, y, picture.palette[picture.at(x, y)]);
    return r;
}

} // namespace assetgen
