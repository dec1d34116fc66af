// The sample game's two special task panels played headless through the
// game's factory: the healer's pieces are clicked one by one until the
// main object can be found, and the goldsmith's items are found, the coins
// paid into the chest three times; each scene gives a library book once its
// task is done, and not before.
#include "framework/common/tests/DataFolder.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/tasks/CTaskItemQuestMod.h"
#include "framework/game/play/tasks/CTaskQuestMainObject.h"
#include "framework/game/play/tasks/CTaskQuestMod.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "game/factory/CGameStaffCreator.h"

#include <gtest/gtest.h>

#include <set>

using namespace QVGame;

namespace {

class SampleQuestScene : public ::testing::Test {
protected:
    SampleQuestScene()
        : controller(std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml",
                                                        L"properties/invariant/game_info.xml"),
                     std::make_unique<Game::CGameStaffCreator>())
    {
        SetController(&controller);
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        GetServiceTrace().Clear();
    }
    ~SampleQuestScene() override
    {
        container.reset();
        SetController(nullptr);
    }

    CScene *Enter(const std::wstring &name) { return container->ChangeScene(name, nullptr, nullptr, nullptr); }
    // The object's click, as the scene's operation for a found object does it.
    void Find(CScene *scene, const std::wstring &object)
    {
        CObject *found = scene->FindObject(object);
        ASSERT_NE(found, nullptr) << object.size();
        ASSERT_TRUE(container->GetActiveTask() && container->GetActiveTask()->OnObjectFound(found));
        found->SetEnabled(false);
    }
    template <typename Task> void Tick(Task *task, int ms, std::set<int> *states = nullptr)
    {
        for (int t = 0; t < ms; t += 20) {
            task->Update(20);
            if (states)
                states->insert(task->state);
        }
    }
    int Books() const { return container->GetPanelItemCount(L"2_library_book"); }

    DataFolder game{std::filesystem::path(ADVENTURE_GAME_DIR)};
    CController controller;
    std::unique_ptr<CGameContainer> container;
};

TEST_F(SampleQuestScene, TheHealersPiecesThenTheHerbsCompleteThePanelAndGiveABook)
{
    CScene *scene = Enter(L"S_19_HEALER_HOUSE");
    ASSERT_NE(scene, nullptr);
    auto *task = dynamic_cast<CTaskQuestMainObject *>(scene->FindTask(L"healer_main"));
    ASSERT_NE(task, nullptr);
    std::set<int> states{task->state};
    EXPECT_EQ(task->state, CTaskQuestMainObject::kCollecting);
    Tick(task, 20, &states);
    EXPECT_TRUE(task->IsSpreadMode());
    for (const wchar_t *herb : {L"herb_1a", L"herb_1b", L"herb_2a", L"herb_2b"}) {
        Find(scene, herb);
        Tick(task, 400, &states);
    }
    EXPECT_EQ(Books(), 0);
    Tick(task, 6000, &states);
    ASSERT_EQ(task->state, CTaskQuestMainObject::kStripComplete);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(sg_reveal"), 1);
    Find(scene, L"herbs");
    Tick(task, 8000, &states);
    EXPECT_EQ(states, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(sg_reveal"), 1);
    EXPECT_EQ(Books(), 1);
}

TEST_F(SampleQuestScene, TheGoldsmithsPanelEndsOnlyWhenEveryItemIsRemoved)
{
    CScene *scene = Enter(L"S_23_GOLD_HOUSE");
    ASSERT_NE(scene, nullptr);
    auto *task = dynamic_cast<CTaskQuestMod *>(scene->FindTask(L"gold_mod"));
    ASSERT_NE(task, nullptr);
    Tick(task, 20);
    EXPECT_EQ(task->showCount, 2);
    // The seal goes at once and the ring, waiting, steps into its cell.
    Find(scene, L"seal");
    Tick(task, 1000);
    auto *ring = dynamic_cast<CTaskItemQuestMod *>(task->FindItem(L"ring"));
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->IsShown());
    Find(scene, L"ring");
    for (const wchar_t *coin : {L"coin_1", L"coin_2", L"coin_3"})
        Find(scene, coin);
    Tick(task, 8000);
    auto *coins = dynamic_cast<CTaskItemQuestMod *>(task->FindItem(L"coins"));
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(coins->IsReady());
    // A ready item is not enough: it must be used up.
    EXPECT_FALSE(task->IsCompleted());
    for (int use = 0; use < 3; ++use) {
        coins->TakeToCursor(false);
        Tick(task, 40);
        EXPECT_EQ(Books(), 0);
        task->RemoveItem(L"coins");
        Tick(task, 40);
    }
    Tick(task, 100);
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_EQ(Books(), 1);
}

} // namespace
