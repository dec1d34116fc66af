/*
 * Measures and draws text with a small table of known glyphs and compares the widths, positions
 * and hit tests with values worked out by hand. SharedBatchScope provides a batch that records
 * each quad, so the tests read back what would have been drawn, and where. The expected numbers
 * rest on the table: ordinary letters advance 10, the space 5 and digits 8, with K, P and Y added
 * for kerning, a second page and a vertical offset. The encoding and the extended-glyph switch are
 * static in KText, so they are shared by all faces and have to be put back after each test.
 */
#include "GlyphTable.h"
#include "LogCapture.h"
#include "TextFakes.h"

#include "engine/text/KText.h"
#include "engine/text/text_encoding.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

class KTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KText::s_encoding = K_ENCODING_8BIT;
        KText::s_extendedGlyphs = true;
        face.setCharacterTable(table.records());
        face.setPage(&page0, 0);
        face.setPage(&page1, 1);
    }
    void TearDown() override
    {
        // Both are static and would otherwise carry over into whichever test runs next.
        KText::s_encoding = K_ENCODING_8BIT;
        KText::s_extendedGlyphs = false;
    }

    // The drawn glyphs as text, in drawing order.
    std::string drawnText() const
    {
        std::string text;
        // Each glyph has its own place on the page, so the left source edge tells which character
        // was drawn. This also works for a quad clipped on its left, whose edge still lies inside
        // the glyph's cell.
        for (const RecordedQuad &quad : scope.batch.quads)
            text += static_cast<char>(table.codeAt(quad.sx1));
        return text;
    }
    std::vector<float> drawnLefts() const
    {
        std::vector<float> lefts;
        for (const RecordedQuad &quad : scope.batch.quads)
            lefts.push_back(quad.dx);
        return lefts;
    }

    // The table and the pages are declared before face, so they are destroyed after it.
    GlyphTable table = standardGlyphs()
                           .add('K', 10, 0, -3)   // kerned 3 pixels closer to the glyph before
                           .add('P', 10, 1)       // on the second page
                           .add('Y', 10, 0, 0, 4) // sits 4 pixels lower
                           .add('a', 99);         // a second record for a code: never used
    SharedBatchScope scope;
    StyleRecordingGraphic page0, page1;
    KText face;
};

TEST_F(KTextTest, FindsGlyphsAcrossBlocksAndTheFirstRecordOfADuplicateWins)
{
    EXPECT_EQ(face.findGlyph('a'), 0);
    // 10 belongs to the first record of 'a'; the duplicate added by the fixture has 99.
    EXPECT_EQ(table.records()[face.findGlyph('a')].advance, 10);
    EXPECT_GE(face.findGlyph(0x4E00), 0);
    EXPECT_EQ(face.findGlyph(0x4E01), -1);
    EXPECT_EQ(face.findGlyph('A'), -1);
    EXPECT_TRUE(face.hasCharacter('z'));
    EXPECT_FALSE(face.hasCharacter(0));

    // A face without a table must answer every query with "not found" or zero.
    KText empty;
    EXPECT_EQ(empty.findGlyph('a'), -1);
    EXPECT_EQ(empty.getHeight(), 0);
    EXPECT_EQ(empty.getStringWidth("abc", 0, 1, -1), 0.0f);
}

