// The label (parts of a text, placement by alignment, the cache and what
// happens without one or without a font) and the caption bar (reveal and
// layout).
#include "framework/common/ui/UICaptionBar.h"
#include "framework/common/ui/UILabel.h"

#include "framework/common/graphics/QvTransform.h"
#include "framework/common/tests/ControlFixture.h"
#include "framework/common/tests/RecordingGraphics.h"
#include "framework/common/ui/ControlSprites.h"

#include <climits>
#include <limits>

using namespace QVCommon;

namespace {

using LabelTest = ControlFixture;

} // namespace

TEST_F(LabelTest, SetTextTakesOnlyPartsInsideTheText)
{
    const struct {
        int start, count;
        const wchar_t *expected;
    } cases[] = {
        {0, -1, L"abc"}, {0, 2, L"ab"}, {1, -1, L"bc"}, {1, 2, L"bc"}, {0, 3, L"abc"},
        {3, -1, L"old"}, {0, 5, L"old"}, {1, 3, L"old"}, {-1, -1, L"old"}, {0, -2, L"old"},
    };
    for (const auto &c : cases) {
        UILabel label(L"", L"FONT_TEST", 100, 20, false);
        label.SetText(L"old");
        label.SetText(L"abc", c.start, c.count);
        EXPECT_EQ(label.GetText(), c.expected) << c.start << ", " << c.count;
    }
    UILabel cached(L"LABEL_CACHE", L"FONT_TEST", 100, 20, true);
    EXPECT_EQ(cached.GetText(), L" ");
    cached.SetText(L"");
    EXPECT_EQ(cached.GetText(), L" ") << "a cached label never holds an empty text";
}

// Where the text goes in a 100 x 40 box at (10, 20): the text measures 20.
TEST_F(LabelTest, AlignmentPlacesTheText)
{
    Fonts();
    const struct {
        const char *name;
        bool multiLine;
        int alignment;
        int y;
    } cases[] = {
        {"wrapped, top", true, -1, 20},
        {"wrapped, centred", true, 0, 30},
        {"wrapped, bottom", true, 1, 40},
        {"one line at the top", false, -1, 20},
        {"one line, bottom on y + 40", false, 1, 40},
        {"one line centred on y + 20", false, 0, 30},
    };
    for (const auto &c : cases) {
        RecordingGraphics g;
        UILabel label(L"", L"FONT_TEST", 100, 40, false);
        label.multiLine = c.multiLine;
        label.SetVerticalAlign(c.alignment);
        label.SetText(L"Hi");
        EXPECT_EQ(label.Draw(&g, 10, 20, 1.0f, true), 20) << c.name;
        ASSERT_EQ(g.writes.size(), 1u) << c.name;
        EXPECT_EQ(g.writes[0].rect.y, c.y) << c.name;
        EXPECT_EQ(g.writes[0].rect.x, 10) << c.name;
    }

    RecordingGraphics g;
    UILabel faded(L"", L"FONT_TEST", 100, 40, false);
    faded.SetText(L"Hi");
    faded.Draw(&g, 0, 0, 0.5f, true);
    faded.Draw(&g, 0, 0, 0.5f, false);
    ASSERT_EQ(g.writes.size(), 1u) << "nothing is written when not drawing";
    EXPECT_EQ(g.writes[0].colour, Color(255, 255, 255, 127));
}

// A cached label writes into its render target; it draws directly without
// one (its name held by another kind of sprite) or when the adapter must
// avoid render targets. A label whose font cannot be had draws nothing.
TEST_F(LabelTest, LabelsWithoutCacheOrFont)
{
    Fonts();
    RecordingGraphics g;
    UILabel cached(L"LABEL_CACHE", L"FONT_TEST", 100, 40, true);
    cached.SetText(L"Hi");
    EXPECT_EQ(cached.Draw(&g, 10, 20, 1.0f, true), 20);
    EXPECT_TRUE(g.writes.empty()) << "written into the picture";

    GetControlImage(L"LABEL_TAKEN");
    UILabel taken(L"LABEL_TAKEN", L"FONT_TEST", 100, 40, true);
    EXPECT_EQ(taken.cache, nullptr) << "the name is an image sprite's";
    taken.SetText(L"Hi");
    EXPECT_EQ(taken.Draw(&g, 10, 20, 1.0f, true), 20);
    ASSERT_EQ(g.writes.size(), 1u);
    EXPECT_EQ(g.writes[0].rect.x, 10);

    app.SetCompatibilityLevel(1);
    UILabel weak(L"LABEL_WEAK", L"FONT_TEST", 100, 40, true);
    EXPECT_FALSE(weak.cached);
    EXPECT_NE(weak.cache, nullptr);

    UILabel missing(L"", L"FONT_MISSING", 100, 40, false);
    missing.SetText(L"Hi");
    EXPECT_EQ(missing.Draw(&g, 0, 0, 1.0f, true), 0);
    missing.font = nullptr;
    missing.multiLine = false;
    EXPECT_EQ(missing.Draw(&g, 0, 0, 1.0f, true), 0);
    QvTransform moved;
    moved.Translate(50, 50);
    EXPECT_EQ(missing.DrawTransformed(&g, moved, 1.0f), 0);
    EXPECT_EQ(g.writes.size(), 1u);
}

