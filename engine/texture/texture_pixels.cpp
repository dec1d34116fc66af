/*
 * Copies a rectangle of an image into a texture buffer and chooses texture sizes. Both copy
 * functions first clip the rectangle against image and target, after which their loops index
 * without bounds checks. Pixels that end up transparent get alpha 0 and a colour borrowed from a
 * neighbour; the neighbours are read from the source image, so the result does not depend on the
 * order in which pixels are written.
 */
#include "engine/texture/texture_pixels.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kColourBits = 0x00FFFFFFu;

// Neighbours a transparent pixel borrows its colour from, in order of preference.
constexpr int kNeighbours[8][2] = {{0, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};

// The part of image rectangle (x1, y1)-(x2, y2) that exists in the image and,
// placed at (destX, destY), in the target. False when nothing is left.
struct CopyArea {
    int x1, y1, x2, y2; // image rectangle
    int dx, dy;         // target position of (x1, y1)
};

bool clipArea(const KPixelSource &image, const KPixelTarget &target, int x1, int y1, int x2, int y2, int destX,
              int destY, CopyArea &area)
{
    if (!image.pixels || !target.pixels)
        return false;
    // Clip to the image, moving the destination with the rectangle's corner.
    int cx1 = std::max(x1, 0), cy1 = std::max(y1, 0);
    // Cutting columns off the left moves the destination equally: x1 = -3 with destX = 10 becomes
    // column 0 going to 13.
    destX += cx1 - x1;
    destY += cy1 - y1;
    int cx2 = std::min(x2, image.width), cy2 = std::min(y2, image.height);
    // Then to the target.
    if (destX < 0) {
        // Subtracting a negative destX skips the image columns that would land left of the target:
        // destX = -2 starts two columns later.
        cx1 -= destX;
        destX = 0;
    }
    if (destY < 0) {
        cy1 -= destY;
        destY = 0;
    }
    // With a target 64 wide and destX = 60, at most 4 columns remain. A destX past the target puts
    // cx2 at or below cx1, which the next test rejects.
    cx2 = std::min(cx2, cx1 + (target.width - destX));
    cy2 = std::min(cy2, cy1 + (target.height - destY));
    if (cx1 >= cx2 || cy1 >= cy2)
        return false;
    area = CopyArea{cx1, cy1, cx2, cy2, destX, destY};
    return true;
}

// Slower form that checks each neighbour against the image bounds, for border pixels and for
// masks. The bounds are the image's, not the copied rectangle's, so colour may come from just
// outside the rectangle. Without an opaque neighbour the pixel keeps its own colour.
template <typename IsOpaque>
uint32_t bleed(const KPixelSource &image, int x, int y, uint32_t own, IsOpaque isOpaque)
{
    for (const auto &offset : kNeighbours) {
        const int nx = x + offset[0], ny = y + offset[1];
        if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height)
            continue;
        if (isOpaque(nx, ny))
            return image.pixels[static_cast<size_t>(ny) * image.width + nx] & kColourBits;
    }
    return own & kColourBits;
}

uint32_t pixelAt(const KPixelSource &image, int x, int y)
{
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

// bleed for a pixel with all eight neighbours inside the image, read
// straight from its row: most of a sprite's transparent pixels are here and
// have no opaque neighbour, which one test of the neighbours' alphas settles.
uint32_t bleedInside(const uint32_t *pixel, size_t rowPixels, uint32_t own)
{
    const uint32_t *above = pixel - rowPixels;
    const uint32_t *below = pixel + rowPixels;
    // The order must match kNeighbours, or inner and border pixels would prefer different
    // neighbours.
    const uint32_t neighbours[8] = {below[0], above[0], above[-1], above[1], below[-1], below[1], pixel[-1], pixel[1]};
    uint32_t anyAlpha = 0;
    // Whole pixels are combined, but only the top byte is tested: it is zero exactly when all
    // eight alphas are zero.
    for (const uint32_t neighbour : neighbours)
        anyAlpha |= neighbour;
    if ((anyAlpha >> 24) == 0)
        return own & kColourBits;
    for (const uint32_t neighbour : neighbours)
        if ((neighbour >> 24) != 0)
            return neighbour & kColourBits;
    return own & kColourBits;
}

} // namespace

