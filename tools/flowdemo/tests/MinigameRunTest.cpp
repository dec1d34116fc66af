// A minigame the game cannot play yet, opened with the developer's way in
// and left by the HUD's skip button: the placeholder hands over what the real minigame would, in
// its order, uses up its start items and reports the minigame complete.
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/minigame_handovers.h"
#include "testsupport/flowdemo/DemoHud.h"
#include "game/minigames/Minigame14Eyes.h"
#include "game/minigames/Minigame14Numb.h"
#include "testsupport/clicklist/ClickReplay.h"
#include "testsupport/minigames/plates_solver.h"
#include "tools/flowdemo/tests/ScriptedDemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace QVGame;
using flowdemo::testing::ScriptedDemo;

namespace {

constexpr const wchar_t *kUnbuiltId = L"MG_23_ARROWS";

CGameContainer *RunningGame()
{
    CController *controller = GetController();
    return controller ? controller->GetGameContainer() : nullptr;
}

MinigameBase *ActiveMinigame()
{
    CGameContainer *container = RunningGame();
    return container ? container->GetMinigameManager()->ActiveMinigame : nullptr;
}

// Where each line stands in the service trace; -1 for a missing one.
std::vector<long> TracePlaces(const std::vector<std::wstring> &lines)
{
    const auto &trace = GetServiceTrace().Lines();
    std::vector<long> places;
    for (const std::wstring &line : lines) {
        const auto found = std::find(trace.begin(), trace.end(), line);
        places.push_back(found == trace.end() ? -1 : found - trace.begin());
    }
    return places;
}

class MinigameRun : public flowdemo::testing::FlowDemoTest {
protected:
    // What a click list did to a minigame the developer's way opened.
    struct ClickRun {
        bool finished = false;
        std::vector<std::string> problems;
        std::vector<std::wstring> actions;
        bool solved = false;
        bool disposed = false;
        // Where the run stood last, for a failure.
        std::string seen;
    };

    // Plays the list from the minigame's first open frame until the list
    // has run out and the minigame is closed (or, with stayOpen, at once);
    // `atEnd` looks at the game before it quits.
    static ClickRun PlayClicks(const wchar_t *id, const std::string &text, int tickLimit, bool stayOpen = false,
                               const std::function<void()> &atEnd = {})
    {
        ClickRun run;
        std::vector<clicklist::ClickListError> errors;
        clicklist::ClickReplay replay(clicklist::ParseClickList(text, errors));
        for (const clicklist::ClickListError &error : errors)
            run.problems.push_back("line " + std::to_string(error.line) + ": " + error.message);
        ScriptedDemo *running = nullptr;
        std::vector<ScriptedDemo::Step> steps = {
            {[] {
                 return (flowdemo::testing::ShownDialog(L"TutorialAsk") && !flowdemo::testing::Fading()) ||
                        (flowdemo::testing::TopIs(L"Game") && ActiveMinigame() && ActiveMinigame()->IsOpen());
             },
             [&] {
                 if (QVGame::CGameDialogBase *ask = flowdemo::testing::ShownDialog(L"TutorialAsk"))
                     running->ClickButton(*ask->GetButtons()[0]);
             }},
            // The host scene's entry takes the clicks until it is over.
            {[] {
                 return ActiveMinigame() && ActiveMinigame()->IsOpen() && !flowdemo::testing::Fading() &&
                        !RunningGame()->IsTransitionRunning();
             },
             [] { GetServiceTrace().Clear(); }},
            {[&] {
                 MinigameBase *minigame = ActiveMinigame();
                 run.seen = "list " + std::string(replay.Done() ? "played" : "playing") + ", minigame " +
                            (minigame ? std::to_string(minigame->State) + " " + std::to_string(minigame->IsSolved())
                                      : std::string("none")) +
                            ", actions " + std::to_string(clicklist::StartedMinigameActions().size()) +
                            ", eye parts " + std::to_string(RunningGame()->GetPanelItemCount(L"3_mg_eyes")) + ", traced:";
                 const auto &lines = GetServiceTrace().Lines();
                 for (size_t i = lines.size() > 14 ? lines.size() - 14 : 0; i < lines.size(); ++i)
                     run.seen += "\n  " + QVCommon::WStringToString(lines[i]);
                 if (replay.Step(*running, RunningGame()))
                     return false;
                 return stayOpen || !minigame || minigame->State == MinigameBase::kClosed;
             },
             [&] {
                 MinigameBase *minigame = ActiveMinigame();
                 run.solved = minigame && minigame->IsSolved();
                 run.disposed = minigame && minigame->Disposed;
                 run.actions = clicklist::StartedMinigameActions();
                 if (atEnd)
                     atEnd();
                 running->Quit(true);
             }},
        };
        ScriptedDemo demo(std::move(steps), id);
        demo.tickLimit = tickLimit;
        running = &demo;
        EXPECT_TRUE(demo.Init());
        demo.Run();
        run.finished = demo.Finished();
        for (const std::string &problem : replay.Problems())
            run.problems.push_back(problem);
        return run;
    }
    static int Progress(const wchar_t *id, int kind)
    {
        return GetServiceTrace().Count(L"Container.PostProgressEvent(1, " + std::wstring(id) + L", " +
                                       std::to_wstring(kind) + L")");
    }
    static int Cell(const wchar_t *cell) { return RunningGame()->GetInventory()->GetItemCount(cell); }
};

} // namespace

