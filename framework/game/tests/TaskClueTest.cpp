// The hidden-object list: how a name counts down and is crossed out, the
// sounds of a find, the list's layout, names that cannot be reached now,
// the hints' stand-in objects and a name's save node.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/tests/TaskFixture.h"

using namespace QVGame;

namespace {

class TaskClueTest : public TaskFixture {};

TEST_F(TaskClueTest, QuickFindsHoldANameFoundForAtMostThreeSeconds)
{
    ASSERT_NE(list, nullptr);
    CTaskItemClue *coins = Clue(L"coins");
    EXPECT_EQ(coins->displayText, L"coins x3");
    ASSERT_TRUE(coins->OnObjectFound(Object(L"a")));
    Run(coins, 10);
    ASSERT_TRUE(coins->OnObjectFound(Object(L"b")));
    Run(coins, 10);
    ASSERT_TRUE(coins->OnObjectFound(Object(L"c")));
    EXPECT_EQ(coins->duration, CTaskItemClue::kMaxFoundTime);
    int held = 20;
    while (coins->state == CTaskItemClue::kJustFound && held < 10000) {
        coins->Update(10);
        held += 10;
    }
    EXPECT_LE(held, 3000);
    EXPECT_EQ(coins->state, CTaskItemClue::kCrossing);
    Run(coins, 1000);
    EXPECT_TRUE(coins->IsCompleted());
}

TEST_F(TaskClueTest, TheCountGoesDownAsEachTakeEndsAndTheLastCrossesTheNameOut)
{
    CTaskItemClue *coins = Clue(L"coins");
    const struct {
        const wchar_t *object;
        const wchar_t *textAfter;
        int state;
    } steps[] = {
        {L"a", L"coins x2", CTaskItemClue::kSearching},
        {L"b", L"coins", CTaskItemClue::kSearching},
        {L"c", L"coins", CTaskItemClue::kCrossing},
    };
    int decrements = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << "found " << std::string(step.object, step.object + 1));
        ASSERT_TRUE(coins->OnObjectFound(Object(step.object)));
        Run(coins, 1490);
        EXPECT_EQ(coins->state, CTaskItemClue::kJustFound);
        Run(coins, 10);
        EXPECT_EQ(coins->displayText, step.textAfter);
        EXPECT_EQ(coins->state, step.state);
        if (step.state == CTaskItemClue::kSearching) {
            EXPECT_EQ(Count(L"ho_1_item_decrement"), ++decrements);
        }
    }
    // The list's drop sound at the middle of the line.
    EXPECT_EQ(Count(L"ho_1_item_drop"), 1);
    EXPECT_NE(std::find(sounds.played.begin(), sounds.played.end(),
                        L"ho_1_item_drop@" + std::to_wstring(coins->x + coins->width / 2)),
              sounds.played.end());
    Run(coins, 1000);
    EXPECT_EQ(coins->state, CTaskItemClue::kCrossed);
}

TEST_F(TaskClueTest, AFindSoundsUnlessTheObjectSilencesItAndCustomCompletionKeepsTheObject)
{
    ASSERT_TRUE(Clue(L"coins")->OnObjectFound(Object(L"a")));
    EXPECT_EQ(Count(L"global_hog_found"), 1);
    ASSERT_TRUE(Clue(L"quiet")->OnObjectFound(Object(L"quiet")));
    EXPECT_EQ(sounds.played.size(), 1u);
    EXPECT_TRUE(Clue(L"quiet")->normalCompletion);
    ASSERT_TRUE(Clue(L"custom")->OnObjectFound(Object(L"custom")));
    EXPECT_EQ(Count(L"ding"), 1);
    EXPECT_FALSE(Clue(L"custom")->normalCompletion);
    // An object no name stands for is not taken.
    EXPECT_FALSE(Clue(L"custom")->OnObjectFound(Object(L"a")));
    EXPECT_FALSE(list->OnObjectFound(Object(L"cloth")));
}

