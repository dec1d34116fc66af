/*
 * Recolours, flips and rotates arrays of 32-bit pixel words. The colour changes and the flips work
 * in place, while rotation writes a copy, because a quarter turn changes the row length. Pixels
 * are handled independently in the colour functions, so these need just a count; the geometry
 * functions need the width to find the rows. Nothing is kept between calls, and the caller must
 * pass arrays that really hold the stated number of pixels.
 */
#include "framework/common/media/image_pixel_operations.h"

#include <algorithm>

namespace QVCommon {

namespace {

uint32_t Channel(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFFu;
}

} // namespace

void ColorizePixels(uint32_t *pixels, size_t count, const int colour[4])
{
    // Pairs of (shift of the channel, factor) in the attribute's order.
    const int shifts[4] = {16, 8, 0, 24};
    // One value above 255 changes the scale for all four channels. With a wide set, 200 by factor
    // 300 gives 60000 / 255 = 235; otherwise 200 by 128 gives 25600 >> 8 = 100, and 255 by 255
    // gives 254, slightly darker.
    const bool wide = std::any_of(colour, colour + 4, [](int c) { return c > 255; });
    for (size_t i = 0; i < count; ++i) {
        uint32_t result = 0;
        for (int k = 0; k < 4; ++k) {
            const uint32_t value = Channel(pixels[i], shifts[k]);
            // Negative factors become 0 before the cast, which would otherwise turn them into huge
            // unsigned numbers.
            const uint32_t factor = static_cast<uint32_t>(std::max(colour[k], 0));
            const uint32_t scaled = wide ? std::min<uint32_t>(value * factor / 255, 255) : (value * factor) >> 8;
            result |= (scaled & 0xFFu) << shifts[k];
        }
        pixels[i] = result;
    }
}

void MirrorPixelsX(uint32_t *pixels, int width, int height)
{
    for (int y = 0; y < height; ++y)
        std::reverse(pixels + static_cast<size_t>(y) * width, pixels + static_cast<size_t>(y + 1) * width);
}

void MirrorPixelsY(uint32_t *pixels, int width, int height)
{
    // The middle row of an odd height stays where it is, and a height of 0 ends the loop at once.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + static_cast<size_t>(top) * width, pixels + static_cast<size_t>(top + 1) * width,
                         pixels + static_cast<size_t>(bottom) * width);
}

namespace {

// Integer hexcone model with the channel in bits 16-23 (a) in the role of red.
uint32_t ShiftHue(uint32_t pixel, int offset)
{
    const int a = static_cast<int>(Channel(pixel, 16));
    const int b = static_cast<int>(Channel(pixel, 8));
    const int c = static_cast<int>(Channel(pixel, 0));
    const int max = std::max({a, b, c}), min = std::min({a, b, c});
    const int l = (max + min) / 2;
    int s = 0, h = 0;
    // Grey pixels skip this block, since d would be 0 and is a divisor; with s at 0 the formulas
    // below give back the same grey.
    if (max != min) {
        const int d = max - min;
        s = l <= 128 ? d * 256 / (max + min) : d * 256 / (512 - max - min);
        int h0;
        if (a == max)
            h0 = b == min ? 1280 + (max - c) * 256 / d : 256 + (b - max) * 256 / d;
        else if (b == max)
            h0 = c == min ? 256 + (max - a) * 256 / d : 768 + (c - max) * 256 / d;
        else
            h0 = a == min ? 768 + (max - b) * 256 / d : 1280 + (a - max) * 256 / d;
        h = h0 / 6;
    }
    h += offset;
    // One subtraction is enough because h is at most 256 here and the caller limits offset to
    // 0-255.
    if (h > 255)
        h -= 256;
    const int m2 = l < 128 ? (s + 255) * l / 255 : l - l * s / 255 + s;
    const int m1 = 2 * l - m2;
    // Picks one of six sectors. Pure 255 in bits 16-23 has h 256; offset 85 makes it 341, wrapped
    // to 85, so sector 1. There f is about 257 and m2 is 254, so down is limited to 0 and the
    // result is 254 in bits 8-15.
    const int sector = h * 6 / 256;
    const double f = (h - sector * 256 / 6) * 6 * (m2 - m1) / 255.0;
    const int up = std::min(static_cast<int>(m1 + f), 255);
    const int down = std::max(static_cast<int>(m2 - f), 0);
    int na, nb, nc;
    switch (sector) {
    case 1: na = down; nb = m2; nc = m1; break;
    case 2: na = m1; nb = m2; nc = up; break;
    case 3: na = m1; nb = down; nc = m2; break;
    case 4: na = up; nb = m1; nc = m2; break;
    case 5: na = m2; nb = m1; nc = down; break;
    default: na = m2; nb = up; nc = m1; break;
    }
    auto byte = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return (pixel & 0xFF000000u) | (byte(na) << 16) | (byte(nb) << 8) | byte(nc);
}

} // namespace

void ShiftHuePixels(uint32_t *pixels, size_t count, int offset)
{
    // Offsets beyond one turn would push the hue past the sector formulas.
    offset %= 256;
    // The remainder keeps the sign of the offset: -300 gives -44, which becomes 212.
    if (offset < 0)
        offset += 256;
    for (size_t i = 0; i < count; ++i)
        pixels[i] = ShiftHue(pixels[i], offset);
}

bool RotatePixels(const uint32_t *pixels, int width, int height, int degrees, std::vector<uint32_t> &out,
                  int &outWidth, int &outHeight)
{
    if (degrees != 90 && degrees != 180 && degrees != 270)
        return false;
    const size_t count = static_cast<size_t>(width) * height;
    // The source must not lie inside out, whose contents are replaced here before the source is
    // read.
    out.assign(count, 0);
    if (degrees == 180) {
        // Reversing the whole array reverses the row order and each row at once, which is a half
        // turn.
        std::reverse_copy(pixels, pixels + count, out.begin());
        outWidth = width;
        outHeight = height;
        return true;
    }
    outWidth = height;
    outHeight = width;
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x) {
            // Each target pixel looks up its source. For a 3 x 2 picture turned by 90, target (0,
            // 0) reads source (2, 0), the top right corner; for 270 it reads (0, 1), the bottom
            // left.
            const int sx = degrees == 90 ? width - 1 - y : y;
            const int sy = degrees == 90 ? x : height - 1 - x;
            out[static_cast<size_t>(y) * outWidth + x] = pixels[static_cast<size_t>(sy) * width + sx];
        }
    return true;
}

} // namespace QVCommon
