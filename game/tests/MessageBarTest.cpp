// The game's message bar: how long messages stay, repeated and numbered
// keys, a message cutting the shown one short, clicks, the strip and the
// portrait, and text fitted into the strip.
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/tests/FrontEndFixture.h"
#include "game/play/BlackBarText.h"
#include "game/tests/ImageRecordingGraphics.h"

#include <gtest/gtest.h>

#include <string>

using Game::BlackBarCaption;
using Game::BlackBarText;
using QVGame::GetServiceTrace;

namespace {

// Builds one text entry for the library: the id becomes the key and the text is a run of x's. Only
// its length matters here, because the length decides how long a message stays.
std::string Letters(const std::string &id, size_t length)
{
    return "<" + id + " Data=\"" + std::string(length, 'x') + "\"/>";
}

void Step(BlackBarText &bar, int ms)
{
    // Time passes in whole ticks of 10 ms, so an ms that is not a multiple of 10 is rounded up:
    // 505 gives 51 updates, or 510 ms.
    for (int t = 0; t < ms; t += 10)
        bar.Update(10);
}

const BlackBarCaption &Front(const BlackBarText &bar)
{
    // The queue must not be empty. A test that expects the message to be gone looks at GetQueue()
    // instead. The reference is good only while that caption exists, so it is fetched anew after
    // steps that may replace it.
    return *bar.GetQueue().front();
}

// The application with the 1024 x 768 view of the logical screen (scene at
// x 171) in place of the whole of it.
class NarrowViewApp : public QVCommon::QvAppBaseDidor {
public:
    NarrowViewApp()
    {
        SetScreenSize(1366, 800);
        // 171 is (1366 - 1024) / 2, so the view is centred and its right edge lies at 171 + 1024 =
        // 1195.
        m_gameRect = QVCommon::Rect(171, 0, 1024, 768);
        m_wideScreen = false;
    }
};

} // namespace

class GameMessageBar : public FrontEndFixture {
protected:
    GameMessageBar()
    {
        // The two ends and the tile differ in width (40, 30 and 16), so an end put on the wrong
        // side shows up in the expected positions.
        folder.writeFilled("gfx/left.png", 40, 110, 0xFF303848u);
        folder.writeFilled("gfx/tile.png", 16, 110, 0xFF303848u);
        folder.writeFilled("gfx/right.png", 30, 110, 0xFF303848u);
        folder.writeFilled("gfx/spirit.png", 90, 100, 0xFF9AC0E0u);
        // IMAGE_SPIRIT is both a picture id and a text key, which the portrait test relies on.
        // TRY_AGAIN has numbered texts only, with no entry under the bare key.
        Setup("<Font id=\"FONT_DEFAULT\" path=\"fonts/f.ttf\" size=\"20\"/>"
              "<Image id=\"IMAGE_UI_BBT_BACK_TOP_LEFT\" path=\"gfx/left.png\"/>"
              "<Image id=\"IMAGE_UI_BBT_BACK_TOP_TILE\" path=\"gfx/tile.png\"/>"
              "<Image id=\"IMAGE_UI_BBT_BACK_TOP_RIGHT\" path=\"gfx/right.png\"/>"
              "<Image id=\"IMAGE_SPIRIT\" path=\"gfx/spirit.png\"/>",
              Letters("ONE", 1) + Letters("SIXTY", 60) + Letters("LONG", 150) + Letters("FIRST", 20) +
                  Letters("SECOND", 20) + Letters("IMAGE_SPIRIT", 30) +
                  "<TRY_AGAIN.1 Data=\"one\"/><TRY_AGAIN.2 Data=\"two\"/>",
              "",
              "<BlackBar Margin=\"200\" MarginWide=\"140\" Font=\"FONT_DEFAULT\" TextColor=\"255,246,220,255\"/>");
        // The trace is shared, so what the setup wrote to it must not count in a test's own
        // checks.
        GetServiceTrace().Clear();
    }
};

