// The hint system on the sample game's scripts: what the barn's logic
// yields, which target wins, how its close-ups hang under their masks, the
// scene's targets leaving with its last task, and the barn's exit arrows,
// alone and on the play screen.
#include "framework/common/tests/DataFolder.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/play/hints/object_hint_point.h"
#include "framework/game/play/navigation/CSceneNavigation.h"
#include "framework/game/play/navigation/CSceneNavigationItem.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

#include <set>

using namespace QVGame;

namespace {

class HintSampleTest : public ::testing::Test {
protected:
    HintSampleTest()
        : world(std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml",
                                                   L"properties/invariant/game_info.xml"))
    {
        hint = world.container->GetHint();
        barn = world.db()->GetScene(L"S_1_BARN");
    }

    // "kind entry (argument)" of the targets, children indented.
    static void Describe(const std::vector<std::unique_ptr<CCachedHintTarget>> &list, std::vector<std::wstring> &lines,
                         const std::wstring &indent = L"")
    {
        for (const auto &target : list) {
            lines.push_back(indent + target->kindText + L" " + target->entryPath + L" (" + target->argument + L")");
            Describe(target->children, lines, indent + L"  ");
        }
    }

    DataFolder game{std::filesystem::path(ADVENTURE_GAME_DIR)};
    SceneWorld world;
    CHint *hint = nullptr;
    CScene *barn = nullptr;
};

TEST_F(HintSampleTest, TheBarnYieldsItsCloseUpsUnderMasksAndSkipsSilentClicks)
{
    ASSERT_NE(barn, nullptr);
    hint->OnSceneEntered(barn);
    std::vector<std::wstring> lines;
    Describe(hint->GetCache()->GetTargets(), lines);
    // The bottle's pick-up from the task panel and the owl carry NoHint; the
    // trough's look is a right click; the lists' things name themselves by
    // their "hint" variables; the hay's close-up closes back to the barn,
    // whose tasks and first visit it points at.
    EXPECT_EQ(lines, (std::vector<std::wstring>{
                         L"ZOOM_MASK S_1_BARN.zoom_ho (S_1_BARN_HO)",
                         L"  VARIABLE_HINT S_1_BARN_HO.lamp (S_1_BARN_HO.lamp.hint)",
                         L"  VARIABLE_HINT S_1_BARN_HO.cup (S_1_BARN_HO.cup.hint)",
                         L"  VARIABLE_HINT S_1_BARN_HO.corkscrew (S_1_BARN_HO.corkscrew.hint)",
                         L"  USE_FROM_PANEL S_1_BARN_HO.bottle (corkscrew)",
                         L"  TAKE_TO_PANEL S_1_BARN_HO.mg_part2 (S_1_BARN_HO.mg_part2)",
                         L"  ACTIVE_HO S_1_BARN_HO.mask_return (barn_quest)",
                         L"  ACTIVE_HO S_1_BARN_HO.mask_return (ho_barn)",
                         L"  ACTIVE_HO S_1_BARN_HO.mask_return (barn_later)",
                         L"  UNVISITED_SCENE S_1_BARN_HO.mask_return (S_1_BARN)",
                         L"ZOOM_MASK S_1_BARN.zoom_goat (S_1_BARN_GOAT)",
                         L"  RUN_MINIGAME S_1_BARN_GOAT.mask_mg (MG_1_PLATES)",
                         L"UNVISITED_SCENE S_1_BARN.exit_street (S_2_STREET)",
                         L"VARIABLE_HINT S_1_BARN.bucket (S_1_BARN.bucket.hint)",
                         L"USE_FROM_PANEL S_1_BARN.trough (bucket)",
                         L"TAKE_TO_PANEL S_1_BARN.mg_part1 (S_1_BARN.mg_part1)",
                     }));

    // Kinds decide: the quest's bucket (0) first; once the quest has given
    // the bucket back and opened the barn, the trough it fills (2); then the
    // first mask (7) before the street not visited yet (8); in the goat's
    // box its game. The hay, then reached through the graph, is not
    // searched again when it opens.
    EXPECT_EQ(hint->GetCache()->GetBestTarget(L"S_1_BARN").name, L"S_1_BARN.bucket");
    auto *questDone = dynamic_cast<CAction *>(world.db()->FindEntryByPath(L"S_1_BARN.back.quest_done", kLookupAction));
    ASSERT_NE(questDone, nullptr);
    questDone->Execute(L"barn_quest", 0);
    EXPECT_EQ(hint->GetCache()->GetBestTarget(L"S_1_BARN").name, L"S_1_BARN.trough");
    auto *trough = dynamic_cast<CObject *>(world.db()->FindEntryByPath(L"S_1_BARN.trough", kLookupObject));
    ASSERT_NE(trough, nullptr);
    trough->SetEnabled(false);
    EXPECT_EQ(hint->GetCache()->GetBestTarget(L"S_1_BARN").name, L"S_1_BARN.zoom_ho");
    // The goat's box offers its game only once a part of it is on the panel.
    EXPECT_EQ(hint->GetCache()->GetBestTarget(L"S_1_BARN_GOAT").name, L"");
    EXPECT_FALSE(hint->IsHintSearchNeeded(world.db()->GetScene(L"S_1_BARN_HO")));
    // Once the plates game has ended and handed over its ruler, the goat's mask
    // has nothing left and goes.
    world.container->PostProgressEvent(CGameContainer::kSourceMinigame, nullptr, L"MG_1_PLATES", 2);
    auto *rulerTaken =
        dynamic_cast<CAction *>(world.db()->FindEntryByPath(L"S_1_BARN_GOAT.ruler_zoom.take", kLookupAction));
    ASSERT_NE(rulerTaken, nullptr);
    rulerTaken->Execute(L"", 0);
    hint->GetCache()->RefreshAll(nullptr);
    EXPECT_FALSE(hint->GetCache()->HasScene(L"S_1_BARN_GOAT"));
}

