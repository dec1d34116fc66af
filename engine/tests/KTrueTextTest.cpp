/*
 * Checks how KTrueText loads, measures, lays out and draws a font, mostly by comparing it with the
 * figures FreeTypeReference gives for the same size. The character set and the encoding are static
 * and so shared between faces: the first test needs them untouched, and the fixture puts a small
 * known set in place before its tests. Drawn text is read back as quads from the shared batch, and
 * messages through LogCapture. Quads pile up from draw to draw, so a test that looks at index 0
 * again clears them first.
 */
#include "FreeTypeReference.h"
#include "LogCapture.h"
#include "TextFakes.h"

#include "engine/text/KTrueText.h"
#include "engine/text/text_encoding.h"
#include "platform/fs/PathResolver.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// At least one of these rises above the ascender of the test font, which gives the face height an
// extra part on top that the tests can measure.
constexpr wchar_t kTallCapitals[] = L"\x00C5\x1EA4"; // A with ring, A with circumflex and acute

// Registered first: the default set is only seen before anything sets one.
TEST(KTrueTextCharacterSetTest, DefaultsToLatin1AndIsReplacedByTheGivenCharacters)
{
    const std::vector<int32_t> &set = KTrueText::getCharacterSet();
    // The codes 32 to 255 make 224 entries and U+FFFD is one more, so index 223 holds 255 and
    // index 224 the fallback.
    ASSERT_EQ(set.size(), 225u);
    EXPECT_EQ(set.front(), 32);
    EXPECT_EQ(set[223], 255);
    EXPECT_EQ(set.back(), 0xFFFD);
    KTrueText face;
    EXPECT_EQ(face.getEncoding(), K_ENCODING_8BIT);

    // Controls, marks, U+FFFD and repeats add nothing.
    EXPECT_TRUE(setTextCharacterSet(L"\x1EA4\x00C5\t\xFEFF\xFFFD\x00C5~"));
    // The base range 32 to 127 stays whatever is passed in, which is why '~' (126) adds nothing.
    // The added codes come out in ascending order although U+1EA4 was given first, and U+FFFD
    // closes the set.
    std::vector<int32_t> expected;
    for (int32_t c = 32; c <= 127; ++c)
        expected.push_back(c);
    expected.insert(expected.end(), {0xC5, 0x1EA4, 0xFFFD});
    EXPECT_EQ(KTrueText::getCharacterSet(), expected);
    // The same object reported 8 bit above, so the encoding follows the current set and is not
    // fixed when a face is built.
    EXPECT_EQ(face.getEncoding(), K_ENCODING_UTF32);

    std::wstring many;
    for (wchar_t c = 0x4E00; c < 0x4E00 + 2000; ++c)
        many += c;
    // False reports that characters were dropped, yet the set is still replaced. Of the 2048
    // places 96 go to the base range and one to U+FFFD, which leaves 1951 for the 2000 given; the
    // last one kept is 0x4E00 + 1950, at index 96 + 1950 = 2046.
    EXPECT_FALSE(setTextCharacterSet(many.c_str()));
    EXPECT_EQ(KTrueText::getCharacterSet().size(), 2048u);
    EXPECT_EQ(KTrueText::getCharacterSet()[2046], 0x4E00 + 1950);

    // Null leaves the 96 base codes and U+FFFD, 97 in total; it does not bring back the 225 codes
    // of the default.
    EXPECT_TRUE(setTextCharacterSet(nullptr));
    EXPECT_EQ(KTrueText::getCharacterSet().size(), 97u);
}

class KTrueTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::fs::dataPathResolver().addRoot(kFontFolder); }
    void SetUp() override
    {
        // The set outlives a test, so it is set again each time. It then holds 96 base codes, the
        // two capitals and U+FFFD.
        setTextCharacterSet(kTallCapitals);
        scope.batch.recordWithoutTexture = true;
    }

    // googletest builds a new fixture object for each test, so this scope begins and ends with the
    // test.
    SharedBatchScope scope;
};

