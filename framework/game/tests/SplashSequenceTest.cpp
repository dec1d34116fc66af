// The splash sequence: item states and timings, the order of the splash
// files, the run of the whole widget, and clips that cannot play.
#include "framework/game/dialogs/LogoItemImage.h"
#include "framework/game/dialogs/LogoItemText.h"
#include "framework/game/dialogs/LogoItemVideo.h"
#include "framework/game/dialogs/LogoWidget.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/tests/FrontEndFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace QVGame;

namespace {

// Runs the item in updates of 20 ms, so the time is rounded up to a multiple of 20: 250 ms become
// 13 updates, 260 ms in all, and 0 ms none.
void Step(LogoItemBase &item, int ms)
{
    for (int t = 0; t < ms; t += 20)
        item.Update(20);
}

void Step(LogoWidget &widget, int ms)
{
    for (int t = 0; t < ms; t += 20)
        widget.Update(20);
}

} // namespace

class SplashSequence : public FrontEndFixture {
protected:
    // The text items below look up BAKED_IN_1, so the front end needs this line before one is
    // made.
    SplashSequence() { SetUpFrontEnd("", "<BAKED_IN_1 Data=\"Made for testing\"/>", "", ""); }
};

// A click turns a fade-in into a fade-out by keeping the total time and taking the time already
// run as the time left. The picture clicked at 400 of 1000 ms has 400 of 1000 left, the text 100
// of 250, so both go on from 40 % without a jump.
TEST_F(SplashSequence, AClickDuringTheFadeInFadesOutFromTheOpacityReached)
{
    struct Row {
        const char *kind;
        std::function<LogoItemBase *()> make;
        int clickAfter;
        int expectLeft, expectTotal;
    };
    const Row rows[] = {
        {"picture", [] { return new LogoItemImage(L"gfx/none.png", false, 1000); }, 400, 400, 1000},
        {"text", [] { return new LogoItemText(L"FONT_DEFAULT", L"BAKED_IN_1", {0, 0, 1366, 800}); }, 100, 100, 250},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind);
        std::unique_ptr<LogoItemBase> item(row.make());
        item->Start();
        Step(*item, row.clickAfter);
        // Read before the click, because the fade-out must start from this value; 40 % of 255 is
        // 102, and the margin of 1 allows for rounding.
        const int before = item->GetOpacity();
        item->MouseUp(0, 0, 0, 1);
        EXPECT_EQ(item->GetState(), LogoItemBase::kFadingOut);
        EXPECT_EQ(item->GetTimeLeft(), row.expectLeft);
        EXPECT_EQ(item->GetTimeTotal(), row.expectTotal);
        EXPECT_NEAR(item->GetOpacity(), before, 1);
        EXPECT_NEAR(before, 102, 1); // 40 %
    }
    // Requests outside the table are ignored.
    LogoItemImage picture(L"gfx/none.png", false, 1000);
    // An item not yet started can be neither finished nor skipped, and one fading in cannot jump
    // to finished.
    picture.SetState(LogoItemBase::kFinished, 0);
    picture.Skip();
    EXPECT_EQ(picture.GetState(), LogoItemBase::kNotStarted);
    picture.Start();
    picture.SetState(LogoItemBase::kFinished, 0);
    EXPECT_EQ(picture.GetState(), LogoItemBase::kFadingIn);
}

TEST_F(SplashSequence, PicturesAndTextsKeepTheirTimings)
{
    struct Row {
        const char *kind;
        std::function<LogoItemBase *()> make;
        int fadeIn, shown, fadeOut;
    };
    // The last argument of a picture is its time shown; both its fades stay at 1000 ms.
    const Row rows[] = {
        {"picture", [] { return new LogoItemImage(L"gfx/none.png", false, 1000); }, 1000, 1000, 1000},
        {"picture shown longer", [] { return new LogoItemImage(L"gfx/none.png", false, 3000); }, 1000, 3000, 1000},
        {"text", [] { return new LogoItemText(L"FONT_DEFAULT", L"BAKED_IN_1", {0, 0, 1366, 800}); }, 250, 2000,
         1000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind);
        std::unique_ptr<LogoItemBase> item(row.make());
        item->Start();
        // Stops just short of the end of the fade-in, so the next 20 ms must change the state. For
        // the text, 230 ms run as 12 updates, 240 ms, and the 13th passes 250.
        Step(*item, row.fadeIn - 20);
        EXPECT_EQ(item->GetState(), LogoItemBase::kFadingIn);
        Step(*item, 20);
        EXPECT_EQ(item->GetState(), LogoItemBase::kShown);
        Step(*item, row.shown);
        EXPECT_EQ(item->GetState(), LogoItemBase::kFadingOut);
        Step(*item, row.fadeOut);
        EXPECT_TRUE(item->IsFinished());
    }
    LogoItemText text(L"FONT_DEFAULT", L"BAKED_IN_1", {0, 0, 1366, 800});
    EXPECT_EQ(text.GetText(), L"Made for testing");
}