// The plates game gives the ruler, a travel item to the ruler's close-up:
// the close-up's targets come with it, and the HUD offers the ruler to the
// hint button, which points at it in the panel.
TEST_F(HintSampleTest, TheRulerBringsItsCloseUpsTargetsAndTheHintPointsAtIt)
{
    ASSERT_TRUE(world.container->ExecuteAction(L"S_1_BARN_GOAT.ruler_zoom.take"));
    EXPECT_EQ(hint->GetCache()->GetBestTarget(L"S_1_BARN_RULER").name, L"S_1_BARN_RULER.rune_1");
    CHudBase *hud = world.container->GetHud();
    hud->Update(1000);
    std::wstring item;
    ASSERT_TRUE(hud->GetHintRect(nullptr, nullptr, nullptr, nullptr, &item));
    EXPECT_EQ(item, L"S_1_BARN_RULER");
    HintStepList steps;
    ASSERT_TRUE(hint->FindHintTargets(nullptr, steps, kStepsHudHint));
    ASSERT_EQ(steps.steps.size(), 3u);
    EXPECT_EQ(steps.steps[1].kind, CBenderPlayerStep::CAPTURE);
    EXPECT_EQ(steps.steps[1].object, L"S_1_BARN_RULER");
}

// Items coming and going keep the targets right: a take is done once its
// object (named by its path) is in the panel, and a use whose item leaves
// the panel waits for it again.
TEST_F(HintSampleTest, ItemsInAndOutOfThePanelKeepTheTargetsRight)
{
    hint->OnSceneEntered(barn);
    const auto find = [this](const std::wstring &path, int kind) -> const CCachedHintTarget * {
        for (const auto &target : hint->GetCache()->GetTargets())
            if (target->entryPath == path && target->kind == kind)
                return target.get();
        return nullptr;
    };
    ASSERT_NE(find(L"S_1_BARN.mg_part1", kHintTakeToPanel), nullptr);
    ASSERT_TRUE(world.container->ExecuteAction(L"S_1_BARN.mg_part1.take"));
    hint->GetCache()->RefreshAll(nullptr);
    EXPECT_EQ(find(L"S_1_BARN.mg_part1", kHintTakeToPanel), nullptr);

    const CCachedHintTarget *trough = find(L"S_1_BARN.trough", kHintUseFromPanel);
    ASSERT_NE(trough, nullptr);
    world.container->GetInventory()->AddItemByPath(L"bucket", L"S_1_BARN.bucket", L"", L"");
    EXPECT_TRUE(trough->argActive);
    world.container->GetInventory()->RemoveItem(L"bucket", L"");
    EXPECT_FALSE(trough->argActive);
    EXPECT_EQ(trough->state, CCachedHintTarget::kSuspended);
}

// What the play screen tells the glints and the map: the top scene's
// current target by its object's path, and the scenes that hold targets.
TEST_F(HintSampleTest, ThePlayScreenNamesTheTopScenesTargetsAndTheScenesWithTargets)
{
    world.Enter(barn);
    EXPECT_TRUE(world.container->IsActiveHintTarget(L"S_1_BARN.bucket"));
    EXPECT_FALSE(world.container->IsActiveHintTarget(L"S_1_BARN.trough"));
    EXPECT_FALSE(world.container->IsActiveHintTarget(L""));
    std::set<std::wstring> scenes;
    world.container->GetHintScenes(scenes);
    EXPECT_TRUE(scenes.count(L"S_1_BARN"));
    EXPECT_FALSE(scenes.count(L"S_2_STREET"));
    EXPECT_TRUE(world.container->CollectHintTargets(L"S_NO_SUCH_SCENE", false, kStepsKept).empty());
    const std::vector<std::wstring> fresh = world.container->CollectHintTargets(L"S_1_BARN", false, kStepsKept);
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(fresh.front(), L"VARIABLE_HINT:S_1_BARN.bucket:S_1_BARN.bucket.hint");
}

