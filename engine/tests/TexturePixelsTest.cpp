#include "engine/texture/texture_pixels.h"
#include "testsupport/PixelColours.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kClear = 0x00000000u;

// A 3 x 3 image whose centre is transparent; copies it with alpha and answers the centre.
uint32_t bledCentre(const uint32_t (&image)[9])
{
    std::vector<uint32_t> out(9, 0xDEADBEEFu);
    copyPixels(KPixelSource{image, 3, 3}, 0, 0, 3, 3, KPixelTarget{out.data(), 3, 3}, 0, 0, true, KColorKey{});
    return out[4];
}

} // namespace

// A transparent pixel takes the colour of its first opaque neighbour, with alpha 0.
TEST(TexturePixels, TransparentPixelsBorrowTheFirstOpaqueNeighbour)
{
    struct Case {
        const char *name;
        uint32_t image[9];
        uint32_t centre;
    };
    // Rows: above-left, above, above-right / left, centre, right / below-left, below, below-right.
    const Case cases[] = {
        {"below wins over above", {kClear, kBlue, kClear, kClear, kClear, kClear, kClear, kRed, kClear}, 0x000000FFu},
        {"above before the diagonals",
         {kGreen, kBlue, kWhite, kClear, kClear, kClear, kYellow, kClear, kCyan},
         0x00FF0000u},
        {"above-left before above-right",
         {kGreen, kClear, kWhite, kClear, kClear, kClear, kYellow, kClear, kCyan},
         0x0000FF00u},
        {"below-left before below-right", {kClear, kClear, kClear, kGrey, kClear, kMagenta, kYellow, kClear, kCyan},
         0x0000FFFFu},
        {"left before right", {kClear, kClear, kClear, kGrey, kClear, kMagenta, kClear, kClear, kClear}, 0x00808080u},
        {"right last", {kClear, kClear, kClear, kClear, kClear, kMagenta, kClear, kClear, kClear}, 0x00FF00FFu},
        {"none keeps its own colour", {kClear, kClear, kClear, kClear, 0x00123456u, kClear, kClear, kClear, kClear},
         0x00123456u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bledCentre(c.image), c.centre);
    }
}

TEST(TexturePixels, EdgePixelsLookOnlyInsideTheImage)
{
    // Top-left corner: no pixel above or left exists; below-right is the only opaque one.
    const uint32_t image[4] = {kClear, kClear, kClear, kRed};
    uint32_t out[4] = {};
    copyPixels(KPixelSource{image, 2, 2}, 0, 0, 2, 2, KPixelTarget{out, 2, 2}, 0, 0, true, KColorKey{});
    EXPECT_EQ(out[0], 0x000000FFu);
    EXPECT_EQ(out[3], kRed);
}

TEST(TexturePixels, ColourKeyMakesMatchingPixelsTransparent)
{
    // c1 matches blue and c3 red: key (255, 0, 0) is pure blue.
    const KColorKey key{true, 255u * 65536u};
    const uint32_t image[2] = {kBlue, kRed};
    uint32_t out[2] = {};
    copyPixels(KPixelSource{image, 2, 1}, 0, 0, 2, 1, KPixelTarget{out, 2, 1}, 0, 0, true, key);
    EXPECT_EQ(out[0] >> 24, 0u);
    EXPECT_EQ(out[1], kRed);
}

TEST(TexturePixels, WithoutAlphaRowsAreCopiedAsTheyAre)
{
    const uint32_t image[4] = {kClear, kRed, 0x00123456u, kBlue};
    uint32_t out[9] = {};
    copyPixels(KPixelSource{image, 2, 2}, 0, 0, 2, 2, KPixelTarget{out, 3, 3}, 1, 1, false, KColorKey{true, 0});
    EXPECT_EQ(out[4], kClear);
    EXPECT_EQ(out[5], kRed);
    EXPECT_EQ(out[7], 0x00123456u);
    EXPECT_EQ(out[8], kBlue);
    EXPECT_EQ(out[0], 0u);
}

TEST(TexturePixels, RectanglesBeyondImageOrTargetAreCut)
{
    const uint32_t image[4] = {kRed, kGreen, kBlue, kWhite};
    std::vector<uint32_t> out(4, 0);
    // Starts left of and above the image, and runs past the target's edge.
    copyPixels(KPixelSource{image, 2, 2}, -1, -1, 5, 5, KPixelTarget{out.data(), 2, 2}, 0, 0, false, KColorKey{});
    EXPECT_EQ(out[3], kRed); // image (0, 0) lands at target (1, 1)
    EXPECT_EQ(out[0], 0u);
    copyPixels(KPixelSource{image, 2, 2}, 0, 0, 2, 2, KPixelTarget{out.data(), 2, 2}, -1, 1, false, KColorKey{});
    EXPECT_EQ(out[2], kGreen); // image (1, 0) lands at target (0, 1)
}

TEST(TexturePixels, MaskGivesAlphaFromItsGreenChannel)
{
    const uint32_t image[3] = {kRed, kBlue, kGreen};
    const uint32_t mask[2] = {0xFF008000u, 0xFF000000u}; // green 0x80, then 0; the third pixel lies outside the mask
    uint32_t out[3] = {};
    copyPixelsWithMask(KPixelSource{image, 3, 1}, KPixelSource{mask, 2, 1}, 0, 0, 3, 1, KPixelTarget{out, 3, 1}, 0, 0,
                       KColorKey{});
    EXPECT_EQ(out[0], 0x800000FFu);
    EXPECT_EQ(out[1], 0x000000FFu); // transparent: borrows the red of its left neighbour, whose mask is set
    EXPECT_EQ(out[2] >> 24, 0u);
}

TEST(TexturePixels, TextureSizes)
{
    struct Case {
        int width, height;
        bool rectangles;
        int minimum;
        KTextureSize size;
    };
    const Case cases[] = {
        {300, 200, true, 1, {512, 256, true}},
        {300, 200, false, 1, {512, 512, false}},
        {256, 256, true, 1, {256, 256, false}},
        {20, 20, true, 1, {32, 32, false}},
        {20, 20, true, 64, {64, 64, false}},
        {0, 0, false, 1, {1, 1, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " rect " << c.rectangles);
        const KTextureSize size = chooseTextureSize(c.width, c.height, c.rectangles, c.minimum);
        EXPECT_EQ(size.width, c.size.width);
        EXPECT_EQ(size.height, c.size.height);
        EXPECT_EQ(size.rectangle, c.size.rectangle);
    }
}