TEST_F(KTextTest, MeasuresAdvancesSpacingKerningAndPageAdvance)
{
    face.setWordSpacing(7); // never part of a measure
    // Adds 2 to the advance of each glyph on page 1, here only P.
    face.setPageAdvance(1, 2);
    struct Case {
        const char *text;
        float spacing, scale, width;
    } cases[] = {
        {"", 0, 1, 0},     {"ab", 0, 1, 20},   {"ab", 2, 1, 24},  {"ab", 0, 0.5f, 10},
        {"a b", 0, 1, 25}, {"a?b", 0, 1, 20},  {"aK", 0, 1, 17},  {"Ka", 0, 1, 20},
        {"PP", 0, 1, 24},
    };
    // Spacing follows every glyph, the last one too: "ab" with 2 gives 12 + 12 = 24. "aK" is 10 -
    // 3 + 10 = 17, yet "Ka" stays 20, since the first glyph has none before it to move towards.
    // '?' has no record and adds nothing, and "PP" is 2 * (10 + 2) = 24.
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(face.getStringWidth(c.text, c.spacing, c.scale, -1), c.width) << c.text;

    // Here 2 is the number of characters to measure, so only "ab" counts.
    EXPECT_FLOAT_EQ(face.getPartialStringWidth("abc", 2, 0, 1), 20);
    EXPECT_FLOAT_EQ(face.getPartialStringWidth("abc", 0, 0, 1), 0);
    // A single character includes its kerning and the spacing: 10 - 3 + 1 = 8. A missing character
    // gets no spacing either and stays 0.
    EXPECT_FLOAT_EQ(face.getCharWidth('K', 1), 8);
    EXPECT_FLOAT_EQ(face.getCharWidth('P', 0), 12);
    EXPECT_FLOAT_EQ(face.getCharWidth('?', 1), 0);
    EXPECT_FLOAT_EQ(face.getCharOffset('K'), -3);
    EXPECT_EQ(face.getHeight(), GlyphTable::kLineHeight);

    KText::s_extendedGlyphs = false; // offsets and pages are then ignored
    EXPECT_FLOAT_EQ(face.getStringWidth("aK", 0, 1, -1), 20);
    EXPECT_FLOAT_EQ(face.getCharOffset('K'), 0);
}

TEST_F(KTextTest, DrawStringRoundsThePenAndAddsWordSpacingAfterSpaces)
{
    face.setAlpha(0.25f);
    face.drawString("ab", 10, 20, 0.5f, -1);
    EXPECT_EQ(drawnLefts(), (std::vector<float>{10, 21})); // the pen is at 20.5
    EXPECT_EQ(scope.batch.quads[0].dy, 20);
    EXPECT_EQ(scope.batch.quads[0].alpha, 0.25f);
    EXPECT_EQ(scope.batch.quads[0].sx2 - scope.batch.quads[0].sx1, 10); // inclusive right edge + 1
    EXPECT_EQ(scope.batch.quads[0].zoom, 1);

    scope.batch.quads.clear();
    face.setWordSpacing(7);
    // The space is drawn as a quad of its own at 10 and then moves the pen by 5 + 7, which puts b
    // at 22. '?' neither draws nor advances, so Y follows at 32.
    face.drawString("a b?Y", 0, 0, 0, -1);
    EXPECT_EQ(drawnText(), "a bY");
    EXPECT_EQ(drawnLefts(), (std::vector<float>{0, 10, 22, 32}));
    EXPECT_EQ(scope.batch.quads[3].dy, 4);
}

TEST_F(KTextTest, DrawStringRightFloorsThePenAndAppliesOffsetsBackwards)
{
    // The text is laid out from its last character to its first. Each step takes the advance and
    // the spacing off the pen before drawing: 100 - 10.5 = 89.5, then 79.
    face.drawStringRight("ab", 100, 0, 0.5f);
    EXPECT_EQ(drawnText(), "ba");
    EXPECT_EQ(drawnLefts(), (std::vector<float>{89, 79})); // pens 89.5 and 79

    scope.batch.quads.clear();
    face.setWordSpacing(7);
    face.drawStringRight("a K", 100, 0, 0);
    // K at 90, then its kerning moves the pen 3 right; the space has no word spacing.
    EXPECT_EQ(drawnLefts(), (std::vector<float>{90, 88, 78}));

    scope.batch.quads.clear();
    face.drawStringRightF("ab", 100, 0, 0.5f);
    // The F variant keeps the fraction that the integer variant cuts off.
    EXPECT_EQ(drawnLefts(), (std::vector<float>{89.5f, 79}));
}

