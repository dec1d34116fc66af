// The video dialog's clip list, the map dialog's buttons and caption bar,
// and the minigame help's layout and closing.
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/MapDialogBase.h"
#include "framework/game/dialogs/MinigameHelpDialog.h"
#include "framework/game/dialogs/VideoPlayerDialogBase.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/tests/FrontEndFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QVGame;

namespace {

// Each result is kept as one string, name:result:text, so a whole exchange compares in one step:
// result 1 from "Map" with empty text is heard as "Map:1:".
struct Results : IGameDialogListener {
    void OnDialogResult(const std::wstring &name, int result, const std::wstring &text) override
    {
        heard.push_back(name + L":" + std::to_wstring(result) + L":" + text);
    }
    std::vector<std::wstring> heard;
};

// Updates until the dialog's fade has ended (at most two seconds).
void Settle(CGameDialogBase &dialog)
{
    // Both fades are waited for, so a dialog that goes straight from appearing to disappearing is
    // followed until it is hidden. The cap of 100 steps of 20 ms makes a stuck fade fail the
    // caller's next check instead of hanging the test.
    for (int i = 0; i < 100 && (dialog.GetState() == CGameDialogBase::kAppearing ||
                                dialog.GetState() == CGameDialogBase::kDisappearing);
         ++i)
        dialog.Update(20);
}

// Players whose clip counts as found, except the clips named "missing..."
// (without a video layer no clip is found; the tests end the clips themselves).
struct StandInClip : CVideoPlayerBase {
    using CVideoPlayerBase::CVideoPlayerBase;
    bool IsClipAvailable() override { return !GetClipName().starts_with(L"missing"); }
};
struct StandInClips : CGameStaffCreatorBase {
    CVideoPlayerBase *CreateVideoPlayer(const std::wstring &id, const std::wstring &file, bool looped,
                                        const QVCommon::Rect &rect, QVCommon::ISpriteVideoListener *listener) override
    {
        return new StandInClip(id, file, looped, rect, listener);
    }
};

} // namespace

class WindowDialogs : public FrontEndFixture {
protected:
    WindowDialogs()
    {
        // The description text is given no colour here, and the layout test relies on that.
        Setup("", "<HEADER Data=\"Rules\"/><DESC Data=\"Put the plates in order.\"/><MSG_NO_HINT Data=\"None\"/>", "",
              "<MinigameHelpWnd BackImage=\"IMAGE_HELP_BACK\" BackLocation=\"383,200\" TextHeaderRect=\"20,20,560,40\" "
              "TextHeaderFont=\"FONT_DEFAULT\" TextHeaderColor=\"1,2,3,255\" TextDescRect=\"20,80,560,220\" "
              "TextDescFont=\"FONT_DEFAULT\" TextCloseRect=\"200,330,200,50\"/>");
        // SetController gets a bare pointer, so the fixture's controller member keeps the object
        // alive while the dialogs use it.
        controller = std::make_unique<CController>(std::make_unique<CGameDescription>(L"", L"game_info.xml"),
                                                   std::make_unique<StandInClips>());
        SetController(controller.get());
    }
};

TEST_F(WindowDialogs, TheVideoDialogPlaysItsClipsInTurnAndClosesAfterTheLast)
{
    for (int clips : {0, 1, 2}) {
        SCOPED_TRACE(clips);
        VideoPlayerDialogBase dialog(nullptr);
        for (int i = 0; i < clips; ++i)
            dialog.QueueVideo(L"clip" + std::to_wstring(i), 0, nullptr, nullptr);
        dialog.OnAddedToManager();
        EXPECT_EQ(dialog.GetCurrent(), clips ? dialog.GetPlayers()[0].get() : nullptr);
        Settle(dialog);
        for (int i = 0; i < clips; ++i) {
            // An assertion rather than an expectation, because the next lines go through the
            // current player's pointer.
            ASSERT_EQ(dialog.GetCurrent(), dialog.GetPlayers()[static_cast<size_t>(i)].get());
            EXPECT_TRUE(dialog.GetCurrent()->IsPlaying());
            EXPECT_EQ(dialog.GetState(), CGameDialogBase::kShown) << "clip " << i << " still plays";
            dialog.GetCurrent()->OnVideoCompleted(L"clip");
            // The completion call alone is not expected to change the list; the next clip, or the
            // fade-out after the last one, is looked for after this update.
            dialog.Update(20);
        }
        // After the last clip (as soon as it is shown without one) the dialog fades out.
        if (clips) {
            // Without clips the first Settle may already have run through the fade-out, so this
            // state is checked only when there was a clip to end.
            EXPECT_EQ(dialog.GetState(), CGameDialogBase::kDisappearing);
        }
        Settle(dialog);
        EXPECT_TRUE(dialog.IsHidden());
    }
}

