/*
 * Checks the generated pictures and files at two levels. The generator tests run a short asset
 * list into a temporary folder and look at what lies there afterwards, while the picture tests
 * build an entry by hand and draw it in memory, with no list or file involved. Most picture checks
 * probe a few telling pixels, such as a corner, the middle or a tip, or scan the whole raster for
 * a property that must hold everywhere, so they do not depend on the exact drawing.
 */
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/ImageKinds.h"

#include "tools/assetgen/tests/GeneratedPictures.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

// Runs a list with a context of its own. The strings handed back are the generator's errors and
// replace what the vector held; parse errors show only in the result.
bool run(const std::string &def, const fs::path &out, std::vector<std::string> *errors = nullptr)
{
    std::vector<ParseError> parseErrors;
    auto entries = parseAssetDef(def, parseErrors);
    GeneratorContext context;
    context.outDir = out.string();
    bool ok = generate(entries, context) && parseErrors.empty();
    if (errors)
        *errors = context.errors;
    return ok;
}

bool sameRgba(Rgba a, Rgba b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

// One entry may write several files: the buttons give one picture for each of four states, and the
// font brings its licence along. The equal file sizes show the font arriving at its full length.
TEST(Generator, StartUpKindsWriteTheirFiles)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(run("cel     IMAGE_GLINT  gfx/glint.png  256x32 rows=1 cols=8\n"
                    "buttons IMAGE_BTN    gfx/btn        100x30 shape=rect margin=2\n"
                    "image   IMAGE_DOOR   gfx/door.png   40x60  flat\n" // a mask's image is declared before it
                    "mask    IMAGE_M      gfx/_door.png  40x60  of=IMAGE_DOOR\n"
                    "jpeg    SplashScr/1.jpg 64x40 SPLASH quality=80\n"
                    "font    FONT_DEFAULT DejaVuSans.ttf size=20\n",
                    dir.path()));
    for (const char *file : {"gfx/glint.png", "gfx/btn_n.png", "gfx/btn_a.png", "gfx/btn_p.png", "gfx/btn_d.png",
                             "gfx/_door.png", "SplashScr/1.jpg", "fonts/DejaVuSans.ttf", "fonts/LICENSE"})
        EXPECT_TRUE(fs::is_regular_file(dir / file)) << file;
    EXPECT_EQ(fs::file_size(dir / "fonts/DejaVuSans.ttf"), fs::file_size("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_EQ(readPng(dir / "gfx/glint.png").width, 256);

    std::vector<std::string> errors;
    // Each line has one fault: 100 pixels do not divide into 8 columns, Q is no button state, the
    // mask mode is unknown and the font does not exist. Four errors mean that the run goes on
    // after a failed entry.
    EXPECT_FALSE(run("cel IMAGE_X gfx/x.png 100x30 rows=1 cols=8\n"
                     "buttons IMAGE_Y gfx/y 10x10 states=N,Q\n"
                     "mask IMAGE_Z gfx/z.png 10x10 mode=other\n"
                     "font FONT_X NoSuchFont.ttf\n",
                     dir.path(), &errors));
    EXPECT_EQ(errors.size(), 4u);
}

TEST(Generator, ButtonStatesFollowTheNormalPicture)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(run("buttons IMAGE_BTN gfx/btn 60x20 shape=ellipse label=\n", dir.path()));
    Raster n = readPng(dir / "gfx/btn_n.png"), a = readPng(dir / "gfx/btn_a.png");
    Raster p = readPng(dir / "gfx/btn_p.png"), d = readPng(dir / "gfx/btn_d.png");
    ASSERT_EQ(n.width, 60);
    // The pressed picture is the normal one moved 2 pixels right and down, so its pixel (10, 10)
    // comes from (8, 8). The first two rows and columns have no such source and are skipped.
    for (int y = 2; y < n.height; ++y)
        for (int x = 2; x < n.width; ++x) {
            Rgba c = n.get(x, y);
            ASSERT_TRUE(sameRgba(a.get(x, y), shade(c, 40))) << x << "," << y;
            ASSERT_TRUE(sameRgba(p.get(x, y), shade(n.get(x - 2, y - 2), -40))) << x << "," << y;
            Rgba g = d.get(x, y);
            // The disabled picture halves the alpha, rounding down (255 gives 127), and has equal
            // red, green and blue, which makes it grey.
            ASSERT_EQ(g.a, c.a / 2);
            ASSERT_TRUE(g.r == g.g && g.g == g.b);
        }
}

TEST(ImageKinds, ShapesKeepTransparentCornersAndLabelsLeaveAlpha)
{
    for (const char *shape : {"rect", "ellipse", "star"}) {
        SCOPED_TRACE(shape);
        AssetEntry plain;
        plain.fields = {"IMAGE_SOMETHING_LONG", "x.png", "120x60", "shape"};
        plain.options = {{"shape", shape}, {"margin", "5"}, {"label", ""}};
        AssetEntry labelled = plain;
        // An empty label asks for no text, whereas a missing one gets a default text. The two
        // pictures therefore differ in the text alone.
        labelled.options.erase("label");
        Raster without, with;
        std::string error;
        ASSERT_TRUE(makeImage(plain, 120, 60, without, error)) << error;
        ASSERT_TRUE(makeImage(labelled, 120, 60, with, error)) << error;
        EXPECT_EQ(with.get(0, 0).a, 0);
        EXPECT_EQ(with.get(119, 59).a, 0);
        EXPECT_EQ(with.get(60, 30).a, 255);
        bool textDrawn = false;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x) {
                // Text may change the colour of a pixel but not its alpha, so a label cannot spill
                // out of the shape into the transparent part.
                ASSERT_EQ(with.get(x, y).a, without.get(x, y).a) << x << "," << y;
                textDrawn |= !sameRgba(with.get(x, y), without.get(x, y));
            }
        EXPECT_TRUE(textDrawn);
    }
}

