// The play screen's frame: the update and the drawing run their parts in
// the fixed order; an open menu stops the scenes' update but not their
// drawing; cursor items are drawn only with the HUD shown; a minigame over
// the whole screen hides the scenes.
#include "framework/common/graphics/Graphics.h"
#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/tests/PlayFakes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace QVGame;
using namespace playtest;

namespace {

// A settled main scene with a windowed minigame and an in-scene dialog, the HUD shown.
struct FrameWorld : PlayWorld {
    FrameWorld()
    {
        Scene(L"T_MAIN");
        container->ChangeScene(L"T_MAIN", nullptr, nullptr, nullptr);
        Settle();
        // The windowed flag lets the scenes show behind the minigame; with it false, "scene.draw"
        // would be missing from the drawing log.
        StartMinigame()->windowed = true;
        container->SetInSceneDialog(new FakeInSceneDialog(log));
        container->ShowHud(true, 0);
        // Setting up the world may already have logged entries, and two tests compare the complete
        // log, so it is emptied last.
        log.clear();
    }
    void Draw()
    {
        QVCommon::Graphics graphics(nullptr);
        container->Draw(&graphics);
    }
};

// Looks for presence alone: position and number of occurrences don't matter, so tests that use it
// must clear entries left by an earlier draw.
bool Has(const Log &log, const std::string &entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

} // namespace

TEST(PlayFrame, TheUpdateRunsItsPartsInOrder)
{
    FrameWorld world;
    world.container->Update(20);
    // The whole log is compared, so a part that is skipped, runs twice or changes place fails the
    // test.
    EXPECT_EQ(world.log, (Log{"minigame.update", "hud.update", "inventory.update", "hint.update", "dialog.update",
                              "scene.update", "achievements.update"}));
    EXPECT_EQ(world.creator->achievements->GetPlayTime(), world.container->GetGameTimer().GetTotal());
}

TEST(PlayFrame, TheDrawingRunsItsPartsInOrder)
{
    FrameWorld world;
    world.Draw();
    // The HUD and the inventory draw in several passes: "hud.over" comes after "inventory.draw",
    // so it lies over the inventory, and the cursor items follow both.
    EXPECT_EQ(world.log, (Log{"scene.draw", "minigame.draw", "dialog.draw", "hud.draw", "inventory.draw", "hud.over",
                              "inventory.overlay", "inventory.cursor", "hint.draw", "achievements.draw"}));
}

TEST(PlayFrame, AnOpenMenuStopsTheScenesButTheyAreStillDrawn)
{
    FrameWorld world;
    world.container->GetBookDialog()->SetState(CGameDialogBase::kShown);
    world.container->Update(20);
    world.Draw();
    EXPECT_FALSE(Has(world.log, "scene.update"));
    EXPECT_TRUE(Has(world.log, "scene.draw"));
}

TEST(PlayFrame, TheTutorialQueueMovesOnlyWhileNoMenuIsOpen)
{
    FrameWorld world;
    TutorialDialogBase *tutorial = world.container->GetTutorialDialog();
    ASSERT_NE(tutorial, nullptr);
    TutorialStep step;
    step.id = L"t_step";
    tutorial->steps.push_back(step);
    tutorial->SetScope(1);
    // The delay of 30 is traced in frames of 20. Two frames with the book open would use up 40,
    // yet 30 must remain. Once the book is hidden, the first frame leaves 10 and the step stays
    // queued; the second goes past zero and empties the queue.
    tutorial->QueueTutorial(L"t_step", 30);
    world.container->GetBookDialog()->SetState(CGameDialogBase::kShown);
    world.container->Update(20);
    world.container->Update(20);
    ASSERT_EQ(tutorial->GetQueue().size(), 1u);
    EXPECT_EQ(tutorial->GetQueue()[0].delay, 30);
    world.container->GetBookDialog()->SetState(CGameDialogBase::kHidden);
    world.container->Update(20);
    EXPECT_EQ(tutorial->GetQueue().size(), 1u);
    world.container->Update(20);
    EXPECT_TRUE(tutorial->GetQueue().empty());
}

TEST(PlayFrame, WithTheHudHiddenNeitherItNorTheCursorItemsAreDrawn)
{
    FrameWorld world;
    world.container->ShowHud(false, 100);
    world.Draw();
    EXPECT_TRUE(Has(world.log, "inventory.cursor")) << "still fading out";
    // The fade lasts 100, so one update of 120 finishes it.
    world.container->Update(120);
    // The draw during the fade logged "inventory.cursor"; without this clear the checks below
    // would find that old entry.
    world.log.clear();
    world.Draw();
    EXPECT_FALSE(Has(world.log, "hud.draw"));
    EXPECT_FALSE(Has(world.log, "inventory.cursor"));
}

TEST(PlayFrame, AMinigameOverTheWholeScreenHidesTheScenes)
{
    FrameWorld world;
    world.container->GetMinigameManager()->GetActive()->windowed = false;
    world.Draw();
    EXPECT_FALSE(Has(world.log, "scene.draw"));
    EXPECT_TRUE(Has(world.log, "minigame.draw"));
}

TEST(PlayFrame, TheHudModeFollowsTheActiveTaskElseTheSkippableMinigame)
{
    FrameWorld world;
    CHudBase *hud = world.container->GetHud();
    MinigameBase *minigame = world.container->GetMinigameManager()->GetActive();
    // The skip button is offered while its timer still runs: it shows the recharge.
    minigame->skipRemaining = 500;
    world.container->UpdateHudMode();
    EXPECT_EQ(hud->mode, 1);
    // The manager's minigame is marked as disposed but not removed, which is enough to bring the
    // mode back to 0.
    minigame->disposed = true;
    world.container->UpdateHudMode();
    EXPECT_EQ(hud->mode, 0);
    // Brings mode 1 back first, so the later change to 3 shows that an active task outranks a
    // skippable minigame, not merely that it replaces mode 0.
    minigame->disposed = false;
    world.container->UpdateHudMode();
    EXPECT_EQ(hud->mode, 1);
    CScene *main = world.container->GetTopScene();
    auto *task = world.db()->GetAllocator()->Add(new FakeTask(world.log, L"T_MAIN.quest", main, world.db()));
    main->AddTask(task);
    task->Activate();
    world.container->UpdateHudMode();
    EXPECT_EQ(hud->mode, 3);
}