TEST_F(MinigameRun, PlaceholderLetsThePlayerGoOn)
{
    ASSERT_FALSE(Game::MinigameManager::IsBuilt(kUnbuiltId));
    const Game::MinigameHandOver *handOver = Game::FindMinigameHandOver(kUnbuiltId);
    ASSERT_NE(handOver, nullptr);
    const std::wstring progress = L"Container.PostProgressEvent(1, " + std::wstring(kUnbuiltId) + L", ";
    int startCellsWhenShown = -1;
    int startCellsAfterSkip = -1;
    int startedWhenShown = 0;
    std::string seen;
    ScriptedDemo *running = nullptr;
    using flowdemo::testing::ShownDialog;
    std::vector<ScriptedDemo::Step> steps = {
        // A new player is asked about the tutorial first.
        {[] {
             return (ShownDialog(L"TutorialAsk") && !flowdemo::testing::Fading()) ||
                    (flowdemo::testing::TopIs(L"Game") && ActiveMinigame() && ActiveMinigame()->IsOpen());
         },
         [&] {
             if (QVGame::CGameDialogBase *ask = ShownDialog(L"TutorialAsk"))
                 running->ClickButton(*ask->GetButtons()[0]);
         }},
        // Open, and the HUD's skip button ready at once.
        {[&] {
             MinigameBase *minigame = ActiveMinigame();
             CHudBase *hud = RunningGame() ? RunningGame()->GetHud() : nullptr;
             // What the player saw last, for a failure.
             seen = std::string("minigame ") + (minigame ? (minigame->IsOpen() ? "open" : "not open") : "none") +
                    ", hud " + (hud ? std::to_string(hud->mode) + " " + std::to_string(hud->skipCharge) + " " +
                                          std::to_string(hud->buttons[flowdemo::DemoHud::kHint]->state)
                                    : "none");
             return flowdemo::testing::TopIs(L"Game") && !flowdemo::testing::Fading() && minigame &&
                    minigame->IsOpen() && hud && hud->mode == 1 &&
                    hud->skipCharge <= 0.0f &&
                    hud->buttons[flowdemo::DemoHud::kHint]->state != QVCommon::UIButton::kDisabled;
         },
         [&] {
             startCellsWhenShown = RunningGame()->GetInventory()->GetItemCount(handOver->startItems[0].cell);
             startedWhenShown = GetServiceTrace().Count(progress + L"1)");
             GetServiceTrace().Clear();
             // The button as it fires on a click (an injected click does not
             // reach the HUD after the developer's start: to be looked into).
             RunningGame()->GetHud()->OnButtonPressed(flowdemo::DemoHud::kHint);
         }},
        {[] { return ActiveMinigame() && ActiveMinigame()->Disposed; },
         [&] {
             startCellsAfterSkip = RunningGame()->GetInventory()->GetItemCount(handOver->startItems[0].cell);
             running->Quit(true);
         }},
    };
    ScriptedDemo demo(std::move(steps), kUnbuiltId);
    running = &demo;
    GetServiceTrace().Clear();
    ASSERT_TRUE(demo.Init());
    demo.Run();
    EXPECT_TRUE(demo.Finished()) << seen;
    EXPECT_EQ(startCellsWhenShown, 1);
    EXPECT_EQ(startCellsAfterSkip, 0);
    EXPECT_EQ(startedWhenShown, 1);

    std::vector<std::wstring> expected;
    for (const Game::MinigameAction &action : handOver->actions)
        expected.push_back(L"Minigame.ExecuteAction(" + std::wstring(action.path) + L")");
    expected.push_back(progress + L"2)");
    const std::vector<long> places = TracePlaces(expected);
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()) && places.front() >= 0)
        << ::testing::PrintToString(places);
    EXPECT_EQ(GetServiceTrace().Count(progress + L"2)"), 1);
    EXPECT_EQ(GetServiceTrace().Count(progress + L"3)"), 0);
}

