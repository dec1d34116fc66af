// A lint over the sample's colours: every colour that the data gives text,
// and the fixed inks the game writes on the sample's pictures, stand out from
// the pictures they are written on by at least 4.5 to 1 (relative luminance).
#include "tools/assetgen/AssetDef.h"
#include "tools/assetgen/ImageKinds.h"

#include "tools/assetgen/tests/ColourContrast.h"
#include "tools/assetgen/tests/GeneratedPictures.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <map>

using namespace assetgen;

namespace {

// Every value of attribute="r,g,b,a" in a data file.
std::vector<Rgba> DataColours(const std::string &file, const std::string &attribute)
{
    const std::string text = testsupport::readFile(std::string(ADVENTURE_SOURCE_DIR "/data/") + file);
    std::vector<Rgba> colours;
    const std::string key = " " + attribute + "=\"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        int r = 0, g = 0, b = 0;
        if (std::sscanf(text.c_str() + at + key.size(), "%d,%d,%d", &r, &g, &b) == 3)
            colours.push_back({static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255});
    }
    return colours;
}

// The picture an image entry, or a button set's normal state, is made as.
Raster BackPicture(const std::string &id)
{
    std::vector<ParseError> errors;
    for (AssetEntry entry : parseAssetDef(testsupport::readFile(ADVENTURE_SOURCE_DIR "/data/assets.def"), errors)) {
        if (entry.fields[0] != id || (entry.kind != "image" && entry.kind != "buttons"))
            continue;
        if (entry.kind == "buttons")
            entry.fields = {id, entry.fields[1], entry.fields[2], "shape"};
        return pictureOf(entry);
    }
    ADD_FAILURE() << "no picture " << id;
    return Raster();
}

// Text colours from the data and the picture each is written on.
struct DataInk {
    const char *file;
    const char *attribute;
    const char *back;
};

const DataInk kDataInks[] = {
    {"properties/invariant/tutorial.xml", "TextColor", "IMAGE_UI_TUTORIAL_WINDOW_BIG"},
    {"properties/invariant/tutorial.xml", "TextColor", "IMAGE_UI_TUTORIAL_WINDOW_SMALL"},
    {"properties/invariant/tutorial_wide.xml", "TextColor", "IMAGE_UI_TUTORIAL_WINDOW_BIG"},
    {"properties/invariant/game_info.xml", "TextHeaderColor", "IMAGE_UI_WINDOW_BACK_FULL"},
    {"properties/invariant/game_info.xml", "TextDescColor", "IMAGE_UI_WINDOW_BACK_FULL"},
    {"properties/invariant/game_info.xml", "TextCloseColor", "IMAGE_UI_WINDOW_BACK_FULL"},
    {"properties/invariant/game_info.xml", "TooltipColor", "IMAGE_UI_TOOLTIP_SMALL_MID"},
    {"properties/invariant/game_info.xml", "CountColor", "IMAGE_UI_PANEL"},
    {"properties/invariant/game_info.xml", "ColorNormal", "IMAGE_UI_PANEL"},
    {"properties/invariant/game_info.xml", "ColorCross", "IMAGE_UI_PANEL"},
    {"properties/invariant/game_info.xml", "ColorComplex", "IMAGE_UI_PANEL"},
    {"properties/invariant/game_info.xml", "ColorCross", "IMAGE_UI_PANEL_SHORT"},
    {"properties/invariant/game_info.xml", "VideoSkipBtnTextColor", "IMAGE_UI_SKIP_BTN"},
    {"scenes/s23_gold_house.xml", "TextColor", "IMAGE_UI_PANEL"},
};

// Inks the game writes with on a sample picture.
struct FixedInk {
    const char *what;
    Rgba ink;
    const char *back;
};

const FixedInk kFixedInks[] = {
    {"the guide's page text", {255, 255, 255, 255}, "IMAGE_GUIDE_BACK"},
    {"the guide's hovered contents line", {255, 255, 50, 255}, "IMAGE_GUIDE_BACK"},
    {"the guide's button captions", {218, 205, 127, 255}, "IMAGE_GUIDE_BTN"},
    {"the guide's page counter", {255, 255, 255, 255}, "IMAGE_GUIDE_NUMBER"},
};

// The weakest contrast of ink against the opaque pixels of a grid over the
// picture's inside.
double WeakestContrast(const Raster &back, Rgba ink)
{
    double weakest = 21.0;
    for (int row = 1; row < 10; ++row)
        for (int column = 1; column < 10; ++column) {
            const Rgba pixel = back.get(back.width * column / 10, back.height * row / 10);
            if (pixel.a == 255)
                weakest = std::min(weakest, contrastRatio(pixel, ink));
        }
    return weakest;
}

} // namespace

TEST(TextContrast, DataColoursStandOutFromTheirBacks)
{
    std::map<std::string, Raster> backs;
    for (const DataInk &row : kDataInks) {
        SCOPED_TRACE(std::string(row.file) + " " + row.attribute + " on " + row.back);
        const std::vector<Rgba> inks = DataColours(row.file, row.attribute);
        ASSERT_FALSE(inks.empty());
        if (!backs.count(row.back))
            backs[row.back] = BackPicture(row.back);
        for (const Rgba &ink : inks)
            EXPECT_GE(WeakestContrast(backs[row.back], ink), 4.5)
                << "ink " << int(ink.r) << "," << int(ink.g) << "," << int(ink.b);
    }
}

TEST(TextContrast, TheGamesInksStandOutFromTheSamplesPictures)
{
    for (const FixedInk &row : kFixedInks)
        EXPECT_GE(WeakestContrast(BackPicture(row.back), row.ink), 4.5) << row.what << " on " << row.back;
}
