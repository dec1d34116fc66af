/*
 * Checks how d3dColourWord turns float channels, given as red, green, blue, alpha, into one
 * 0xAARRGGBB word: each is scaled by 255, truncated and kept to 8 bits.
 */
#include "engine/window/d3d/colour_word.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

TEST(ColourWord, PacksTruncatedChannelsAlphaFirst)
{
    EXPECT_EQ(d3dColourWord(1.0f, 0.5f, 0.0f, 1.0f), 0xFFFF7F00u);
    EXPECT_EQ(d3dColourWord(0.1f, 0.2f, 0.3f, 0.4f), 0x6619334Cu) << "25.5 and 76.5 truncate";
    EXPECT_EQ(d3dColourWord(2.0f, 0.0f, 0.0f, 0.0f), 0x00FE0000u) << "510 keeps its low 8 bits";
    EXPECT_EQ(d3dColourWord(-1.0f, 0.0f, 0.0f, 0.0f), 0x00010000u) << "-255 keeps its low 8 bits";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    // Only the red byte, fed the NaN, is compared; the other channels just have to convert.
    EXPECT_EQ(d3dColourWord(nan, huge, -huge, std::numeric_limits<float>::infinity()) & 0x00FF0000u, 0u)
        << "no undefined conversion for non-finite or huge channels";
}

} // namespace
