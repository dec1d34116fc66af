// The goal list, its announcement and its dialog.
#include "engine/tests/LogCapture.h"
#include "framework/common/tests/RecordingGraphics.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/play/hud/GoalsAnimation.h"
#include "game/play/hud/HudGoals.h"
#include "game/play/hud/HudGoalsDialog.h"
#include "game/tests/HudFixture.h"

#include <gtest/gtest.h>

using Game::cGoalsAnimation;
using Game::sGoal;

class HudGoalList : public HudFixture {
protected:
    Game::CHudGoals &Goals() { return *hud->goals; }
    cGoalsAnimation &Announcement() { return *hud->goalsAnimation; }
};

TEST_F(HudGoalList, GoalsAreMatchedByMainAndBySubWhenGiven)
{
    Start();
    Goals().AddGoal(L"GOAL_A", L"GOAL_B");
    Goals().AddGoal(L"GOAL_A", L"GOAL_C");
    ASSERT_EQ(Goals().goals.size(), 2u);
    // Without a sub-goal, only the first goal of the main one completes.
    Goals().CompleteGoal(L"GOAL_A", L"");
    EXPECT_EQ(Goals().goals[0].State, sGoal::kCompleted);
    EXPECT_EQ(Goals().goals[1].State, sGoal::kActive);
    Goals().CompleteGoal(L"GOAL_A", L"GOAL_C");
    Goals().CompleteGoal(L"GOAL_X", L"");
    EXPECT_TRUE(Goals().GetActiveGoals().empty());
    // Adding the main goal again reactivates all its sub-goals and adds nothing.
    Goals().AddGoal(L"GOAL_A", L"");
    EXPECT_EQ(Goals().goals.size(), 2u);
    EXPECT_EQ(Goals().GetActiveGoals().size(), 2u);
    // Each addition announces the last goal's text.
    EXPECT_EQ(Announcement().fullText, L"And C");
}

TEST_F(HudGoalList, LoadedGoalsComeInTheOrderOfTheirNames)
{
    Start();
    Goals().AddGoal(L"GOAL_Z", L"");
    Goals().AddGoal(L"GOAL_A", L"GOAL_B");
    Goals().CompleteGoal(L"GOAL_A", L"GOAL_B");
    QVCommon::CDataContainer hudNode(L"Hud");
    Goals().Save(&hudNode);

    Game::CHudGoals loaded;
    loaded.Load(&hudNode);
    ASSERT_EQ(loaded.goals.size(), 2u);
    EXPECT_EQ(loaded.goals[0], (sGoal{sGoal::kCompleted, L"GOAL_A", L"GOAL_B"}));
    EXPECT_EQ(loaded.goals[1], (sGoal{sGoal::kActive, L"GOAL_Z", L""}));
    EXPECT_TRUE(loaded.IsLoaded());

    // A state that is neither active nor completed is logged and counts as completed.
    hudNode.GetContainer(L"Goals")->GetContainer(L"GOAL_Z")->SetInt(L"State", 7);
    LogCapture log;
    Game::CHudGoals damaged;
    damaged.Load(&hudNode);
    ASSERT_EQ(damaged.goals.size(), 2u);
    EXPECT_EQ(damaged.goals[1].State, sGoal::kCompleted);
    EXPECT_TRUE(log.mentions("[HudGoals] Goal GOAL_Z has state 7"));
}

TEST_F(HudGoalList, ALoadedGameAnnouncesItsLastGoalAfter40Ms)
{
    for (int state : {sGoal::kActive, sGoal::kCompleted}) {
        SCOPED_TRACE(state);
        Start();
        QVCommon::CDataContainer root(L"root");
        QVCommon::CDataContainer *goal = root.AddContainer(L"Hud")->AddContainer(L"Goals")->AddContainer(L"GOAL_A");
        goal->SetString(L"Main", L"GOAL_A");
        goal->SetInt(L"State", state);
        hud->Load(&root);
        Run(40);
        EXPECT_EQ(Announcement().phase, cGoalsAnimation::kIdle);
        Run(20);
        EXPECT_TRUE(Goals().announced);
        EXPECT_EQ(Announcement().phase, state == sGoal::kActive ? cGoalsAnimation::kRising : cGoalsAnimation::kIdle);
    }
    EXPECT_EQ(Announcement().fullText, L"");
}

