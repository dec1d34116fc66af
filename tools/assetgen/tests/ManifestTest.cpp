// The generated resource manifest: explicit elements per id, sections by
// family, resource attributes of image, cel, buttons, mask and font entries.
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/ManifestWriter.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace assetgen;

namespace {

// Parse errors are reported with EXPECT, so generation still runs on the entries that did parse
// and the result is the generator's alone. The caller owns the folder, which lets it read the
// written files after this returns.
bool Generate(const std::string &def, testsupport::TempDir &out, std::vector<std::string> &errors)
{
    std::vector<ParseError> parseErrors;
    auto entries = parseAssetDef(def, parseErrors);
    EXPECT_TRUE(parseErrors.empty());
    GeneratorContext context;
    context.outDir = out.str();
    bool ok = generate(entries, context);
    errors = context.errors;
    return ok;
}

TEST(Manifest, SectionsByFamily)
{
    struct Case {
        const char *id, *section;
    } cases[] = {
        {"FONT_DEFAULT", "fonts"},        {"VIDEO_0_INTRO", "movies"},    {"IMAGE_S01_BARN_BACK", "scenes"},
        {"IMAGE_SURVEY_BACK", "ui"},      {"IMAGE_4_GATE_MG_RUNE_1", "mg"}, {"IMAGE_EXTRAS_CA_1", "extras"},
        {"IMAGE_UI_BTN", "ui"},
    };
    // The family comes from more than the first letters: IMAGE_S01_BARN_BACK is a scene's, while
    // IMAGE_SURVEY_BACK, which also begins with IMAGE_S, falls to "ui".
    for (const Case &c : cases)
        EXPECT_EQ(sectionOf(c.id), c.section) << c.id;
}

TEST(Manifest, EntriesDeclareTheirResources)
{
    testsupport::TempDir out;
    std::vector<std::string> errors;
    // The range {1..2} yields IMAGE_A_1 and IMAGE_A_2, and {0} in the path takes the same number,
    // giving gfx/a1.png and gfx/a2.png. The button set becomes one image per state, with the state
    // in lower case in the file name.
    ASSERT_TRUE(Generate("image IMAGE_A_{1..2} gfx/a{0}.png 8x8 flat noalpha x=3 y=4\n"
                         "cel IMAGE_4_GATE_MG_CEL gfx/cel.png 16x8 rows=1 cols=2 anim=once framedelay=40\n"
                         "buttons IMAGE_UI_BTN gfx/btn 8x8 states=N,A\n"
                         "mask IMAGE_A_1_MASK gfx/mask.png 8x8 of=IMAGE_A_1 mode=alphaimage\n"
                         "mask IMAGE_A_2_ALPHA gfx/_a2.png 8x8\n"
                         "image IMAGE_S02_STREET_BACK gfx/s02/back.png 8x8 gradient section=odd&x\n"
                         "font FONT_DEFAULT DejaVuSans.ttf size=20\n",
                         out, errors))
        << ::testing::PrintToString(errors);
    const std::string text = testsupport::readFile(out / "properties/invariant/resources.xml");
    // A mask with of= has no element of its own but becomes the alphaimage of its image; the one
    // without of= leaves no trace. The buttons join the "ui" section opened before the cel's, and
    // section= overrides the scene family, with its & escaped. That section comes last although
    // its image is listed before the font.
    const std::string expected =
        "<ResourceManifest>\n"
        "  <Resources id=\"ui\">\n"
        "    <Image id=\"IMAGE_A_1\" path=\"gfx/a1.png\" noalpha=\"1\" x=\"3\" y=\"4\" "
        "alphaimage=\"gfx/mask.png\"/>\n"
        "    <Image id=\"IMAGE_A_2\" path=\"gfx/a2.png\" noalpha=\"1\" x=\"3\" y=\"4\"/>\n"
        "    <Image id=\"IMAGE_UI_BTN_N\" path=\"gfx/btn_n.png\"/>\n"
        "    <Image id=\"IMAGE_UI_BTN_A\" path=\"gfx/btn_a.png\"/>\n"
        "  </Resources>\n"
        "  <Resources id=\"mg\">\n"
        "    <Image id=\"IMAGE_4_GATE_MG_CEL\" path=\"gfx/cel.png\" rows=\"1\" cols=\"2\" anim=\"once\" "
        "framedelay=\"40\"/>\n"
        "  </Resources>\n"
        "  <Resources id=\"fonts\">\n"
        "    <Font id=\"FONT_DEFAULT\" path=\"fonts/DejaVuSans.ttf\" size=\"20\"/>\n"
        "  </Resources>\n"
        "  <Resources id=\"odd&amp;x\">\n"
        "    <Image id=\"IMAGE_S02_STREET_BACK\" path=\"gfx/s02/back.png\"/>\n"
        "  </Resources>\n"
        "</ResourceManifest>\n";
    // Without this stop, a missing root would make substr throw. Whatever precedes the root is
    // left out of the comparison.
    ASSERT_NE(text.find("<ResourceManifest>"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.find("<ResourceManifest>")), expected);
    EXPECT_EQ(text.find("%d"), std::string::npos);
}

TEST(Manifest, MaskOfAnUndeclaredImageFails)
{
    testsupport::TempDir out;
    std::vector<std::string> errors;
    // The image does exist, but one line too late: a mask can only name an image listed above it.
    // The single error shows that the image itself is still accepted.
    EXPECT_FALSE(Generate("mask M gfx/m.png 8x8 of=IMAGE_LATER\nimage IMAGE_LATER gfx/l.png 8x8 flat\n", out, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("of= names no image declared before it"), std::string::npos);
}

TEST(Manifest, ListsWithoutResourcesWriteNoManifest)
{
    testsupport::TempDir out;
    std::vector<std::string> errors;
    ASSERT_TRUE(Generate("jpeg gfx/w.jpg 8x8 WALL\n", out, errors));
    // The run succeeds, so the absent file means that a list with only a jpeg gives the manifest
    // nothing to hold.
    EXPECT_FALSE(std::filesystem::exists(out / "properties/invariant/resources.xml"));
}

} // namespace