void copyPixels(const KPixelSource &image, int x1, int y1, int x2, int y2, const KPixelTarget &target, int destX,
                int destY, bool alpha, const KColorKey &colorKey)
{
    CopyArea area;
    if (!clipArea(image, target, x1, y1, x2, y2, destX, destY, area))
        return;
    const int w = area.x2 - area.x1;
    const auto isOpaque = [&](int x, int y) { return (pixelAt(image, x, y) >> 24) != 0; };
    for (int y = area.y1; y < area.y2; ++y) {
        uint32_t *out = target.pixels + static_cast<size_t>(area.dy + y - area.y1) * target.width + area.dx;
        if (!alpha) {
            std::memcpy(out, image.pixels + static_cast<size_t>(y) * image.width + area.x1, w * sizeof(uint32_t));
            continue;
        }
        const uint32_t *row = image.pixels + static_cast<size_t>(y) * image.width;
        // Inner rows have a row above and below, which bleedInside reads without checking.
        const bool innerRow = y > 0 && y + 1 < image.height;
        for (int x = area.x1; x < area.x2; ++x) {
            uint32_t p = row[x];
            // Clearing the alpha of a keyed pixel sends it down the transparent path below; p is a
            // local copy, so the source image stays as it was.
            if (colorKey.matches(p))
                p &= kColourBits;
            if ((p >> 24) != 0)
                out[x - area.x1] = p;
            else if (innerRow && x > 0 && x + 1 < image.width)
                out[x - area.x1] = bleedInside(row + x, static_cast<size_t>(image.width), p);
            else
                out[x - area.x1] = bleed(image, x, y, p, isOpaque);
        }
    }
}

void copyPixelsWithMask(const KPixelSource &image, const KPixelSource &mask, int x1, int y1, int x2, int y2,
                        const KPixelTarget &target, int destX, int destY, const KColorKey &colorKey)
{
    CopyArea area;
    if (!clipArea(image, target, x1, y1, x2, y2, destX, destY, area))
        return;
    // Only the upper bounds are tested, since clipping and bleed already rule out negative
    // coordinates. A mask smaller than the image, or one without pixels, reads as 0 there.
    const auto maskValue = [&](int x, int y) -> uint32_t {
        if (!mask.pixels || x >= mask.width || y >= mask.height)
            return 0;
        return (pixelAt(mask, x, y) >> 8) & 0xFFu;
    };
    const auto isOpaque = [&](int x, int y) { return maskValue(x, y) != 0; };
    for (int y = area.y1; y < area.y2; ++y) {
        uint32_t *out = target.pixels + static_cast<size_t>(area.dy + y - area.y1) * target.width + area.dx;
        for (int x = area.x1; x < area.x2; ++x) {
            const uint32_t p = pixelAt(image, x, y);
            // The image's own alpha plays no part: pixel 0xFF102030 under a mask value of 0x80
            // becomes 0x80102030. A keyed pixel gets 0 whatever the mask says.
            const uint32_t a = colorKey.matches(p) ? 0 : maskValue(x, y);
            out[x - area.x1] = a != 0 ? (p & kColourBits) | (a << 24) : bleed(image, x, y, p, isOpaque);
        }
    }
}

int nextPowerOfTwo(int n)
{
    int p = 1;
    // The bound stops the doubling before the shift would overflow an int, so a larger n gets
    // 2^30.
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

KTextureSize chooseTextureSize(int width, int height, bool rectangleTextures, int minimum)
{
    KTextureSize size;
    if (rectangleTextures) {
        size.width = std::max(nextPowerOfTwo(width), minimum);
        size.height = std::max(nextPowerOfTwo(height), minimum);
        // With a minimum of 1, 100 x 60 becomes a 128 x 64 rectangle texture, while 100 x 120
        // becomes 128 x 128 and stays an ordinary one.
        size.rectangle = size.width != size.height;
    } else {
        // The same 100 x 60 image takes 128 x 128 here. The minimum is not rounded, so it must
        // itself be a power of two for the side to be one.
        size.width = size.height = std::max(nextPowerOfTwo(std::max(width, height)), minimum);
    }
    return size;
}
