/*
 * Checks the arithmetic that cuts a picture into texture tiles, without drawing anything. A plan
 * is an array of records, either looked up by picture size or built as a grid, that ends at its
 * first empty record. Walking a plan with a source rectangle gives the pieces to draw, and
 * splitting it gives the pieces to cut the picture into. The helpers turn walked pieces into
 * corner coordinates and compare them in order. The last test cuts triangles to a rectangle and
 * judges the result by its area.
 */
#include "engine/texture/tile_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

namespace {

struct Rect {
    float x1, y1, x2, y2;
    int texture;
};

// Walks the built-in plan for the given picture size. A piece holds the index of its record and
// not of its texture, so the texture is looked up through the plan.
std::vector<Rect> walkRects(int width, int height, float sx1, float sy1, float sx2, float sy2, bool flipX = false,
                            bool flipY = false)
{
    KTileRecord plan[kMaxTileRecords];
    const int count = getTilePlan(width, height, plan);
    KTilePiece pieces[kMaxTileRecords];
    const int n = walkTiles(plan, count, sx1, sy1, sx2, sy2, flipX, flipY, pieces);
    std::vector<Rect> rects;
    for (int i = 0; i < n; ++i)
        rects.push_back({pieces[i].imageX, pieces[i].imageY, pieces[i].imageX + pieces[i].width,
                         pieces[i].imageY + pieces[i].height, plan[pieces[i].record].textureIndex});
    return rects;
}

// The order of the pieces counts as well as their values. The size check leaves the helper before
// a missing piece could be indexed, but the calling test goes on.
void expectRects(const std::vector<Rect> &actual, const std::vector<Rect> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(actual[i].x1, expected[i].x1);
        EXPECT_FLOAT_EQ(actual[i].y1, expected[i].y1);
        EXPECT_FLOAT_EQ(actual[i].x2, expected[i].x2);
        EXPECT_FLOAT_EQ(actual[i].y2, expected[i].y2);
        EXPECT_EQ(actual[i].texture, expected[i].texture);
    }
}

// Half the cross product of two edges. The absolute value makes the order of the corners
// irrelevant: (1, 1), (4, 1), (1, 4) gives 3 x 3 / 2 = 4.5 either way round.
float area(const KTriangle2 &t)
{
    return std::fabs((t.p[1].x - t.p[0].x) * (t.p[2].y - t.p[0].y) - (t.p[2].x - t.p[0].x) * (t.p[1].y - t.p[0].y)) /
           2.0f;
}

} // namespace

TEST(TilePlan, BuiltInPlansBySize)
{
    KTileRecord plan[kMaxTileRecords];
    EXPECT_EQ(getTilePlan(800, 600, plan), 7);
    EXPECT_EQ(getTilePlan(1024, 768, plan), 4);
    EXPECT_EQ(plan[3].textureIndex, 3);
    // A size without a cut of its own gets a single record that covers the whole picture.
    EXPECT_EQ(getTilePlan(300, 200, plan), 1);
    EXPECT_FLOAT_EQ(plan[0].x2, 300);
    EXPECT_FLOAT_EQ(plan[0].y2, 200);
}

TEST(TilePlan, LengthStopsAtTheFirstEmptyRecordOrSixteen)
{
    // Two records longer than a plan may be, so that the limit can be seen to stop the count.
    // Zeroed records have no width and count as empty.
    KTileRecord plan[kMaxTileRecords + 2] = {};
    EXPECT_EQ(tilePlanLength(nullptr), 0);
    EXPECT_EQ(tilePlanLength(plan), 0);
    for (int i = 0; i < kMaxTileRecords + 2; ++i)
        plan[i] = KTileRecord{0, 0, 10, 10, 0, 0, 0};
    EXPECT_EQ(tilePlanLength(plan), kMaxTileRecords);
    // A record with no width ends the plan even though filled ones follow it, so the length drops
    // to 3.
    plan[3].x2 = plan[3].x1;
    EXPECT_EQ(tilePlanLength(plan), 3);
}

// The whole 800 x 600 picture draws in exactly five pieces; the one-row
// records that only feed filtering are never drawn.
TEST(TilePlan, Whole800x600WalksInFivePieces)
{
    // The pieces neither overlap nor leave a gap: 262144 + 121536 + 39338 + 11926 + 45056 = 480000
    // = 800 x 600. Four of the five share texture 1.
    expectRects(walkRects(800, 600, 0, 0, 800, 600), {{0, 0, 512, 512, 0},
                                                       {512, 0, 800, 422, 1},
                                                       {512, 422, 733, 600, 1},
                                                       {733, 422, 800, 600, 1},
                                                       {0, 512, 512, 600, 1}});
}

// A source rectangle is cut at the record borders. From 500 to 530 across the seam at 512 it gives
// pieces 12 and 18 wide, each with the texture of its own side.
TEST(TilePlan, PartialSourceRectanglesWalkOnlyTheirPieces)
{
    // Inside one block: one piece.
    expectRects(walkRects(800, 600, 10, 10, 100, 50), {{10, 10, 100, 50, 0}});
    // Across the vertical seam of the 1024 x 768 plan.
    expectRects(walkRects(1024, 768, 500, 100, 530, 110), {{500, 100, 512, 110, 0}, {512, 100, 530, 110, 1}});
    // Outside every record: nothing.
    EXPECT_TRUE(walkRects(300, 200, 400, 0, 500, 100).empty());
}