TEST_F(WindowDialogs, SkippingStartsTheNextClipAndClosingFromOutsideDropsTheRest)
{
    VideoPlayerDialogBase dialog(nullptr);
    const QVCommon::Rect place(10, 20, 300, 200);
    for (const wchar_t *clip : {L"a", L"b", L"c"})
        dialog.QueueVideo(clip, 0, &place, nullptr);
    EXPECT_EQ(dialog.GetPlayers()[0]->GetRect(), place);
    dialog.OnAddedToManager();
    Settle(dialog);
    CVideoPlayerBase *first = dialog.GetCurrent();
    first->Finish(); // as the skip button does
    dialog.Update(20);
    EXPECT_EQ(dialog.GetCurrent(), dialog.GetPlayers()[1].get());
    // Of the three queued clips "a" has ended and "b" is current, which leaves only "c" waiting.
    EXPECT_EQ(dialog.GetWaitingCount(), 1u);

    // Closing must end the clip that is playing as well as empty the waiting list. The players
    // themselves stay in GetPlayers(), which is why the third can still be asked below.
    dialog.Close(false);
    EXPECT_TRUE(dialog.GetCurrent()->IsEnded());
    EXPECT_FALSE(dialog.GetCurrent()->IsPlaying());
    EXPECT_EQ(dialog.GetWaitingCount(), 0u);
    EXPECT_EQ(dialog.GetState(), CGameDialogBase::kDisappearing);
    Settle(dialog);
    EXPECT_TRUE(dialog.IsHidden());
    EXPECT_FALSE(dialog.GetPlayers()[2]->IsPlaying()) << "the rest was dropped";

    // Shown again, the list plays from its first clip.
    dialog.OnAddedToManager();
    // This player was ended by Finish above, so a second showing has to start an ended clip
    // afresh.
    EXPECT_EQ(dialog.GetCurrent(), dialog.GetPlayers()[0].get());
    EXPECT_TRUE(dialog.GetCurrent()->IsPlaying());
}

// A clip that cannot play never ends: the list goes on without it, and a
// list of such clips closes the dialog.
TEST_F(WindowDialogs, AClipThatCannotPlayIsPassedOver)
{
    VideoPlayerDialogBase dialog(nullptr);
    for (const wchar_t *clip : {L"a", L"missing_b", L"c"})
        dialog.QueueVideo(clip, 0, nullptr, nullptr);
    dialog.OnAddedToManager();
    Settle(dialog);
    dialog.GetCurrent()->OnVideoCompleted(L"a");
    dialog.Update(20);
    // The unplayable clip does become current for one update; the update after that moves on to
    // "c".
    ASSERT_EQ(dialog.GetCurrent(), dialog.GetPlayers()[1].get());
    dialog.Update(20);
    EXPECT_EQ(dialog.GetCurrent(), dialog.GetPlayers()[2].get());
    EXPECT_TRUE(dialog.GetCurrent()->IsPlaying());
    EXPECT_TRUE(log.mentions("missing_b")) << log.text();

    VideoPlayerDialogBase lost(nullptr);
    lost.QueueVideo(L"missing_intro", 0, nullptr, nullptr);
    lost.OnAddedToManager();
    Settle(lost);
    // Settle returns as soon as the dialog is fully shown, so one more update lets the list pass
    // over its only clip, and the second Settle then follows the fade-out.
    lost.Update(20);
    Settle(lost);
    EXPECT_TRUE(lost.IsHidden());
}