TEST_F(KTrueTextTest, MissingAndBrokenFontFilesAreLoggedAndLeaveAnEmptyFace)
{
    testsupport::TempDir dir;
    platform::fs::dataPathResolver().addRoot(dir.str());
    testsupport::writeFile(dir / "garbage.ttf", std::string(4096, '\x5A'));
    // The first 2048 bytes are those of a real font, so this case fails on what is missing further
    // on and not on a strange beginning, as garbage.ttf does.
    testsupport::writeFile(dir / "cut.ttf", testsupport::readFile(kSans).substr(0, 2048));
    testsupport::writeFile(dir / "empty.ttf", "");
    struct Case {
        std::string path, line;
    } cases[] = {
        {(dir / "missing.ttf").string(), "cannot open the font file, ERROR"},
        {(dir / "garbage.ttf").string(), "not a font that can be read, ERROR"},
        {(dir / "cut.ttf").string(), "not a font that can be read, ERROR"},
        {(dir / "empty.ttf").string(), "not a font that can be read, ERROR"},
    };
    for (const Case &c : cases) {
        // Opened before the face is built, because the message is expected straight after
        // construction, before a size is set. A new capture per case keeps the messages of the
        // cases apart.
        LogCapture log;
        KTrueText face(c.path.c_str());
        EXPECT_TRUE(log.contains("KTrueText: " + c.path + ": " + c.line)) << c.path;
        face.setSize(20);
        EXPECT_EQ(face.getHeight(), 0);
        EXPECT_EQ(face.getStringWidth("abc", 0, 1, 0), 0);
        EXPECT_FALSE(face.hasCharacter('a'));
        float left = -1, right = -1;
        EXPECT_FALSE(face.getCharPositionF("abc", 7, 0, 0, 0, 1, left, right, 0));
        // The call fails but still sets left, to the x of 7 that was passed in.
        EXPECT_EQ(left, 7);
        EXPECT_EQ(face.getCharIndexAtF("abc", 0, 0, 0, 0, 1, true, 0), -1);
        face.drawString("abc", 0, 0, 0, 0);
        EXPECT_TRUE(scope.batch.quads.empty());
        // Lines without a font are 0 high; only the line spacing remains.
        face.setLineSpacing(3);
        EXPECT_EQ(face.getMultilineHeight(L"a\nb", 0, 100, 0, 0, 0, -1), 3);
    }
}

TEST_F(KTrueTextTest, MeasuresWithTheFontsOwnMetrics)
{
    FreeTypeReference reference(12);
    KTrueText face(kSans.c_str());
    face.setSize(12);
    // The height of a face is the font's own height plus the rise of its highest glyph above the
    // ascender, so it depends on the character set in force.
    const int extra = reference.extraTop(KTrueText::getCharacterSet());
    EXPECT_GT(extra, 0) << "a capital with two accents rises above the ascender";
    EXPECT_EQ(face.getHeight(), reference.height() + extra);

    EXPECT_FLOAT_EQ(face.getStringWidth("Hello, World", 0, 1, 0), reference.width("Hello, World", 0));
    // The scale applies to the finished sum, so the spacing of 2 is halved along with the
    // advances.
    EXPECT_FLOAT_EQ(face.getStringWidth("Hello", 2, 0.5f, 0), reference.width("Hello", 2) * 0.5f);
    EXPECT_FLOAT_EQ(face.getPartialStringWidth(L"Hello", 2, 0, 1), reference.width("He", 0));
    EXPECT_FLOAT_EQ(face.getCharWidth('W', 1), static_cast<float>(reference.glyph('W').advance + 1));
    EXPECT_FLOAT_EQ(face.getCharOffset('W'), 0);

    // Outside the set: drawn and measured as U+FFFD; the mark is no character at all.
    EXPECT_TRUE(face.hasCharacter(0x416));
    EXPECT_FALSE(face.hasCharacter(0xFEFF));
    const wchar_t mixed[] = {'a', 0x416, 0xFEFF, 0};
    EXPECT_FLOAT_EQ(face.getStringWidth(mixed, 0, 1, K_ENCODING_UTF32),
                    static_cast<float>(reference.glyph('a').advance + reference.glyph(0xFFFD).advance));

    // This is a static member: the value holds for other faces too, until something sets it again.
    KTrueText::s_encoding = K_ENCODING_UTF32;
    EXPECT_EQ(face.getMultilineHeight(L"a\nb", 0, 100, 0, 0, 0, -1), 2 * face.getHeight());
}

