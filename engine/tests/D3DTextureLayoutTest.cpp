/*
 * Checks the choices made before a Direct3D texture is created: its pixel format, its size and its
 * number of mipmap levels. No device is needed, because support is passed in as an array of flags.
 * The format test compares the choice with its own chain of preferences over all 128 combinations
 * of seven flags, and the size test walks a table of pictures.
 */
#include "engine/texture/d3d/d3d_texture_layout.h"

#include <gtest/gtest.h>

namespace {

// Support of the seven rows from a bit pattern (bit r: row r supported).
KD3DFormatSupport supportPattern(unsigned bits)
{
    KD3DFormatSupport supported{};
    for (size_t row = 0; row < supported.size(); ++row)
        supported[row] = (bits >> row) & 1u;
    return supported;
}

// Looks the format up by value, so the expectations name formats and do not depend on the order of
// the rows. A format without a row counts as unsupported.
bool supportedIn(unsigned bits, D3DFORMAT format)
{
    for (size_t row = 0; row < kD3DFormatRows.size(); ++row)
        if (kD3DFormatRows[row] == format)
            return (bits >> row) & 1u;
    return false;
}

TEST(D3DTextureLayout, ChoosesTheFirstSupportedFormatOverEverySupportPattern)
{
    for (unsigned bits = 0; bits < 128; ++bits) {
        const KD3DFormatSupport supported = supportPattern(bits);
        const auto has = [&](D3DFORMAT format) { return supportedIn(bits, format); };
        // The last entry of the chain is the answer even when its own bit is clear: with bits 0 it
        // is still D3DFMT_X1R5G5B5.
        const D3DFORMAT opaque = has(D3DFMT_R8G8B8)     ? D3DFMT_R8G8B8
                                 : has(D3DFMT_X8R8G8B8) ? D3DFMT_X8R8G8B8
                                 : has(D3DFMT_R5G6B5)   ? D3DFMT_R5G6B5
                                                        : D3DFMT_X1R5G5B5;
        EXPECT_EQ(chooseD3DTextureFormat(true, false, false, supported), opaque) << bits;
        const D3DFORMAT lowAlpha = D3DFMT_A4R4G4B4;
        const D3DFORMAT oneBit = has(D3DFMT_A1R5G5B5) ? D3DFMT_A1R5G5B5 : D3DFMT_A4R4G4B4;
        EXPECT_EQ(chooseD3DTextureFormat(false, true, false, supported), lowAlpha) << bits;
        EXPECT_EQ(chooseD3DTextureFormat(false, true, true, supported), oneBit) << bits;
        // High quality with alpha prefers eight bits of alpha even when one-bit alpha was asked
        // for as well, and falls back to the low-quality choice without them.
        EXPECT_EQ(chooseD3DTextureFormat(true, true, true, supported), has(D3DFMT_A8R8G8B8) ? D3DFMT_A8R8G8B8 : oneBit)
            << bits;
        EXPECT_EQ(chooseD3DTextureFormat(false, false, false, supported),
                  has(D3DFMT_R5G6B5) ? D3DFMT_R5G6B5 : D3DFMT_X1R5G5B5)
            << bits;
    }
}

TEST(D3DTextureLayout, SizesUntiledTexturesAndTheirMipmaps)
{
    const struct {
        int width, height;
        bool nonSquare, mipmapped;
        int textureWidth, textureHeight, levels;
    } cases[] = {
        {100, 30, true, false, 128, 32, 2},   {100, 30, false, false, 128, 128, 2},
        {300, 200, true, true, 512, 512, 4},  {64, 64, true, true, 64, 64, 1},
        {1, 1, true, false, 1, 1, 1},         {0, -5, true, false, 1, 1, 1},
        {1024, 768, true, false, 1024, 1024, 5},
    };
    for (const auto &c : cases) {
        const KD3DTextureSize size = untiledTextureSize(c.width, c.height, c.nonSquare, c.mipmapped);
        EXPECT_EQ(size.width, c.textureWidth) << c.width << "x" << c.height;
        EXPECT_EQ(size.height, c.textureHeight) << c.width << "x" << c.height;
        // One level is counted for each halving of the width down to 64, and at least one: 512,
        // 256, 128 and 64 make 4. The count does not look at the mipmapped flag.
        EXPECT_EQ(mipLevelCount(size.width), c.levels) << c.width << "x" << c.height;
    }
    // The next power of two, 1 << 31, does not fit an int, so the result stops at 1 << 30.
    EXPECT_EQ(powerOfTwoAtLeast(2147483647), 1 << 30) << "no overflow for the largest int";
}

} // namespace
