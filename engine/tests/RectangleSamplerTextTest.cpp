/*
 * Passes short fragment program texts to rectangleSamplerText and compares the whole returned
 * string, which pins the rewritten token as well as the text around it.
 */
#include "engine/window/gl/rectangle_sampler_text.h"

#include <gtest/gtest.h>

namespace {

struct SamplerCase {
    const char *program;
    const char *twin; // "" when the program samples no 2D texture
};

TEST(RectangleSamplerText, TurnsEvery2DSamplerAndNothingElse)
{
    // A match needs texture[digits], a comma and then 2D as a whole word, with free spacing
    // between: 2DX and 2D_ARRAY stay. In texture[texture[0], 2D the first opening fails, yet the
    // one inside it still matches.
    const SamplerCase cases[] = {
        {"TEX r, fragment.texcoord[0], texture[0], 2D;", "TEX r, fragment.texcoord[0], texture[0], RECT;"},
        {"TEX r, t, texture[12] ,\t\n 2D;\nTXP s, u, texture[3],2D;",
         "TEX r, t, texture[12] ,\t\n RECT;\nTXP s, u, texture[3],RECT;"},
        {"TEX r, t, texture[1], 2D", "TEX r, t, texture[1], RECT"},
        {"TEX r, t, texture[0], 3D; TEX s, t, texture[1], 2D;", "TEX r, t, texture[0], 3D; TEX s, t, texture[1], RECT;"},
        {"TEX r, t, texture[0], CUBE;", ""},
        {"TEX r, t, texture[0], 2DX;", ""},
        {"TEX r, t, texture[0], 2D_ARRAY;", ""},
        {"TEX r, t, texture[], 2D;", ""},
        {"TEX r, t, texture[a], 2D;", ""},
        {"TEX r, t, texture[0] 2D;", ""},
        {"TEX r, t, texture[0", ""},
        {"texture[texture[0], 2D", "texture[texture[0], RECT"},
        {"", ""},
    };
    for (const SamplerCase &c : cases)
        EXPECT_EQ(rectangleSamplerText(c.program), c.twin) << c.program;
}

} // namespace
