// Fonts over the engine faces: the DidorFont reader with its bad files, the
// metrics and widths of bitmap and TrueType fonts, kerning, clones and the
// generated bitmap font.
#include "framework/common/media/QvFontDidor.h"

#include "engine/tests/image_test_support.h"
#include "engine/text/KText.h"
#include "engine/text/KTrueText.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/FakeTexture.h"
#include "framework/common/tests/FontTestApp.h"
#include "platform/fs/PathResolver.h"

#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

using namespace QVCommon;

namespace {

// In the game folder, whose fonts the resolver lets the faces read.
const std::wstring kSansPath = L"fonts/DejaVuSans.ttf";

// A DidorFont file with one glyph page next to it.
std::string FontFile(const std::string &fontAttributes, const std::string &chars,
                     const std::string &planes = "<Plane id=\"0\" path=\"page0.png\"/>")
{
    return "<DidorFont " + fontAttributes + "><ImagePlanes>" + planes + "</ImagePlanes><FontTable>" + chars +
           "</FontTable></DidorFont>";
}

class BitmapFonts : public ::testing::Test {
protected:
    BitmapFonts()
    {
        KText::s_extendedGlyphs = true;
        folder.writeFilled("fonts/page0.png", 64, 64, 0xFFFFFFFFu);
    }
    ~BitmapFonts() override { KText::s_extendedGlyphs = false; }

    std::unique_ptr<QvFontDidor> Load(const std::string &text, const std::string &name = "fonts/font.xml")
    {
        folder.writeText(name, text);
        // Files written within one tick of the clock leave a folder's time
        // unchanged, so the resolver would keep its old listing.
        platform::fs::dataPathResolver().clearCache();
        return std::make_unique<QvFontDidor>(StringToWString(name));
    }

