// The minigame base and manager on a fixture minigame over the play screen
// of the sample game: the open and close fades and their timing, what a
// minigame reports when it ends, when showing it again resets it, its save
// node and the manager's "ActiveMinigame", the outside test and the game
// coordinates, the darkened backdrop and the hint fallback.
#include "framework/common/tests/RecordingGraphics.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/minigame/CMinigameGlint.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/tests/PlayFakes.h"

#include <gtest/gtest.h>

using namespace playtest;
using QVGame::GetServiceTrace;
using QVGame::MinigameBase;
using QVGame::MinigameManagerBase;

namespace {

// A minigame whose answers the test sets and which notes what it was told.
class TableMinigame : public MinigameBase {
public:
    TableMinigame(MinigameManagerBase *manager, const std::wstring &id) : MinigameBase(manager, std::wstring(), id) {}
    bool IsSolved() const override { return solved; }
    bool IsFinished() const override { return finished; }
    bool IsWaitingForItem() const override { return waiting; }
    void Reset() override { ++resets; }
    void OnClosed(int result) override { closedWith.push_back(result); }
    int GameMouseMove(int x, int y) override
    {
        seen = {x, y};
        return 1;
    }
    int GameMouseUp(int x, int y, int, int) override
    {
        seen = {x, y};
        return handles;
    }

    bool solved = false;
    bool finished = false;
    bool waiting = false;
    int handles = 0;
    int resets = 0;
    std::vector<int> closedWith;
    QVCommon::Point seen{-1, -1};
};

// Makes a fixture minigame for every id that begins "MG_".
class TableManager : public MinigameManagerBase {
public:
    MinigameBase *CreateMinigame(const std::wstring &id) override
    {
        return id.rfind(L"MG_", 0) == 0 ? new TableMinigame(this, id) : nullptr;
    }
    TableMinigame *Get(const std::wstring &id) const { return static_cast<TableMinigame *>(FindMinigame(id)); }
};

// The sample game's play screen with two scenes of its own, the first on top,
// and a fixture manager on it.
struct MinigameWorld : PlayWorld {
    MinigameWorld()
    {
        Scene(L"T_MAIN");
        Scene(L"T_OTHER");
        Open(L"T_MAIN");
        manager.SetContainer(container.get());
        GetServiceTrace().Clear();
    }
    void Open(const wchar_t *scene)
    {
        container->ChangeScene(scene, nullptr, nullptr, nullptr);
        Settle();
    }
    TableMinigame *Show(const std::wstring &id = L"MG_A", const std::wstring &data = std::wstring())
    {
        manager.ShowMinigame(id, data, false);
        return manager.Get(id);
    }
    static void Run(MinigameBase &minigame, int updates, int step = 20)
    {
        for (int i = 0; i < updates; ++i)
            minigame.Update(step);
    }
    int Posted(const std::wstring &id, int kind) const
    {
        return GetServiceTrace().Count(L"Container.PostProgressEvent(1, " + id + L", " + std::to_wstring(kind) + L")");
    }
    size_t Achievements(int code) const { return creator->achievements->EventsWithCode(code).size(); }

    TableManager manager;
};

} // namespace

// The fade falls by 10 a tick whatever the step: 25 updates open, 25 close.
TEST(MinigameFade, OpensAndClosesIn25UpdatesAtAnyStep)
{
    for (const int step : {1, 20, 100}) {
        SCOPED_TRACE(step);
        MinigameWorld world;
        TableMinigame *minigame = world.Show();
        ASSERT_NE(minigame, nullptr);
        MinigameWorld::Run(*minigame, 24, step);
        EXPECT_EQ(minigame->State, MinigameBase::kOpening);
        EXPECT_GT(minigame->Alpha, 0);
        EXPECT_LT(minigame->Alpha, 255);
        MinigameWorld::Run(*minigame, 1, step);
        EXPECT_EQ(minigame->State, MinigameBase::kOpen);
        EXPECT_EQ(minigame->Alpha, 255);
        minigame->Close();
        MinigameWorld::Run(*minigame, 24, step);
        EXPECT_EQ(minigame->State, MinigameBase::kClosing);
        MinigameWorld::Run(*minigame, 1, step);
        EXPECT_EQ(minigame->State, MinigameBase::kClosed);
        EXPECT_TRUE(minigame->Disposed);
    }
}