TEST_F(TaskClueTest, LaysOutOneNameAcrossTheColumnsOrAGrid)
{
    CTaskClue::Layout layout;
    layout.columns = 3;
    layout.spaceHorizontal = 20;
    layout.spaceVertical = 30;
    layout.itemWidth = 200;
    layout.cornerX = 300;
    layout.cornerY = 680;
    const auto rect = [](CTaskItemClue *clue) {
        return std::vector<int>{clue->x, clue->y, clue->width};
    };
    // Four names: three in the first row, the fourth below the first.
    list->Arrange(layout, 0, 800, 1366, 1366, 20);
    EXPECT_EQ(rect(Clue(L"coins")), (std::vector<int>{300, 680, 200}));
    EXPECT_EQ(rect(Clue(L"custom")), (std::vector<int>{740, 680, 200}));
    EXPECT_EQ(rect(Clue(L"under")), (std::vector<int>{300, 710, 200}));
    // No columns set: one name a row rather than a division by zero.
    layout.columns = 0;
    list->Arrange(layout, 0, 800, 1366, 1366, 20);
    EXPECT_EQ(rect(Clue(L"under")), (std::vector<int>{300, 770, 200}));
    // A visible width above the start scale narrows the gaps and lines.
    layout.columns = 3;
    layout.startPanelScale = 1000;
    list->Arrange(layout, 0, 800, 1366, 1366, 20);
    EXPECT_EQ(rect(Clue(L"quiet")), (std::vector<int>{300 + 194 + 19, 680, 194}));

    // One name: across all columns, halfway down the space below the corner.
    CTaskClue single(L"S_ROOM.single", scene, world->db());
    single.AddItem(Clue(L"coins"));
    layout.startPanelScale = 0;
    single.Arrange(layout, 0, 800, 1366, 1366, 20);
    EXPECT_EQ(rect(Clue(L"coins")), (std::vector<int>{300, 680 + 60 - 10, 3 * 220 - 20}));
}

TEST_F(TaskClueTest, TheSettingsNameTheFontAndCrossLineWhenTheyLoad)
{
    CTaskItemClue *coins = Clue(L"coins");
    ASSERT_NE(coins->font, nullptr);
    EXPECT_EQ(coins->font->GetName(), L"FONT_LIST");
    ASSERT_NE(coins->crossImage, nullptr);
    EXPECT_EQ(coins->crossImage->GetName(), L"IMAGE_CROSS");
    EXPECT_EQ(coins->normalColor, QVCommon::Color(255, 255, 255, 255));
    // Names that do not load leave the list's defaults (none declared here).
    CTaskItemClue fresh(L"fresh", list, world->db());
    fresh.SetStyle({}, {}, {}, L"FONT_NOWHERE", L"IMAGE_NOWHERE");
    EXPECT_EQ(fresh.font, nullptr);
    EXPECT_EQ(fresh.crossImage, nullptr);
}

TEST_F(TaskClueTest, ANameOutOfReachIsBlockedAndItsStandInLeadsTheHints)
{
    CTaskItemClue *under = Clue(L"under");
    EXPECT_TRUE(under->IsBlocked());
    EXPECT_FALSE(under->HasObject(Object(L"under")));
    std::vector<CObject *> targets;
    ASSERT_TRUE(list->CollectHintTargets(Object(L"cloth"), targets));
    EXPECT_EQ(targets, std::vector<CObject *>{Object(L"under")});
    targets.clear();
    EXPECT_FALSE(list->CollectHintTargets(Object(L"a"), targets));

    // Once the object can be clicked the name is open; a hidden stand-in leads nowhere.
    Object(L"under")->SetEnabled(true);
    EXPECT_FALSE(under->IsBlocked());
    EXPECT_TRUE(under->HasObject(Object(L"under")));
    Object(L"cloth")->GetCurrentState()->SetVisible(false);
    EXPECT_FALSE(list->CollectHintTargets(Object(L"cloth"), targets));
}

TEST_F(TaskClueTest, ANameSavesAndLoadsItsStateTimersAndFoundObjects)
{
    CTaskItemClue *coins = Clue(L"coins");
    ASSERT_TRUE(coins->OnObjectFound(Object(L"b")));
    Run(coins, 500);
    QVCommon::CDataContainer node(L"list");
    coins->Save(&node);
    const QVCommon::CDataContainer *own = node.GetContainer(L"coins");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetInt(L"State"), 1);
    EXPECT_EQ(own->GetInt(L"Time"), 1000);
    EXPECT_EQ(own->GetContainer(L"b")->GetInt(L"Completed"), 1);
    EXPECT_EQ(own->GetContainer(L"a"), nullptr);

    CTaskItemClue copy(L"coins", list, world->db());
    copy.SetDisplayName(L"coins");
    for (const wchar_t *object : {L"S_ROOM.a", L"S_ROOM.b", L"S_ROOM.c"})
        copy.AddObject(object);
    copy.Load(&node);
    EXPECT_EQ(copy.state, 1);
    EXPECT_EQ(copy.remaining, 1000);
    EXPECT_TRUE(copy.objects[1]->found);
    EXPECT_EQ(copy.displayText, L"coins x3");
    Run(&copy, 1000);
    EXPECT_EQ(copy.displayText, L"coins x2");

    // Damaged values: a state out of range and a timer longer than its whole.
    QVCommon::CDataContainer damaged(L"list");
    QVCommon::CDataContainer *bad = damaged.AddContainer(L"coins");
    bad->SetInt(L"State", 77);
    bad->SetInt(L"Time", 5000);
    bad->SetInt(L"TimeFull", -3);
    copy.Load(&damaged);
    EXPECT_EQ(copy.state, CTaskItemClue::kCrossed);
    EXPECT_EQ(copy.remaining, 0);
}

} // namespace