// The id in a corner leaves the middle, where the game writes, to the
// picture's colour and writes into the bottom-left corner only.
TEST(ImageKinds, AnIdInTheCornerLeavesTheMiddleClear)
{
    AssetEntry window;
    window.fields = {"IMAGE_WINDOW", "w.png", "300x160", "flat"};
    window.options = {{"idtext", "corner"}};
    Raster picture;
    std::string error;
    ASSERT_TRUE(makeImage(window, 300, 160, picture, error)) << error;
    // The middle gives the background colour, and every pixel that differs from it counts as ink.
    // The loops leave out the outermost pixels, so a border drawn there is not taken for text.
    const Rgba back = picture.get(150, 80);
    int inked = 0;
    for (int y = 1; y < 159; ++y)
        for (int x = 1; x < 299; ++x) {
            if (sameRgba(picture.get(x, y), back))
                continue;
            ++inked;
            // Text may cover the left third of the width and the lowest 19 rows of 160.
            EXPECT_TRUE(x < 100 && y > 140) << x << "," << y;
        }
    // With no text drawn at all the loop would pass, so some ink is required.
    EXPECT_GT(inked, 0);
}

TEST(ImageKinds, PanelBandsAndHollowShapesLeaveTheirMiddleClear)
{
    AssetEntry panel;
    panel.fields = {"IMAGE_PANEL", "p.png", "200x100", "gradient"};
    panel.options = {{"band", "40"}, {"tab", "60"}, {"label", ""}};
    Raster picture;
    std::string error;
    ASSERT_TRUE(makeImage(panel, 200, 100, picture, error)) << error;
    // Row 10 lies within the 40-pixel band: it is clear near the left side but filled at the
    // middle, where the tab is. Row 40, just past the band, is filled at the left as well.
    EXPECT_EQ(picture.get(10, 10).a, 0);
    EXPECT_EQ(picture.get(100, 10).a, 255);
    EXPECT_EQ(picture.get(10, 40).a, 255);

    AssetEntry frame;
    frame.fields = {"IMAGE_FRAME", "f.png", "60x60", "shape"};
    frame.options = {{"shape", "hollow"}, {"margin", "1"}, {"label", ""}};
    // The same raster is used again for a picture of another size, so makeImage has to replace its
    // size and pixels and not draw over the old ones.
    ASSERT_TRUE(makeImage(frame, 60, 60, picture, error)) << error;
    EXPECT_EQ(picture.get(30, 30).a, 0);
    EXPECT_EQ(picture.get(30, 2).a, 255);

    AssetEntry left;
    left.fields = {"IMAGE_LEFT", "l.png", "40x40", "shape"};
    left.options = {{"shape", "arrowleft"}, {"margin", "1"}, {"label", ""}};
    ASSERT_TRUE(makeImage(left, 40, 40, picture, error)) << error;
    // The tip of the arrow is at the middle of the left side, and the corner above its tail stays
    // clear.
    EXPECT_EQ(picture.get(3, 20).a, 255);
    EXPECT_EQ(picture.get(36, 5).a, 0);
}