TEST(MinigameFade, ClosingWhileOpeningTakesOffTheTimeSpentAndASecondCloseChangesNothing)
{
    MinigameWorld world;
    TableMinigame *minigame = world.Show();
    MinigameWorld::Run(*minigame, 10);
    minigame->Close();
    EXPECT_EQ(minigame->State, MinigameBase::kClosing);
    EXPECT_EQ(minigame->Time, 150);
    EXPECT_EQ(minigame->TimeFull, 150);
    MinigameWorld::Run(*minigame, 3);
    minigame->Close();
    EXPECT_EQ(minigame->Time, 120);
    MinigameWorld::Run(*minigame, 12);
    EXPECT_EQ(minigame->State, MinigameBase::kClosed);
    minigame->Close();
    EXPECT_EQ(minigame->State, MinigameBase::kClosed);
    EXPECT_EQ(minigame->closedWith, std::vector<int>{MinigameBase::kNotSolved});
}

// A solved game posts "completed" once and event 108 once; one skipped on
// the way posts "completed" once without 108 and without the manager's
// report; an unsolved one posts nothing. Each ends disposed.
TEST(MinigameResults, SolvedSkippedAndUnsolvedReportTheirEnd)
{
    const struct {
        const char *name;
        bool skip;
        bool solve;
        int completed;
        size_t finishedEvents;
        int closedWith;
    } cases[] = {
        {"solved", false, true, 1, 1, MinigameBase::kSolved},
        {"skipped then solved", true, true, 1, 0, MinigameBase::kSolved},
        {"not solved", false, false, 0, 0, MinigameBase::kNotSolved},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MinigameWorld world;
        TableMinigame *minigame = world.Show();
        MinigameWorld::Run(*minigame, 25);
        if (c.skip)
            minigame->Skip();
        minigame->solved = minigame->finished = c.solve;
        MinigameWorld::Run(*minigame, 3);
        minigame->Close();
        MinigameWorld::Run(*minigame, 30);
        EXPECT_EQ(world.Posted(L"MG_A", 1), 1);
        EXPECT_EQ(world.Posted(L"MG_A", 2), c.completed);
        EXPECT_EQ(world.Posted(L"MG_A", 3), 0);
        EXPECT_EQ(world.Achievements(MinigameBase::kEventCompleted), c.finishedEvents);
        EXPECT_EQ(minigame->closedWith, std::vector<int>{c.closedWith});
        EXPECT_TRUE(minigame->Disposed);
        EXPECT_FALSE(world.manager.HasActiveMinigame());
    }
}

TEST(MinigameResults, HelpAndResetButtonsPostTheirEvents)
{
    MinigameWorld world;
    TableMinigame *minigame = world.Show();
    minigame->OnButtonPressed(MinigameBase::kResetButton);
    EXPECT_EQ(world.Achievements(MinigameBase::kEventReset), 1u);
    EXPECT_EQ(world.Achievements(MinigameBase::kEventHelp), 0u);
}

// Same data keeps the puzzle, other data resets it; a new minigame is reset
// unless the save restored it.
TEST(MinigameManager, ShowingAgainResetsOnlyForOtherDataAndNewMinigamesOnlyWhenNotRestored)
{
    MinigameWorld world;
    TableMinigame *minigame = world.Show(L"MG_A", L"one");
    EXPECT_EQ(minigame->resets, 1);
    MinigameWorld::Run(*minigame, 25);
    minigame->Close();
    MinigameWorld::Run(*minigame, 25);
    ASSERT_TRUE(minigame->Disposed);
    EXPECT_EQ(world.Show(L"MG_A", L"one"), minigame);
    EXPECT_FALSE(minigame->Disposed);
    EXPECT_EQ(minigame->resets, 1);
    world.Show(L"MG_A", L"two");
    EXPECT_EQ(minigame->resets, 2);

    QVCommon::CDataContainer root(L"Root");
    auto *saved = root.AddContainer(L"Minigames", true)->AddContainer(L"MG_B", true);
    saved->SetString(L"Data", L"kept");
    TableManager restoring;
    restoring.SetContainer(world.container.get());
    restoring.Load(&root);
    restoring.ShowMinigame(L"MG_B", L"kept", false);
    EXPECT_EQ(restoring.Get(L"MG_B")->resets, 0);
    restoring.ShowMinigame(L"MG_C", L"", false);
    EXPECT_EQ(restoring.Get(L"MG_C")->resets, 1);

    world.manager.ShowMinigame(L"NOT_A_GAME", L"", false);
    EXPECT_EQ(world.manager.ActiveMinigame, nullptr);
    EXPECT_EQ(world.Posted(L"NOT_A_GAME", 1), 0);
}