    FakeTextures textures;
    imagetest::LogCapture log;
    FontTestApp app; // enters the executable's folder: before the data folder
    DataFolder folder;
};

TEST_F(BitmapFonts, ReadsMetricsAndGlyphRecords)
{
    auto font = Load(FontFile("ascent=\"10\" descent=\"3\" kerning=\"1\" size=\"18\" style=\"Bold\" name=\"Didot\" "
                              "height=\"15\" ascent_padding=\"2\"",
                              "<Char code=\"AB\" graphic_id=\"0\" sx1=\"1.7\" sy1=\"2.2\" sx2=\"9.2\" sy2=\"14.5\" "
                              "advance=\"9.1\" x_offset=\"-1.5\" y_offset=\"70000\"/>"
                              "<Char code=\"b\" advance=\"6\"/>"));
    ASSERT_NE(font->GetTextFace(), nullptr);
    EXPECT_EQ(font->GetBaseline(), 12);
    EXPECT_EQ(font->GetDescent(), 3);
    EXPECT_EQ(font->GetKerning(), 1);
    EXPECT_EQ(font->GetKerningPair(L'A', L'b'), 1);
    EXPECT_EQ(font->GetSize(), 18);
    EXPECT_EQ(font->GetStyle(), L"Bold");
    EXPECT_EQ(font->GetName(), L"Didot");
    EXPECT_EQ(font->GetAscentPadding(), 2);
    // The face's own height is 0: the records carry no line height.
    EXPECT_EQ(font->GetHeight(), 15);
    EXPECT_EQ(font->GetLineSpacing(), 15);
    EXPECT_EQ(font->GetLineGap(), 0);

    // "AB" defines A: advance rounded up to 10, x offset -1.5 up to -1.
    EXPECT_EQ(font->CharWidth(L'A'), 9);
    EXPECT_EQ(font->CharWidth(L'B'), 0);
    EXPECT_EQ(font->CharWidth(L'b'), 6);
    const KTextGlyph &a = font->GetGlyphs().at(0);
    EXPECT_EQ(a.code, 'A');
    EXPECT_EQ(a.page, 0);
    EXPECT_EQ(std::vector<int>({a.sx1, a.sy1, a.sx2, a.sy2, a.advance, a.lineHeight}),
              std::vector<int>({1, 2, 10, 15, 10, 0})); // corners floored, far corners and advance rounded up
    EXPECT_EQ(a.xOffset, -1);
    EXPECT_EQ(a.yOffset, 70000 - 65536); // kept to 16 bits, sign-extended
    // The kerning goes to every page as extra advance: A is 10 + 1, b after it 6 + 1.
    EXPECT_EQ(font->StringWidth(L"Ab"), 18);
    auto *face = static_cast<KText *>(font->GetTextFace());
    EXPECT_EQ(face->getCharWidth('A', 0.0f), 10.0f); // with its x offset
    EXPECT_EQ(face->getHeight(), 0);
}

TEST_F(BitmapFonts, MissingAttributesLeaveTheDefaults)
{
    auto font = Load(FontFile("", "<Char code=\"a\"/>"));
    EXPECT_EQ(font->GetBaseline(), 0);
    EXPECT_EQ(font->GetSize(), 12);
    EXPECT_EQ(font->GetHeight(), 0);
    EXPECT_EQ(font->CharWidth(L'a'), 0);
    EXPECT_TRUE(font->IsValid());
}

// Planes outside 0-7 or without id or path are skipped; a page found only
// beside the font file is taken from there; a page found nowhere fails the
// font, which then has no face and measures -1.
TEST_F(BitmapFonts, GlyphPagesAreLookedUpBesideTheFontFile)
{
    auto font = Load(FontFile("", "<Char code=\"a\" advance=\"5\"/>",
                              "<Plane id=\"8\" path=\"nowhere.png\"/><Plane id=\"-1\" path=\"nowhere.png\"/>"
                              "<Plane path=\"nowhere.png\"/><Plane id=\"2\"/><Plane id=\"3\" path=\"page0.png\"/>"));
    ASSERT_NE(font->GetTextFace(), nullptr);
    EXPECT_TRUE(font->IsValid());
    EXPECT_EQ(app.GetImageManager()->GetEntryCount(), 2u); // the miss as written, then the hit beside the file

    auto broken = Load(FontFile("", "", "<Plane id=\"1\" path=\"missing.png\"/>"), "fonts/broken.xml");
    EXPECT_EQ(broken->GetTextFace(), nullptr);
    EXPECT_FALSE(broken->IsValid());
    EXPECT_EQ(broken->StringWidth(L"a"), -1);
    EXPECT_EQ(broken->CharWidth(L'a'), -1);
    EXPECT_TRUE(log.mentions("QVCommon::QvFontDidor::ParseXMLFile :XML Font Loading Error: Could not load Glyph "
                             "Page: missing.png"));
}

// Bad files are logged and read as far as they go; nothing in them can
// reach past the eight pages or end the glyph table early.
TEST_F(BitmapFonts, BadFilesAreLoggedAndReadAsFarAsTheyGo)
{
    auto truncated = Load(FontFile("height=\"20\"", "<Char code=\"a\" advance=\"5\"/>").substr(0, 120));
    EXPECT_NE(truncated->GetTextFace(), nullptr);
    EXPECT_EQ(truncated->GetHeight(), 20);
    EXPECT_TRUE(log.mentions("XML Font Loading Error: Unexpected End of File"));

    auto absurd = Load(FontFile("ascent=\"2147483647\"",
                                "<Char code=\"a\" graphic_id=\"9\" advance=\"5\"/><Char code=\"b\" graphic_id=\"-3\"/>"
                                "<Char code=\"\" advance=\"4\"/><Char advance=\"4\"/>"
                                "<Char code=\"c\" sx1=\"1000000000\" sx2=\"nan\" advance=\"-99999\"/>"
                                "<Char code=\"d\" advance=\"3\"/>"),
                       "fonts/absurd.xml");
    EXPECT_EQ(absurd->GetBaseline(), 2147483647);
    EXPECT_EQ(absurd->CharWidth(L'a'), 0); // its page does not exist: no glyph
    EXPECT_EQ(absurd->CharWidth(L'b'), 0);
    EXPECT_EQ(absurd->CharWidth(L'c'), -32768);
    EXPECT_EQ(absurd->GetGlyphs().at(0).sx1, 32767); // held at the end of its 16 bits
    EXPECT_EQ(absurd->CharWidth(L'd'), 3); // still found after the records without character
    EXPECT_EQ(absurd->StringWidth(L"d"), 3);
    EXPECT_TRUE(log.mentions("Glyph 97 names page 9, which does not exist"));
    EXPECT_TRUE(log.mentions("Glyph without character skipped"));

    QvFontDidor absent(L"fonts/absent.xml");
    EXPECT_EQ(absent.GetTextFace(), nullptr);
    EXPECT_TRUE(log.mentions("Could not open font file: fonts/absent.xml"));
}

TEST_F(BitmapFonts, KerningReachesThePreparedFaceAtOnce)
{
    auto font = Load(FontFile("", "<Char code=\"a\" advance=\"10\"/><Char code=\"b\" advance=\"6\"/>"));
    font->SetKerning(3);
    EXPECT_FALSE(font->IsLoaded());
    EXPECT_EQ(font->StringWidth(L"ab"), 22);
    EXPECT_TRUE(font->IsLoaded());
    font->SetKerning(5);
    EXPECT_EQ(font->StringWidth(L"ab"), 26);
}

// A second file adds its glyphs behind those of the first, which win.
TEST_F(BitmapFonts, SecondFileKeepsTheGlyphsOfTheFirst)
{
    auto font = Load(FontFile("", "<Char code=\"a\" advance=\"10\"/>"));
    folder.writeText("fonts/second.xml", FontFile("", "<Char code=\"a\" advance=\"4\"/><Char code=\"z\" advance=\"7\"/>"));
    ASSERT_TRUE(font->LoadFromFile(L"fonts/second.xml"));
    EXPECT_EQ(font->StringWidth(L"az"), 17);
    EXPECT_EQ(font->CharWidth(L'a'), 10);
}

TEST_F(BitmapFonts, CloneSharesThePagesAndCopiesTheGlyphs)
{
    auto font = Load(FontFile("ascent=\"7\" height=\"11\"", "<Char code=\"a\" advance=\"10\"/>"));
    ImageRef page = app.GetImageManager()->GetImageDefault(L"fonts/page0.png", L"");
    const int counted = page.GetItem()->count.load();
    std::unique_ptr<CFontBase> clone(font->Clone());
    EXPECT_EQ(page.GetItem()->count.load(), counted + 1);
    EXPECT_FALSE(clone->IsLoaded());
    EXPECT_EQ(clone->GetBaseline(), 9);
    EXPECT_EQ(clone->GetHeight(), 11);
    EXPECT_EQ(clone->StringWidth(L"aa"), 20);
    font.reset();
    EXPECT_EQ(page.GetItem()->count.load(), counted);
}

// FreeType's own line height of DejaVu Sans at a size, as the TrueType face sets it.
int FreeTypeHeight(int points)
{
    KTrueText reference(WStringToString(kSansPath).c_str());
    reference.setSize(points);
    return reference.getHeight();
}

TEST(TrueTypeFonts, MetricsComeFromTheFaceAtItsSize)
{
    DataFolder game(ADVENTURE_GAME_DIR);
    QvFontDidor font(kSansPath);
    ASSERT_NE(font.GetTextFace(), nullptr);
    EXPECT_TRUE(font.IsValid());
    EXPECT_EQ(font.CharWidth(L'a'), -1);
    EXPECT_EQ(font.GetHeight(), FreeTypeHeight(12));
    EXPECT_EQ(font.GetLineSpacing(), FreeTypeHeight(12));

    font.SetPointSize(30);
    EXPECT_EQ(font.GetSize(), 30);
    EXPECT_EQ(font.GetHeight(), FreeTypeHeight(30));
    std::unique_ptr<CFontBase> clone(font.Clone());
    EXPECT_EQ(clone->GetSize(), 30);
    EXPECT_EQ(clone->GetHeight(), FreeTypeHeight(12)); // a new face, at the default size
    clone->SetPointSize(30);
    EXPECT_EQ(clone->GetHeight(), FreeTypeHeight(30));
    EXPECT_EQ(clone->StringWidth(L"Hamburgefonts"), font.StringWidth(L"Hamburgefonts"));

    // A file that does not open still loads: the face measures nothing.
    QvFontDidor missing(L"fonts/nowhere.ttf");
    EXPECT_NE(missing.GetTextFace(), nullptr);
    EXPECT_EQ(missing.StringWidth(L"abc"), 0);
    EXPECT_EQ(missing.GetHeight(), 0);

    QvFontDidor empty;
    EXPECT_EQ(empty.StringWidth(L"abc"), -1);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.LoadFromStrings("a", "b"));
}