TEST_F(SplashSequence, SplashFilesComeByNumberPictureFirstAndMissingOnesAreSkipped)
{
    // Written out of order, with 2 absent and 9 present. The full list is 1.jpg, 1.ogv, 3.jpg: a
    // gap does not end the search, while 9.jpg is not picked up.
    for (const char *file : {"SplashScr/3.jpg", "SplashScr/1.ogv", "SplashScr/1.jpg", "SplashScr/9.jpg"})
        folder.writeText(file, "");
    struct Row {
        bool images, videos;
        std::vector<int> kinds;
    };
    const Row rows[] = {
        {true, true, {LogoItemBase::kPicture, LogoItemBase::kVideo, LogoItemBase::kPicture}},
        {true, false, {LogoItemBase::kPicture, LogoItemBase::kPicture}},
        {false, true, {LogoItemBase::kVideo}},
        {false, false, {}},
    };
    for (const Row &row : rows) {
        LogoWidget widget(1000);
        widget.AddSplashFiles(row.images, row.videos);
        std::vector<int> kinds;
        for (const auto &item : widget.GetItems())
            kinds.push_back(item->GetKind());
        EXPECT_EQ(kinds, row.kinds) << row.images << row.videos;
    }
    LogoWidget widget(1000);
    widget.AddSplashFiles(true, true);
    auto *video = dynamic_cast<LogoItemVideo *>(widget.GetItems()[1].get());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetPlayer()->GetRect(), QVCommon::Rect(0, 0, 1378, 812));
    // A null item is not added, so the count stays at the three files found.
    widget.AddItem(nullptr);
    EXPECT_EQ(widget.GetItems().size(), 3u);
}

TEST_F(SplashSequence, TheWidgetRunsItsItemsInTurnAndEndsOnce)
{
    LogoWidget widget(1000);
    widget.AddImage(L"gfx/none.png", false);
    widget.AddItem(new LogoItemText(L"FONT_DEFAULT", L"BAKED_IN_1", {0, 0, 1366, 800}));
    const LogoItemBase *picture = widget.GetItems()[0].get();
    const LogoItemBase *text = widget.GetItems()[1].get();
    widget.KeyDown(4);
    Step(widget, 20);
    EXPECT_EQ(widget.GetCurrent(), picture);
    Step(widget, 1000);
    widget.MouseUp(5, 5, 0, 1); // a shown picture starts its fade-out at once
    EXPECT_EQ(picture->GetState(), LogoItemBase::kFadingOut);
    Step(widget, 980);
    EXPECT_EQ(widget.GetCurrent(), picture) << "the next item waits for the fade-out";
    // The first of these updates ends the 1000 ms fade-out, the second gives the widget time to
    // move on to the text.
    Step(widget, 20);
    Step(widget, 20);
    EXPECT_EQ(widget.GetCurrent(), text);
    EXPECT_FALSE(widget.HasPopped());
    // The 3250 ms run as 163 updates, just what the text needs: 13 to fade in, 100 shown and 50 to
    // fade out.
    Step(widget, 250 + 2000 + 1000);
    EXPECT_TRUE(widget.HasPopped());
    EXPECT_EQ(widget.GetCurrent(), nullptr);
    Step(widget, 100);
    EXPECT_TRUE(widget.HasPopped());

    // With no items the first update already ends the widget.
    LogoWidget empty(1000);
    Step(empty, 20);
    EXPECT_TRUE(empty.HasPopped());
}

TEST_F(SplashSequence, AClipThatCannotPlayEndsAfterItsFadeIn)
{
    // No file is written for this path, so the clip cannot start. The item still fades in for its
    // 1000 ms, then logs the reason and goes straight to the fade-out without being shown.
    LogoItemVideo video(L"SplashScr/9.ogv");
    video.Start();
    Step(video, 980);
    EXPECT_EQ(video.GetState(), LogoItemBase::kFadingIn);
    Step(video, 20);
    EXPECT_EQ(video.GetState(), LogoItemBase::kFadingOut);
    EXPECT_TRUE(log.mentions("[LogoItemVideo::Update] The clip SplashScr/9.ogv cannot play")) << log.text();
    Step(video, 1000);
    EXPECT_TRUE(video.IsFinished());
    EXPECT_TRUE(video.GetPlayer()->IsEnded());
}
