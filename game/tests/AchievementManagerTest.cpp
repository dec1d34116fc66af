// The achievement manager without a window: the event rules over the table,
// the speed test, the awards that count other awards, the pop-up queue and
// what a release does to it, the save keys, and survey mode. Every event is
// also reported to the platform adapters.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/tests/RecordingSdkManager.h"
#include "game/extras/CAchievementItem.h"
#include "game/extras/CAchievementItemWindow.h"
#include "game/extras/CAchievementManager.h"
#include "framework/common/tests/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

using Game::CAchievementItemWindow;

// Replaces the survey mode query with a plain flag, so a test can switch the mode on one manager
// at any moment.
class TestAchievements : public Game::CAchievementManager {
public:
    bool survey = false;

protected:
    bool IsSurveyMode() const override { return survey; }
};

// Every test gets its own manager and its own recorder of platform reports. The helpers read the
// manager's items and windows directly, so expectations are about its state and not about anything
// drawn.
class AchievementManager : public ::testing::Test {
protected:
    // The id must be in the table: FindItem gives null for an unknown one, and neither this helper
    // nor the next checks for it.
    int Value(int id) const { return manager.FindItem(id)->value; }
    bool Awarded(int id) const { return manager.FindItem(id)->awarded; }
    std::set<int> AwardedIds() const
    {
        std::set<int> ids;
        for (const Game::CAchievementItem *item : manager.GetItems())
            if (item->awarded)
                ids.insert(item->info.id);
        return ids;
    }
    std::vector<int> WindowStates() const
    {
        std::vector<int> states;
        for (const CAchievementItemWindow *window : manager.GetWindows())
            states.push_back(window->state);
        return states;
    }
    // Sends the events in list order with no time passing between them, which matters to the rules
    // that measure time.
    void Send(std::initializer_list<int> codes)
    {
        for (int code : codes)
            manager.HandleEvent(code, 0, L"");
    }

    // Declared before the manager, so it is constructed first and destroyed last.
    RecordingSdkManager sdk;
    TestAchievements manager;
};

TEST_F(AchievementManager, TableHoldsTheTwentyTwoItemsInOrderWithTheirTexts)
{
    ASSERT_EQ(manager.GetItems().size(), 22u);
    EXPECT_EQ(manager.GetItems().front()->info.id, 1001);
    EXPECT_EQ(manager.GetItems().back()->info.id, 13001);
    const Game::CAchievementItem *question = manager.FindItem(6002);
    EXPECT_EQ(question->info.name, L"STR_ACHIEVEMENT_QUESTION_2");
    EXPECT_EQ(question->info.done, L"STR_ACHIEVEMENT_QUESTION_2_DESC_DONE");
    EXPECT_EQ(question->info.addIconKey, L"IMAGE_ACHIEVEMENTS_ICON_ADD_SILVER");
    // Without a done key the description serves; from 7001 on the glow is the icon's own.
    const Game::CAchievementItem *credits = manager.FindItem(10001);
    EXPECT_EQ(credits->info.done, L"STR_ACHIEVEMENT_CREDITS_DESC");
    EXPECT_EQ(credits->info.addIconKey, L"IMAGE_ACHIEVEMENTS_ICON_CREDITS_1_ADD");
    EXPECT_EQ(manager.FindItem(3003)->target, 26);
    EXPECT_EQ(manager.FindItem(5003)->timeLimit, 10000);
    EXPECT_EQ(manager.FindItem(4242), nullptr);
}

