/*
 * Runs ClipLine over a table of named lines. Each case gives a clip rectangle, a line, whether it
 * is kept and, if so, the coordinates that ClipLine must leave in its arguments. The case name is
 * printed with a failed check, so a new case needs only a new row.
 */
#include "framework/common/graphics/line_clipping.h"

#include <gtest/gtest.h>

using namespace QVCommon;

// The right and bottom edges are exclusive: kept points end one short of them.
TEST(LineClipping, CutsToTheClipRectangle)
{
    struct Line {
        float x1, y1, x2, y2;
    };
    struct Case {
        const char *name;
        // Left, top, width and height: {10, 10, 20, 20} covers 10 to 29.
        Rect clip;
        Line in;
        bool kept;
        // Ends may come back swapped: the line from x 150 to x 10 returns as 10 to 99.
        Line out;
    } cases[] = {
        {"inside", {0, 0, 100, 100}, {10, 10, 20, 20}, true, {10, 10, 20, 20}},
        {"past the right edge", {0, 0, 100, 100}, {10, 5, 150, 5}, true, {10, 5, 99, 5}},
        {"drawn right to left", {0, 0, 100, 100}, {150, 5, 10, 5}, true, {10, 5, 99, 5}},
        {"left of the clip", {0, 0, 100, 100}, {-20, 5, -5, 5}, false, {}},
        {"right of the clip", {0, 0, 100, 100}, {100, 5, 120, 5}, false, {}},
        {"across the left edge", {0, 0, 100, 100}, {-10, 0, 10, 20}, true, {0, 10, 10, 20}},
        {"past the bottom edge", {0, 0, 100, 100}, {5, 10, 5, 200}, true, {5, 10, 5, 99}},
        {"above the clip", {0, 0, 100, 100}, {5, -10, 5, -1}, false, {}},
        {"across the top edge", {0, 0, 100, 100}, {0, -10, 20, 10}, true, {10, 0, 20, 10}},
        {"offset clip", {10, 10, 20, 20}, {0, 15, 50, 15}, true, {10, 15, 29, 15}},
        {"starts in the bottom row's fraction", {0, 0, 100, 100}, {5, 99.5f, 5, 120}, false, {}},
        {"empty clip", {0, 0, 0, 0}, {-5, -5, 5, 5}, false, {}},
    };
    for (const Case &c : cases) {
        Line line = c.in;
        EXPECT_EQ(ClipLine(c.clip, line.x1, line.y1, line.x2, line.y2), c.kept) << c.name;
        // The coordinates of a rejected line are not checked, so its out stays empty.
        if (!c.kept)
            continue;
        EXPECT_FLOAT_EQ(line.x1, c.out.x1) << c.name;
        EXPECT_FLOAT_EQ(line.y1, c.out.y1) << c.name;
        EXPECT_FLOAT_EQ(line.x2, c.out.x2) << c.name;
        EXPECT_FLOAT_EQ(line.y2, c.out.y2) << c.name;
    }
}