TEST(ImageKinds, MasksAreOpaqueWithASoftEdge)
{
    AssetEntry entry;
    entry.fields = {"IMAGE_M", "m.png", "40x40"};
    Raster mask;
    std::string error;
    ASSERT_TRUE(makeMask(entry, 40, 40, mask, error));
    // A mask carries its shape in the colour, from black outside to white inside, and its alpha
    // stays 255 throughout. That is why the soft edge is looked for in the red channel.
    EXPECT_TRUE(sameRgba(mask.get(0, 0), {0, 0, 0, 255}));
    EXPECT_TRUE(sameRgba(mask.get(20, 20), {255, 255, 255, 255}));
    bool soft = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            soft |= mask.get(x, y).r > 0 && mask.get(x, y).r < 255;
    EXPECT_TRUE(soft);
    EXPECT_FALSE(mask.hasTransparency());
}

TEST(ImageKinds, SpotlightsAreTheColourAroundASoftHole)
{
    AssetEntry entry;
    entry.fields = {"IMAGE_S", "s.png", "80x40", "spotlight"};
    // The last two digits are the alpha, 7d. The surroundings must keep it as given, and the soft
    // edge is any alpha between 0 in the hole and that value.
    entry.options = {{"colour", "#1020307d"}, {"margin", "4"}};
    Raster light;
    std::string error;
    ASSERT_TRUE(makeImage(entry, 80, 40, light, error)) << error;
    EXPECT_TRUE(sameRgba(light.get(0, 0), {0x10, 0x20, 0x30, 0x7d}));
    EXPECT_TRUE(sameRgba(light.get(79, 39), {0x10, 0x20, 0x30, 0x7d}));
    EXPECT_EQ(light.get(40, 20).a, 0);
    bool soft = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            soft |= light.get(x, y).a > 0 && light.get(x, y).a < 0x7d;
    EXPECT_TRUE(soft);
}

// The two runs write to different folders, so the bytes may depend neither on the time of the run
// nor on the output path.
TEST(Generator, OutputIsTheSameOnEveryRun)
{
    const std::string def = "image IMAGE_A a.png 90x40 shape shape=star\n"
                            "cel IMAGE_C c.png 64x16 rows=1 cols=4\n"
                            "jpeg j.jpg 32x32 J\n"
                            "fixture f.bmp 9x5 format=bmp bits=4 rle\n"
                            "fixture f.gif 9x5 format=gif interlace\n"
                            "fixture f.png 9x5 format=png colour=rgba cgbi\n"
                            "fixture f.tga 9x5 format=tga depth=8 map rle\n";
    testsupport::TempDir first, second;
    ASSERT_TRUE(run(def, first.path()));
    ASSERT_TRUE(run(def, second.path()));
    int files = 0;
    for (const auto &item : fs::recursive_directory_iterator(first.path())) {
        if (!item.is_regular_file())
            continue;
        ++files;
        // The same relative path under the second folder.
        fs::path twin = second.path() / fs::relative(item.path(), first.path());
        EXPECT_EQ(testsupport::readFile(item.path()), testsupport::readFile(twin)) << item.path();
    }
    // The list has seven entries, and at least one more file than that must have been compared. An
    // empty folder would otherwise pass.
    EXPECT_GT(files, 7);
}