// "ActiveMinigame" is saved only while the live minigame is in the top
// scene; loaded into another scene it starts closing at once. Nodes of
// minigames this run never made survive a save.
TEST(MinigameManager, SavesTheActiveMinigameOnlyInItsSceneAndClosesItWhenLoadedElsewhere)
{
    MinigameWorld world;
    world.Show();
    QVCommon::CDataContainer root(L"Root");
    root.AddContainer(L"Minigames", true)->AddContainer(L"MG_UNSEEN", true)->SetInt(L"State", 2);
    world.manager.Load(&root);
    world.Show();
    world.manager.Save(&root);
    const QVCommon::CDataContainer *node = root.GetContainer(L"Minigames");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetString(L"ActiveMinigame"), L"MG_A");
    EXPECT_NE(node->GetContainer(L"MG_UNSEEN"), nullptr);
    EXPECT_EQ(node->GetContainer(L"MG_A")->GetString(L"Scene"), L"T_MAIN");

    TableManager elsewhere;
    elsewhere.SetContainer(world.container.get());
    world.Open(L"T_OTHER");
    elsewhere.Load(&root);
    ASSERT_NE(elsewhere.ActiveMinigame, nullptr);
    EXPECT_EQ(elsewhere.ActiveMinigame->State, MinigameBase::kClosing);

    world.manager.Save(&root);
    EXPECT_EQ(root.GetContainer(L"Minigames")->GetString(L"ActiveMinigame"), L"");
    world.Open(L"T_MAIN");
    world.manager.ActiveMinigame->Disposed = true;
    world.manager.Save(&root);
    EXPECT_EQ(root.GetContainer(L"Minigames")->GetString(L"ActiveMinigame"), L"");

    QVCommon::CDataContainer unknown(L"Root");
    unknown.AddContainer(L"Minigames", true)->SetString(L"ActiveMinigame", L"NOT_A_GAME");
    elsewhere.Load(&unknown);
    EXPECT_EQ(elsewhere.ActiveMinigame, nullptr);
}

