// The video player's skip rules, start guard, stop notices, layout and
// subtitles, timed by updates and by the clip notices the test sends (no
// video layer is installed, so nothing decodes here).
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CSubtitlesLibrary.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/flow/CVideoPlayerSettings.h"
#include "framework/game/flow/subtitle_opacity.h"
#include "framework/game/tests/FrontEndFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QVGame;
using QVCommon::Rect;
using QVCommon::UIButton;

namespace {

// Keeps the clip names of the stop notices, so a test can check how many came and for which clip.
// The players hold a plain pointer to it, so the tests declare it before the player.
struct StopCounter : QVCommon::ISpriteVideoListener {
    void OnVideoCompleted(const std::wstring &) override { ++completed; }
    void OnVideoStopped(const std::wstring &clip) override { stopped.push_back(clip); }
    int completed = 0;
    std::vector<std::wstring> stopped;
};

// VIDEO_SKIP has a skip mode and a subtitle track, VIDEO_PLAIN has neither. The picture's width of
// 180 is what the button positions below are reckoned from.
const char *kManifest = "<Image id=\"IMAGE_UI_SKIP_BTN_N\" path=\"gfx/skip.png\" width=\"180\" height=\"50\"/>"
                        "<Movie id=\"VIDEO_SKIP\" path=\"video/intro.ogv\" skipmode=\"skip\" subtitles=\"TRACK\"/>"
                        "<Movie id=\"VIDEO_PLAIN\" path=\"video/plain.ogv\"/>";

// Each object made here is handed to a single player through ApplySettings; a second player gets a
// copy.
CVideoPlayerSettings *Settings(int skipDelay, bool clickToSkip)
{
    auto *settings = new CVideoPlayerSettings;
    settings->skipEnabled = true;
    settings->skipDelay = skipDelay;
    settings->clickToSkip = clickToSkip;
    return settings;
}

// Time passes in updates of 20 ms, so 4980 makes 249 updates, 0 makes none, and other lengths are
// rounded up to the next 20.
void Step(CVideoPlayerBase &player, int ms)
{
    for (int t = 0; t < ms; t += 20)
        player.Update(20);
}

} // namespace

class VideoPlayer : public FrontEndFixture {
protected:
    VideoPlayer()
    {
        // The strings, subtitles and game settings must be in place before a player is
        // constructed, since its constructor already fills in the button's caption, text area and
        // colour.
        SetUpFrontEnd(kManifest, "<STR_SKIP Data=\"Skip\"/><LINE_1 Data=\"First\"/><LINE_2 Data=\"Second\"/>",
                      "<TRACK><Item Text=\"LINE_1\" Start=\"0\" End=\"2000\"/><Item Text=\"LINE_2\" Start=\"4000\" "
                      "End=\"6000\"/></TRACK>",
                      "<Game VideoSkipBtnRect=\"10,5,160,40\" VideoSkipBtnTextColor=\"1,2,3,255\"/>");
    }
};

TEST_F(VideoPlayer, ConstructionPlacesTheSkipButtonAndFillsTheScreenForAnEmptyRectangle)
{
    CVideoPlayerBase player(L"intro", L"VIDEO_SKIP", false, Rect(), nullptr);
    // An empty rectangle becomes the full 1366 x 800 screen, and the button sits in its top right
    // corner.
    EXPECT_EQ(player.GetRect(), Rect(0, 0, 1366, 800));
    UIButton *skip = player.GetSkipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->state, UIButton::kHidden);
    EXPECT_EQ(skip->x, 1366 - 180);
    EXPECT_EQ(skip->y, 0);
    EXPECT_EQ(skip->caption, L"Skip");
    EXPECT_EQ(Rect(skip->captionOffsetX, skip->captionOffsetY, skip->captionWidth, skip->captionHeight),
              Rect(10, 5, 160, 40));
    EXPECT_EQ(skip->captionColors[4], QVCommon::Color(1, 2, 3, 255));
    EXPECT_TRUE(player.IsSkipEnabled());
    // The delay that holds when no settings were applied.
    EXPECT_EQ(player.GetSkipDelay(), 2000);
    EXPECT_TRUE(player.HasOverlay());

    CVideoPlayerBase plain(L"plain", L"VIDEO_PLAIN", false, Rect(5, 6, 7, 8), nullptr);
    EXPECT_EQ(plain.GetRect(), Rect(5, 6, 7, 8));
    EXPECT_FALSE(plain.IsSkipEnabled());
    EXPECT_FALSE(plain.HasOverlay());

    // A position given by the settings puts the button's right edge there.
    auto *moved = Settings(0, false);
    moved->skipPosition = QVCommon::Point(1000, 30);
    moved->skipText = L"Go on";
    plain.ApplySettings(moved);
    // The x given is the right edge: 1000 - 180 = 820.
    EXPECT_EQ(plain.GetSkipButton()->x, 1000 - 180);
    EXPECT_EQ(plain.GetSkipButton()->y, 30);
    EXPECT_EQ(plain.GetSkipButton()->caption, L"Go on");
    // Null settings leave the earlier ones in force: skipping stays enabled although the clip
    // itself has no skip mode.
    plain.ApplySettings(nullptr);
    EXPECT_TRUE(plain.IsSkipEnabled());
}

