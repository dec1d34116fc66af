/*
 * Runs caller-given lists of tile rectangles through checkCallerTilePlan and checks the kept
 * records, their count and the number skipped. The check helper closes each list with an end
 * record, since the function is given no length. A bad record is either dropped, which counts as
 * skipped, or cut to fit, which does not.
 */
#include "engine/texture/d3d/caller_tile_plan.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

KTileRecord tile(float x1, float y1, float x2, float y2, int index, float tx = 0.0f, float ty = 0.0f)
{
    return KTileRecord{x1, y1, x2, y2, index, tx, ty};
}

// The plan as a caller gives it: records, then the end record.
KCheckedTilePlan check(std::vector<KTileRecord> records, int width = 800, int height = 600, int maximum = 2048)
{
    records.push_back(KTileRecord{});
    return checkCallerTilePlan(records.data(), width, height, maximum);
}

TEST(CallerTilePlan, KeepsTheFixedPlansWhole)
{
    // Two tiles may share texture 1: the third takes its 88 rows from row 288 on, ending at 376,
    // inside the 2048 limit.
    const KCheckedTilePlan plan =
        check({tile(0, 0, 512, 512, 0), tile(512, 0, 800, 512, 1), tile(0, 512, 512, 600, 1, 0, 288)});
    EXPECT_EQ(plan.count, 3);
    EXPECT_EQ(plan.skipped, 0);
    EXPECT_FLOAT_EQ(plan.records[2].ty, 288.0f);
}

TEST(CallerTilePlan, SkipsWhatNamesNoTextureOrIsNotANumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const KCheckedTilePlan plan = check({
        tile(0, 0, 64, 64, 7),             // index 7 is never uploaded
        tile(0, 0, 64, 64, 8),             // past the slots
        tile(0, 0, 64, 64, -1),            // negative
        tile(0, nan, 64, 64, 0),           // not a number
        tile(0, 0, 64, infinity, 0),       // infinite
        tile(0, 0, 64, 64, 0, -4, 0),      // before the texture
        tile(0, 0, 64, 64, 0, 1e30f, 0),   // far beyond any texture
        tile(900, 0, 1000, 64, 0),         // entirely beyond the image
        tile(10, 20, 30, 40, 2),           // the one sound record
    });
    EXPECT_EQ(plan.skipped, 8);
    // The ninth record comes out at index 0: kept records close up over the skipped ones.
    ASSERT_EQ(plan.count, 1);
    EXPECT_EQ(plan.records[0].textureIndex, 2);
}

TEST(CallerTilePlan, CutsRectanglesToTheImageAndTilesToTheTexture)
{
    // The first tile covers the whole 800 x 600 image and is held to 512 each way; the second
    // starts at tx 100, which leaves 512 - 100 = 412 columns.
    const KCheckedTilePlan plan = check({tile(-50, -1e30f, 1e30f, 700, 0), tile(0, 0, 800, 600, 1, 100, 0)},
                                        800, 600, 512);
    ASSERT_EQ(plan.count, 2);
    EXPECT_FLOAT_EQ(plan.records[0].x1, 0.0f);
    EXPECT_FLOAT_EQ(plan.records[0].y1, 0.0f);
    EXPECT_FLOAT_EQ(plan.records[0].x2, 512.0f) << "no wider than the largest texture";
    EXPECT_FLOAT_EQ(plan.records[0].y2, 512.0f);
    EXPECT_FLOAT_EQ(plan.records[1].x2, 412.0f) << "the tile ends at the texture's edge";
    EXPECT_EQ(plan.skipped, 0);

    EXPECT_EQ(checkCallerTilePlan(nullptr, 800, 600, 2048).count, 0);
}

} // namespace