TEST_F(HintSampleTest, TheLastTaskOfASceneTakesTheScenesTargetsAlong)
{
    hint->OnSceneEntered(barn);
    CScene *street = world.db()->GetScene(L"S_2_STREET");
    hint->OnSceneEntered(street);
    CTaskBase *quest = barn->FindTask(L"barn_quest");
    ASSERT_NE(quest, nullptr);
    // A task with something left does not.
    hint->GetCache()->OnGameEvent(quest, CCachedHintTarget::kNoticeTask, L"barn_quest", 0);
    EXPECT_TRUE(hint->GetCache()->HasScene(L"S_1_BARN"));

    // The barn keeps two lists (its own and the hay's): both done.
    for (CTaskBase *task : barn->GetTasks()) {
        task->Activate();
        task->CompleteAll();
    }
    hint->GetCache()->OnGameEvent(quest, CCachedHintTarget::kNoticeTask, L"barn_quest", 0);
    EXPECT_FALSE(hint->GetCache()->HasScene(L"S_1_BARN"));
    EXPECT_TRUE(hint->GetCache()->HasScene(L"S_2_STREET"));
}

TEST_F(HintSampleTest, TheBarnShowsAnArrowOverItsStreetDoorOnly)
{
    world.Enter(barn);
    auto *questDone = dynamic_cast<CAction *>(world.db()->FindEntryByPath(L"S_1_BARN.back.quest_done", kLookupAction));
    ASSERT_NE(questDone, nullptr);
    questDone->Execute(L"barn_quest", 0);
    CSceneNavigation navigation;
    // The close-ups' openers show the zoom cursor, not the walk-away arrow.
    EXPECT_EQ(navigation.Show(barn, true), 1);
    ASSERT_EQ(navigation.GetItems().size(), 1u);
    const CursorImplBase *arrow = navigation.GetItems()[0]->GetCursor();
    EXPECT_EQ(arrow->GetKind(), CursorImplBase::kGoAway);
    EXPECT_EQ(arrow->GetAngle(), 90);
    EXPECT_EQ(navigation.GetState(), CSceneNavigation::kAppearing);

    // Hiding waits until it has appeared; showing again keeps the shown state.
    navigation.Update(250);
    EXPECT_EQ(navigation.Show(barn, false), 0);
    EXPECT_FLOAT_EQ(navigation.GetFadeFactor(), 0.5f);
    navigation.Update(250);
    EXPECT_EQ(navigation.GetState(), CSceneNavigation::kShown);
    EXPECT_EQ(navigation.Show(barn, true), 1);
    EXPECT_EQ(navigation.GetState(), CSceneNavigation::kShown);
    navigation.Show(barn, false);
    navigation.Update(500);
    EXPECT_EQ(navigation.GetState(), CSceneNavigation::kHidden);

    // A close-up with no way out says so.
    EXPECT_EQ(navigation.Show(world.db()->GetScene(L"S_1_BARN_GOAT"), true), 0);
    const auto &captions = world.container->GetMessageBar()->GetCaptions();
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.front()->GetKey(), L"STR_SCENE_NAVIGATION_EMPTY");
}

// On the play screen the main scene's arrows come and go through the
// container, which also ticks their fade, and stay the main scene's while a
// close-up is open over it.
TEST_F(HintSampleTest, ThePlayScreenShowsTheMainScenesArrowsOverItsStreetDoor)
{
    EXPECT_EQ(world.container->ShowSceneNavigation(true), 0) << "no scene entered yet";
    world.Enter(barn);
    // The street door opens with the barn's quest.
    auto *questDone = dynamic_cast<CAction *>(world.db()->FindEntryByPath(L"S_1_BARN.back.quest_done", kLookupAction));
    ASSERT_NE(questDone, nullptr);
    questDone->Execute(L"barn_quest", 0);
    world.Enter(world.db()->GetScene(L"S_1_BARN_GOAT"));
    ASSERT_EQ(world.container->GetTopSceneName(), L"S_1_BARN_GOAT");

    EXPECT_EQ(world.container->ShowSceneNavigation(true), 1);
    CSceneNavigation *navigation = barn->GetNavigation();
    ASSERT_NE(navigation, nullptr);
    ASSERT_EQ(navigation->GetItems().size(), 1u);
    float doorX = 0, doorY = 0;
    ASSERT_TRUE(GetObjectHintPoint(world.container->FindObject(L"S_1_BARN.exit_street"), doorX, doorY));
    const CursorImplBase *arrow = navigation->GetItems()[0]->GetCursor();
    EXPECT_EQ(arrow->mouseX, static_cast<int>(doorX));
    EXPECT_EQ(arrow->mouseY, static_cast<int>(doorY));
    for (int ms = 0; ms < 600; ms += 20)
        world.container->Update(20);
    EXPECT_EQ(navigation->GetState(), CSceneNavigation::kShown);
    EXPECT_FLOAT_EQ(navigation->GetFadeFactor(), 1.0f);

    EXPECT_EQ(world.container->ShowSceneNavigation(false), 0);
    for (int ms = 0; ms < 600; ms += 20)
        world.container->Update(20);
    EXPECT_EQ(navigation->GetState(), CSceneNavigation::kHidden);
}

} // namespace