TEST_F(KTextTest, DrawStringFScalesAdvancesOffsetsAndQuads)
{
    face.drawStringF("Yb", 10, 20, 0, 2, -1);
    ASSERT_EQ(scope.batch.quads.size(), 2u);
    const RecordedQuad &y = scope.batch.quads[0];
    EXPECT_EQ(y.dx, 10);
    // The glyph's own offset of 4 is scaled along with it: 20 + 4 * 2 = 28.
    EXPECT_EQ(y.dy, 28);
    EXPECT_EQ(y.zoom, 2);
    // The centre is minus half of the unscaled cell, 10 wide and 20 high; only zoom carries the
    // scale. The next glyph starts at 10 + 10 * 2 = 30.
    EXPECT_EQ(y.centreX, -5);
    EXPECT_EQ(y.centreY, -10);
    EXPECT_EQ(scope.batch.quads[1].dx, 30);
}

TEST_F(KTextTest, CentredStringsSplitTheFreeSpace)
{
    face.drawStringCentered("ab", 0, 25, 0, 0); // (25 - 20) / 2 truncates to 2
    face.drawStringCenteredF("ab", 0, 25, 0, 0);
    EXPECT_EQ(drawnLefts(), (std::vector<float>{2, 12, 2.5f, 12.5f}));
}

TEST_F(KTextTest, EachPageChangeEndsOneBatchAndBeginsAnother)
{
    face.drawString("aPa", 0, 0, 0, -1);
    EXPECT_EQ(scope.batch.pagesBegun, (std::vector<KGraphic *>{&page0, &page1, &page0}));
    // Three begins need three ends: the batch of the last page has to be closed too, although no
    // page change follows it.
    EXPECT_EQ(scope.batch.ends, 3);
    EXPECT_EQ(scope.batch.quads[1].page, &page1);
}

TEST_F(KTextTest, NumbersAreDrawnFromEightBitDigitsInAnyStaticEncoding)
{
    // The digits are built as 8-bit text, so the static encoding must not be applied to them; read
    // as UTF-16, pairs of digits would merge into single characters.
    KText::s_encoding = K_ENCODING_UTF16;
    face.drawNumber(-42, 0, 0, 0);
    EXPECT_EQ(drawnText(), "-42");

    scope.batch.quads.clear();
    // The smallest long has no positive counterpart, so code that negates the number before
    // splitting it into digits would overflow.
    face.drawNumber(LONG_MIN, 0, 0, 0);
    EXPECT_EQ(drawnText(), std::to_string(LONG_MIN));

    scope.batch.quads.clear();
    face.drawNumberRight(123, 100, 0, 0);
    face.drawNumberCentered(7, 0, 20, 0, 0);
    face.drawNumberF(5, 1.5f, 0, 0, 1);
    EXPECT_EQ(drawnText(), "32175");
    // Right-aligned digits come out last first, 8 apart from 100 downwards: 92, 84, 76. The
    // centred 7 leaves (20 - 8) / 2 = 6 on its left, and the last call keeps its 1.5.
    EXPECT_EQ(drawnLefts(), (std::vector<float>{92, 84, 76, 6, 1.5f}));
}

TEST_F(KTextTest, ColourAndAlphaModeReachEveryPageWhateverTheOrder)
{
    face.setColor(0.5f, 0.25f, 1, 0.75f);
    face.setAlphaMode(0);
    EXPECT_EQ(page1.blitColor[1], 0.25f);
    EXPECT_EQ(page1.alphaMode, 0);

    StyleRecordingGraphic late;
    // A page set after the colour and the alpha mode must still receive both, so the face has to
    // remember them.
    face.setPage(&late, 2);
    EXPECT_EQ(late.blitColor[3], 0.75f);
    EXPECT_EQ(late.alphaMode, 0);
    // Slots run from 0 to 7, so 8 is just past the end.
    face.setPage(&late, 8); // ignored
}

struct CallbackCall {
    int phase;
    float left, top, right, bottom;
    // Whether a batch was open at the moment of the call, taken from the recording batch that
    // CallbackLog points to.
    bool batchOpen;
};

struct CallbackLog {
    RecordingBatch *batch;
    std::vector<CallbackCall> calls;
};

void recordCallback(KTextFace *, void *userData, int phase, float left, float top, float right, float bottom)
{
    auto *log = static_cast<CallbackLog *>(userData);
    log->calls.push_back({phase, left, top, right, bottom, log->batch->open});
}

