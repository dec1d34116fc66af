// The game cursor's pictures in the sample list: each kind has a shape of
// its own, and each shape's tip lies on the picture point that the game's
// cursor puts on the pointer, so that every kind acts where the player
// points. The game anchors the pointer, the gears and the question at the
// picture's middle and the hand and the magnifier at its left edge, 27 % down
// (they lean about that point); the up-left walk-away arrow hangs from its
// top-left corner. The other arrows the game draws beside the pointer.
#include "tools/assetgen/AssetDef.h"
#include "tools/assetgen/ImageKinds.h"
#include "tools/assetgen/tests/GeneratedPictures.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <set>

using namespace assetgen;

namespace {

struct Anchor {
    const char *id;
    double fractionX, fractionY; // of the picture's size
};

const Anchor kAnchors[] = {
    {"IMAGE_CURSOR_POINTER", 0.5, 0.5}, {"IMAGE_CURSOR_HAND", 0.0, 0.27}, {"IMAGE_CURSOR_ZOOM", 0.0, 0.27},
    {"IMAGE_CURSOR_GEARS", 0.5, 0.5},   {"IMAGE_CURSOR_ASK", 0.5, 0.5},   {"IMAGE_CURSOR_CHANGE_SCENE_UP_LEFT", 0, 0},
};

const char *const kKinds[] = {
    "IMAGE_CURSOR_POINTER",           "IMAGE_CURSOR_HAND",
    "IMAGE_CURSOR_ZOOM",              "IMAGE_CURSOR_GEARS",
    "IMAGE_CURSOR_ASK",               "IMAGE_CURSOR_CHANGE_SCENE_UP",
    "IMAGE_CURSOR_CHANGE_SCENE_DOWN", "IMAGE_CURSOR_CHANGE_SCENE_LEFT",
    "IMAGE_CURSOR_CHANGE_SCENE_RIGHT", "IMAGE_CURSOR_CHANGE_SCENE_UP_LEFT",
    "IMAGE_CURSOR_CHANGE_SCENE_UP_RIGHT",
};

std::map<std::string, AssetEntry> CursorEntries()
{
    std::vector<ParseError> errors;
    std::map<std::string, AssetEntry> byId;
    for (AssetEntry &entry : parseAssetDef(testsupport::readFile(ADVENTURE_SOURCE_DIR "/data/assets.def"), errors))
        if (entry.kind == "image" && entry.fields[0].rfind("IMAGE_CURSOR_", 0) == 0)
            byId[entry.fields[0]] = entry;
    return byId;
}

} // namespace

TEST(CursorPictures, EachKindPointsWhereTheGameAnchorsIt)
{
    const auto entries = CursorEntries();
    for (const Anchor &anchor : kAnchors) {
        SCOPED_TRACE(anchor.id);
        ASSERT_TRUE(entries.count(anchor.id));
        const AssetEntry &entry = entries.at(anchor.id);
        const Raster picture = pictureOf(entry);
        int hotX = -1, hotY = -1;
        ASSERT_EQ(std::sscanf(entry.option("hotspot").c_str(), "%d,%d", &hotX, &hotY), 2);
        // The game's anchor, in whole pixels.
        EXPECT_EQ(hotX, static_cast<int>(anchor.fractionX * picture.width));
        EXPECT_EQ(hotY, static_cast<int>(anchor.fractionY * picture.height));
        // The shape reaches its hot spot: the tip pixel is drawn.
        EXPECT_GT(picture.get(std::min(hotX, picture.width - 1), std::min(hotY, picture.height - 1)).a, 0);
    }
}

TEST(CursorPictures, EveryKindHasAShapeOfItsOwn)
{
    const auto entries = CursorEntries();
    std::set<std::vector<uint8_t>> alphas;
    for (const char *id : kKinds) {
        ASSERT_TRUE(entries.count(id)) << id;
        const Raster picture = pictureOf(entries.at(id));
        std::vector<uint8_t> alpha;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                alpha.push_back(picture.get(x, y).a);
        EXPECT_TRUE(alphas.insert(alpha).second) << id << " has the shape of another kind";
    }
}