TEST_F(MinigameRun, PlatesSolved)
{
    const std::string clicks = "hold skull\nwait 300\nclick 683 400\nwait 400\nhold bones\nwait 300\nclick 683 400\nwait 1500\n" +
                               testsupport::PlatesSolutionClicks(1) + "wait 1000\n";
    int skull = -1, bones = -1, completed = -1, events = -1, panelMessages = -1;
    const ClickRun run = PlayClicks(L"MG_11_PLATES", clicks, 9000, false, [&] {
        skull = Cell(L"skull");
        bones = Cell(L"bones");
        completed = Progress(L"MG_11_PLATES", 2);
        events = clicklist::PostedMinigameEvents(MinigameBase::kEventCompleted);
        panelMessages = GetServiceTrace().Count(L"Container.SendMessage(8, 2, 4, ");
    });
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_EQ(run.actions, (std::vector<std::wstring>{L"S_11_TREE_ARCH.mask_mg.skull", L"S_11_TREE_ARCH.mask_mg.bones",
                                                      L"S_11_TREE_ARCH.mask_mg.hide", L"S_11_TREE_ARCH.mask_mg.exit"}));
    EXPECT_TRUE(run.solved);
    EXPECT_EQ(skull, 0);
    EXPECT_EQ(bones, 0);
    EXPECT_GE(panelMessages, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(events, 1);
}

namespace {

// The niche window's corner on the 1366 x 800 screen, and its pieces there.
constexpr int kNicheLeft = (1366 - 600) / 2;
constexpr int kNicheTop = 60;
const int kNichePlates[6][2] = {{364, 71}, {198, 195}, {288, 211}, {268, 43}, {356, 180}, {195, 73}};

std::string NicheClick(int x, int y)
{
    return "click " + std::to_string(kNicheLeft + x) + " " + std::to_string(kNicheTop + y) + "\n";
}

std::string NichePlate(int index)
{
    return NicheClick(kNichePlates[index][0] + 36, kNichePlates[index][1] + 36);
}

// A point of the niche in the scene that lies in the window too, on nothing
// of it: clicked three times it lets the diary's flying page go, opens the
// window again and sends the note's view away, in whatever order they come.
const std::string kNicheInScene = "click 420 400\n";

// The pruner, the note (which closes the window), the niche in the scene,
// the note's view sent away, then the stone plate.
std::string NicheOpening()
{
    return NicheClick(97, 227) + "wait 300\n" + NicheClick(540, 440) + "wait 3500\n" +
           kNicheInScene + "wait 1500\n" + kNicheInScene + "wait 1500\n" + kNicheInScene + "wait 600\n" +
           "hold stone_plate\nwait 300\n" +
           NicheClick(300, 30) + "wait 600\n";
}

} // namespace

TEST_F(MinigameRun, NichesSolved)
{
    std::string clicks = NicheOpening();
    for (int index = 0; index < 6; ++index)
        clicks += NichePlate(index) + "wait 1000\n";
    clicks += "wait 11000\n" + NicheClick(418, 232) + "wait 500\n";
    int stonePlate = -1;
    const ClickRun run = PlayClicks(L"MG_14_NUMBS", clicks, 9000, false, [&] { stonePlate = Cell(L"stone_plate"); });
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_EQ(run.actions, (std::vector<std::wstring>{L"S_14_GATE.pruner.take", L"S_14_GATE.note.take",
                                                      L"S_14_GATE.mask_niche.open", L"S_14_GATE.tongs.take",
                                                      L"S_14_GATE.mask_niche.close"}));
    EXPECT_TRUE(run.solved);
    EXPECT_EQ(stonePlate, 0);
}

TEST_F(MinigameRun, NichesWrongPlatePushesAllBack)
{
    const std::string clicks = NicheOpening() + NichePlate(0) + "wait 1000\n" + NichePlate(2) + "wait 500\n";
    int counter = -1;
    std::vector<int> states;
    const ClickRun run = PlayClicks(L"MG_14_NUMBS", clicks + "wait 1500\n", 6000, true, [&] {
        auto *niches = dynamic_cast<Game::Minigame14Numb *>(ActiveMinigame());
        if (!niches)
            return;
        counter = niches->nextPlate;
        for (int index = 0; index < 6; ++index)
            states.push_back(niches->Niche(index).state);
    });
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(states, std::vector<int>(6, 0));
    EXPECT_EQ(std::count(run.actions.begin(), run.actions.end(), L"S_14_GATE.mask_niche.open"), 0);
}

namespace {

// The eyes' pairs in the order the disc table chains them, from the first
// active disc: a click on the other disc of the active one's number, then
// time for the pair to turn into eyes.
std::string EyesPairClicks()
{
    Game::Minigame14Eyes twin(nullptr, std::wstring(), L"MG_14_EYES");
    std::string clicks;
    const Game::Minigame14EyesDisc *active = twin.Disc(0);
    std::vector<bool> used(Game::Minigame14Eyes::kDiscCount, false);
    used[0] = true;
    while (active) {
        const Game::Minigame14EyesDisc *match = nullptr;
        for (int i = 0; i < Game::Minigame14Eyes::kDiscCount && !match; ++i)
            if (!used[static_cast<size_t>(i)] && !twin.Disc(i)->hidden && twin.Disc(i)->index == active->index) {
                match = twin.Disc(i);
                used[static_cast<size_t>(i)] = true;
            }
        if (!match)
            break;
        clicks += "click " + std::to_string(match->x + 45) + " " + std::to_string(match->y + 60) + "\nwait 1300\n";
        active = nullptr;
        for (int i = 0; i < Game::Minigame14Eyes::kDiscCount && !active; ++i) {
            Game::Minigame14EyesDisc *under = twin.Disc(i);
            if (under->hidden && under->x == match->x && under->y == match->y) {
                under->hidden = false;
                used[static_cast<size_t>(i)] = true;
                active = under;
            }
        }
    }
    return clicks;
}

} // namespace

TEST_F(MinigameRun, EyesSolved)
{
    const std::string clicks = "hold mg_eyes\nwait 300\nclick 683 400\nwait 21000\n" + EyesPairClicks() + "wait 22500\n";
    int parts = -1;
    const ClickRun run = PlayClicks(L"MG_14_EYES", clicks, 9000, false, [&] { parts = Cell(L"3_mg_eyes"); });
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_EQ(run.actions, (std::vector<std::wstring>{L"S_14_GATE.mg_patch_2.show", L"S_14_GATE.mask_gate.open"}));
    EXPECT_TRUE(run.solved);
    EXPECT_EQ(parts, 0);
}

