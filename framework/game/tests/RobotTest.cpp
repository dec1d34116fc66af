// The play-through robot without a game: its run folder and log, its modes'
// budgets, the messages it takes steps from, and the pointer its actions
// move and click, on an application object whose visible area is 1366 by 768.
#include "framework/game/play/robot/CBenderPlayer.h"
#include "framework/game/play/robot/CBenderPlayerAction.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"
#include "framework/game/play/robot/CBenderPlayerStep.h"

#include "engine/window/KEvent.h"
#include "framework/common/app/CQvAppBase.h"
#include "framework/game/dialogs/BookFlyingDialogBase.h"
#include "framework/game/play/book/CBookFlying.h"
#include "framework/game/play/book/CBookFlyingPage.h"
#include "framework/game/play/hints/HintKind.h"
#include "framework/game/tests/PlayFakes.h"
#include "framework/game/tests/PlayFakes.h"
#include "framework/game/tests/ProfilesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace QVGame;

namespace {

struct Injected {
    int type, x, y;
    bool operator==(const Injected &) const = default;
};

class RobotScreenApp : public QVCommon::CQvAppBase {
public:
    RobotScreenApp()
    {
        SetScreenSize(1366, 768);
        m_gameRect = QVCommon::Rect{0, 0, 1366, 768};
    }
    void InjectEvent(const QVCommon::InjectedEvent &event) override
    {
        events.push_back({event.type, event.x, event.y});
        if (event.type == K_EVENT_MOUSEMOVE) {
            m_mouseX = event.x;
            m_mouseY = event.y;
        }
    }
    std::vector<Injected> events;
};

class Robot : public profiletest::UserFolderTest {
protected:
    std::vector<std::wstring> LogLines() const
    {
        std::vector<std::wstring> lines;
        std::ifstream in(QVCommon::WStringToString(robot.GetLogPath()));
        for (std::string line; std::getline(in, line);)
            lines.push_back(QVCommon::StringToWString(line));
        return lines;
    }
    // Starts the next action and carries it to its end.
    void RunNextAction()
    {
        robot.StartNextAction();
        for (const auto &action : robot.GetQueue())
            if (action->GetState() == CBenderPlayerAction::kRunning)
                action->Update(10000);
    }

    RobotScreenApp app;
    CBenderPlayer robot;
};

CBenderPlayerStep PlanStep(int kind, int x, int y, int targetType = -1)
{
    CBenderPlayerStep step;
    step.kind = kind;
    step.x = x;
    step.y = y;
    step.object = L"S_1_BARN.item";
    step.targetType = targetType;
    return step;
}

} // namespace

TEST_F(Robot, FirstStartMakesTheRunFolderLaterStartsReuseIt)
{
    EXPECT_EQ(robot.GetIdleX(), 1366 - 150);
    EXPECT_EQ(robot.GetPanelLine(), 768 - 138);

    robot.Start(true, 0, 0, L"");
    const std::wstring folder = robot.GetRunFolder();
    EXPECT_TRUE(folder.starts_with(L"_bender_")) << folder;
    EXPECT_TRUE(folder.ends_with(L"_p" + std::to_wstring(getpid()) + L"/")) << folder;
    EXPECT_EQ(robot.GetLogPath(), QVCommon::GetUserDataPath() + folder + L"bender_log.txt");
    EXPECT_TRUE(app.GetIgnoreFocusLoss());

    robot.Start(true, 1, 1, L""); // already running: nothing changes, not even the mode
    EXPECT_EQ(robot.GetMode()->GetKind(), 0);
    robot.Start(false, 0, 0, L"");
    EXPECT_FALSE(robot.IsActive());
    EXPECT_FALSE(app.GetIgnoreFocusLoss());
    robot.Start(true, 1, 1, L"");
    EXPECT_EQ(robot.GetRunFolder(), folder);
    EXPECT_EQ(LogLines(), std::vector<std::wstring>{L"Activated"});
}

