#include "engine/text/KGlyphPagePacker.h"
#include "engine/text/glyph_bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Placed {
    int page, x, y;
    bool operator==(const Placed &other) const = default;
};

std::ostream &operator<<(std::ostream &out, const Placed &p)
{
    return out << "{" << p.page << ", " << p.x << ", " << p.y << "}";
}

std::vector<Placed> placeAll(KGlyphPagePacker &packer, const std::vector<std::pair<int, int>> &sizes)
{
    std::vector<Placed> placed;
    for (auto [width, rows] : sizes) {
        KGlyphPlace place;
        if (!packer.place(width, rows, place))
            break;
        placed.push_back({place.page, place.x, place.y});
    }
    return placed;
}

TEST(GlyphPagePackerTest, PlacesRowsAndPagesAndSizesThePageFromEveryGlyph)
{
    struct Case {
        const char *what;
        int limit;
        std::vector<std::pair<int, int>> sizes;
        std::vector<Placed> placed;
        int pages, side;
    } cases[] = {
        // One row: the page must reach past the last glyph of the last row (26 + 10 + 1).
        {"last row", 256, {{10, 10}, {10, 10}, {10, 10}}, {{0, 2, 2}, {0, 14, 2}, {0, 26, 2}}, 1, 64},
        // Rows are the tallest glyph of the page plus 5, and stay that tall.
        {"rows", 64, {{20, 10}, {20, 4}, {20, 4}, {20, 4}}, {{0, 2, 2}, {0, 24, 2}, {0, 2, 19}, {0, 24, 19}}, 1, 64},
        // Two glyphs per page: the third row would start below the limit.
        {"pages", 32, {{10, 10}, {10, 10}, {10, 10}}, {{0, 2, 2}, {0, 14, 2}, {1, 2, 2}}, 2, 32},
        // A glyph wider than the limit gets a row of its own and widens the page.
        {"over-wide", 32, {{50, 6}, {4, 4}}, {{0, 2, 4}, {0, 2, 17}}, 1, 64},
        {"empty", 256, {}, {}, 1, 4},
        {"huge", 512, {{5000, 10}}, {{0, 2, 4}}, 1, KGlyphPagePacker::kMaxPageSide},
    };
    for (const Case &c : cases) {
        KGlyphPagePacker packer(c.limit, 8);
        EXPECT_EQ(placeAll(packer, c.sizes), c.placed) << c.what;
        EXPECT_EQ(packer.pageCount(), c.pages) << c.what;
        EXPECT_EQ(packer.pageSide(), c.side) << c.what;
    }
}

TEST(GlyphPagePackerTest, StopsForGoodWhenTheLastPageIsFull)
{
    KGlyphPagePacker packer(32, 3);
    const std::vector<std::pair<int, int>> sizes(10, {10, 10});
    EXPECT_EQ(placeAll(packer, sizes).size(), 6u);
    KGlyphPlace place;
    EXPECT_FALSE(packer.place(1, 1, place)); // even a glyph that would fit
    EXPECT_EQ(packer.pageCount(), 3);
}

TEST(GlyphBitmapTest, CopiesCoverageAsWhiteAlphaInBothBitOrdersAndPitches)
{
    // 10 pixels wide, 2 rows: mono rows are 2 bytes, most significant bit first.
    unsigned char mono[] = {0b10000000, 0b01000000, 0b00000001, 0b10000000};
    FT_Bitmap monoBitmap{};
    monoBitmap.rows = 2;
    monoBitmap.width = 10;
    monoBitmap.pitch = 2;
    monoBitmap.buffer = mono;
    monoBitmap.pixel_mode = FT_PIXEL_MODE_MONO;
    std::vector<uint32_t> page(16 * 16, 0);
    copyGlyphBitmap(monoBitmap, page.data(), 16, 3, 4, 10, 2);
    EXPECT_EQ(page[4 * 16 + 3], 0xFFFFFFFFu);
    EXPECT_EQ(page[4 * 16 + 4], 0x00FFFFFFu);
    EXPECT_EQ(page[4 * 16 + 3 + 9], 0xFFFFFFFFu);
    EXPECT_EQ(page[5 * 16 + 3 + 7], 0xFFFFFFFFu);
    EXPECT_EQ(page[5 * 16 + 3 + 8], 0xFFFFFFFFu);
    EXPECT_EQ(page[4 * 16 + 2], 0u);  // outside the glyph
    EXPECT_EQ(page[6 * 16 + 3], 0u);

    // Gray rows stored bottom first (negative pitch): the top row is the last in memory.
    unsigned char gray[] = {0x10, 0x20, 0xA0, 0xB0};
    FT_Bitmap grayBitmap{};
    grayBitmap.rows = 2;
    grayBitmap.width = 2;
    grayBitmap.pitch = -2;
    grayBitmap.buffer = gray;
    grayBitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    copyGlyphBitmap(grayBitmap, page.data(), 16, 0, 0, 2, 2);
    EXPECT_EQ(page[0], 0xA0FFFFFFu);
    EXPECT_EQ(page[1], 0xB0FFFFFFu);
    EXPECT_EQ(page[16], 0x10FFFFFFu);
}

TEST(GlyphBitmapTest, CutsCopiesToThePlaceAndThePage)
{
    std::vector<unsigned char> gray(8 * 8, 0xFF);
    FT_Bitmap bitmap{};
    bitmap.rows = 8;
    bitmap.width = 8;
    bitmap.pitch = 8;
    bitmap.buffer = gray.data();
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    // The page vector is exactly side x side, so a write past it is caught by the sanitizer.
    std::vector<uint32_t> page(8 * 8, 0);
    copyGlyphBitmap(bitmap, page.data(), 8, 5, 6, 8, 8);
    EXPECT_EQ(page[6 * 8 + 7], 0xFFFFFFFFu);
    EXPECT_EQ(page[7 * 8 + 4], 0u);

    std::fill(page.begin(), page.end(), 0);
    copyGlyphBitmap(bitmap, page.data(), 8, 0, 0, 3, 2); // the place is smaller than the bitmap
    EXPECT_EQ(page[0 * 8 + 2], 0xFFFFFFFFu);
    EXPECT_EQ(page[0 * 8 + 3], 0u);
    EXPECT_EQ(page[2 * 8 + 0], 0u);
}

} // namespace
