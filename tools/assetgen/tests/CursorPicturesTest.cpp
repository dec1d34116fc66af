// The game cursor's pictures in the sample list: each kind has a shape of
// its own that points its kind's way with its tip on its hot spot, and that
// hot spot is the picture point that the game's cursor puts on the pointer,
// so that every kind acts where the player points. The game anchors the
// pointer, the gears and the question at the picture's middle and the hand
// and the magnifier at its left edge, 27 % down (they lean about that
// point); the up-left walk-away arrow hangs from its top-left corner. The
// other arrows the game draws beside the pointer, wherever their tips lie.
#include "tools/assetgen/AssetDef.h"
#include "tools/assetgen/ImageKinds.h"
#include "tools/assetgen/tests/GeneratedPictures.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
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

// Every kind's picture and the way its shape points in the picture (none
// for the gears, whose axle is the point).
struct Pointing {
    const char *id;
    double towardsX, towardsY;
};

const Pointing kKinds[] = {
    {"IMAGE_CURSOR_POINTER", -1, -1},
    {"IMAGE_CURSOR_HAND", -1, 0},
    {"IMAGE_CURSOR_ZOOM", -1, 0},
    {"IMAGE_CURSOR_GEARS", 0, 0},
    {"IMAGE_CURSOR_ASK", -1, -1},
    {"IMAGE_CURSOR_CHANGE_SCENE_UP", 0, -1},
    {"IMAGE_CURSOR_CHANGE_SCENE_DOWN", 0, 1},
    {"IMAGE_CURSOR_CHANGE_SCENE_LEFT", -1, 0},
    {"IMAGE_CURSOR_CHANGE_SCENE_RIGHT", 1, 0},
    {"IMAGE_CURSOR_CHANGE_SCENE_UP_LEFT", -1, -1},
    {"IMAGE_CURSOR_CHANGE_SCENE_UP_RIGHT", 1, -1},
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

// The hot spot an entry gives; false when it gives none.
bool HotSpotOf(const AssetEntry &entry, int &x, int &y)
{
    return std::sscanf(entry.option("hotspot").c_str(), "%d,%d", &x, &y) == 2;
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
        ASSERT_TRUE(HotSpotOf(entry, hotX, hotY));
        // The game's anchor, in whole pixels.
        EXPECT_EQ(hotX, static_cast<int>(anchor.fractionX * picture.width));
        EXPECT_EQ(hotY, static_cast<int>(anchor.fractionY * picture.height));
    }
}

TEST(CursorPictures, EveryKindHasAShapeOfItsOwn)
{
    const auto entries = CursorEntries();
    std::set<std::vector<uint8_t>> alphas;
    for (const Pointing &kind : kKinds) {
        const char *id = kind.id;
        ASSERT_TRUE(entries.count(id)) << id;
        const Raster picture = pictureOf(entries.at(id));
        std::vector<uint8_t> alpha;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                alpha.push_back(picture.get(x, y).a);
        EXPECT_TRUE(alphas.insert(alpha).second) << id << " has the shape of another kind";
    }
}

// The hot spot of every kind, the walk-away arrows' included, is the tip of
// its shape: no part of the shape reaches further the way it points.
TEST(CursorPictures, EveryKindsHotSpotIsTheTipOfItsShape)
{
    const auto entries = CursorEntries();
    for (const Pointing &kind : kKinds) {
        SCOPED_TRACE(kind.id);
        ASSERT_TRUE(entries.count(kind.id));
        const AssetEntry &entry = entries.at(kind.id);
        const Raster picture = pictureOf(entry);
        int hotX = -1, hotY = -1;
        ASSERT_TRUE(HotSpotOf(entry, hotX, hotY));
        // The shape reaches its hot spot: the tip pixel is drawn.
        EXPECT_GT(picture.get(std::min(hotX, picture.width - 1), std::min(hotY, picture.height - 1)).a, 0);
        const double length = std::hypot(kind.towardsX, kind.towardsY);
        if (length == 0)
            continue;
        // How far a point lies the way the shape points; a pixel by its middle.
        const auto reach = [&](double x, double y) { return (x * kind.towardsX + y * kind.towardsY) / length; };
        double furthest = -1e9, sum = 0;
        int count = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.get(x, y).a > 0) {
                    furthest = std::max(furthest, reach(x + 0.5, y + 0.5));
                    sum += reach(x + 0.5, y + 0.5);
                    ++count;
                }
        ASSERT_GT(count, 0);
        EXPECT_NEAR(furthest, reach(hotX, hotY), 1.5);
        // The shape trails behind its tip: it is not a stub cut off at the edge.
        EXPECT_LT(sum / count, reach(hotX, hotY) - picture.width / 8.0);
    }
}
