// The caption bar: show times, numbered texts, the queue, slides, clicks and
// the layout read from the game information.
#include "framework/common/tests/RecordingGraphics.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/tests/FrontEndFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace QVGame;

namespace {

std::string Element(const std::string &id, size_t length)
{
    return "<" + id + " Data=\"" + std::string(length, 'x') + "\"/>";
}

void Step(BlackBarTextBase &bar, int ms)
{
    for (int t = 0; t < ms; t += 20)
        bar.Update(20);
}

const BlackBarTextItem *Front(const BlackBarTextBase &bar)
{
    return bar.GetCaptions().empty() ? nullptr : bar.GetCaptions().front().get();
}

} // namespace

class CaptionBar : public FrontEndFixture {
protected:
    CaptionBar()
    {
        Setup("<Font id=\"FONT_DEFAULT\" path=\"fonts/f.ttf\" size=\"20\"/>",
              Element("TEN", 10) + Element("NINETY", 90) + Element("LONG", 200) + Element("A", 20) +
                  Element("B", 20) + "<WRONG.1 Data=\"one\"/><WRONG.2 Data=\"two\"/><ONLY.1 Data=\"single\"/>",
              "",
              "<BlackBar Margin=\"24\" MarginWide=\"140\" Font=\"FONT_DEFAULT\" BackColor=\"0,0,0,170\" TextColor=\"255,246,220,255\"/>");
    }
};

TEST_F(CaptionBar, ShowTimesFollowTheLengthWithinTwoAndTenSeconds)
{
    struct Row {
        const wchar_t *key;
        int showTime;
    };
    for (const Row &row : {Row{L"TEN", 2000}, Row{L"NINETY", 6000}, Row{L"LONG", 10000}}) {
        BlackBarTextBase bar;
        bar.ShowText(row.key, L"", -1);
        ASSERT_NE(Front(bar), nullptr);
        EXPECT_EQ(Front(bar)->GetShowTime(), row.showTime) << row.key;
    }
    EXPECT_EQ(BlackBarTextItem::ShowTimeFor(static_cast<size_t>(-1)), 10000);
}

TEST_F(CaptionBar, LayoutComesFromTheBlackBarSection)
{
    BlackBarTextBase bar;
    EXPECT_EQ(bar.GetWidth(), 1366);
    EXPECT_EQ(bar.GetMargin(), 24);
}

TEST_F(CaptionBar, NumberedTextsCycleAndAKeyWithoutTextsShowsItself)
{
    BlackBarTextBase bar;
    std::vector<std::wstring> shown;
    for (int i = 0; i < 3; ++i) {
        bar.ShowText(L"WRONG", L"");
        shown.push_back(Front(bar)->GetKey());
        bar.Clear();
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"WRONG.1", L"WRONG.2", L"WRONG.1"}));
    // The counter belongs to the run, not to one bar.
    BlackBarTextBase other;
    other.ShowText(L"WRONG", L"");
    EXPECT_EQ(Front(other)->GetText(), L"two");

    bar.ShowText(L"ONLY", L"");
    bar.Clear();
    bar.ShowText(L"ONLY", L"");
    EXPECT_EQ(Front(bar)->GetKey(), L"ONLY.1");
    bar.Clear();
    bar.ShowText(L"NOWHERE", L"");
    EXPECT_EQ(Front(bar)->GetKey(), L"NOWHERE");
    EXPECT_EQ(Front(bar)->GetText(), L"NOWHERE");
}