TEST_F(HudGoalList, TheAnnouncementTypesTheWholeTextWhateverTheSteps)
{
    Start();
    cGoalsAnimation &announcement = Announcement();
    // Five letters 10 pixels wide: 50 pixels would reveal only three at 0.075 letters each.
    announcement.fullText = L"Hello";
    announcement.started = true;
    announcement.Advance(cGoalsAnimation::kRising);
    announcement.Update(250);
    ASSERT_EQ(announcement.phase, cGoalsAnimation::kTyping);
    announcement.Update(0);
    announcement.Update(-20);
    EXPECT_EQ(announcement.phaseTime, 1000);
    announcement.Update(500);
    EXPECT_EQ(announcement.shownText, L"He");
    // One update longer than what is left of the typing ends it with every letter.
    announcement.Update(5000);
    EXPECT_EQ(announcement.phase, cGoalsAnimation::kShown);
    EXPECT_EQ(announcement.shownText, L"Hello");
    EXPECT_GE(static_cast<float>(announcement.revealed) * cGoalsAnimation::kLettersPerUnit, 5.0f);
    // Advance acts only from the phase before its step.
    announcement.Advance(cGoalsAnimation::kReturning);
    EXPECT_EQ(announcement.phase, cGoalsAnimation::kShown);
}

TEST_F(HudGoalList, AClickOnTheShownBoxErasesAtOnce)
{
    Start();
    Run(20);
    hud->StartGoalsAnnouncement(L"Hello");
    Run(250 + 1000 + 20);
    ASSERT_EQ(Announcement().phase, cGoalsAnimation::kShown);
    ImageRecordingGraphics g;
    Announcement().Draw(&g);
    // Risen to just above the goals button (the panel is hidden); the box
    // is the tail's ends around the text at 0.8 of its 50 pixels.
    EXPECT_EQ(Announcement().textBox, QVCommon::Rect(154, 640, 40 + 2 * 52, 40));
    // Half-open: the right edge is outside.
    hud->MouseUp(154 + 144, 650, 0, 1);
    EXPECT_EQ(Announcement().phase, cGoalsAnimation::kShown);
    hud->MouseUp(200, 650, 0, 1);
    EXPECT_EQ(Announcement().phase, cGoalsAnimation::kErasing);
}

TEST_F(HudGoalList, TheDialogShowsTheFirstMainGoalOverEverySubGoal)
{
    Start();
    Game::CHudGoalsDialog dialog(nullptr);
    dialog.SetGoals({});
    EXPECT_EQ(dialog.title, L"No goals");
    EXPECT_EQ(dialog.body, L"");
    dialog.SetGoals({{1, L"GOAL_A", L"GOAL_B"}, {1, L"GOAL_X", L""}, {1, L"GOAL_A", L"GOAL_C"}});
    EXPECT_EQ(dialog.title, L"Find A");
    EXPECT_EQ(dialog.body, L"Then B\nAnd C");

    RecordingGraphics g;
    dialog.Draw(&g);
    ASSERT_EQ(g.writes.size(), 2u);
    // The back picture is centred at y 200; the texts stand 31 and 28 pixels into it.
    EXPECT_EQ(g.writes[0].text, L"Find A");
    EXPECT_EQ(g.writes[0].rect.x, (1366 - 514) / 2 + 31);
    EXPECT_EQ(g.writes[0].colour.r, 241);
    EXPECT_EQ(g.writes[1].text, L"Then B\nAnd C");
    EXPECT_EQ(g.writes[1].colour.r, 194);
}