TEST(TilePlan, FlipsMirrorThePiecePositions)
{
    KTileRecord plan[kMaxTileRecords];
    const int count = getTilePlan(1024, 768, plan);
    KTilePiece pieces[kMaxTileRecords];
    // Pieces stay in plan order when flipped; only their offsets in the drawn rectangle change.
    ASSERT_EQ(walkTiles(plan, count, 0, 0, 1024, 768, true, true, pieces), 4);
    // The top-left block lands bottom-right, the bottom-right block top-left.
    EXPECT_FLOAT_EQ(pieces[0].offsetX, 512);
    // The block's far edge at 512 is mirrored in the height of 768, which leaves 256.
    EXPECT_FLOAT_EQ(pieces[0].offsetY, 256);
    EXPECT_FLOAT_EQ(pieces[3].offsetX, 0);
    EXPECT_FLOAT_EQ(pieces[3].offsetY, 0);
}

// A picture of one record takes a shortcut through the walk; its pieces must
// be the full walk's to the bit, or a sprite would move by a rounding. The
// full walk is made to run by a second record far from every source.
TEST(TilePlan, OneRecordWalksAsTheFullWalkToTheBit)
{
    // The second and third records start away from the origin, and the third also away from its
    // texture's corner, so a mix-up of image and texture positions would show.
    const KTileRecord records[] = {
        {0, 0, 300, 200, 0, 0, 0}, {0, 511, 512, 600, 1, 0, 0}, {511, 421, 733, 600, 1, 290, 91}};
    const KTileRecord faraway{9000, 9000, 9001, 9001, 2, 0, 0};
    for (const KTileRecord &record : records) {
        const float x = record.x1, y = record.y1;
        const float sources[][4] = {
            {x, y, record.x2, record.y2},                                    // the whole record
            {x + 10.3f, y + 0.7f, x + 77.7f, y + 33.1f},                     // fractions
            {x + 1.0f / 3.0f, y + 0.1f, record.x2 - 0.2f, record.y2 - 1.0f / 7.0f},
            {x + 5, y + 5, record.x2 + 40, record.y2 + 40},                  // reaching out of it
            {x + 5, y + 5, x + 5, y + 50},                                   // empty
            {record.x2 + 1, y, record.x2 + 9, y + 9},                        // beside it
        };
        for (const auto &source : sources) {
            // Bit 0 flips x and bit 1 flips y, which covers all four combinations.
            for (const int flips : {0, 1, 2, 3}) {
                SCOPED_TRACE(testing::Message() << "record at " << x << "," << y << ", source " << source[0] << ","
                                                << source[1] << "-" << source[2] << "," << source[3] << ", flips "
                                                << flips);
                const bool flipX = (flips & 1) != 0, flipY = (flips & 2) != 0;
                const KTileRecord alone[] = {record};
                // The tested record stays first, so its index is 0 in both walks and the pieces
                // can be compared directly.
                const KTileRecord withFaraway[] = {record, faraway};
                KTilePiece shortcut[kMaxTileRecords], full[kMaxTileRecords];
                const int n = walkTiles(alone, 1, source[0], source[1], source[2], source[3], flipX, flipY, shortcut);
                ASSERT_EQ(n, walkTiles(withFaraway, 2, source[0], source[1], source[2], source[3], flipX, flipY, full));
                for (int i = 0; i < n; ++i) {
                    const KTilePiece &a = shortcut[i], &b = full[i];
                    EXPECT_EQ(a.record, b.record);
                    const float got[] = {a.imageX, a.imageY, a.width, a.height, a.texX, a.texY, a.offsetX, a.offsetY};
                    const float want[] = {b.imageX, b.imageY, b.width, b.height, b.texX, b.texY, b.offsetX, b.offsetY};
                    // Uses EXPECT_EQ because EXPECT_FLOAT_EQ would let a difference of a few units
                    // in the last place through, and that is the very rounding this test is after.
                    for (size_t field = 0; field < std::size(got); ++field)
                        EXPECT_EQ(got[field], want[field]) << "field " << field << " of piece " << i;
                }
            }
        }
    }
}