TEST_F(KTextTest, CallbackDrawClipsGlyphsAtTheEdgesAndReportsTheCell)
{
    CallbackLog log{&scope.batch, {}};
    // The box runs from x 5 to 18 and y 0 to 100, and the text is shifted by -4 and -5, which puts
    // the pen at 1 and the top at -5. The 1 before the callback is the index of the character to
    // report, here b.
    EXPECT_TRUE(face.drawStringWithCallback("abc", 5, 0, 18, 100, -4, -5, 0, 1, recordCallback, &log, -1));
    // a starts at 1: 4 columns and, at top -5, 5 rows are cut; b is cut at x2 = 18; c starts past it.
    ASSERT_EQ(drawnText(), "ab");
    // The source edges move in by the same amount that is cut off on screen, so the visible part
    // of a glyph keeps its place instead of being squeezed.
    const RecordedQuad &a = scope.batch.quads[0];
    EXPECT_EQ(a.sx1, 4);
    EXPECT_EQ(a.sx2, 10);
    EXPECT_EQ(a.sy1, 5);
    EXPECT_EQ(a.dx, 5);
    EXPECT_EQ(a.dy, 0);
    EXPECT_EQ(scope.batch.quads[1].dx, 11);
    // b covers 11 to 21 and the box ends at 18, which leaves 7 columns.
    EXPECT_EQ(scope.batch.quads[1].sx2 - scope.batch.quads[1].sx1, 7);

    ASSERT_EQ(log.calls.size(), 3u);
    for (int phase = 0; phase < 3; ++phase) {
        EXPECT_EQ(log.calls[phase].phase, phase);
        // The batch is closed around each of the three phases, so a callback can draw on its own
        // without mixing into the text's quads.
        EXPECT_FALSE(log.calls[phase].batchOpen);
        // The reported cell is clipped like the glyph: 11 to 18 across and 0 to 15 down, where
        // unclipped it would be 11 to 21 and -5 to 15.
        EXPECT_EQ(log.calls[phase].left, 11);
        EXPECT_EQ(log.calls[phase].top, 0);
        EXPECT_EQ(log.calls[phase].right, 18);
        EXPECT_EQ(log.calls[phase].bottom, 15);
    }
}