TEST_F(Robot, TargetBudgetEndsAtTheStepAfterItRunsOut)
{
    robot.Start(true, CBenderPlayerMode::kTargetBudget, 1, L"");
    ASSERT_EQ(robot.GetMode()->GetBudget(), 10);
    for (int i = 0; i < 3; ++i)
        robot.QueueStep(PlanStep(CBenderPlayerStep::CAPTURE, 300, 300));
    RunNextAction();
    RunNextAction();
    EXPECT_TRUE(robot.IsActive());
    EXPECT_EQ(robot.GetMode()->GetBudget(), 0);
    RunNextAction();
    EXPECT_FALSE(robot.IsActive());
    EXPECT_TRUE(robot.GetQueue().empty());
    EXPECT_EQ(LogLines().back(), L"Completed - played all targets");
    // The stop left an endless mode behind.
    EXPECT_EQ(robot.GetMode()->GetKind(), CBenderPlayerMode::kEndless);
}

TEST_F(Robot, TimeBudgetEndsAfterItsSecondsOfTicks)
{
    robot.Start(true, CBenderPlayerMode::kTimeBudget, 30, L"");
    for (int tick = 0; tick < 2999; ++tick)
        robot.Update(10);
    EXPECT_TRUE(robot.IsActive());
    robot.Update(10);
    EXPECT_FALSE(robot.IsActive());
    EXPECT_EQ(LogLines().back(), L"Completed - played all time");
}

// The step into the wanted scene saves a snapshot first (none here: no game
// runs), then ends the run; a step into another scene does not.
TEST_F(Robot, ReachingTheNamedSceneEndsTheRun)
{
    robot.Start(true, CBenderPlayerMode::kReachScene, 0, L"S_5_TOWER");
    CBenderPlayerStep other = PlanStep(CBenderPlayerStep::CLICK, 10, 10, kHintUnvisitedScene);
    other.argument = L"S_4_GATE_TOWER";
    CBenderPlayerStep wanted = other;
    wanted.argument = L"S_5_TOWER";
    robot.QueueStep(other);
    robot.QueueStep(wanted);
    RunNextAction();
    EXPECT_TRUE(robot.IsActive());
    robot.StartNextAction();
    EXPECT_FALSE(robot.IsActive());
    EXPECT_TRUE(robot.GetQueue().back()->IsDone());
    EXPECT_EQ(LogLines().back(), L"Completed - reached scene S_5_TOWER");
}

TEST_F(Robot, StepsArriveAsMessagesAndOnlyTargetStepsAreLogged)
{
    robot.Start(true, 0, 0, L"");
    const std::wstring target = PlanStep(CBenderPlayerStep::CLICK, 5, 6, kHintTakeToPanel).Serialize();
    const std::wstring wait = CBenderPlayerStep::Wait().Serialize();
    const std::wstring scroll = CBenderPlayerStep::Scroll(L"lamp").Serialize();
    robot.SendMessage(14, 14, 0, 0, &wait, nullptr);
    robot.SendMessage(14, 14, 0, 0, &scroll, nullptr);
    EXPECT_EQ(robot.GetQueue().size(), 2u);
    robot.SendMessage(14, 14, 0, 1, &target, nullptr); // value 1 starts a new queue
    ASSERT_EQ(robot.GetQueue().size(), 1u);
    EXPECT_EQ(robot.GetQueue()[0]->GetKind(), CBenderPlayerStep::CLICK);
    robot.SendMessage(14, 14, 1, 0, &target, nullptr); // not a step message
    const std::wstring damaged = L";3;1;2;";
    robot.SendMessage(14, 14, 0, 0, &damaged, nullptr);
    ASSERT_EQ(robot.GetQueue().size(), 2u);
    EXPECT_EQ(robot.GetQueue()[1]->GetWaitTime(), 0); // the empty step does nothing
    EXPECT_EQ(LogLines(), (std::vector<std::wstring>{L"Activated", L"TAKE_TO_PANEL:S_1_BARN.item:"}));
}

