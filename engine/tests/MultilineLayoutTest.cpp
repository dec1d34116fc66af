#include "GlyphTable.h"
#include "TextFakes.h"

#include "engine/text/KText.h"
#include "engine/text/text_encoding.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kIdeograph = 0x4E00; // a 20-pixel glyph that switches on breaking anywhere

// One drawn line: its top, the left of its first glyph and its characters
// ("#" for the ideograph).
struct DrawnLine {
    float y;
    float x;
    std::string text;
    bool operator==(const DrawnLine &other) const = default;
};

std::ostream &operator<<(std::ostream &out, const DrawnLine &line)
{
    return out << "{" << line.y << ", " << line.x << ", \"" << line.text << "\"}";
}

class MultilineLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KText::s_encoding = K_ENCODING_UTF32;
        face.setCharacterTable(table.records());
        face.setPage(&page, 0);
    }
    void TearDown() override { KText::s_encoding = K_ENCODING_8BIT; }

    std::vector<DrawnLine> drawnLines() const
    {
        std::vector<DrawnLine> lines;
        for (const RecordedQuad &quad : scope.batch.quads) {
            const int code = table.codeAt(quad.sx1);
            const char c = code == kIdeograph ? '#' : static_cast<char>(code);
            if (lines.empty() || lines.back().y != quad.dy)
                lines.push_back({quad.dy, quad.dx, ""});
            lines.back().text += c;
        }
        return lines;
    }
    // Right edge of the last glyph of each line.
    std::map<float, float> lineRightEdges() const
    {
        std::map<float, float> edges;
        for (const RecordedQuad &quad : scope.batch.quads)
            edges[quad.dy] = quad.dx + (quad.sx2 - quad.sx1);
        return edges;
    }

    GlyphTable table = standardGlyphs();
    SharedBatchScope scope;
    StyleRecordingGraphic page;
    KText face;
};

TEST_F(MultilineLayoutTest, BreaksAndAlignsLines)
{
    struct Case {
        const wchar_t *text;
        int alignment;
        int width;
        std::vector<DrawnLine> lines;
    } cases[] = {
        {L"aaaa bbbb cccc dddd", K_TEXT_ALIGN_LEFT, 100, {{0, 0, "aaaa bbbb"}, {20, 0, "cccc dddd"}}},
        {L"aaaa bbbb cccc dddd", K_TEXT_ALIGN_RIGHT, 100, {{0, 15, "aaaa bbbb"}, {20, 15, "cccc dddd"}}},
        {L"aaaa bbbb cccc dddd", K_TEXT_ALIGN_CENTER, 100, {{0, 8, "aaaa bbbb"}, {20, 8, "cccc dddd"}}},
        // Spaces at a break belong to no line.
        {L"aaaa   bbbb", K_TEXT_ALIGN_LEFT, 60, {{0, 0, "aaaa"}, {20, 0, "bbbb"}}},
        // Two line feeds give an empty line; control characters and marks are dropped.
        {L"a\n\nb\tc\xFEFF", K_TEXT_ALIGN_LEFT, 100, {{0, 0, "a"}, {40, 0, "bc"}}},
        // A first word wider than the box takes the whole paragraph.
        {L"aaaa bb", K_TEXT_ALIGN_LEFT, 30, {{0, 0, "aaaa bb"}}},
        // An ideograph switches the rest of the paragraph to breaking anywhere.
        {L"\x4E00\x4E00\x4E00\x4E00\x4E00", K_TEXT_ALIGN_LEFT, 50, {{0, 0, "##"}, {20, 0, "##"}, {40, 0, "#"}}},
        // A glyph wider than the box still moves the layout on, one per line.
        {L"WW", K_TEXT_ALIGN_JUSTIFY_LETTERS, 20, {{0, 0, "W"}, {20, 0, "W"}}},
        {L" WW", K_TEXT_ALIGN_JUSTIFY_LETTERS_RAW, 20, {{0, 0, " "}, {20, 0, "W"}, {40, 0, "W"}}},
    };
    for (const Case &c : cases) {
        scope.batch.quads.clear();
        face.drawMultiline(c.text, 0, c.width, 0, c.alignment, 0, -1);
        EXPECT_EQ(drawnLines(), c.lines) << static_cast<int>(c.text[0]) << " alignment " << c.alignment;
    }
}