TEST_F(GameMessageBar, MessagesStayByTheirLengthOrTheTimeAskedFor)
{
    // An ms of -1 or 0 leaves the time to the text's length, while a positive one replaces it. The
    // field shown is the expected time at rest, without the slides.
    struct Row {
        const wchar_t *key;
        int ms;
        int shown;
    };
    for (const Row &row : {Row{L"ONE", -1, 2000}, Row{L"SIXTY", -1, 4000}, Row{L"LONG", 0, 10000},
                           Row{L"ONE", 3000, 3000}}) {
        BlackBarText bar;
        bar.ShowTextWithImage(row.key, L"", row.ms);
        // In 500 ms, shown for its time, out in 500 ms.
        Step(bar, 10 + 500);
        ASSERT_EQ(Front(bar).GetState(), BlackBarCaption::kShown) << row.key;
        // The whole time is still left after 510 ms: the first tick only starts the slide, and the
        // 500 ms are counted from there.
        EXPECT_EQ(Front(bar).GetTimeLeft(), row.shown) << row.key;
        // Each phase ends exactly on its last tick. For ONE at 2000 ms the message is gone after
        // 10 + 500 + 2000 + 500 = 3010 ms.
        Step(bar, row.shown);
        EXPECT_EQ(Front(bar).GetState(), BlackBarCaption::kSlidingOut) << row.key;
        Step(bar, 500);
        EXPECT_TRUE(bar.GetQueue().empty()) << row.key;
    }
}

TEST_F(GameMessageBar, TheShownMessageAskedAgainSwallowsOneClick)
{
    BlackBarText bar;
    bar.ShowText(L"FIRST", L"", -1);
    Step(bar, 10);
    bar.MouseUp(5, 5, 0, 1);
    EXPECT_EQ(Front(bar).GetState(), BlackBarCaption::kSlidingIn) << "clicks wait until it is shown";
    Step(bar, 500);
    ASSERT_EQ(Front(bar).GetState(), BlackBarCaption::kShown);

    // Asking for the message already shown neither queues a second one nor starts a replacement.
    // It leaves one click to be swallowed, so the first click below does nothing and the second
    // sends the message out.
    bar.ShowText(L"FIRST", L"", -1);
    EXPECT_EQ(bar.GetQueue().size(), 1u);
    EXPECT_FALSE(bar.IsReplacePending());
    bar.MouseUp(5, 5, 0, 1);
    EXPECT_EQ(Front(bar).GetState(), BlackBarCaption::kShown) << "this click is swallowed";
    bar.MouseUp(5, 5, 0, 1);
    EXPECT_EQ(Front(bar).GetState(), BlackBarCaption::kSlidingOut);
    // No tick has run since the click, so the full time of the slide out is left.
    EXPECT_EQ(Front(bar).GetTimeLeft(), 500);
}

TEST_F(GameMessageBar, AKeyWithoutTextCyclesThroughItsNumberedTexts)
{
    BlackBarText bar;
    std::vector<std::wstring> shown;
    for (int i = 0; i < 3; ++i) {
        bar.ShowText(L"TRY_AGAIN");
        shown.push_back(Front(bar).GetText());
        // Emptying the bar makes the next request a fresh message instead of a repeat of the one
        // shown.
        bar.Clear();
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"one", L"two", L"one"}));
    // The counter belongs to the run, not to one bar.
    BlackBarText other;
    // The three requests above ended on the first text, so this fourth one gets the second. Four
    // requests over two texts also leave the cycle where it began.
    other.ShowText(L"TRY_AGAIN", L"", -1);
    EXPECT_EQ(Front(other).GetKey(), L"TRY_AGAIN.2");
}