TEST_F(CaptionBar, SlidesQueueAndClicks)
{
    BlackBarTextBase bar;
    bar.ShowText(L"B", L"");
    Step(bar, 20);
    EXPECT_EQ(Front(bar)->GetState(), BlackBarTextItem::kSlidingIn);
    bar.MouseUp(0, 0, 0, 1);
    EXPECT_EQ(Front(bar)->GetState(), BlackBarTextItem::kSlidingIn) << "a click while sliding in does nothing";
    Step(bar, 500);
    ASSERT_EQ(Front(bar)->GetState(), BlackBarTextItem::kShown);

    // The caption shown asked for again: not requeued, and the next click is swallowed.
    bar.ShowText(L"B", L"");
    EXPECT_EQ(bar.GetCaptions().size(), 1u);
    EXPECT_EQ(Front(bar)->GetTimeLeft(), 2000);
    bar.MouseUp(0, 0, 0, 1);
    EXPECT_EQ(Front(bar)->GetState(), BlackBarTextItem::kShown);

    // Another caption slides the shown one out and waits behind it; asking again changes nothing.
    bar.ShowText(L"A", L"");
    bar.ShowText(L"A", L"");
    ASSERT_EQ(bar.GetCaptions().size(), 2u);
    EXPECT_EQ(Front(bar)->GetState(), BlackBarTextItem::kSlidingOut);
    EXPECT_EQ(bar.GetCaptions().back()->GetState(), BlackBarTextItem::kWaiting);
    Step(bar, 500);
    ASSERT_EQ(bar.GetCaptions().size(), 1u);
    EXPECT_EQ(Front(bar)->GetKey(), L"A");
    EXPECT_EQ(Front(bar)->GetState(), BlackBarTextItem::kWaiting);
    Step(bar, 540);
    ASSERT_EQ(Front(bar)->GetState(), BlackBarTextItem::kShown);
    bar.MouseUp(0, 0, 0, 1);
    EXPECT_EQ(Front(bar)->GetState(), BlackBarTextItem::kSlidingOut);
    EXPECT_EQ(Front(bar)->GetTimeLeft(), 500);

    // Left alone, a caption stays its show time and leaves.
    bar.Clear();
    bar.ShowText(L"TEN", L"");
    Step(bar, 20 + 500 + 2000 + 500);
    EXPECT_TRUE(bar.GetCaptions().empty());
}

TEST_F(CaptionBar, TheBandIsMeasuredOnTheFirstDrawAndHangsFromTheTopEdge)
{
    BlackBarTextBase bar;
    RecordingGraphics g;
    bar.ShowText(L"A", L"");
    bar.Draw(&g);
    EXPECT_TRUE(g.fills.empty()) << "a waiting caption draws nothing";
    Step(bar, 20);
    bar.Draw(&g);
    // The text's height at scale 0.5, plus 30 (a TrueType face has no ascent here).
    const int band = g.textHeight / 2 + 30;
    EXPECT_EQ(Front(bar)->GetBandHeight(), band);
    ASSERT_FALSE(g.fills.empty());
    EXPECT_EQ(g.fills.back().rect, QVCommon::Rect(0, -band, 1366, band));
    EXPECT_EQ(g.fills.back().colour, QVCommon::Color(0, 0, 0, 170));
    bar.Update(250); // halfway down
    g.writes.clear();
    bar.Draw(&g);
    const int offset = band / 2;
    EXPECT_EQ(Front(bar)->GetOffset(), offset);
    EXPECT_EQ(g.fills.back().rect, QVCommon::Rect(0, offset - band, 1366, band));
    ASSERT_FALSE(g.writes.empty());
    EXPECT_EQ(g.writes.back().text, std::wstring(20, L'x'));
    EXPECT_EQ(g.writes.back().colour, QVCommon::Color(255, 246, 220, 255));
    EXPECT_FLOAT_EQ(g.writes.back().scale, 0.5f);
    EXPECT_EQ(g.writes.back().rect.x, 24);
    EXPECT_EQ(g.writes.back().rect.width, 1366 - 48);
}

// A game's bar overrides the slot with a picture; the scripts' and the play
// screen's requests reach it with an empty picture id (their second text is
// no picture), a request by key alone with the key's own picture.
TEST_F(CaptionBar, EveryRequestReachesTheSlotWithAPicture)
{
    struct Request {
        std::wstring key, image;
        int ms;
        bool operator==(const Request &) const = default;
    };
    class RecordingBar : public BlackBarTextBase {
    public:
        void ShowTextWithImage(const std::wstring &key, const std::wstring &image, int ms) override
        {
            requests.push_back({key, image, ms});
        }
        std::vector<Request> requests;
    };
    RecordingBar bar;
    bar.ShowText(L"SCRIPT", L"second text", 3000);
    bar.ShowText(L"NOTICE", L"second text");
    bar.ShowText(L"PORTRAIT");
    const std::vector<Request> expected = {{L"SCRIPT", L"", 3000}, {L"NOTICE", L"", -1}, {L"PORTRAIT", L"PORTRAIT", -1}};
    EXPECT_EQ(bar.requests, expected);
    EXPECT_TRUE(bar.GetCaptions().empty());
}
