// The quest-mod panel and its items, made by the game's factory: two items
// shown at a time, spread over the area, the next waiting item taking a
// used one's cell and place; completion with and without "DeleteItemsByOne";
// an item that completes at once, one used three times from the cursor, the
// count inside a name, and the item's save node.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/tasks/quest_mod_text.h"
#include "game/tests/QuestPanelFixture.h"

using namespace QVGame;

namespace {

class QuestModPanel : public QuestPanelFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(mod, nullptr);
        mod->Activate();
        mod->Update(10); // lays the cells out
    }
    // Finds every object of the item and lets the flights end.
    void Collect(CTaskItemQuestMod *item)
    {
        for (const auto &record : item->objects)
            item->OnObjectFound(record->Resolve());
        Run(mod, 6000);
    }
};

TEST_F(QuestModPanel, TwoItemsShowSpreadAndTheNextWaitingOneTakesAFinishedCellAndPlace)
{
    ASSERT_EQ(mod->items.size(), 5u);
    EXPECT_EQ(mod->showCount, 2);
    // 400 pixels for two: a slot of 200 each, cells centred in their slots.
    EXPECT_EQ(ModItem(L"coins")->cellX, 100 + 100);
    EXPECT_EQ(ModItem(L"seal")->cellX, 100 + 200 + 100);
    for (const wchar_t *waiting : {L"ring", L"cup", L"jug"}) {
        EXPECT_TRUE(ModItem(waiting)->onHold) << waiting;
        EXPECT_FALSE(ModItem(waiting)->unlocked) << waiting;
    }
    // A waiting item's objects cannot be clicked, nor are they taken.
    EXPECT_FALSE(Object(L"e")->GetCurrentState()->IsEnabled());
    EXPECT_FALSE(ModItem(L"ring")->OnObjectFound(Object(L"e")));
    // Only the shown items count for scrolling: two cells fit.
    EXPECT_FALSE(mod->CanScroll());

    // The seal completes at once: its finish action runs and the ring moves into its cell and place.
    CTaskItemQuestMod *seal = ModItem(L"seal");
    ASSERT_TRUE(mod->OnObjectFound(Object(L"d")));
    EXPECT_EQ(seal->state, CTaskItemQuest::kFading);
    EXPECT_EQ(Runs(L"finish"), 1);
    CTaskItemQuestMod *ring = ModItem(L"ring");
    EXPECT_FALSE(ring->onHold);
    EXPECT_EQ(mod->items[1], ring);
    EXPECT_EQ(mod->items[2], seal);
    // It fades in over 300 ms before its object can be clicked and its action runs.
    Run(mod, 290);
    EXPECT_FALSE(ring->unlocked);
    EXPECT_FALSE(Object(L"e")->GetCurrentState()->IsEnabled());
    Run(mod, 20);
    EXPECT_TRUE(ring->unlocked);
    EXPECT_TRUE(Object(L"e")->GetCurrentState()->IsEnabled());
    EXPECT_EQ(Runs(L"enabled"), 1);
    // The seal's fade ended: it left the panel, and a request for its end again only repeats the finish action.
    Run(mod, 600);
    EXPECT_TRUE(seal->IsCompleted());
    EXPECT_EQ(ring->cellX, 400);
    seal->SetState(CTaskItemQuest::kFading, 0);
    EXPECT_EQ(Runs(L"finish"), 2);
    EXPECT_TRUE(seal->IsCompleted());
}

TEST_F(QuestModPanel, AShowCountAboveTheItemsIsLoweredAndCompletionFollowsDeleteItemsByOne)
{
    mod->showCount = 9;
    mod->LoadSettings();
    mod->Update(10);
    EXPECT_EQ(mod->showCount, 5);

    const struct {
        bool deleteByOne;
        int lastState;
        bool completed;
    } cases[] = {
        {false, CTaskItemQuest::kReady, true},  {true, CTaskItemQuest::kReady, false},
        {false, CTaskItemQuest::kHidden, false}, {true, CTaskItemQuest::kRemoved, true},
        {false, CTaskItemQuest::kRemoved, true},
    };
    for (const auto &c : cases) {
        mod->deleteItemsByOne = c.deleteByOne;
        for (CTaskItemBase *item : mod->items)
            static_cast<CTaskItemQuestMod *>(item)->state = CTaskItemQuest::kRemoved;
        static_cast<CTaskItemQuestMod *>(mod->items.back())->state = c.lastState;
        EXPECT_EQ(mod->AreAllItemsCompleted(), c.completed) << c.deleteByOne << " " << c.lastState;
    }
}