// Drawn directly through a transform, the box is the label's scaled by the
// transform and centred where it puts the label, whether or not it turns.
TEST_F(LabelTest, ATransformScalesTheBoxWhetherOrNotItTurns)
{
    Fonts();
    for (float degrees : {0.0f, 90.0f, 180.0f}) {
        RecordingGraphics g;
        UILabel label(L"", L"FONT_TEST", 100, 40, false);
        label.SetText(L"Hi");
        QvTransform transform;
        transform.Scale(2, 2);
        transform.RotateDeg(degrees);
        transform.Translate(200, 100);
        label.DrawTransformed(&g, transform, 1.0f);
        ASSERT_EQ(g.writes.size(), 1u) << degrees;
        EXPECT_EQ(g.writes[0].rect, Rect(100, 60, 200, 80)) << degrees;
    }
}

// A scene's transforms come from data: a label placed or scaled beyond any
// int gets a box at the int's ends, never an overflowing conversion.
TEST_F(LabelTest, ATransformBeyondTheIntRangeSaturatesTheBox)
{
    Fonts();
    const struct {
        float scale, x;
        Rect box;
    } cases[] = {
        {1.0f, 1e30f, Rect(INT_MAX, 0, 100, 40)},
        {1.0f, -1e30f, Rect(INT_MIN, 0, 100, 40)},
        {1e30f, 0.0f, Rect(-(INT_MAX / 2), 20 - INT_MAX / 2, INT_MAX, INT_MAX)},
    };
    for (const auto &c : cases) {
        RecordingGraphics g;
        UILabel label(L"", L"FONT_TEST", 100, 40, false);
        label.SetText(L"Hi");
        QvTransform transform;
        transform.Scale(c.scale, c.scale);
        transform.Translate(c.x, 20);
        label.DrawTransformed(&g, transform, 1.0f);
        ASSERT_EQ(g.writes.size(), 1u) << c.x;
        EXPECT_EQ(g.writes[0].rect, c.box) << c.scale << " " << c.x;
    }
}

// A label's text scale comes from its layout and may be any number. On one
// line it gives a line at the int's end (none for a scale that is not a
// number), never an overflowing conversion; in a box the text is shrunk to
// fit in a bounded number of steps.
TEST_F(LabelTest, ATextScaleBeyondTheIntRangeSaturatesItsLineOrIsShrunkToItsBox)
{
    Fonts();
    const struct {
        float scale;
        int line;
    } cases[] = {{1e30f, INT_MAX},
                 {std::numeric_limits<float>::infinity(), INT_MAX},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto &c : cases) {
        for (bool multiLine : {false, true}) {
            RecordingGraphics g;
            UILabel label(L"", L"FONT_TEST", 100, 40, false);
            label.SetText(L"Hi");
            label.SetScale(c.scale);
            label.multiLine = multiLine;
            QvTransform transform;
            const int drawn = label.Draw(&g, 0, 0, 1.0f, true);
            const int transformed = label.DrawTransformed(&g, transform, 1.0f);
            if (multiLine) {
                EXPECT_LE(drawn, 40) << c.scale;
                EXPECT_LE(transformed, 40) << c.scale;
            } else {
                EXPECT_EQ(drawn, c.line) << c.scale;
                EXPECT_EQ(transformed, c.line) << c.scale;
            }
        }
    }
}

// One letter every 50 ms: none after 49, one after 50, all of them at last.
TEST_F(LabelTest, CaptionBarRevealsLetterByLetter)
{
    UICaptionBar bar(L"Hello", L"BAR");
    bar.Update(49);
    EXPECT_EQ(bar.shownText, L"");
    bar.Update(1);
    EXPECT_EQ(bar.shownText, L"H");
    bar.Update(150);
    EXPECT_EQ(bar.shownText, L"Hell");
    bar.Update(10000);
    EXPECT_EQ(bar.shownText, L"Hello");

    UICaptionBar empty(L"", L"BAR");
    empty.Update(500);
    EXPECT_EQ(empty.shownText, L"");
    EXPECT_EQ(empty.elapsed, 500);
}

// A 32-pixel middle image and a 40-pixel font give 0.75; a later 20-pixel
// font keeps it.
TEST_F(LabelTest, CaptionBarFitsTheMiddleImage)
{
    Fonts();
    Picture("BAR_LEFT", 8, 32);
    Picture("BAR_MID", 16, 32);
    Picture("BAR_RIGHT", 8, 32);
    UICaptionBar bar(L"Hello", L"BAR");
    bar.UpdateLayout();
    EXPECT_FLOAT_EQ(bar.textScale, 1.0f) << "no font yet";
    bar.font = GetControlFont(L"FONT_TALL");
    bar.UpdateLayout();
    EXPECT_FLOAT_EQ(bar.textScale, 0.75f);
    bar.font = GetControlFont(L"FONT_TEST");
    bar.UpdateLayout();
    EXPECT_FLOAT_EQ(bar.textScale, 0.75f);

    RecordingGraphics g;
    bar.Update(100);
    bar.Draw(&g, bar.font, 100, 50);
    ASSERT_EQ(g.writes.size(), 1u);
    EXPECT_EQ(g.writes[0].text, L"He");
    EXPECT_FLOAT_EQ(g.writes[0].scale, 0.75f);
}
