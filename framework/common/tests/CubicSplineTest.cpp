/*
 * Checks a cubic spline: values at, between and beyond its points, smoothness, and refusal of
 * unusable input. Build takes the points and reports success; Evaluate then reads the curve.
 */
#include "framework/common/util/CCubicSpline.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace QVCommon;

namespace {

TEST(CubicSpline, TwoPointsGiveAStraightLine)
{
    CCubicSpline spline;
    const double xs[] = {0, 10};
    const double ys[] = {5, 25};
    ASSERT_TRUE(spline.Build(xs, ys, 2));
    EXPECT_DOUBLE_EQ(spline.Evaluate(0), 5);
    // The slope is (25 - 5) / 10 = 2, so 2.5 gives 5 + 2 * 2.5 = 10.
    EXPECT_DOUBLE_EQ(spline.Evaluate(2.5), 10);
    EXPECT_DOUBLE_EQ(spline.Evaluate(-5), -5); // the line goes on outside
    EXPECT_DOUBLE_EQ(spline.Evaluate(20), 45);
}

TEST(CubicSpline, PassesThroughItsPointsAndIsSmooth)
{
    CCubicSpline spline;
    const double xs[] = {0, 1, 3, 4, 7};
    const double ys[] = {0, 2, -1, 4, 4};
    ASSERT_TRUE(spline.Build(xs, ys, 5));
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(spline.Evaluate(xs[i]), ys[i], 1e-12) << i;
    // Continuous first derivative across an inner point.
    const double h = 1e-6;
    const double left = (spline.Evaluate(3) - spline.Evaluate(3 - h)) / h;
    const double right = (spline.Evaluate(3 + h) - spline.Evaluate(3)) / h;
    EXPECT_NEAR(left, right, 1e-4);
    // Natural ends: no curvature at the outer points.
    const double curvature = (spline.Evaluate(7 + h) - 2 * spline.Evaluate(7) + spline.Evaluate(7 - h)) / (h * h);
    // Dividing by h * h = 1e-12 turns rounding errors near 1e-15 into about 1e-3, hence the wide
    // tolerance.
    EXPECT_NEAR(curvature, 0.0, 1e-2);
}

TEST(CubicSpline, ASecondBuildReplacesTheFirst)
{
    CCubicSpline spline;
    const double xs[] = {0, 1, 2};
    const double up[] = {0, 1, 2};
    const double flat[] = {7, 7, 7};
    spline.Build(xs, up, 3);
    ASSERT_TRUE(spline.Build(xs, flat, 3));
    // Points left over from the first build would give 1.5 here.
    EXPECT_DOUBLE_EQ(spline.Evaluate(1.5), 7);
}

TEST(CubicSpline, RefusesCurvesItCannotBuild)
{
    CCubicSpline spline;
    EXPECT_TRUE(std::isnan(spline.Evaluate(1)));
    const double one[] = {1};
    EXPECT_FALSE(spline.Build(one, one, 1));
    const double repeated[] = {0, 1, 1, 2};
    const double ys[] = {0, 1, 2, 3};
    // The x values must rise strictly; two equal ones enclose an interval of zero width.
    EXPECT_FALSE(spline.Build(repeated, ys, 4));
    const double falling[] = {3, 2};
    EXPECT_FALSE(spline.Build(falling, ys, 2));
    const double withNan[] = {0, NAN};
    // Comparisons with NaN are false, so a test for falling values alone would miss it.
    EXPECT_FALSE(spline.Build(withNan, ys, 2));
    EXPECT_TRUE(std::isnan(spline.Evaluate(1)));
}

} // namespace