TEST_F(GameMessageBar, ASecondMessageShrinksTheFirstAndGrowsInBeforeItsSound)
{
    BlackBarText bar;
    ImageRecordingGraphics g;
    bar.ShowText(L"FIRST", L"", -1);
    Step(bar, 10);
    bar.Draw(&g); // measures the text: 20 at scale 0.5, plus 15
    Step(bar, 500);
    ASSERT_EQ(Front(bar).GetState(), BlackBarCaption::kShown);
    EXPECT_EQ(Front(bar).GetOffset(), 25);
    // Whatever the first message traced must not upset the sound checks below.
    GetServiceTrace().Clear();

    // A different key does not wait for the shown message's time to run out. The first stays at
    // the front while it shrinks, and the second is only pending until then.
    bar.ShowText(L"SECOND", L"", -1);
    EXPECT_EQ(Front(bar).GetState(), BlackBarCaption::kShrinkingOut);
    EXPECT_TRUE(bar.IsReplacePending());
    Step(bar, 120);
    // Halfway between 22 (nine tenths) and 25.
    EXPECT_NEAR(Front(bar).GetOffset(), 23, 1);
    // 120 + 130 = 250 ms completes the shrinking, and the same tick brings the second message to
    // the front, already growing.
    Step(bar, 130);
    ASSERT_EQ(bar.GetQueue().size(), 1u);
    EXPECT_EQ(Front(bar).GetKey(), L"SECOND");
    EXPECT_EQ(Front(bar).GetState(), BlackBarCaption::kGrowingIn);
    ASSERT_NE(bar.GetFinished(), nullptr);
    EXPECT_EQ(bar.GetFinished()->GetKey(), L"FIRST");
    // The one that left is drawn twice more, under the new one.
    for (int draw = 0; draw < 3; ++draw)
        bar.Draw(&g);
    // Drawing releases the finished message, not time: no tick runs between the two checks.
    EXPECT_EQ(bar.GetFinished(), nullptr);

    Step(bar, 240);
    // The text searched for stops before the position, so a sound played anywhere would be
    // counted. At 240 of the 250 ms of growth there must be none; the last tick brings it.
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(global_bbt_message"), 0);
    Step(bar, 10);
    EXPECT_EQ(Front(bar).GetState(), BlackBarCaption::kShown);
    EXPECT_TRUE(GetServiceTrace().Contains(L"Sound.PlaySound(global_bbt_message, 683)"));
}

TEST_F(GameMessageBar, TheStripHangsFromTheTopAndThePortraitSlidesInFromTheRight)
{
    // Assigning alone would construct the new application while the old one still existed, so the
    // old one is destroyed first.
    app.reset();
    app = std::make_unique<NarrowViewApp>();
    // The picture paths are relative, so the working directory has to be the test's folder before
    // they are loaded.
    std::filesystem::current_path(folder.root());
    BlackBarText bar;
    ImageRecordingGraphics g;
    // The key names a ready picture: it is the portrait, and the text makes room for it.
    bar.ShowText(L"IMAGE_SPIRIT");
    const BlackBarCaption &caption = Front(bar);
    ASSERT_NE(caption.GetPortrait(), nullptr);
    // The portrait rests against the right edge of the view, not of the screen: 1195 - 90 = 1105.
    EXPECT_EQ(caption.GetPortraitX(), 1366 - 171 - 90);
    EXPECT_EQ(caption.GetTextRect().x, 200);
    // The margin of 200 is taken off both sides and the portrait's 90 off the right, leaving 876.
    EXPECT_EQ(caption.GetTextRect().width, 1366 - 400 - 90);

    Step(bar, 10);
    bar.Draw(&g);
    auto *left = sprites->GetImageSprite(L"IMAGE_UI_BBT_BACK_TOP_LEFT", true, true);
    auto *tile = sprites->GetImageSprite(L"IMAGE_UI_BBT_BACK_TOP_TILE", true, true);
    auto *right = sprites->GetImageSprite(L"IMAGE_UI_BBT_BACK_TOP_RIGHT", true, true);
    // Still above the top edge, across the visible 1024 pixels.
    EXPECT_EQ(g.PlacesOf(left), std::vector<QVCommon::Rect>{QVCommon::Rect(171, -110, -1, -1)});
    // The tile fills the gap between the ends: it starts at 171 + 40 = 211 and is 954 wide, so it
    // stops at 1165, where the right end begins.
    EXPECT_EQ(g.PlacesOf(tile), std::vector<QVCommon::Rect>{QVCommon::Rect(211, -110, 1024 - 70, 110)});
    EXPECT_EQ(g.PlacesOf(right), std::vector<QVCommon::Rect>{QVCommon::Rect(1195 - 30, -110, -1, -1)});
    EXPECT_EQ(g.PlacesOf(caption.GetPortrait()), std::vector<QVCommon::Rect>{QVCommon::Rect(1366, 0, -1, -1)});

    Step(bar, 500);
    // Only the next draw may be left in the records, or the places from the first one would be
    // compared too.
    g.pictures.clear();
    g.writes.clear();
    bar.Draw(&g);
    // The strip is 110 high and hangs down by 25, the offset of a single line, so its top lies at
    // -85.
    EXPECT_EQ(g.PlacesOf(left), std::vector<QVCommon::Rect>{QVCommon::Rect(171, 25 - 110, -1, -1)});
    EXPECT_EQ(g.PlacesOf(caption.GetPortrait()),
              std::vector<QVCommon::Rect>{QVCommon::Rect(1366 - 171 - 90, 0, -1, -1)});
    ASSERT_EQ(g.writes.size(), 1u);
    EXPECT_EQ(g.writes[0].rect, QVCommon::Rect(200, 2, 1366 - 400 - 90, 25));
    EXPECT_EQ(g.writes[0].colour, QVCommon::Color(255, 246, 220, 255));

    // A second text is not a picture id.
    bar.Clear();
    bar.ShowText(L"IMAGE_SPIRIT", L"IMAGE_SPIRIT");
    EXPECT_EQ(Front(bar).GetPortrait(), nullptr);
}

TEST_F(GameMessageBar, ATextTallerThanTheStripIsFittedIntoAHundredPixels)
{
    BlackBarText bar;
    RecordingGraphics g;
    // The recorder reports this height whatever the text is, so the key matters only for staying
    // on screen long enough.
    g.textHeight = 400; // 200 at the bar's scale
    bar.ShowText(L"LONG", L"", -1);
    Step(bar, 510);
    bar.Draw(&g);
    EXPECT_EQ(Front(bar).GetTextRect().height, 100);
    ASSERT_FALSE(g.writes.empty());
    const RecordingGraphics::Write &write = g.writes.back();
    EXPECT_EQ(write.rect.height, 100);
    // The scale itself has to drop: at 0.5 the text would be 200 high, and about 0.25 is needed to
    // fit it into 100.
    EXPECT_LE(static_cast<int>(static_cast<float>(g.textHeight) * write.scale), 100);
}

TEST_F(GameMessageBar, UnfitSettingsAreLoggedAndHeldWithinTheBar)
{
    // The new settings are read by a new description, which must be registered before the bar is
    // made, since the bar checks its margin on construction.
    controller.reset();
    folder.writeText("game_info.xml",
                     "<!-- QVL_XML_DATA_V2 --><Info><BlackBar Margin=\"99999\" Font=\"FONT_DEFAULT\"/></Info>");
    controller = std::make_unique<QVGame::CController>(
        std::make_unique<QVGame::CGameDescription>(L"", L"game_info.xml"), nullptr);
    QVGame::SetController(controller.get());
    BlackBarText bar;
    EXPECT_TRUE(log.contains("[BlackBarText] !!! Margin 99999 does not fit a bar 1366 wide; 683 is used."));
    EXPECT_EQ(bar.GetMargin(), 683);
    bar.ShowText(L"ONE", L"", -1);
    // 683 is half of 1366, so the two margins meet and leave a width of 0, not a negative one. The
    // text is still written, as the colour check below needs.
    EXPECT_EQ(Front(bar).GetTextRect().width, 0);
    // Colours the section leaves out are opaque black.
    RecordingGraphics g;
    Step(bar, 510);
    bar.Draw(&g);
    ASSERT_FALSE(g.writes.empty());
    EXPECT_EQ(g.writes.back().colour, QVCommon::Color(0, 0, 0, 255));
}