TEST_F(QuestModPanel, AnItemUsedByOneGoesBackOnTheCursorUntilItsLastUse)
{
    CTaskItemQuestMod *coins = ModItem(L"coins");
    ASSERT_EQ(coins->usesLeft, 3);
    Collect(coins);
    ASSERT_TRUE(coins->IsReady());
    for (int use = 1; use <= 3; ++use) {
        coins->TakeToCursor(false);
        Run(mod, 20);
        ASSERT_TRUE(coins->IsOnCursor()) << use;
        EXPECT_EQ(mod->GetCursorItemName(), L"coins");
        mod->RemoveItem(L"coins");
        Run(mod, 30);
        if (use < 3) {
            EXPECT_TRUE(coins->IsOnCursor()) << "back on the cursor after use " << use;
            EXPECT_EQ(coins->usesLeft, 3 - use);
        }
    }
    EXPECT_TRUE(coins->IsCompleted());
}

TEST_F(QuestModPanel, TheCountInsideANameIsSplicedInNeverFormatted)
{
    const struct {
        const wchar_t *name;
        int missing;
        const wchar_t *text;
    } cases[] = {
        {L"coins:%left", 3, L"coins: 3 left"},
        {L"coins: % left", 3, L"coins:  3  left"},
        {L"coins:%left", 1, L"coins: left"},
        {L"coins:%left", 0, L"coins: left"},
        {L"%s%d%n", 2, L" 2 s%d%n"},
        {L"no mark", 4, L"no mark"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FillCountPlaceholder(c.name, c.missing), c.text) << c.name << " " << c.missing;
    CTaskItemQuestMod *coins = ModItem(L"coins");
    coins->UpdateDisplayText();
    EXPECT_EQ(coins->displayText, L"coins: 3 left");
}

TEST_F(QuestModPanel, TheSaveNodeKeepsHoldUnlockAndUsesAndADamagedOneStaysInRange)
{
    QVCommon::CDataContainer node(L"Tasks");
    ModItem(L"coins")->usesLeft = 2;
    ModItem(L"coins")->Save(&node);
    ModItem(L"ring")->Save(&node);
    QVCommon::CDataContainer *coins = node.GetContainer(L"coins");
    QVCommon::CDataContainer *ring = node.GetContainer(L"ring");
    ASSERT_TRUE(coins && ring);
    EXPECT_EQ(coins->GetInt(L"CountInCell", -1), 2);
    EXPECT_EQ(coins->GetInt(L"UnLock", 0), 1);
    EXPECT_EQ(ring->GetInt(L"Lock", 0), 1);
    EXPECT_EQ(ring->GetInt(L"UnLock", 0), 0);
    EXPECT_EQ(ring->GetInt(L"UnlockTime", 0), 300);
    // Loaded into other items: the hold, the lock and the uses come back.
    ModItem(L"coins")->usesLeft = 3;
    ModItem(L"coins")->Load(&node);
    EXPECT_EQ(ModItem(L"coins")->usesLeft, 2);
    EXPECT_TRUE(ModItem(L"coins")->unlocked);
    // Values no item can have are brought into range.
    ring->SetInt(L"State", 77);
    ring->SetInt(L"UnlockTime", -5);
    ModItem(L"ring")->Load(&node);
    EXPECT_EQ(ModItem(L"ring")->state, CTaskItemQuest::kRemoved);
    EXPECT_EQ(ModItem(L"ring")->unlockRemaining, 0);
    EXPECT_TRUE(ModItem(L"ring")->onHold);
}

} // namespace