TEST_F(KTrueTextTest, DefaultSizeIsTwelvePointsAndSizeZeroIsOnePoint)
{
    // Asked first, the height already counts what the glyphs rise to.
    KTrueText unsized(kSans.c_str());
    FreeTypeReference twelve(12);
    EXPECT_EQ(unsized.getHeight(), twelve.height() + twelve.extraTop(KTrueText::getCharacterSet()));
    EXPECT_FLOAT_EQ(unsized.getStringWidth("Hello", 0, 1, 0), twelve.width("Hello", 0));

    KTrueText tiny(kSans.c_str());
    tiny.setSize(0);
    FreeTypeReference onePoint(1);
    EXPECT_EQ(tiny.getHeight(), onePoint.height() + onePoint.extraTop(KTrueText::getCharacterSet()));
}

TEST_F(KTrueTextTest, GlyphRecordsAndPagePixelsMatchTheRenderedGlyphs)
{
    FreeTypeReference reference(12);
    KTrueText face(kSans.c_str());
    face.setSize(12);
    const int extra = reference.extraTop(KTrueText::getCharacterSet());
    const std::vector<KTrueGlyph> &glyphs = face.getGlyphs();
    ASSERT_EQ(glyphs.size(), KTrueText::getCharacterSet().size());
    // With a single page the pixel comparison below can read page 0 without asking where a glyph
    // was placed.
    ASSERT_EQ(face.getPageCount(), 1);
    const int side = face.getPageSide();
    for (const KTrueGlyph &glyph : glyphs) {
        const FreeTypeReference::Glyph g = reference.glyph(glyph.code);
        EXPECT_EQ(glyph.sx2 - glyph.sx1, g.width) << glyph.code;
        EXPECT_EQ(glyph.sy2 - glyph.sy1, g.rows) << glyph.code;
        EXPECT_EQ(glyph.advance, g.advance) << glyph.code;
        EXPECT_EQ(glyph.bearingX, g.left) << glyph.code;
        // The top is counted downwards from the upper edge of the line. With an ascender of 11, a
        // glyph top of 9 and an extra of 3, the glyph would start 11 - 9 + 3 = 5 pixels down.
        EXPECT_EQ(glyph.top, reference.ascender() - g.top + extra) << glyph.code;
        // At least one pixel stays free to the right of and below a glyph, since drawn quads reach
        // one pixel past the bitmap.
        EXPECT_LE(glyph.sx2 + 1, side) << glyph.code;
        EXPECT_LE(glyph.sy2 + 1, side) << glyph.code;
    }

    const uint32_t *pixels = face.getPagePixels(0);
    // 'A' is a char and 0x1EA4 an int; the braces need one common type, hence int{'A'}.
    for (int code : {int{'A'}, 0x1EA4}) {
        const auto it = std::find_if(glyphs.begin(), glyphs.end(), [&](const KTrueGlyph &g) { return g.code == code; });
        ASSERT_NE(it, glyphs.end());
        const FreeTypeReference::Glyph g = reference.glyph(code);
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.width; ++c)
                ASSERT_EQ(pixels[(static_cast<int>(it->sy1) + r) * side + static_cast<int>(it->sx1) + c],
                          (uint32_t{g.coverage[r * g.width + c]} << 24) | 0xFFFFFFu)
                    << code << " at " << c << "," << r;
    }
}

TEST_F(KTrueTextTest, PageRowsAre256WideBelowHeight20And512From20)
{
    FreeTypeReference small(12), large(13);
    // Sizes 12 and 13 must lie on either side of height 20; with another font that did not, the
    // checks below would prove nothing.
    ASSERT_LT(small.height(), 20);
    ASSERT_GE(large.height(), 20);

    KTrueText face(kSans.c_str());
    face.setSize(12);
    float right = 0;
    for (const KTrueGlyph &glyph : face.getGlyphs())
        right = std::max(right, glyph.sx2);
    EXPECT_LE(right + 2, 256);

    face.setSize(13);
    right = 0;
    for (const KTrueGlyph &glyph : face.getGlyphs())
        right = std::max(right, glyph.sx2);
    // Some glyph has to end beyond 256, which shows that the wider rows are really used.
    EXPECT_GT(right, 256);
    EXPECT_LE(right + 2, 512);
}

