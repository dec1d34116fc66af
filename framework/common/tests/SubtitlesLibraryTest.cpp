/*
 * Checks how subtitle tracks are read from XML and which text they show at a given time. The
 * fixture writes one file and loads it into a library before each test; the tests then ask for a
 * track by name, set its time and query it. Looks and item times come from the file, while the
 * shown text passes through the global text library when one is set.
 */
#include "framework/common/xml/CSubtitlesLibrary.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/tests/XmlTestSupport.h"
#include "framework/common/xml/CTextLibrary.h"

#include <gtest/gtest.h>

#include <string>

using namespace QVCommon;

namespace {

// The directory is declared before the library, so the library is destroyed first.
class SubtitlesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of elements matters. STR_LOST stands outside a track, EARLY comes before the
        // library element and so misses its Scale and Rect, VIDEO_TOUCH overrides both, and
        // VIDEO_A appears twice to show how repeated tracks merge.
        testsupport::writeFile(m_dir / "subtitles.xml",
                               "<Item Text=\"STR_LOST\" Start=\"0\" End=\"100000\"/>\n"
                               "<EARLY Rect=\"\"><Item Text=\"STR_E\" Start=\"0\" End=\"10\"/></EARLY>\n"
                               "<SubtitlesLibrary Scale=\"0.5\" Rect=\"10,20,300,40\">\n"
                               " <VIDEO_A Back=\"IMAGE_BACK\" Font=\"FONT_X\" Color=\"1,2,3,4\">\n"
                               "  <Item Text=\"STR_ONE\" Start=\"1000\" End=\"2000\"/>\n"
                               "  <Item Text=\"STR_TWO\" Start=\"3000\" End=\"4000\"/>\n"
                               " </VIDEO_A>\n"
                               " <VIDEO_TOUCH Scale=\"2\" Rect=\"1,2,3,4\">\n"
                               "  <Item Text=\"STR_T1\" Start=\"0\" End=\"1000\"/>\n"
                               "  <Item Text=\"STR_T2\" Start=\"1000\" End=\"2000\"/>\n"
                               " </VIDEO_TOUCH>\n"
                               " <VIDEO_EMPTY/>\n"
                               " <VIDEO_A Font=\"FONT_Y\"><Item Text=\"STR_THREE\" Start=\"5000\" End=\"6000\"/></VIDEO_A>\n"
                               "</SubtitlesLibrary>\n");
        m_library = std::make_unique<CSubtitlesLibrary>((m_dir / "subtitles.xml").wstring());
    }

    // Gives the caller its own object with the clock set to the time. An unknown track is reported
    // as a failure under its name, and the check below keeps the helper from writing through null.
    std::unique_ptr<CSubtitles> At(const wchar_t *track, int time)
    {
        std::unique_ptr<CSubtitles> copy = m_library->CreateSubtitles(track);
        EXPECT_TRUE(copy) << track;
        if (copy)
            copy->time = time;
        return copy;
    }

    xmltest::ScratchDir m_dir;
    std::unique_ptr<CSubtitlesLibrary> m_library;
};

} // namespace

