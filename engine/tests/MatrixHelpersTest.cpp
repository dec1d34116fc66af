/*
 * Checks the matrix helpers by sending points through their results. A matrix is 16 floats stored
 * row by row and a point is a row vector on its left, so the left factor of a product acts first
 * and a translation sits in elements 12 to 14.
 */
#include "engine/core/matrix_helpers.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// p x M for a point (x, y, z, 1).
void transformPoint(const float *m, float x, float y, float z, float out[4])
{
    // The fourth value of 1 is what lets the translation row take effect.
    const float p[4] = {x, y, z, 1.0f};
    for (int column = 0; column < 4; ++column) {
        out[column] = 0.0f;
        for (int k = 0; k < 4; ++k)
            out[column] += p[k] * m[k * 4 + column];
    }
}

TEST(MatrixHelpers, MultiplyAppliesTheLeftFactorFirstAndAllowsAliasing)
{
    float move[16], scale[16], product[16];
    matrixTranslation(move, 10.0f, 20.0f, 0.0f);
    matrixScaling(scale, 2.0f, 3.0f, 1.0f);
    matrixMultiply(product, move, scale);
    float p[4];
    transformPoint(product, 1.0f, 1.0f, 0.0f, p);
    // (1 + 10) x 2 = 22 and (1 + 20) x 3 = 63; scaling first would give 12 and 23.
    EXPECT_FLOAT_EQ(p[0], 22.0f) << "moved, then scaled";
    EXPECT_FLOAT_EQ(p[1], 63.0f);

    float aliased[16];
    matrixTranslation(aliased, 10.0f, 20.0f, 0.0f);
    // The result overwrites an input here, so the product must not read elements it has already
    // replaced.
    matrixMultiply(aliased, aliased, scale);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(aliased[i], product[i]) << i;
    matrixMultiply(scale, scale, scale);
    EXPECT_FLOAT_EQ(scale[0], 4.0f);
    EXPECT_FLOAT_EQ(scale[5], 9.0f);
}

TEST(MatrixHelpers, RotationTurnsCounterClockwiseWithYUp)
{
    float turn[16];
    matrixRotationZ(turn, 3.1415927f / 2.0f);
    float p[4];
    transformPoint(turn, 1.0f, 0.0f, 0.0f, p);
    // Pi is rounded to a float, so the cosine is not exactly 0 and a tolerance is needed.
    EXPECT_NEAR(p[0], 0.0f, 1e-6);
    EXPECT_NEAR(p[1], 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(turn[4], -1.0f) << "second row (-sin, cos)";
}

TEST(MatrixHelpers, OrthoMapsTheCentredGameAreaOntoClipSpace)
{
    // The game's view: y stored negated, the area's centre at the origin.
    float centre[16], ortho[16], view[16];
    matrixTranslation(centre, -400.0f, 300.0f, 0.0f);
    matrixOrthoLH(ortho, 800.0f, 600.0f, 0.0f, 1.0f);
    matrixMultiply(view, centre, ortho);
    float corner[4];
    transformPoint(view, 0.0f, -0.0f, 0.0f, corner);
    // (0 - 400) / 400 = -1 across and (0 + 300) / 300 = 1 upwards.
    EXPECT_FLOAT_EQ(corner[0], -1.0f);
    EXPECT_FLOAT_EQ(corner[1], 1.0f) << "game (0, 0) is the top left";
    transformPoint(view, 800.0f, -600.0f, 0.5f, corner);
    EXPECT_FLOAT_EQ(corner[0], 1.0f);
    EXPECT_FLOAT_EQ(corner[1], -1.0f);
    EXPECT_FLOAT_EQ(corner[2], 0.5f);

    float deep[16];
    matrixOrthoLH(deep, 2.0f, 2.0f, 1.0f, 5.0f);
    // Depth is scaled by 1 / (5 - 1) = 0.25 and shifted by -1 x 0.25, so z = 5 gives 1.25 - 0.25 =
    // 1.
    EXPECT_FLOAT_EQ(deep[10], 0.25f);
    EXPECT_FLOAT_EQ(deep[14], -0.25f);
    transformPoint(deep, 0.0f, 0.0f, 5.0f, corner);
    EXPECT_FLOAT_EQ(corner[2], 1.0f) << "far lands on depth 1";
}

} // namespace