TEST(TilePlan, SplitGivesPiecesWithTheirTexturePositions)
{
    KTileRecord plan[kMaxTileRecords];
    const int count = getTilePlan(800, 600, plan);
    KTileRecord pieces[kMaxTileRecords];
    // Seven records give five pieces, the same rectangles as the walk over the whole picture
    // above.
    ASSERT_EQ(splitIntoTiles(count, plan, 800, 600, pieces), 5);
    // The last two numbers are where the piece's top-left corner lies in its texture. They move
    // along with the image position: a record starting at (511, 421) with texture position (290,
    // 91) gives (291, 92) for a piece that starts at (512, 422).
    const KTileRecord expected[5] = {{0, 0, 512, 512, 0, 0, 0},
                                     {512, 0, 800, 422, 1, 1, 90},
                                     {512, 422, 733, 600, 1, 291, 92},
                                     {733, 422, 800, 600, 1, 291, 273},
                                     {0, 512, 512, 600, 1, 0, 1}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(pieces[i].x1, expected[i].x1);
        EXPECT_FLOAT_EQ(pieces[i].y1, expected[i].y1);
        EXPECT_FLOAT_EQ(pieces[i].x2, expected[i].x2);
        EXPECT_FLOAT_EQ(pieces[i].y2, expected[i].y2);
        EXPECT_EQ(pieces[i].textureIndex, expected[i].textureIndex);
        EXPECT_FLOAT_EQ(pieces[i].tx, expected[i].tx);
        EXPECT_FLOAT_EQ(pieces[i].ty, expected[i].ty);
    }
}

TEST(TilePlan, BuildsGridsWithoutEmptyTilesAndRefusesTooMany)
{
    // The limits apply to a single tile, and 0 records means that no plan is made.
    struct Case {
        int width, height, maxWidth, maxHeight, records;
    };
    const Case cases[] = {
        {1000, 500, 1024, 1024, 1}, // fits in one
        {2048, 1000, 1024, 1024, 2}, // exact multiple: no zero-width third column
        {2048, 2048, 1024, 1024, 4},
        {2049, 100, 1024, 1024, 3},
        {7168, 100, 1024, 1024, 7}, // as many textures as are kept
        {8000, 100, 1024, 1024, 0}, // eight columns: refused
        {3000, 3000, 1024, 1024, 0}, // nine tiles: refused
        {0, 100, 1024, 1024, 0},
        {100, 100, 0, 1024, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        KTileRecord plan[kMaxTileRecords];
        const int n = buildTilePlan(c.width, c.height, c.maxWidth, c.maxHeight, plan);
        ASSERT_EQ(n, c.records);
        // Adds up the tile areas. Since no tile may be empty or above the limit, a total equal to
        // the picture's area rules out a missing or doubled tile.
        float covered = 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_GT(plan[i].x2, plan[i].x1);
            EXPECT_GT(plan[i].y2, plan[i].y1);
            EXPECT_LE(plan[i].x2 - plan[i].x1, c.maxWidth);
            EXPECT_LE(plan[i].y2 - plan[i].y1, c.maxHeight);
            // Each tile has a texture of its own, numbered in the order of the records.
            EXPECT_EQ(plan[i].textureIndex, i);
            covered += (plan[i].x2 - plan[i].x1) * (plan[i].y2 - plan[i].y1);
        }
        if (n > 0) {
            EXPECT_FLOAT_EQ(covered, static_cast<float>(c.width) * c.height);
            // Also shows that the record after the last tile is empty, since that is where
            // tilePlanLength stops.
            EXPECT_EQ(tilePlanLength(plan), n);
        }
    }
}

// The cutter may split the inside part in different ways, so the test fixes neither the number nor
// the order of the triangles, only their total area and their bounds.
TEST(TilePlan, ClippedTrianglesCoverExactlyTheInsidePart)
{
    struct Case {
        KTriangle2 triangle;
        float x1, y1, x2, y2;
        float area;
    };
    // Expected areas are worked out by hand. In the last case the triangle is 10 wide at y = 0 and
    // 8 wide at y = 2, so the trapezoid has (10 + 8) / 2 x 2 = 18.
    const Case cases[] = {
        {{{{1, 1}, {4, 1}, {1, 4}}}, 0, 0, 10, 10, 4.5f},       // wholly inside
        {{{{20, 20}, {30, 20}, {20, 30}}}, 0, 0, 10, 10, 0.0f}, // wholly outside
        {{{{0, 0}, {10, 0}, {0, 10}}}, 0, 0, 5, 5, 25.0f},      // the square lies inside the triangle
        {{{{-100, -100}, {100, -100}, {0, 100}}}, 0, 0, 10, 10, 100.0f}, // covers the rectangle
        {{{{0, 0}, {10, 0}, {0, 10}}}, 0, 0, 10, 2, 18.0f},     // cut by one edge: trapezoid
    };
    for (const Case &c : cases) {
        KTriangle2 out[kMaxClippedTriangles];
        const int n = clipQuadToTiles(c.triangle, c.x1, c.y1, c.x2, c.y2, out);
        // Stays 0 when no triangle comes back, which is what the case wholly outside expects.
        float total = 0;
        for (int i = 0; i < n; ++i) {
            total += area(out[i]);
            for (const KPoint2 &p : out[i].p) {
                // The small slack allows for float rounding where an edge of the triangle is cut
                // at the border.
                EXPECT_GE(p.x, c.x1 - 1e-4f);
                EXPECT_LE(p.x, c.x2 + 1e-4f);
                EXPECT_GE(p.y, c.y1 - 1e-4f);
                EXPECT_LE(p.y, c.y2 + 1e-4f);
            }
        }
        EXPECT_NEAR(total, c.area, 1e-3f);
    }
}