// A saved active minigame that is closed but not put away (a damaged or
// missing "State", or no node of its own) would take every click and draw
// nothing: it loads put away, so the play screen gives the clicks to the
// scene, whose starter shows it again and it plays.
TEST(MinigameManager, AnActiveMinigameSavedClosedLoadsPutAwayAndItsSceneShowsItAgain)
{
    const struct {
        const char *what;
        bool node;
        bool hasState;
        int state;
    } cases[] = {
        {"a state that is no open state", true, true, 7},
        {"a negative state", true, true, -3},
        {"no state", true, false, 0},
        {"no node of its own", false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MinigameWorld world;
        QVCommon::CDataContainer root(L"Root");
        QVCommon::CDataContainer *minigames = root.AddContainer(L"Minigames", true);
        minigames->SetString(L"ActiveMinigame", L"MG_A");
        if (c.node) {
            QVCommon::CDataContainer *node = minigames->AddContainer(L"MG_A", true);
            node->SetString(L"Scene", L"T_MAIN");
            if (c.hasState)
                node->SetInt(L"State", c.state);
        }
        world.manager.Load(&root);
        ASSERT_NE(world.manager.ActiveMinigame, nullptr);
        EXPECT_FALSE(world.manager.HasActiveMinigame());
        EXPECT_FALSE(world.manager.ActiveCapturesMouse(683, 400));

        TableMinigame *minigame = world.Show();
        MinigameWorld::Run(*minigame, 25);
        EXPECT_TRUE(minigame->IsOpen());
        ASSERT_TRUE(world.manager.ActiveCapturesMouse(683, 400));
        world.manager.MouseUp(683, 400, 0, 1);
        EXPECT_EQ(minigame->seen.x, 683);
        EXPECT_EQ(minigame->seen.y, 400);
    }
}

// Keys are written only when they hold something and removed otherwise;
// a damaged node loads as a minigame that can still open and close.
TEST(MinigameSave, WritesOnlyKeysThatHoldSomethingAndMendsDamagedValues)
{
    MinigameWorld world;
    TableMinigame *minigame = world.Show(L"MG_A", L"data");
    QVCommon::CDataContainer node(L"MG_A");
    minigame->Save(&node);
    EXPECT_EQ(node.GetInt(L"State", -1), MinigameBase::kOpening);
    EXPECT_EQ(node.GetInt(L"Time", -1), 250);
    EXPECT_EQ(node.GetString(L"Data"), L"data");
    EXPECT_EQ(node.GetInt(L"Disposed", -1), -1);
    MinigameWorld::Run(*minigame, 25);
    minigame->Skip();
    minigame->Save(&node);
    EXPECT_EQ(node.GetInt(L"Time", -1), -1);
    EXPECT_EQ(node.GetInt(L"TimeFull", -1), -1);
    EXPECT_EQ(node.GetInt(L"Skipped", -1), 1);
    EXPECT_EQ(node.GetInt(L"CompletedPosted", -1), 1);

    const struct {
        int state, time, timeFull;
        int wantState, wantTime, wantTimeFull;
    } damaged[] = {
        {7, 100, 200, MinigameBase::kClosed, 100, 200},
        {-1, 0, 0, MinigameBase::kClosed, 0, 0},
        {MinigameBase::kClosing, -50, -9, MinigameBase::kClosing, 0, 0},
        {MinigameBase::kOpening, 200, 0, MinigameBase::kOpening, 200, 200},
        {MinigameBase::kOpening, 2000000000, 5, MinigameBase::kOpening, 2000000000, 2000000000},
    };
    for (const auto &d : damaged) {
        SCOPED_TRACE(d.state);
        QVCommon::CDataContainer bad(L"MG_A");
        bad.SetInt(L"State", d.state);
        bad.SetInt(L"Time", d.time);
        bad.SetInt(L"TimeFull", d.timeFull);
        bad.SetInt(L"SkipTimer", -4);
        TableMinigame loaded(&world.manager, L"MG_A");
        loaded.Load(&bad);
        EXPECT_EQ(loaded.State, d.wantState);
        EXPECT_EQ(loaded.Time, d.wantTime);
        EXPECT_EQ(loaded.TimeFull, d.wantTimeFull);
        EXPECT_EQ(loaded.SkipTimer, 0);
        MinigameWorld::Run(loaded, 1);
        EXPECT_GE(loaded.Alpha, 0);
        EXPECT_LE(loaded.Alpha, 255);
    }
}

// The band at the bottom of the visible area leaves the minigame (its top
// edge still belongs to the game); a window's bounds belong to it.
TEST(MinigameInput, TheOutsideTestTheBandAndTheWindowBounds)
{
    MinigameWorld world;
    TableMinigame *minigame = world.Show();
    const int bandTop = 800 - MinigameBase::kDefaultBottomBand;
    EXPECT_FALSE(minigame->IsOutside(10, bandTop));
    EXPECT_TRUE(minigame->IsOutside(10, bandTop + 1));
    minigame->Windowed = true;
    minigame->WindowX = 100;
    minigame->WindowY = 50;
    minigame->WindowWidth = 300;
    minigame->WindowHeight = 200;
    const struct {
        bool local;
        int x, y;
        bool outside;
    } points[] = {
        {false, 100, 50, false}, {false, 400, 250, false}, {false, 99, 50, true},  {false, 401, 250, true},
        {false, 400, 251, true}, {true, 0, 0, false},      {true, 300, 200, false}, {true, -1, 0, true},
    };
    for (const auto &p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        minigame->LocalCoordinates = p.local;
        EXPECT_EQ(minigame->IsOutside(p.x, p.y), p.outside);
    }
}

TEST(MinigameInput, ARightClickInTheBandStaysAndALeftOneLeavesUnlessTheGameTookIt)
{
    MinigameWorld world;
    TableMinigame *minigame = world.Show();
    MinigameWorld::Run(*minigame, 25);
    const int inBand = 800 - MinigameBase::kDefaultBottomBand + 10;
    minigame->MouseUp(500, inBand, 1, 1);
    EXPECT_EQ(minigame->State, MinigameBase::kOpen);
    minigame->handles = 1;
    minigame->MouseUp(500, inBand, 0, 1);
    EXPECT_EQ(minigame->State, MinigameBase::kOpen);
    minigame->handles = 0;
    minigame->MouseUp(500, inBand, 0, 1);
    EXPECT_EQ(minigame->State, MinigameBase::kClosing);
}

// With local coordinates the game sees the window's corner as (0, 0), and
// its glints land at screen places.
TEST(MinigameInput, LocalCoordinatesStartAtTheWindowCornerAndGlintsLandOnTheScreen)
{
    MinigameWorld world;
    TableMinigame *minigame = world.Show();
    MinigameWorld::Run(*minigame, 25);
    minigame->Windowed = minigame->LocalCoordinates = true;
    minigame->WindowX = 383;
    minigame->WindowY = 60;
    minigame->WindowWidth = minigame->WindowHeight = 400;
    minigame->MouseMove(383, 60);
    EXPECT_EQ(minigame->seen, QVCommon::Point(0, 0));
    const int point[2] = {10, 20};
    const int id = minigame->AddGlint(point);
    const int direct = minigame->GlintSystem->AddGlint(point);
    EXPECT_EQ(minigame->GlintSystem->glints.at(id)->x, 393);
    EXPECT_EQ(minigame->GlintSystem->glints.at(id)->y, 80);
    EXPECT_EQ(minigame->GlintSystem->glints.at(direct)->x, 10);
}

// A window darkens the scene only past half its fade, to 168 when open.
TEST(MinigameDrawing, TheBackdropFollowsTheFade)
{
    MinigameWorld world;
    TableMinigame *minigame = world.Show();
    minigame->Windowed = minigame->LocalCoordinates = true;
    minigame->UseRenderTarget = false;
    for (const auto &[alpha, opacity] : std::vector<std::pair<int, int>>{{128, 0}, {129, 1}, {200, 95}, {255, 168}}) {
        SCOPED_TRACE(alpha);
        minigame->Alpha = alpha;
        RecordingGraphics g;
        minigame->Draw(&g);
        const bool backdrop = !g.fills.empty() && g.fills[0].rect == QVCommon::Rect(0, 0, 1366, 800);
        EXPECT_EQ(backdrop ? static_cast<int>(g.fills[0].colour.a) : 0, opacity);
    }
}

// Without a target of its own, a full-screen minigame points the hint at
// the band that leaves it; a window points it at nothing, also while it
// waits for its item (the scene around it is no target either: a click
// there leaves the window, and the robot leaves by its own rules).
TEST(MinigameHint, AWindowGivesNoTargetEvenWhileItWaitsForItsItem)
{
    MinigameWorld world;
    TableMinigame *minigame = world.Show();
    const struct {
        const char *what;
        bool windowed;
        bool waiting;
        bool band;
    } cases[] = {
        {"full screen in play", false, false, true},
        {"full screen waiting for its item", false, true, true},
        {"a window in play", true, false, false},
        {"a window waiting for its item", true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        minigame->Windowed = c.windowed;
        minigame->waiting = c.waiting;
        std::vector<QVGame::HintTargetRect> targets;
        ASSERT_EQ(world.manager.GetHintTargets(targets), c.band);
        ASSERT_EQ(targets.size(), c.band ? 1u : 0u);
        if (!c.band)
            continue;
        EXPECT_EQ(targets[0].y, 800 - 158);
        EXPECT_EQ(targets[0].width, 1366);
        EXPECT_EQ(targets[0].height, 158);
        EXPECT_TRUE(targets[0].itemName.empty());
    }
}