TEST_F(AchievementManager, EventRules)
{
    // Each row lists only the values it cares about, but its awarded set must match exactly. A
    // negative value is a debt: after a skip 4001 stands at -1, so the next finish only brings it
    // to 0 and awards nothing, while a finish without a skip reaches 1 and awards it. Credits
    // award 10001 although its value stays 0.
    const struct {
        const char *what;
        std::vector<int> before; // events sent first
        int code;
        std::map<int, int> values;
        std::set<int> awarded;
    } cases[] = {
        {"task without hint", {}, 103, {{1001, 1}, {1002, 1}, {1003, 1}}, {1001}},
        {"hint then task", {101}, 103, {{1001, 0}, {1002, 0}, {1003, 0}}, {}},
        {"skip", {}, 105, {{4001, -1}, {4003, -1}, {2001, -1}, {2003, -1}}, {}},
        {"skip then finish", {105}, 108, {{4001, 0}, {4002, 0}, {2001, 0}, {2003, 0}}, {}},
        {"help", {}, 106, {{2001, -1}, {2002, -1}, {4001, 0}}, {}},
        {"finish", {}, 108, {{4001, 1}, {4002, 1}, {2001, 1}, {2003, 1}}, {4001, 2001}},
        {"reset button", {}, 107, {{2001, 0}, {4001, 0}}, {}},
        {"credits", {}, 201, {{10001, 0}}, {10001}},
        {"figure", {}, 203, {{11001, 1}}, {}},
        {"owl", {}, 202, {{3001, 1}, {3002, 1}, {3003, 1}}, {3001}},
        {"task start", {102, 102}, 104, {{5001, 0}, {5003, 0}}, {}},
        {"unknown code", {}, 999, {{1001, 0}, {4001, 0}, {5001, 0}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestAchievements fresh;
        // The recorder is shared by all rows while the manager is new for each, so reports of the
        // row before would spoil the counts below.
        sdk.reports.clear();
        for (int code : c.before)
            fresh.HandleEvent(code, 0, L"");
        fresh.HandleEvent(c.code, 7, L"text");
        for (const auto &[id, value] : c.values)
            EXPECT_EQ(fresh.FindItem(id)->value, value) << id;
        std::set<int> awarded;
        for (const Game::CAchievementItem *item : fresh.GetItems())
            if (item->awarded)
                awarded.insert(item->info.id);
        EXPECT_EQ(awarded, c.awarded);
        // Every event reaches both mobile adapters, whatever its code.
        std::vector<int> reported = sdk.CodesAt(2);
        // Holds because no row sends its tested code among the events before it; a row that did
        // would be reported more than once.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), c.code), 1);
        EXPECT_EQ(sdk.CodesAt(3), reported);
        // Each award adds its own event 115.
        EXPECT_EQ(static_cast<size_t>(std::count(reported.begin(), reported.end(), Game::kEventAwarded)),
                  c.awarded.size());
    }
}

TEST_F(AchievementManager, SpeedNeedsTheLastFindsWithinTheLimit)
{
    // Three finds in 3000 ms: the test spans the last target + 1 stamps once there are more.
    Send({Game::kEventTaskStarted});
    // Stamps in ms, chosen so that only the sixth find fits in 3000. The third spans 0 to 3500,
    // the fourth 0 to 4000, the fifth 1000 to 4200, which is 3200, and the sixth 3500 to 4300,
    // which is 800. A test over just the last three stamps would already award at the fourth find,
    // with 1000 to 4000 being exactly 3000, or at the fifth with 700.
    const int finds[] = {0, 1000, 3500, 4000, 4200, 4300};
    int now = 0;
    for (int i = 0; i < 6; ++i) {
        // Update takes the time passed since the last call, not the clock, hence the difference.
        manager.Update(finds[i] - now);
        now = finds[i];
        Send({Game::kEventTaskObjectFound});
        EXPECT_EQ(Awarded(5001), i == 5) << "find " << i + 1 << " at " << finds[i];
    }
    // With exactly target stamps the span covers them all: 0, 1000, 2500.
    TestAchievements fast;
    fast.HandleEvent(Game::kEventTaskStarted, 0, L"");
    for (int step : {0, 1000, 1500}) {
        fast.Update(step);
        // Checked before each find, so the award can only come from the third one and not from
        // time passing.
        EXPECT_FALSE(fast.FindItem(5001)->awarded);
        fast.HandleEvent(Game::kEventTaskObjectFound, 0, L"");
    }
    EXPECT_TRUE(fast.FindItem(5001)->awarded);
}

TEST_F(AchievementManager, EveryAwardCountsTowardsAllAndThePicture)
{
    std::vector<int> others;
    for (const Game::CAchievementItem *item : manager.GetItems())
        if (item->info.id != 13001 && item->info.id != Game::CAchievementManager::kPictureId)
            others.push_back(item->info.id);
    // The 22 items less 13001 and the picture.
    ASSERT_EQ(others.size(), 20u);
    for (int id : others)
        manager.AwardById(id);
    EXPECT_EQ(Value(13001), 20);
    EXPECT_FALSE(Awarded(13001));
    // The picture reveals a piece per award but is awarded only by its puzzle.
    EXPECT_EQ(Value(Game::CAchievementManager::kPictureId), 20);
    EXPECT_FALSE(Awarded(Game::CAchievementManager::kPictureId));
    // The picture's award is the twenty-first, the one 13001 was still short of, so 13001 is
    // awarded within the same call.
    manager.AwardById(Game::CAchievementManager::kPictureId);
    EXPECT_TRUE(Awarded(13001));
    // One window for each award: 20 by the loop, the picture, and 13001 that followed from it.
    EXPECT_EQ(manager.GetWindows().size(), 22u);
    // Awarding again changes nothing.
    manager.AwardById(1001);
    EXPECT_EQ(manager.GetWindows().size(), 22u);
}

TEST_F(AchievementManager, OwlCountWindowJoinsTheTextAndCounter)
{
    Send({Game::kEventOwl});
    EXPECT_TRUE(Awarded(3001));
    // One owl gives two windows, the award of 3001 and behind it the count, which carries 3003 and
    // its target of 26.
    ASSERT_EQ(manager.GetWindows().size(), 2u);
    const CAchievementItemWindow *count = manager.GetWindows().back();
    EXPECT_EQ(count->info.id, 3003);
    EXPECT_EQ(count->overrideText, L"STR_ACHIEVEMENT_ANIMAL_COUNT1/26");
    EXPECT_EQ(count->state, CAchievementItemWindow::kWaiting);
    EXPECT_EQ(count->timer, 2000);

    // A count text holding a format is joined as it stands.
    TestAchievements all;
    for (int id : {3001, 3002, 3003})
        all.AwardById(id);
    // Taken after the three awards, which queue windows of their own; only what the owl event adds
    // is of interest.
    const size_t windows = all.GetWindows().size();
    const int value = all.FindItem(3002)->value;
    all.HandleEvent(Game::kEventOwl, 0, L"");
    EXPECT_EQ(all.GetWindows().size(), windows) << "every owl achievement awarded: no window";
    EXPECT_EQ(all.FindItem(3002)->value, value);
}

TEST_F(AchievementManager, FigureEventStopsOnceTheCollectionIsAwarded)
{
    Send({Game::kEventFigure, Game::kEventFigure});
    EXPECT_EQ(Value(11001), 2);
    // Neither figure awards anything, so both windows are counts, and the later one shows 2 of 7.
    ASSERT_EQ(manager.GetWindows().size(), 2u);
    EXPECT_EQ(manager.GetWindows().back()->overrideText, L"STR_ACHIEVEMENT_COLLECTION_COUNT2/7");
    manager.AwardById(11001);
    // Read again after the award, since that adds a window itself.
    const size_t windows = manager.GetWindows().size();
    Send({Game::kEventFigure});
    EXPECT_EQ(Value(11001), 2);
    EXPECT_EQ(manager.GetWindows().size(), windows);
}

TEST_F(AchievementManager, WindowsStackByRowsAndCollapse)
{
    Send({Game::kEventMinigameCompleted}); // awards 4001 and 2001
    ASSERT_EQ(manager.GetWindows().size(), 2u);
    CAchievementItemWindow *first = manager.GetWindows()[0];
    CAchievementItemWindow *second = manager.GetWindows()[1];
    // The award order decides the rows: the first window has not appeared yet, but the second must
    // still be placed one full row further on.
    first->SetState(CAchievementItemWindow::kWaiting, 5000);
    second->SetState(CAchievementItemWindow::kShown, 5000);
    RecordingGraphics g;
    manager.Draw(&g);
    // The waiting window keeps its row.
    EXPECT_EQ(second->currentY, second->shownY + second->rowHeight);

    // Through every state: 1 -> 2 (1000) -> 3 (5000) -> 4 (1000) -> 5 (1000) -> gone.
    TestAchievements one;
    one.AwardById(1001);
    CAchievementItemWindow *window = one.GetWindows().front();
    window->SetState(CAchievementItemWindow::kWaiting, 100);
    // Each pair is the time to pass and the state it must lead to. Each time uses up exactly the
    // timer of the state before, starting with the 100 ms wait set above.
    const std::pair<int, int> steps[] = {{100, CAchievementItemWindow::kSlidingIn},
                                         {1000, CAchievementItemWindow::kShown},
                                         {5000, CAchievementItemWindow::kSlidingOut},
                                         {1000, CAchievementItemWindow::kCollapsing}};
    for (const auto &[ms, state] : steps) {
        one.Update(ms);
        ASSERT_EQ(one.GetWindows().size(), 1u);
        EXPECT_EQ(window->state, state);
    }
    // Half of the 1000 ms collapse is left, so the window still takes half a row. The next 500 ms
    // end it and the window leaves the list, so the pointer is not used after that.
    window->timer = 500;
    EXPECT_FLOAT_EQ(window->RowShare(), 0.5f);
    one.Update(500);
    EXPECT_TRUE(one.GetWindows().empty());
}

TEST_F(AchievementManager, ReleaseShortensThePopUpsWithoutTakingIt)
{
    for (int id : {1001, 2001, 4001})
        manager.AwardById(id);
    std::vector<CAchievementItemWindow *> windows;
    for (CAchievementItemWindow *window : manager.GetWindows())
        if (window->info.id != 13001)
            windows.push_back(window);
    ASSERT_EQ(windows.size(), 3u);
    // One window in each stage a release can meet: not yet visible, arriving, and fully shown.
    windows[0]->SetState(CAchievementItemWindow::kWaiting, 700);
    windows[1]->SetState(CAchievementItemWindow::kSlidingIn, 400);
    windows[2]->SetState(CAchievementItemWindow::kShown, 3000);
    // False means the release was not used up, even though it changed all three windows.
    EXPECT_FALSE(manager.ClosePopups(10, 10, 0, 1));
    // A window that never appeared has nothing to slide out, so it goes straight to giving up its
    // row.
    EXPECT_EQ(windows[0]->state, CAchievementItemWindow::kCollapsing);
    EXPECT_EQ(windows[2]->state, CAchievementItemWindow::kSlidingOut);
    EXPECT_EQ(windows[1]->state, CAchievementItemWindow::kSlidingIn) << "finishes arriving first";
    // Uses up the 400 ms left of its arrival; without the release this would lead to kShown.
    windows[1]->Update(400);
    EXPECT_EQ(windows[1]->state, CAchievementItemWindow::kSlidingOut) << "no 5000 ms hold";
}

TEST_F(AchievementManager, SaveKeysAndRoundTrip)
{
    manager.AwardById(1001);
    // Sent after the award on purpose: the value drops to -1 while the item stays awarded, so the
    // save must carry the two separately.
    Send({Game::kEventHintInTask});
    manager.FindItem(Game::CAchievementManager::kPictureId)->tag = L"1,6,4,";
    QVCommon::CDataContainer root(L"root");
    // An entry left from an earlier save; Save must clear the item's old keys and not just write
    // over them.
    root.AddContainer(L"Achievements")->AddContainer(L"1003")->SetInt(L"Stale", 1);
    manager.Save(&root);
    const QVCommon::CDataContainer *saved = root.GetContainer(L"Achievements");
    ASSERT_NE(saved, nullptr);
    const QVCommon::CDataContainer *hint = saved->GetContainer(L"1001");
    EXPECT_EQ(hint->GetInt(L"Awarded"), 1);
    // The default of 1 tells a written 0 from a missing key.
    EXPECT_EQ(hint->GetInt(L"Effect", 1), 0) << "the sparkle has not run yet";
    EXPECT_EQ(hint->GetInt(L"Value"), -1);
    EXPECT_FALSE(saved->GetContainer(L"1003")->HasInt(L"Stale"));
    // An untouched item still gets its container, but no keys in it.
    EXPECT_FALSE(saved->GetContainer(L"2001")->HasInt(L"Value"));
    EXPECT_FALSE(saved->GetContainer(L"2001")->HasInt(L"Awarded"));

    TestAchievements loaded;
    loaded.Load(&root);
    EXPECT_TRUE(loaded.IsLoaded());
    EXPECT_TRUE(loaded.FindItem(1001)->awarded);
    EXPECT_FALSE(loaded.FindItem(1001)->effectShown);
    EXPECT_EQ(loaded.FindItem(1001)->value, -1);
    EXPECT_EQ(loaded.FindItem(Game::CAchievementManager::kPictureId)->tag, L"1,6,4,");

    // Once the page has shown the sparkle, "Effect" is no longer written.
    manager.FindItem(1001)->effectShown = true;
    // Saved into the same root again, so this also shows that the "Effect" written the first time
    // is removed.
    manager.Save(&root);
    EXPECT_FALSE(root.GetContainer(L"Achievements")->GetContainer(L"1001")->HasInt(L"Effect"));

    // Without the node nothing changes.
    QVCommon::CDataContainer empty(L"root");
    TestAchievements untouched;
    // Awarded before loading, to show that a missing node does not reset the items either.
    untouched.AwardById(2001);
    untouched.Load(&empty);
    EXPECT_FALSE(untouched.IsLoaded());
    EXPECT_TRUE(untouched.FindItem(2001)->awarded);
}

TEST_F(AchievementManager, SurveyModeAwardsNothingButCounts)
{
    manager.survey = true;
    // These would award 1001, 10001 and 3001 outside survey mode; here only the values move.
    Send({Game::kEventTaskCompleted, Game::kEventCreditsWatched, Game::kEventOwl});
    EXPECT_TRUE(AwardedIds().empty());
    EXPECT_EQ(Value(1001), 1);
    EXPECT_EQ(Value(3001), 1);
    // Direct calls are held back as well as events: no award is made, and neither dialog is
    // created, so both getters stay null.
    manager.AwardById(1002);
    manager.ShowPuzzleDialog(false, 3, L"");
    manager.ShowQuestionDialog(0);
    EXPECT_EQ(manager.GetPuzzleDialog(), nullptr);
    EXPECT_EQ(manager.GetQuestionDialog(), nullptr);
    EXPECT_TRUE(AwardedIds().empty());
}

} // namespace