TEST_F(MultilineLayoutTest, JustifiedLinesSpanTheBoxExceptEachParagraphsLast)
{
    face.drawMultiline(L"aaaa bbbb cccc dddd", 10, 110, 0, K_TEXT_ALIGN_JUSTIFY, 0, -1);
    EXPECT_EQ(drawnLines(), (std::vector<DrawnLine>{{0, 10, "aaaa bbbb"}, {20, 10, "cccc dddd"}}));
    EXPECT_EQ(lineRightEdges(), (std::map<float, float>{{0, 110}, {20, 95}}));

    scope.batch.quads.clear();
    face.drawMultiline(L"aaaaaaaaaaaa", 0, 95, 0, K_TEXT_ALIGN_JUSTIFY_LETTERS, 0, -1);
    EXPECT_EQ(drawnLines(), (std::vector<DrawnLine>{{0, 0, "aaaaaaaaa"}, {20, 0, "aaa"}}));
    EXPECT_EQ(lineRightEdges(), (std::map<float, float>{{0, 95}, {20, 30}}));

    // The word spacing that justification set is gone afterwards.
    scope.batch.quads.clear();
    face.drawString(L"a b", 0, 0, 0, -1);
    EXPECT_EQ(scope.batch.quads.back().dx, 15);
}

TEST_F(MultilineLayoutTest, MeasuresHeightAndWidestLine)
{
    EXPECT_EQ(face.getMultilineHeight(L"", 0, 100, 7, 0, 0, -1), 20);
    EXPECT_EQ(face.getMultilineHeight(L"a\n\nb", 0, 100, 7, 0, 0, -1), 60);
    EXPECT_EQ(face.getMultilineHeight(L"a\n", 0, 100, 7, 0, 0, 30), 60);
    face.setLineSpacing(4);
    EXPECT_EQ(face.getMultilineHeight(L"aaaa bbbb cccc dddd", 0, 100, 7, 0, 0, -1), 44);
    EXPECT_EQ(face.getMultilineWidth(L"aaaa bbbb cccc dddd\naaaaaaaaaaaa", 0, 100, 0, 0, 0, -1), 120);
    EXPECT_EQ(face.getMultilineWidth(L"aaaa bbbb cccc dddd", 0, 100, 0, 0, 1, -1), 94);

    scope.batch.quads.clear();
    face.drawMultiline(L"a\nb", 0, 100, 0, 0, 0, -1);
    EXPECT_EQ(drawnLines(), (std::vector<DrawnLine>{{0, 0, "a"}, {24, 0, "b"}}));
}

TEST_F(MultilineLayoutTest, HitTestsAndCharPositionsAreRelativeToTheBox)
{
    const wchar_t *text = L"aaaa bbbb cccc dddd";
    struct Hit {
        int px, py, index;
    } hits[] = {{25, 25, 11}, {105, 5, 9}, {97, 5, 9}, {15, 45, -1}, {10, 0, 0}};
    for (const Hit &h : hits)
        EXPECT_EQ(face.getMultilineCharIndexAt(text, 10, 50, 110, 150, 0, 0, 0, 0, h.px, h.py, -1), h.index)
            << h.px << "," << h.py;
    EXPECT_EQ(face.getMultilineCharIndexAt(L"ab\ncd", 0, 0, 100, 100, 0, 0, 0, 0, 0, 25, -1), 3);

    struct Position {
        int index;
        bool found;
        int left, top, right, bottom;
    } positions[] = {
        {0, true, 10, 0, 20, 20},
        {11, true, 20, 20, 30, 40},
        {19, true, 95, 20, 100, 40}, // the end of the text has the space's cell
        {9, false, 0, 0, 0, 0},      // the space at the break lies in no line
    };
    for (const Position &p : positions) {
        int left = -1, top = -1, right = -1, bottom = -1;
        EXPECT_EQ(face.getMultilineCharPosition(text, 10, 50, 110, 150, 0, 0, 0, 0, p.index, left, top, right, bottom,
                                                -1),
                  p.found)
            << p.index;
        EXPECT_EQ((std::vector<int>{left, top, right, bottom}), (std::vector<int>{p.left, p.top, p.right, p.bottom}))
            << p.index;
    }
}

