/*
 * Checks the edge rules of the rectangle, interpolation and vector arithmetic that layout and hit
 * testing can build on. The tests share no state and compare results for literal values, with the
 * main weight on far edges: whether they belong to a rectangle, and what happens when position
 * plus size leaves the int range.
 */
#include "framework/common/graphics/geometry.h"

#include <gtest/gtest.h>

#include <limits>

using namespace QVCommon;

namespace {

TEST(Geometry, RectContainsIsHalfOpenAndIsPointInRectInclusive)
{
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Contains(9, 9));
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_FALSE(r.Contains(10, 10));
    EXPECT_FALSE(r.Contains(-1, 5));
    EXPECT_TRUE(IsPointInRect(10, 10, 0, 0, 10, 10));
    EXPECT_FALSE(IsPointInRect(11, 10, 0, 0, 10, 10));
}

TEST(Geometry, IntersectKeepsTouchingEdgesAndDropsGaps)
{
    const Rect a(0, 0, 10, 10);
    // Touching rectangles give an empty result that keeps its place and height, while a gap of one
    // pixel gives all zeros.
    EXPECT_EQ(Rect::Intersect(a, Rect(10, 0, 5, 5)), Rect(10, 0, 0, 5));
    EXPECT_EQ(Rect::Intersect(a, Rect(11, 0, 5, 5)), Rect(0, 0, 0, 0));
    EXPECT_EQ(Rect::Intersect(a, Rect(5, -5, 10, 8)), Rect(5, 0, 5, 3));
    EXPECT_EQ(Rect::Intersect(a, Rect(2, 2, 3, 3)), Rect(2, 2, 3, 3));
}

// A clip rectangle of INT_MAX (no clip) and rectangles placed near the int
// limits: their far edges saturate instead of overflowing.
TEST(Geometry, RectanglesNearTheIntLimits)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const Rect unclipped(0, 0, kMax, kMax);
    EXPECT_EQ(Rect::Intersect(unclipped, Rect(100, 50, kMax, kMax)), Rect(100, 50, kMax - 100, kMax - 50));
    // The first rectangle's far edge is kMin + kMax = -1, so the overlap runs from -5 to -1: 4
    // pixels.
    EXPECT_EQ(Rect::Intersect(Rect(kMin, kMin, kMax, kMax), Rect(-5, -5, 10, 10)), Rect(-5, -5, 4, 4));
    EXPECT_TRUE(Rect(10, 10, kMax, kMax).Contains(kMax - 1, 20));
    EXPECT_FALSE(Rect(10, 10, kMax, kMax).Contains(5, 20));
    EXPECT_TRUE(IsPointInRect(kMax, 0, 1, 0, kMax, 1));
    // Far edges past the int range, as rectangles from data can have them.
    const Rect huge(kMax - 5, kMax - 5, kMax, kMax);
    EXPECT_EQ(Rect::Intersect(huge, Rect(kMax - 10, kMax - 10, 8, 8)), Rect(kMax - 5, kMax - 5, 3, 3));
    EXPECT_EQ(Rect::Intersect(huge, huge), huge);
    EXPECT_TRUE(huge.Contains(kMax - 1, kMax));
    EXPECT_FALSE(Rect(kMin, 0, 10, 10).Contains(kMax, 5));
}

TEST(Geometry, LerpNormalizeAndPointSum)
{
    EXPECT_EQ(LerpInt(0, 10, 0.55f), 5);
    EXPECT_EQ(LerpInt(10, 20, 1.0f), 20);
    EXPECT_EQ(LerpInt(0, -10, 0.55f), -5); // truncated toward zero
    EXPECT_EQ(Vector2(0, 0).Normalized(), Vector2(0, 0));
    const Vector2 unit = Vector2(3, 4).Normalized();
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.8f);

    // += must return a reference: with a copy, the second sum would be lost and p would stay at
    // (4, 6).
    Point p(1, 2);
    (p += Point(3, 4)) += Point(1, 1);
    EXPECT_EQ(p, Point(5, 7));
    EXPECT_EQ(Color(1, 2, 3, 4).a, 4);
}

} // namespace