TEST_F(VideoPlayer, SkipButtonTimelines)
{
    struct Case {
        const char *name;
        const wchar_t *clip;
        CVideoPlayerSettings *settings;
        // One update short of the delay: 4980 of 5000 ms, or none at all for a delay of 0.
        int quietMs;          // no click: the button stays hidden this long
        bool clickShows;      // a click before that shows it at once
        bool clickFinishes;   // a click finishes the clip
    };
    const Case cases[] = {
        {"no skip mode, no settings", L"VIDEO_PLAIN", nullptr, 10000, false, false},
        {"first run", L"VIDEO_SKIP", Settings(5000, false), 4980, true, false},
        {"later runs", L"VIDEO_SKIP", Settings(0, true), 0, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StopCounter listener;
        // Two players run the same clip: one is left alone to show the delay, the other is clicked
        // right after Play.
        CVideoPlayerBase quiet(L"quiet", c.clip, false, Rect(), nullptr);
        CVideoPlayerBase clicked(L"clicked", c.clip, false, Rect(), &listener);
        if (c.settings) {
            quiet.ApplySettings(new CVideoPlayerSettings(*c.settings));
            clicked.ApplySettings(c.settings);
        }
        quiet.Play();
        clicked.Play();
        Step(quiet, c.quietMs);
        EXPECT_EQ(quiet.GetSkipButton()->state, UIButton::kHidden);

        // A click shows the button at once, but fully transparent, since its fade starts at 0.
        // With clickToSkip the same click also finishes the clip and sends one stop notice.
        clicked.MouseUp(5, 5, 0, 1);
        EXPECT_EQ(clicked.GetSkipButton()->state, c.clickShows ? UIButton::kNormal : UIButton::kHidden);
        EXPECT_FLOAT_EQ(clicked.GetSkipButton()->alpha, c.clickShows ? 0.0f : 1.0f);
        EXPECT_EQ(clicked.IsEnded(), c.clickFinishes);
        EXPECT_EQ(listener.stopped.size(), c.clickFinishes ? 1u : 0u);
        if (c.clickShows && !c.clickFinishes) {
            // A second click moves the fade on to one half without any update in between.
            clicked.MouseUp(5, 5, 0, 1);
            EXPECT_FLOAT_EQ(clicked.GetSkipButton()->alpha, 0.5f);
        }
        if (!c.clickShows)
            continue;
        // Once its delay has run out the button shows by itself and fades in over a second.
        Step(quiet, 20);
        EXPECT_EQ(quiet.GetSkipButton()->state, UIButton::kNormal);
        EXPECT_FLOAT_EQ(quiet.GetSkipButton()->alpha, 0.0f);
        // Half of the one-second fade gives 0.5; the 2000 ms after it go past the end, and the
        // value stops at 1.
        Step(quiet, 500);
        EXPECT_NEAR(quiet.GetSkipButton()->alpha, 0.5f, 1e-4);
        Step(quiet, 2000);
        EXPECT_FLOAT_EQ(quiet.GetSkipButton()->alpha, 1.0f);
    }
}

TEST_F(VideoPlayer, TheSkipButtonWorksOnlyAfterTheFirstFrameAndItsGuard)
{
    StopCounter listener;
    CVideoPlayerBase player(L"intro", L"VIDEO_SKIP", false, Rect(), &listener);
    player.Play();
    player.OnButtonPressed(0);
    EXPECT_FALSE(player.IsEnded()) << "no frame shown yet";
    // No video layer reports the first frame here, so the test sends the notice itself; the
    // guard's time runs from it.
    player.OnVideoStarted(L"VIDEO_SKIP");
    Step(player, 80);
    player.OnButtonPressed(0);
    EXPECT_FALSE(player.IsEnded()) << "80 ms after the first frame";
    // This makes 100 ms since the first frame, enough for the guard, where 80 was not.
    Step(player, 20);
    // Only button 0 skips, even when the guard is over.
    player.OnButtonPressed(1);
    EXPECT_FALSE(player.IsEnded()) << "another button";
    player.OnButtonPressed(0);
    EXPECT_TRUE(player.IsEnded());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(listener.stopped, std::vector<std::wstring>{L"VIDEO_SKIP"});
}

TEST_F(VideoPlayer, OnVideoStoppedIsSentOncePerPlay)
{
    StopCounter listener;
    CVideoPlayerBase player(L"intro", L"VIDEO_SKIP", false, Rect(), &listener);
    player.Play();
    player.Finish();
    player.Finish();
    EXPECT_EQ(listener.stopped.size(), 1u);
    // Playing again clears the ended state and allows one more stop notice.
    player.Play();
    EXPECT_FALSE(player.IsEnded());
    player.OnVideoCompleted(L"VIDEO_SKIP");
    EXPECT_EQ(listener.completed, 1);
    EXPECT_TRUE(player.IsEnded());
    // Completion and the Finish after it add a single stop notice together, which makes two for
    // the two plays.
    player.Finish();
    EXPECT_EQ(listener.stopped.size(), 2u);
}

TEST_F(VideoPlayer, SubtitlesFollowTheClockAndTheBackdropFitsTheScreen)
{
    CVideoPlayerBase player(L"intro", L"VIDEO_SKIP", false, Rect(), nullptr);
    player.Play();
    player.Prepare();
    // No picture in this manifest: the backdrop is the default picture's empty sprite.
    ASSERT_NE(player.GetBackdrop(), nullptr);
    ASSERT_NE(player.GetLabel(), nullptr);
    // The track's place is kept; the backdrop of a 0 x 0 picture is centred on it.
    EXPECT_EQ(player.GetTextRect(), Rect(183, 700, 1000, 60));
    // The centre of the text area is 183 + 500 = 683 across and 730 down (700 + 30).
    EXPECT_EQ(player.GetBackdropRect(), Rect(683, 730, 0, 0));
    // The clock is read at 100, 2500 and 4500 ms: inside the first line, in the gap between 2000
    // and 4000, and inside the second line.
    Step(player, 100);
    EXPECT_EQ(player.GetLabel()->GetText(), L"First");
    Step(player, 2400);
    EXPECT_EQ(player.GetLabel()->GetText(), L"");
    Step(player, 2000);
    EXPECT_EQ(player.GetLabel()->GetText(), L"Second");
}

TEST(SubtitleOpacity, TracksFadeInAndOutAndGapsLongerThanASecondFade)
{
    // The first line runs from 0 to 2000 in both tracks; only the second line's place, and so the
    // gap, differs.
    auto track = [](int secondStart, int secondEnd) {
        QVCommon::SubtitleTrackInfo info;
        info.items = {{L"a", 0, 2000}, {L"b", secondStart, secondEnd}};
        return QVCommon::CSubtitles(info);
    };
    struct Row {
        int time;
        float longGap;  // lines 0-2000 and 4000-6000
        float shortGap; // lines 0-2000 and 2800-4000
    };
    // A fade lasts 500 ms. In the 2000 ms gap the opacity falls after the first line ends (2250
    // gives 0.5) and rises before the next begins (3750 gives 0.5). The 800 ms gap is too short to
    // fade, so it stays at 1. The last line fades out within its own time: 5750 gives 0.5 and its
    // end at 6000 gives 0.
    const Row rows[] = {
        {0, 0.0f, 0.0f},     {250, 0.5f, 0.5f},   {500, 1.0f, 1.0f},   {2000, 1.0f, 1.0f},
        {2250, 0.5f, 1.0f},  {2500, 0.0f, 1.0f},  {3000, 0.0f, 1.0f},  {3500, 0.0f, 1.0f},
        {3750, 0.5f, 0.5f},  {4000, 1.0f, 0.0f},  {5500, 1.0f, 0.0f},  {5750, 0.5f, 0.0f},
        {6000, 0.0f, 0.0f},  {7000, 0.0f, 0.0f},
    };
    QVCommon::CSubtitles longGap = track(4000, 6000);
    QVCommon::CSubtitles shortGap = track(2800, 4000);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.time);
        longGap.time = shortGap.time = row.time;
        // The text must be asked for after the time is set: whether it is empty tells the opacity
        // function that the moment falls outside the lines.
        const bool longEmpty = longGap.GetCurrentText().empty();
        const bool shortEmpty = shortGap.GetCurrentText().empty();
        EXPECT_NEAR(SubtitleOpacity(longGap, longEmpty), row.longGap, 1e-4);
        EXPECT_NEAR(SubtitleOpacity(shortGap, shortEmpty), row.shortGap, 1e-4);
    }
}