struct CallbackBox {
    int calls = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
};

void keepBox(KTextFace *, void *userData, int, float left, float top, float right, float bottom)
{
    auto *box = static_cast<CallbackBox *>(userData);
    *box = {box->calls + 1, left, top, right, bottom};
}

// A box at the far ends of the int range, where a damaged layout can put
// it, is measured, drawn and searched with its numbers saturated: the float
// a position passes through holds such an int only rounded beyond the range.
TEST_F(MultilineLayoutTest, ABoxAtTheEndsOfTheIntRangeIsLaidOutWithinIt)
{
    const wchar_t *text = L"a\n\nb";
    for (int y : {INT_MAX - 5, INT_MIN}) {
        SCOPED_TRACE(y);
        const int height = face.getMultilineHeight(text, 0, 100, y, 0, 0, -1);
        EXPECT_GE(height, 0);
        EXPECT_LE(height, 60);
        face.drawMultiline(text, INT_MAX - 50, INT_MAX, y, K_TEXT_ALIGN_CENTER, 0, -1);
        face.drawStringCentered(L"ab", INT_MAX - 5, INT_MAX, y, 0);
        int left = 0, top = 0, right = 0, bottom = 0;
        EXPECT_TRUE(face.getMultilineCharPosition(text, INT_MAX - 100, y, INT_MAX, INT_MAX, 0, 0, 0, 0, 3, left, top,
                                                  right, bottom, -1));
        EXPECT_LE(left, right);
        EXPECT_LE(top, bottom);
        EXPECT_TRUE(face.getCharPosition(L"ab", INT_MAX - 5, y, 0, 0, 1, left, right, K_ENCODING_UTF32));
        EXPECT_LE(left, right);
        CallbackBox box;
        face.drawMultilineClipped(text, INT_MAX - 100, y, INT_MAX, INT_MAX, 0, 0, 0, 0, 3, keepBox, &box, -1);
    }
    // A line height beyond the range carries the lines beyond it too.
    EXPECT_EQ(face.getMultilineHeight(text, 0, 100, INT_MIN, 0, 0, 1e30f), INT_MAX);
}

TEST_F(MultilineLayoutTest, ClippedDrawingSkipsHiddenLinesAndFindsTheCallbackCharacter)
{
    CallbackBox box;
    face.drawMultilineClipped(L"ab\ncd\nef", 0, 0, 100, 30, 0, 0, 0, 0, 4, keepBox, &box, -1);
    EXPECT_EQ(drawnLines(), (std::vector<DrawnLine>{{0, 0, "ab"}, {20, 0, "cd"}}));
    EXPECT_EQ(scope.batch.quads.back().sy2 - scope.batch.quads.back().sy1, 10);
    EXPECT_EQ(box.calls, 3);
    EXPECT_EQ((std::vector<float>{box.left, box.top, box.right, box.bottom}),
              (std::vector<float>{10, 20, 20, 30}));
}

TEST(MultilineWithoutGlyphsTest, ReturnsEmptyResults)
{
    KText face;
    int left = 0, top = 0, right = 0, bottom = 0;
    EXPECT_EQ(face.getMultilineHeight("abc", 0, 100, 0, 0, 0, -1), 0);
    EXPECT_EQ(face.getMultilineWidth("abc", 0, 100, 0, 0, 0, -1), 0);
    EXPECT_EQ(face.getMultilineCharIndexAt("abc", 0, 0, 100, 100, 0, 0, 0, 0, 1, 1, -1), -1);
    EXPECT_FALSE(face.getMultilineCharPosition("abc", 0, 0, 100, 100, 0, 0, 0, 0, 0, left, top, right, bottom, -1));
}

} // namespace
