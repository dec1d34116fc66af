// Sample pictures that carry meaning: the world map's markers tell their
// states apart, the legend shows each symbol beside the words that explain it
// and keeps its words readable, the inventory's items differ by item, the
// stone head's plates and stubs show their channels, and the glint sparkles
// the same wherever it shows.
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Raster.h"

#include "tools/assetgen/tests/ColourContrast.h"
#include "tools/assetgen/tests/GeneratedPictures.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

// The sample list written into one folder for the whole suite.
class SamplePictures : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::vector<ParseError> errors;
        s_entries = parseAssetDef(testsupport::readFile(ADVENTURE_SOURCE_DIR "/data/assets.def"), errors);
        ASSERT_TRUE(errors.empty());
    }

    // Writes the named picture or cel sheet (the pictures it shows stay
    // available) and reads it back.
    static Raster Written(const std::string &id)
    {
        testsupport::TempDir out;
        GeneratorContext context;
        context.outDir = out.str();
        const AssetEntry *self = nullptr;
        for (const AssetEntry &entry : s_entries) {
            if (entry.kind == "image")
                context.images[entry.fields[0]] = &entry;
            if ((entry.kind == "image" || entry.kind == "cel") && entry.fields[0] == id)
                self = &entry;
        }
        if (!self) {
            ADD_FAILURE() << id << " is not in the list";
            return Raster();
        }
        const bool written = self->kind == "cel" ? writeCelEntry(*self, context) : writeImageEntry(*self, context);
        EXPECT_TRUE(written) << (context.errors.empty() ? "" : context.errors[0]);
        return readPng(out.path() / self->fields[1]);
    }

    static std::vector<AssetEntry> s_entries;
};

std::vector<AssetEntry> SamplePictures::s_entries;

// The legend's rows: the symbol's picture and where the legend shows it.
struct LegendRow {
    const char *marker;
    int x, y, side;
};

const LegendRow kLegendRows[] = {
    {"IMAGE_MAP_HINT", 52, 76, 36},      {"IMAGE_MAP_QUEST", 52, 119, 36}, {"IMAGE_MAP_CROSS", 52, 165, 36},
    {"IMAGE_MAP_THUMBNAIL", 52, 202, 36}, {"IMAGE_MAP_LOCK", 52, 247, 36},
};

// The legend's words as the map writes them: their box in the legend and ink.
struct LegendWords {
    int x, y, width, height;
    Rgba ink;
};

const LegendWords kLegendWords[] = {
    {55, 12, 290, 41, {0, 0, 0, 255}},     {105, 76, 250, 37, {0, 0, 0, 255}},  {105, 119, 250, 37, {0, 0, 0, 255}},
    {105, 165, 250, 37, {0, 0, 0, 255}},   {105, 202, 250, 37, {0, 0, 0, 255}}, {105, 247, 250, 37, {0, 0, 0, 255}},
    {110, 325, 234, 37, {251, 229, 109, 255}},
};

} // namespace

TEST_F(SamplePictures, MarkerStatesLookApart)
{
    const char *const markers[] = {"IMAGE_MAP_CROSS", "IMAGE_MAP_HINT", "IMAGE_MAP_QUEST",
                                   "IMAGE_MAP_THUMBNAIL", "IMAGE_MAP_RING", "IMAGE_MAP_LOCK"};
    std::set<std::vector<uint8_t>> seen;
    for (const char *id : markers) {
        const Raster picture = Written(id);
        ASSERT_GT(picture.width, 0) << id;
        EXPECT_TRUE(seen.insert(picture.pixels).second) << id << " looks like another marker";
    }
    // The owl's ring is drawn over a visited place and leaves it seen.
    const Raster ring = Written("IMAGE_MAP_RING");
    EXPECT_EQ(ring.get(ring.width / 2, ring.height / 2).a, 0);
}

TEST_F(SamplePictures, TheLegendShowsEachSymbolBesideItsWords)
{
    const Raster legend = Written("IMAGE_MAP_LEGEND_BACK");
    ASSERT_GT(legend.width, 0);
    for (const LegendRow &row : kLegendRows) {
        SCOPED_TRACE(row.marker);
        const Raster marker = Written(row.marker);
        // A point of the symbol beside its words (clear of a "!" or "?")
        // shows the marker's colour there.
        const Rgba middle = marker.get(marker.width * 5 / 8, marker.height * 5 / 8);
        const Rgba shown = legend.get(row.x + row.side * 5 / 8, row.y + row.side * 5 / 8);
        EXPECT_EQ(middle.a, 255);
        EXPECT_NEAR(shown.r, middle.r, 8);
        EXPECT_NEAR(shown.g, middle.g, 8);
        EXPECT_NEAR(shown.b, middle.b, 8);
    }
}