TEST_F(KTextTest, CallbackDrawReachesTheEndPositionAndNeverDrawsIntoNoHeight)
{
    CallbackLog log{&scope.batch, {}};
    // Index 2 is one past the last character, the place of a cursor at the end of the text.
    EXPECT_TRUE(face.drawStringWithCallback("ab", 0, 0, 100, 50, 0, 0, 0, 2, recordCallback, &log, -1));
    EXPECT_EQ(drawnText(), "ab");
    ASSERT_EQ(log.calls.size(), 3u);
    EXPECT_EQ(log.calls[0].left, 20);
    EXPECT_EQ(log.calls[0].right, 25); // the space's cell

    scope.batch.quads.clear();
    log.calls.clear();
    // The bottom, 0, lies above the top, 10, so the box has no height. Index -1 names no
    // character, so there is nothing to report either.
    face.drawStringWithCallback("ab", 0, 10, 100, 0, 0, -3, 0, -1, recordCallback, &log, -1);
    EXPECT_TRUE(scope.batch.quads.empty());
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(KTextTest, CharPositionsAndHitTestsIncludingTheEndOfText)
{
    float left = 0, right = 0;
    struct Position {
        int index;
        bool found;
        float left, right;
    } positions[] = {{0, true, 12, 22}, {1, true, 23, 33}, {2, true, 34, 39}, {3, false, 10, 10}};
    for (const Position &p : positions) {
        EXPECT_EQ(face.getCharPositionF("ab", 10, 0, 2, 1, p.index, left, right, -1), p.found) << p.index;
        EXPECT_EQ(left, p.left) << p.index;
        EXPECT_EQ(right, p.right) << p.index;
    }
    int l = 0, r = 0;
    // The left edge 22.5 becomes 23, while the right edge 32.5 becomes 32.
    EXPECT_TRUE(face.getCharPosition("ab", 10, 0, 2, 0.5f, 1, l, r, -1)); // pen 22.5
    EXPECT_EQ(l, 23);
    EXPECT_EQ(r, 32);

    struct Hit {
        float px;
        int index, clamped;
    } hits[] = {{-1, -1, 0}, {0, 0, 0}, {9.5f, 0, 0}, {10, 1, 1}, {20, 2, 2}, {24, 2, 2}, {25, -1, 2}};
    for (const Hit &h : hits) {
        EXPECT_EQ(face.getCharIndexAtF("ab", 0, 0, 0, 0, h.px, false, -1), h.index) << h.px;
        EXPECT_EQ(face.getCharIndexAtF("ab", 0, 0, 0, 0, h.px, true, -1), h.clamped) << h.px;
    }

    // A page's extra advance moves the pen but is no part of a glyph's cell.
    face.setPageAdvance(1, 2);
    const Position onPage1[] = {{0, true, 0, 10}, {1, true, 12, 22}, {2, true, 24, 29}};
    for (const Position &p : onPage1) {
        EXPECT_TRUE(face.getCharPositionF("PP", 0, 0, 0, 0, p.index, left, right, -1)) << p.index;
        EXPECT_EQ(left, p.left) << p.index;
        EXPECT_EQ(right, p.right) << p.index;
    }
    // The two pixels added by the page after each glyph belong to no cell. With clamping, a hit in
    // such a gap yields the end of the text, 2, even between the two glyphs.
    const Hit gaps[] = {{9, 0, 0}, {10, -1, 2}, {11, -1, 2}, {12, 1, 1}, {23, -1, 2}, {24, 2, 2}};
    for (const Hit &h : gaps) {
        EXPECT_EQ(face.getCharIndexAtF("PP", 0, 0, 0, 0, h.px, false, -1), h.index) << h.px;
        EXPECT_EQ(face.getCharIndexAtF("PP", 0, 0, 0, 0, h.px, true, -1), h.clamped) << h.px;
    }
}

TEST(KTextWithoutSpaceTest, CannotReportTheEndPosition)
{
    GlyphTable table;
    table.add('a', 10);
    KText face;
    face.setCharacterTable(table.records());
    float left = 0, right = 0;
    // The end position borrows the width of the space glyph. This table has none, so index 2 has
    // no cell to report, and the hit test below finds nothing past the text at 20 unless it
    // clamps.
    EXPECT_FALSE(face.getCharPositionF("aa", 0, 0, 0, 0, 2, left, right, 0));
    EXPECT_EQ(face.getCharIndexAtF("aa", 0, 0, 0, 0, 21, false, 0), -1);
    EXPECT_EQ(face.getCharIndexAtF("aa", 0, 0, 0, 0, 21, true, 0), 2);
}

TEST(KTextBadDataTest, RecordsOnPagesOutsideTheEightAreLoggedAndSkipped)
{
    // In place before the table is handed over, so that messages logged while it is read are
    // captured as well.
    LogCapture log;
    SharedBatchScope scope;
    // Set and reset by hand, because this test does not use the fixture.
    KText::s_extendedGlyphs = true;
    GlyphTable table;
    table.add('a', 10).add('b', 10, 9).add('c', 10, -1).add('d', 10, 3);
    KText face;
    face.setCharacterTable(table.records());
    StyleRecordingGraphic page;
    face.setPage(&page, 0);

    // b and c name pages outside the range and are left out of the measure. d is on page 3, a
    // valid slot without a texture, and still counts: 10 + 10 = 20.
    EXPECT_FLOAT_EQ(face.getStringWidth("abcd", 0, 1, 0), 20);
    face.drawString("abcdd", 0, 0, 0, 0);
    EXPECT_EQ(scope.batch.quads.size(), 1u); // page 3 was never set: its glyphs draw nothing
    KText::s_extendedGlyphs = false;

    EXPECT_TRUE(log.contains("KText: 2 glyph records name a page outside 0-7 and are not drawn, WARNING"));
    int missing = 0;
    for (const std::string &line : log.lines())
        missing += line == "KText: glyph page 3 has no texture, its glyphs are not drawn, WARNING";
    // The text drawn has two d's, but a page without a texture is reported once, not for each
    // glyph.
    EXPECT_EQ(missing, 1);
}

} // namespace