TEST_F(SubtitlesTest, TracksTakeTheirLookFromTheFileOrder)
{
    auto a = At(L"VIDEO_A", 0);
    EXPECT_EQ(a->name, L"VIDEO_A");
    EXPECT_EQ(a->back, L"IMAGE_BACK");
    EXPECT_EQ(a->font, L"FONT_X");
    EXPECT_EQ(a->color, Color(1, 2, 3, 4));
    EXPECT_EQ(a->rect, Rect(10, 20, 300, 40));
    EXPECT_FLOAT_EQ(a->scale, 0.5f);
    // This one is an ASSERT because the next line reads index 2. The third item comes from the
    // second VIDEO_A element, whose FONT_Y does not replace the first font.
    ASSERT_EQ(a->items.size(), 3u);
    EXPECT_EQ(a->items[2].text, L"STR_THREE");
    // The span covers the merged items: it begins with STR_ONE at 1000 and ends with STR_THREE at
    // 6000.
    EXPECT_EQ(a->firstStart, 1000);
    EXPECT_EQ(a->lastEnd, 6000);

    auto early = At(L"EARLY", 0);
    // The empty Rect gives a zero rectangle, and the remaining look falls back to the defaults.
    EXPECT_EQ(early->rect, Rect(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(early->scale, 1.0f);
    EXPECT_EQ(early->font, L"FONT_DEFAULT");
    EXPECT_EQ(early->color, Color(255, 255, 255, 255));
    ASSERT_EQ(early->items.size(), 1u);
    EXPECT_EQ(early->items[0].text, L"STR_E");

    auto touch = At(L"VIDEO_TOUCH", 0);
    EXPECT_EQ(touch->rect, Rect(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(touch->scale, 2.0f);

    auto empty = At(L"VIDEO_EMPTY", 0);
    // Without items the first start stays at 999999 and the last end at 0, a span that contains no
    // time.
    EXPECT_EQ(empty->lastEnd, 0);
    EXPECT_EQ(empty->firstStart, 999999);
    EXPECT_EQ(empty->GetCurrentText(), L"");

    EXPECT_EQ(m_library->CreateSubtitles(L"VIDEO_NONE"), nullptr);
    EXPECT_EQ(m_library->CreateSubtitles(L"Item"), nullptr);
    // A missing file still gives a usable library, just one without tracks.
    EXPECT_EQ(CSubtitlesLibrary((m_dir / "missing.xml").wstring()).CreateSubtitles(L"VIDEO_A"), nullptr);
}

TEST_F(SubtitlesTest, CurrentTextAndGaps)
{
    // An item's end is inclusive: at 2000 STR_ONE still shows, 0 after its end and 1000 before the
    // start at 3000. At 4001 the distances are 1 and 999. Before the first start, after the last
    // end and inside an item both outputs stay unchanged. Where two items touch, at 1000, the
    // earlier one wins and both distances are 0.
    struct {
        const wchar_t *track;
        int time;
        const wchar_t *text;
        int toPreviousEnd; // -1: left unchanged
        int toNextStart;
    } const cases[] = {
        {L"VIDEO_A", 999, L"", -1, -1},
        {L"VIDEO_A", 1500, L"STR_ONE", -1, -1},
        {L"VIDEO_A", 2000, L"STR_ONE", 0, 1000},
        {L"VIDEO_A", 2500, L"", 500, 500},
        {L"VIDEO_A", 4001, L"", 1, 999},
        {L"VIDEO_A", 6001, L"", -1, -1},
        {L"VIDEO_A", -5, L"", -1, -1},
        {L"VIDEO_TOUCH", 1000, L"STR_T1", 0, 0},
    };
    for (const auto &c : cases) {
        auto subtitles = At(c.track, c.time);
        EXPECT_EQ(subtitles->GetCurrentText(), c.text) << c.track << " " << c.time;
        // -1 marks an output the call did not write, since the distances in the table are 0 or
        // more.
        int previous = -1, next = -1;
        subtitles->GetCurrentItemDistance(&previous, &next);
        EXPECT_EQ(previous, c.toPreviousEnd) << c.track << " " << c.time;
        EXPECT_EQ(next, c.toNextStart) << c.track << " " << c.time;
        // Callers may pass null for distances they do not need.
        subtitles->GetCurrentItemDistance(nullptr, nullptr);
    }
}

TEST_F(SubtitlesTest, TextsAreResolvedByTheTextLibrary)
{
    testsupport::writeFile(m_dir / "strings.xml", "<Strings><STR_ONE Data=\"One\"/></Strings>");
    CTextLibrary library({(m_dir / "strings.xml").wstring()}, L"en");
    // The global points to a local object, so it must be cleared before this test ends. The other
    // tests also expect bare ids as text. The checks between are EXPECT, which do not return early
    // and so cannot skip the reset.
    g_textLibrary = &library;
    EXPECT_EQ(At(L"VIDEO_A", 1500)->GetCurrentText(), L"One");
    // STR_TWO is not in the strings file, so its id is shown instead.
    EXPECT_EQ(At(L"VIDEO_A", 3500)->GetCurrentText(), L"STR_TWO");
    g_textLibrary = nullptr;
}
