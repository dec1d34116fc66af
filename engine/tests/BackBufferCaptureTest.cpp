/*
 * Checks how copyBackBufferArea turns a rectangle of raw Direct3D surface bytes into 32-bit
 * pixels. One test puts a single coloured texel into a padded surface for each format and looks
 * for it in the copied area; the other passes a format, rectangles and a pitch that must be
 * refused. The surfaces are plain byte vectors, so no device is involved.
 */
#include "engine/window/d3d/back_buffer_capture.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

// Goes through memory, so byte 0 is red on any byte order. Alpha is 255 even where the source
// holds 0x40.
uint32_t rgba(uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t bytes[4] = {r, g, b, 255};
    uint32_t pixel;
    std::memcpy(&pixel, bytes, 4);
    return pixel;
}

TEST(BackBufferCapture, ReadsEachFormatFromTheActualArea)
{
    // A 3 x 2 surface, padded rows; the pixel at (1, 1) is the only one set.
    const struct {
        D3DFORMAT format;
        std::vector<uint8_t> texel;
        uint32_t expected;
    } cases[] = {
        {D3DFMT_X8R8G8B8, {0x30, 0x20, 0x10, 0x00}, rgba(0x10, 0x20, 0x30)},
        {D3DFMT_A8R8G8B8, {0x30, 0x20, 0x10, 0x40}, rgba(0x10, 0x20, 0x30)},
        {D3DFMT_R8G8B8, {0x30, 0x20, 0x10}, rgba(0x10, 0x20, 0x30)},
        // red 31, green 32, blue 1
        {D3DFMT_R5G6B5, {0x01, 0xFC}, rgba(0xF8, 0x80, 0x08)},
        // red 31, green 0, blue 31; the top bit (alpha or padding) is ignored
        {D3DFMT_X1R5G5B5, {0x1F, 0xFC}, rgba(0xF8, 0x00, 0xF8)},
        {D3DFMT_A1R5G5B5, {0x1F, 0x7C}, rgba(0xF8, 0x00, 0xF8)},
    };
    for (const auto &c : cases) {
        const int bytes = d3dFormatBytes(c.format);
        // Padding makes the pitch differ from the row: 3 * 4 + 5 = 17 bytes for 32-bit texels.
        const int pitch = 3 * bytes + 5;
        std::vector<uint8_t> bits(static_cast<size_t>(pitch) * 2, 0);
        std::memcpy(bits.data() + pitch + bytes, c.texel.data(), c.texel.size());
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(copyBackBufferArea({c.format, bits.data(), pitch, 3, 2}, 1, 0, 2, 2, pixels)) << c.format;
        ASSERT_EQ(pixels.size(), 4u);
        // The area starts at column 1, so surface pixel (1, 1) becomes area pixel (0, 1), index 2.
        EXPECT_EQ(pixels[2], c.expected) << c.format << ": R8G8B8 is read three bytes a pixel";
        EXPECT_EQ(pixels[0], rgba(0, 0, 0)) << c.format;
        EXPECT_EQ(pixels[3], rgba(0, 0, 0)) << c.format;
    }
}

TEST(BackBufferCapture, RefusesOtherFormatsAndAreasOutsideTheSurface)
{
    std::vector<uint8_t> bits(64, 0);
    // Starts with one pixel to show that a refusal empties the output.
    std::vector<uint32_t> pixels{1};
    EXPECT_FALSE(copyBackBufferArea({D3DFMT_A4R4G4B4, bits.data(), 8, 4, 4}, 0, 0, 4, 4, pixels));
    EXPECT_TRUE(pixels.empty());
    const struct {
        int x, y, width, height;
    } outside[] = {{1, 0, 4, 4}, {0, 1, 4, 4}, {-1, 0, 2, 2}, {0, 0, 0, 2}, {3, 3, 2, 1}};
    for (const auto &area : outside)
        EXPECT_FALSE(copyBackBufferArea({D3DFMT_X8R8G8B8, bits.data(), 16, 4, 1}, area.x, area.y, area.width,
                                        area.height, pixels))
            << area.x << "," << area.y << " " << area.width << "x" << area.height;
    // Four texels of four bytes need 16.
    EXPECT_FALSE(copyBackBufferArea({D3DFMT_X8R8G8B8, bits.data(), 12, 4, 1}, 0, 0, 4, 1, pixels))
        << "a pitch shorter than a row";
}

} // namespace