TEST_F(WindowDialogs, TheMapClosesWithItsButtonsAndRunsItsCaptionBarOnlyWhileShown)
{
    Results results;
    struct Row {
        int button;
        std::vector<std::wstring> heard;
    };
    // Both buttons close the map, but only kClose is reported to the listener; kZoomOut fades out
    // silently.
    for (const Row &row : {Row{MapDialogBase::kClose, {L"Map:1:"}}, Row{MapDialogBase::kZoomOut, {}}}) {
        MapDialogBase map(&results);
        // The listener outlives each row's map, so what the row before left is cleared first.
        results.heard.clear();
        ASSERT_EQ(map.GetButtons().size(), 2u);
        map.GetCaptionBar()->ShowText(L"MSG_NO_HINT", L"");
        map.Update(20);
        // The caption is still waiting although the map was updated, because the map has not been
        // shown yet. The same update after OnAddedToManager and the fade starts the slide.
        EXPECT_EQ(map.GetCaptionBar()->GetCaptions().front()->GetState(), BlackBarTextItem::kWaiting);
        map.OnAddedToManager();
        Settle(map);
        map.Update(20);
        EXPECT_EQ(map.GetCaptionBar()->GetCaptions().front()->GetState(), BlackBarTextItem::kSlidingIn);
        map.OnButtonPressed(row.button);
        EXPECT_EQ(results.heard, row.heard);
        EXPECT_EQ(map.GetState(), CGameDialogBase::kDisappearing);
    }
    MapDialogBase map(nullptr);
    EXPECT_EQ(map.GetButtons()[1]->caption, L"STR_MAP_ZOOM_OUT");
    EXPECT_EQ(map.GetButtons()[0]->x, 973);
    EXPECT_EQ(map.GetButtons()[1]->y, 632);
}

TEST_F(WindowDialogs, HelpHeaderScaleAndLayout)
{
    struct Row {
        int rectWidth, textWidth;
        float scale;
    };
    // The expected scales agree with (rectWidth - 10) / textWidth, held at 0.8: 550 / 1100 gives
    // 0.5, 550 / 100 is cut to 0.8, and 0 / 50 gives 0. An empty text of width 0 gets 0.8 too.
    for (const Row &row : {Row{560, 1100, 0.5f}, Row{560, 100, 0.8f}, Row{560, 0, 0.8f}, Row{10, 50, 0.0f}})
        EXPECT_FLOAT_EQ(MinigameHelpDialog::HeaderScale(row.rectWidth, row.textWidth), row.scale)
            << row.rectWidth << " " << row.textWidth;

    MinigameHelpDialog help(L"HEADER", L"DESC");
    EXPECT_EQ(help.GetBackPosition(), QVCommon::Point(383, 200));
    // No font loads here, so the header keeps 0.8 and drops by 0.2 x 33.
    EXPECT_EQ(help.GetHeader()->GetText(), L"Rules");
    EXPECT_FLOAT_EQ(help.GetHeader()->scale, 0.8f);
    // Text rectangles count from the back image's corner: 383 + 20 = 403.
    EXPECT_EQ(help.GetHeader()->x, 403);
    // 200 + 20 = 220, and the drop of 6.6 is cut to 6.
    EXPECT_EQ(help.GetHeader()->y, 220 + 6);
    EXPECT_EQ(help.GetHeader()->color, QVCommon::Color(1, 2, 3, 255));
    // The description has no drop, so it sits at exactly 200 + 80.
    EXPECT_EQ(help.GetDescription()->y, 280);
    EXPECT_EQ(help.GetDescription()->color, QVCommon::Color(0, 0, 0, 0)) << "a missing colour is invisible";
    ASSERT_NE(help.GetCloseHint(), nullptr);
    EXPECT_EQ(help.GetCloseHint()->GetText(), L"STR_MG_HELP_CLOSE") << "an unknown id shows itself";

    help.OnAddedToManager();
    Settle(help);
    // The point (1, 1) lies above and left of the back image at 383,200, so the release need not
    // hit the close text to close the help.
    help.MouseUp(1, 1, 0, 1);
    EXPECT_EQ(help.GetState(), CGameDialogBase::kDisappearing);
}

TEST_F(WindowDialogs, HelpWithoutACloseRectHasNoCloseHint)
{
    folder.writeText("game_info.xml", "<!-- QVL_XML_DATA_V2 --><Info><MinigameHelpWnd/></Info>");
    // The assignment below destroys the old controller, so it is unregistered first and no pointer
    // to it is left behind.
    SetController(nullptr);
    controller = std::make_unique<CController>(std::make_unique<CGameDescription>(L"", L"game_info.xml"), nullptr);
    SetController(controller.get());
    MinigameHelpDialog help(L"HEADER", L"DESC");
    EXPECT_EQ(help.GetCloseHint(), nullptr);
    // The header and the description still get their labels when their rectangles are missing.
    EXPECT_EQ(help.GetLabels().size(), 2u);
}