TEST(FontCache, MakesFontsOverFilesAndEmptyFonts)
{
    DataFolder game(ADVENTURE_GAME_DIR);
    FontManager fonts;
    FontRef sans = fonts.GetFont(kSansPath, L"");
    ASSERT_NE(ToFontDidor(sans.Get()), nullptr);
    EXPECT_GT(sans.Get()->StringWidth(L"a"), 0);
    FontRef empty = fonts.GetFont(L"!made", L"");
    ASSERT_NE(ToFontDidor(empty.Get()), nullptr);
    EXPECT_EQ(empty.Get()->StringWidth(L"a"), -1);
}

// The generated bitmap font: its glyphs advance as FreeType's own glyphs of
// DejaVu Sans at the size it was made at.
TEST(GeneratedBitmapFont, WidthsMatchTheTrueTypeFontItWasMadeFrom)
{
    KText::s_extendedGlyphs = true;
    FakeTextures textures;
    FontTestApp app;
    DataFolder game(ADVENTURE_GAME_DIR);
    QvFontDidor font(L"fonts/bitmap_sans.xml");
    ASSERT_NE(font.GetTextFace(), nullptr);
    EXPECT_TRUE(font.IsValid());

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, "fonts/DejaVuSans.ttf", 0, &face), 0);
    ASSERT_EQ(FT_Set_Char_Size(face, 0, font.GetSize() * 64, 96, 96), 0);
    EXPECT_EQ(font.GetBaseline(), (face->size->metrics.ascender >> 6) + 2);
    EXPECT_EQ(font.GetHeight(), face->size->metrics.height >> 6);
    int total = 0;
    for (wchar_t c : std::wstring(L"Hamburgefonts ~{}")) {
        ASSERT_EQ(FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT), 0);
        const int advance = static_cast<int>(face->glyph->advance.x >> 6);
        EXPECT_EQ(font.CharWidth(c), advance) << static_cast<char>(c);
        total += advance;
    }
    EXPECT_EQ(font.StringWidth(L"Hamburgefonts ~{}"), total);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    KText::s_extendedGlyphs = false;
}

} // namespace