TEST_F(KTrueTextTest, AFontTooLargeForEightPagesWarnsAndDrawsTheRestWithTheFallback)
{
    LogCapture log;
    KTrueText face(kSans.c_str());
    face.setSize(200);
    EXPECT_EQ(face.getPageCount(), 8);
    EXPECT_LT(face.getGlyphs().size(), KTrueText::getCharacterSet().size());
    // The warning must come once per font, however many characters are left out.
    int warnings = 0;
    for (const std::string &line : log.lines())
        warnings += line == "KTrueText: " + kSans +
                                ": maximum graphics per font reached, some characters will be missing, WARNING";
    EXPECT_EQ(warnings, 1);
    // U+FFFD was cut off as well, so the first record stands in: the space.
    EXPECT_TRUE(face.hasCharacter('~'));
    // '~' belongs to the set, so hasCharacter accepts it, but it has no record of its own here and
    // takes the advance of the space.
    EXPECT_FLOAT_EQ(face.getCharWidth('~', 0), static_cast<float>(FreeTypeReference(200).glyph(' ').advance));
}

TEST_F(KTrueTextTest, DrawsAtTheBearingAndTopOfEachGlyph)
{
    FreeTypeReference reference(12);
    KTrueText face(kSans.c_str());
    face.setSize(12);
    const FreeTypeReference::Glyph a = reference.glyph('A');
    const FreeTypeReference::Glyph v = reference.glyph('V');
    const float topA = static_cast<float>(reference.ascender() - a.top + reference.extraTop(KTrueText::getCharacterSet()));

    face.drawString("AV", 10, 20, 0.5f, 0);
    ASSERT_EQ(scope.batch.quads.size(), 2u);
    EXPECT_EQ(scope.batch.quads[0].dx, 10 + a.left);
    EXPECT_EQ(scope.batch.quads[0].dy, 20 + topA);
    EXPECT_EQ(scope.batch.quads[0].sx2 - scope.batch.quads[0].sx1, a.width + 1);
    // The pen is rounded to the nearest whole pixel: one 0.5 is the spacing, the other the
    // rounding. An advance of 14 would give floor(25.0) = 25.
    EXPECT_EQ(scope.batch.quads[1].dx, std::floor(10 + a.advance + 0.5f + 0.5f) + v.left);

    scope.batch.quads.clear();
    KTrueText::s_encoding = K_ENCODING_8BIT;
    face.drawStringRight("AV", 100, 0, 0);
    ASSERT_EQ(scope.batch.quads.size(), 2u);
    // Right-aligned text is drawn from its last character backwards, so quad 0 is the V, whose
    // cell ends at 100, and quad 1 the A, which ends where the V begins.
    EXPECT_EQ(scope.batch.quads[0].dx, 100 - v.advance + v.left);
    EXPECT_EQ(scope.batch.quads[1].dx, 100 - v.advance - a.advance + a.left);

    scope.batch.quads.clear();
    face.drawStringRightF("AV", 100.5f, 0, 0); // whole pixels here too
    // 100.5 lands on 100 and not on 101.
    EXPECT_EQ(scope.batch.quads[0].dx, 100 - v.advance + v.left);

    scope.batch.quads.clear();
    // Scaled text scales the advances, the quads and the bearing and top with
    // them, so that every glyph keeps its place on the baseline.
    face.drawStringF("AV", 10, 20, 0, 2, 0);
    EXPECT_EQ(scope.batch.quads[0].dx, 10 + 2 * a.left);
    EXPECT_EQ(scope.batch.quads[0].dy, 20 + 2 * topA);
    EXPECT_EQ(scope.batch.quads[1].dx, 10 + 2 * a.advance + 2 * v.left);
    EXPECT_EQ(scope.batch.quads[1].zoom, 2);

    // Between pixels the line moves to the nearest whole ones.
    scope.batch.quads.clear();
    face.drawStringF("A", 10.4f, 20.6f, 0, 1, 0);
    // 10.4 goes down to 10 and 20.6 up to 21.
    EXPECT_EQ(scope.batch.quads[0].dx, 10 + a.left);
    EXPECT_EQ(scope.batch.quads[0].dy, 21 + topA);

    // The hit cell of an outline glyph includes positive spacing.
    EXPECT_EQ(face.getCharIndexAtF("AV", 0, 0, 0, 3, static_cast<float>(a.advance + 1), false, 0), 0);
    EXPECT_EQ(face.getCharIndexAtF("AV", 0, 0, 0, 3, static_cast<float>(a.advance + 3), false, 0), 1);
}

} // namespace
