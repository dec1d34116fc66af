#pragma once
// Preparing image pixels for upload: copying a rectangle of an image into a
// texture buffer with the colour key, a separate mask and edge bleeding, and
// the sizes textures are given.
#include <cstdint>

// The image a rectangle is copied from; pixels 0xAABBGGRR, top row first.
struct KPixelSource {
    const uint32_t *pixels = nullptr;
    int width = 0;
    int height = 0;
};

// The texture buffer a rectangle is copied into.
struct KPixelTarget {
    uint32_t *pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Colour key as setColorKey stores it (c1 x 65536 + c2 x 256 + c3), compared
// with the 0x00BBGGRR part of a pixel.
struct KColorKey {
    bool enabled = false;
    uint32_t key = 0;

    bool matches(uint32_t pixel) const { return enabled && (pixel & 0x00FFFFFFu) == key; }
};

// Copies image rectangle (x1, y1)-(x2, y2) to (destX, destY) of the target;
// the parts outside the image or the target are left out. Without alpha rows
// are copied as they are. With alpha, keyed pixels lose their alpha and every
// transparent pixel takes the colour of its first opaque neighbour (below;
// above, above-left, above-right; below-left; below-right; left; right), still
// transparent, so that filtering at the edge of an opaque area pulls in no black.
void copyPixels(const KPixelSource &image, int x1, int y1, int x2, int y2, const KPixelTarget &target, int destX,
                int destY, bool alpha, const KColorKey &colorKey);

// As copyPixels with alpha, the alpha of each pixel taken from the mask's
// second byte (green), and the neighbours judged by their mask value. Mask
// pixels outside the mask count as transparent.
void copyPixelsWithMask(const KPixelSource &image, const KPixelSource &mask, int x1, int y1, int x2, int y2,
                        const KPixelTarget &target, int destX, int destY, const KColorKey &colorKey);

// The smallest power of two at least n (1 for n <= 1).
int nextPowerOfTwo(int n);

struct KTextureSize {
    int width = 1;
    int height = 1;
    bool rectangle = false; // GL_TEXTURE_RECTANGLE, coordinates in texels
};

// Size of a texture for an image of width x height: with rectangle textures
// each side a power of two (a rectangle texture when they differ), else a
// square power of two over the larger side; never below `minimum`.
KTextureSize chooseTextureSize(int width, int height, bool rectangleTextures, int minimum);