TEST_F(SamplePictures, TheLegendsWordsStandOutFromWhatTheySitOn)
{
    const Raster legend = Written("IMAGE_MAP_LEGEND_BACK");
    ASSERT_GT(legend.width, 0);
    for (const LegendWords &words : kLegendWords)
        for (int y = words.y; y < words.y + words.height; y += 4)
            for (int x = words.x; x < words.x + words.width; x += 4)
                ASSERT_GE(contrastRatio(legend.get(x, y), words.ink), 4.5) << x << "," << y;
}

TEST_F(SamplePictures, InventoryItemsDifferByItem)
{
    std::map<std::vector<uint8_t>, std::string> seen;
    int items = 0;
    for (const AssetEntry &entry : s_entries) {
        const std::string &id = entry.fields[0];
        if (entry.kind != "image" || id.size() < 4 || id.compare(id.size() - 4, 4, "_INV") != 0)
            continue;
        ++items;
        const Raster picture = Written(id);
        // Alpha and colour without the label's words: shape and hue.
        std::vector<uint8_t> look;
        for (int y = 0; y < picture.height; y += 3)
            look.push_back(picture.get(picture.width / 2, y).a);
        for (int x = 0; x < picture.width; x += 3)
            look.push_back(picture.get(x, picture.height / 3).a);
        const Rgba middle = picture.get(picture.width / 2, picture.height / 4 + 2);
        look.insert(look.end(), {middle.r, middle.g, middle.b});
        const auto [other, fresh] = seen.emplace(look, id);
        EXPECT_TRUE(fresh) << id << " looks like " << other->second;
    }
    EXPECT_GT(items, 30);
}

// The stone head can be read from its pictures: a plate's channel joins its
// right and bottom edges through the middle and leaves its other sides
// plain, and the fixed stubs are painted at the cross's free corners.
TEST_F(SamplePictures, TheHeadsChannelsAndStubsShow)
{
    const Raster plate = Written("IMAGE_14_GATE_MG_HEAD_ITEM");
    ASSERT_EQ(plate.width, 110);
    const Rgba body = plate.get(20, 20);
    auto channel = [&](int x, int y) {
        const Rgba p = plate.get(x, y);
        return p.a == 255 && p.r + p.g + p.b + 150 < body.r + body.g + body.b;
    };
    for (const auto &[x, y] : {std::pair{55, 55}, {100, 55}, {55, 100}})
        EXPECT_TRUE(channel(x, y)) << x << "," << y;
    for (const auto &[x, y] : {std::pair{10, 55}, {55, 10}})
        EXPECT_FALSE(channel(x, y)) << x << "," << y;

    const Raster back = Written("IMAGE_14_GATE_MG_HEAD_BACK");
    // Against the back's own gradient in the same row.
    auto stub = [&](int x, int y) {
        const Rgba p = back.get(x, y), ground = back.get(150, y);
        return p.r + p.g + p.b + 60 < ground.r + ground.g + ground.b;
    };
    for (const auto &[x, y] : {std::pair{260, 160}, {522, 160}, {480, 116}, {480, 373}})
        EXPECT_TRUE(stub(x, y)) << x << "," << y;
    for (const auto &[x, y] : {std::pair{230, 116}, {522, 410}, {260, 410}})
        EXPECT_FALSE(stub(x, y)) << x << "," << y;
}

// The hints' sparkles and the glints on spots worth a look share one sheet:
// a sheet of discs in changing colours made a glint on an empty place read as
// that place lighting up for what the player held.
TEST_F(SamplePictures, TheGlintIsOneWarmStarInEveryCel)
{
    const Raster sheet = Written("IMAGE_PARTICLE_GLINT");
    const int side = sheet.height;
    ASSERT_GT(side, 0);
    ASSERT_EQ(sheet.width % side, 0);
    for (int left = side; left < sheet.width; left += side)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const Rgba first = sheet.get(x, y), other = sheet.get(left + x, y);
                ASSERT_TRUE(first.r == other.r && first.g == other.g && first.b == other.b && first.a == other.a)
                    << "the cel at " << left << " differs at " << x << "," << y;
            }
    const Rgba middle = sheet.get(side / 2, side / 2);
    EXPECT_EQ(middle.a, 255);
    EXPECT_GE(std::min({middle.r, middle.g, middle.b}), 190) << "a warm light, not a colour of its own";
}