// Where an action clicks: captures stay off the HUD's corner and above the
// strip under the panel; clicks low on the panel right of the corner land on
// the panel line; everything else is clicked where it was asked.
TEST_F(Robot, ActionPointsKeepToThePanelRules)
{
    robot.SetPanelLine(630);
    struct {
        int kind, x, y, wantX, wantY, wait;
    } const cases[] = {
        {CBenderPlayerStep::CAPTURE, 100, 780, 164, 710, 350},
        {CBenderPlayerStep::CAPTURE, 500, 300, 500, 300, 350},
        {CBenderPlayerStep::CLICK, 900, 700, 900, 630, 60},
        {CBenderPlayerStep::CLICK, 100, 700, 100, 700, 60},
        {CBenderPlayerStep::CLICK, 900, 600, 900, 600, 60},
        {CBenderPlayerStep::USE, 900, 700, 900, 700, 350},
        {CBenderPlayerStep::WAIT, 0, 0, 0, 0, 500},
        {CBenderPlayerStep::SCROLL, 0, 0, 0, 0, 60},
        {CBenderPlayerStep::NONE, 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        CBenderPlayerAction action(&robot, nullptr, PlanStep(c.kind, c.x, c.y));
        EXPECT_EQ(action.GetPointX(), c.wantX) << c.kind << " " << c.x;
        EXPECT_EQ(action.GetPointY(), c.wantY) << c.kind << " " << c.x;
        EXPECT_EQ(action.GetWaitTime(), c.wait) << c.kind;
    }
}

// A capture comes from the start towards 100 pixels above the item during
// the first half, then straight down; at the end a move, a press and a
// release at the point. A wait moves nothing and clicks nothing.
TEST_F(Robot, CaptureComesDownOntoTheItemThenClicks)
{
    app.InjectEvent({K_EVENT_MOUSEMOVE, 0, 0});
    app.events.clear();
    CBenderPlayerAction capture(&robot, nullptr, PlanStep(CBenderPlayerStep::CAPTURE, 400, 500));
    capture.Start(1, 400);
    capture.Update(100); // halfway to the point above the item
    capture.Update(100); // above the item
    capture.Update(100); // halfway down
    EXPECT_FALSE(capture.IsDone());
    capture.Update(100);
    EXPECT_TRUE(capture.IsDone());
    const std::vector<Injected> expected = {
        {K_EVENT_MOUSEMOVE, 200, 200}, {K_EVENT_MOUSEMOVE, 400, 400}, {K_EVENT_MOUSEMOVE, 400, 450},
        {K_EVENT_MOUSEMOVE, 400, 500}, {K_EVENT_MOUSEDOWN, 400, 500}, {K_EVENT_MOUSEUP, 400, 500},
    };
    EXPECT_EQ(app.events, expected);

    app.events.clear();
    CBenderPlayerAction wait(&robot, nullptr, CBenderPlayerStep::Wait());
    wait.Start(1, wait.GetWaitTime());
    wait.Update(250);
    wait.Update(250);
    EXPECT_TRUE(wait.IsDone());
    EXPECT_TRUE(app.events.empty());
}

namespace {

// A minigame that can always be skipped and stays on after a skip, so that
// the robot's whole skip schedule shows.
class StubbornMinigame : public playtest::FakeMinigame {
public:
    using FakeMinigame::FakeMinigame;
    void Skip() override { skippedAtFailures.push_back(robot->GetFailures()), skippedAtTicks.push_back(*tick); }

    QVGame::CBenderPlayer *robot = nullptr;
    const int *tick = nullptr;
    std::vector<int> skippedAtFailures;
    std::vector<int> skippedAtTicks;
};

class RobotInGame : public profiletest::UserFolderTest {
protected:
    RobotScreenApp app;
    playtest::PlayWorld world;
    CBenderPlayer robot;
};

} // namespace

// Nothing can be planned while a skippable minigame runs: the robot skips it
// at its 2nd, 10th and every attempt from the 18th, each skip followed by 5
// ticks of rest, and never clicks its idle point meanwhile.
TEST_F(RobotInGame, SkipsAStuckMinigameOnItsSchedule)
{
    world.Scene(L"S_ROOM");
    world.container->ChangeScene(L"S_ROOM", nullptr, nullptr, nullptr);
    world.Settle();
    int tick = 0;
    auto minigame = std::make_unique<StubbornMinigame>(world.log, L"S_ROOM");
    StubbornMinigame *stubborn = minigame.get();
    stubborn->robot = &robot;
    stubborn->tick = &tick;
    world.SetActiveMinigame(std::move(minigame));

    robot.SetContext(world.container.get(), world.container->GetHint());
    robot.Start(true, 0, 0, L"");
    app.events.clear();
    while (stubborn->skippedAtFailures.size() < 5 && tick < 2000) {
        ++tick;
        robot.Update(10);
    }
    EXPECT_EQ(stubborn->skippedAtFailures, (std::vector<int>{2, 10, 18, 19, 20}));
    ASSERT_EQ(stubborn->skippedAtTicks.size(), 5u);
    // From the 18th attempt on, the idle time is not reset: the next attempt
    // comes right after the rest.
    EXPECT_EQ(stubborn->skippedAtTicks[3] - stubborn->skippedAtTicks[2], CBenderPlayer::kSkipCooldownTicks + 1);
    EXPECT_TRUE(app.events.empty());
}

// A click low on the panel that leaves the live minigame is lifted only as
// far as the game still counts it outside: a game whose bottom band starts
// below the panel line gets it on the band's upper line, else a waiting
// game that the robot cannot skip would take its every way out.
TEST_F(RobotInGame, PanelClicksThatLeaveAMinigameStayInItsBand)
{
    robot.SetPanelLine(630);
    world.Scene(L"S_ROOM");
    world.container->ChangeScene(L"S_ROOM", nullptr, nullptr, nullptr);
    world.Settle();
    playtest::FakeMinigame *minigame = world.StartMinigame(L"S_ROOM");
    // The visible area ends at 768: a band of 100 leaves from 669 down.
    struct {
        int band, y, wantY;
    } const cases[] = {
        {158, 700, 630}, // the panel line leaves it as well
        {100, 740, 669},
        {100, 650, 630}, // not a way out: lifted as any click
        {20, 760, 749},
    };
    for (const auto &c : cases) {
        minigame->BottomBand = c.band;
        CBenderPlayerAction action(&robot, world.container.get(), PlanStep(CBenderPlayerStep::CLICK, 900, c.y));
        EXPECT_EQ(action.GetPointX(), 900);
        EXPECT_EQ(action.GetPointY(), c.wantY) << "band " << c.band << ", click at " << c.y;
    }
}

// A flying diary page is clicked away from the middle of the scene while it
// waits for its click, and left alone once it flies: a click queued then
// would reach the scene below as the page goes.
TEST_F(RobotInGame, ClicksAFlyingPageAwayAndLeavesItAloneOnceItGoes)
{
    world.Scene(L"S_ROOM");
    world.container->ChangeScene(L"S_ROOM", nullptr, nullptr, nullptr);
    world.Settle();
    world.container->ShowBookFlying(L"rec_note", true);
    ASSERT_TRUE(world.container->IsBookFlyingOpen());
    BookFlyingDialogBase *dialog = world.container->GetBookFlyingDialog();
    CBookFlyingPage *page = dialog->GetLayer()->GetLastPage();
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 200 && page->GetState() != CBookFlyingPage::kShown; ++i)
        dialog->Update(20);
    ASSERT_EQ(page->GetState(), CBookFlyingPage::kShown);

    robot.SetContext(world.container.get(), world.container->GetHint());
    robot.Start(true, 0, 0, L"");
    const Injected middle{K_EVENT_MOUSEUP, 683, 384};
    const auto clicksInTheMiddle = [&] { return std::count(app.events.begin(), app.events.end(), middle); };
    app.events.clear();
    for (int tick = 0; tick < 40; ++tick)
        robot.Update(10);
    EXPECT_GE(clicksInTheMiddle(), 1);

    page->Close();
    ASSERT_NE(page->GetState(), CBookFlyingPage::kShown);
    app.events.clear();
    for (int tick = 0; tick < 40; ++tick)
        robot.Update(10);
    EXPECT_EQ(clicksInTheMiddle(), 0);
}
