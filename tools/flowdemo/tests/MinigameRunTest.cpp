// The game's minigames played through the developer's way in and the
// application's injected input, as a player plays them: each run finds the
// hand-overs its minigame starts, in their order, and how it ends.
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/ce5_fight/MinigameCE5Fight.h"
#include "game/minigames/ce6_safe/MinigameCE6Safe.h"
#include "game/minigames/ce6_safe/safe_tables.h"
#include "game/minigames/ce8_final/MinigameCE8Final.h"
#include "framework/common/fx/CFxSprite.h"
#include "game/play/BlackBarText.h"
#include "game/minigames/minigame_handovers.h"
#include "game/minigames/mg8_boat/Minigame8Boat.h"
#include "game/minigames/mg8_boat/Minigame8BoatTrack.h"
#include "framework/common/util/random_and_platform.h"
#include "testsupport/clicklist/ClickReplay.h"
#include "testsupport/flowdemo/DemoHud.h"
#include "game/minigames/mg14_eyes/Minigame14Eyes.h"
#include "game/minigames/mg14_niches/Minigame14Numb.h"
#include "game/minigames/mg14_rune_gate/Minigame14X.h"
#include "game/minigames/mg16_snake/Minigame16Snake.h"
#include "game/minigames/mg26_sphere/Minigame26Sphere.h"
#include "game/minigames/mg26_skulls/Minigame26Skulls.h"
#include "game/minigames/story/MinigameStory.h"
#include "testsupport/minigames/plates_solver.h"
#include "tools/flowdemo/tests/ScriptedDemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace QVGame;
using flowdemo::testing::ScriptedDemo;

namespace {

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

// A new player is asked about the tutorial first (no); the step is over
// once the game shows the minigame, asked or not.
ScriptedDemo::Step AnswerTheTutorialQuestion(ScriptedDemo *&running)
{
    using flowdemo::testing::ShownDialog;
    return {[] {
                return (ShownDialog(L"TutorialAsk") && !flowdemo::testing::Fading()) ||
                       (flowdemo::testing::TopIs(L"Game") && ActiveMinigame() && ActiveMinigame()->IsOpen());
            },
            [&running] {
                if (QVGame::CGameDialogBase *ask = ShownDialog(L"TutorialAsk"))
                    running->ClickButton(*ask->GetButtons()[0]);
            }};
}

// What a test adds to a run: atOpen acts once the minigame is open and
// settled, before the list; eachTick after every tick of the list until
// the run ends; atEnd looks at the game before it quits. The minigame's
// closing ends the run, or with stayOpen the list's end.
struct MinigameRunHooks {
    bool stayOpen = false;
    std::function<void()> atOpen;
    std::function<void()> eachTick;
    std::function<void()> atEnd;
    // After eachTick, with the demo whose input it may inject into.
    std::function<void(ScriptedDemo &)> inputEachTick;
};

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

    // Plays the list from the minigame's first settled open frame until the
    // list has run out and the minigame is closed (or, with stayOpen, at once).
    static ClickRun PlayClicks(const wchar_t *id, const std::string &text, int tickLimit, const MinigameRunHooks &hooks = {})
    {
        ClickRun run;
        std::vector<clicklist::ClickListError> errors;
        clicklist::ClickReplay replay(clicklist::ParseClickList(text, errors));
        for (const clicklist::ClickListError &error : errors)
            run.problems.push_back("line " + std::to_string(error.line) + ": " + error.message);
        ScriptedDemo *running = nullptr;
        std::vector<ScriptedDemo::Step> steps = {
            AnswerTheTutorialQuestion(running),
            // The host scene's entry takes the clicks until it is over.
            {[] {
                 return ActiveMinigame() && ActiveMinigame()->IsOpen() && !flowdemo::testing::Fading() &&
                        !RunningGame()->IsTransitionRunning();
             },
             [&] {
                 GetServiceTrace().Clear();
                 if (hooks.atOpen)
                     hooks.atOpen();
             }},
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
                 const bool playing = replay.Step(*running, RunningGame());
                 if (hooks.eachTick)
                     hooks.eachTick();
                 if (hooks.inputEachTick)
                     hooks.inputEachTick(*running);
                 if (playing)
                     return false;
                 return hooks.stayOpen || !minigame || minigame->State == MinigameBase::kClosed;
             },
             [&] {
                 MinigameBase *minigame = ActiveMinigame();
                 run.solved = minigame && minigame->IsSolved();
                 run.disposed = minigame && minigame->Disposed;
                 run.actions = clicklist::StartedMinigameActions();
                 if (hooks.atEnd)
                     hooks.atEnd();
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

// The trace lines of one kind, in their order.
std::vector<std::wstring> TraceLinesStarting(const std::wstring &prefix)
{
    std::vector<std::wstring> lines;
    for (const std::wstring &line : GetServiceTrace().Lines())
        if (line.starts_with(prefix))
            lines.push_back(line);
    return lines;
}

} // namespace

// Runs one after another in a process: each plays in the user folder of its
// own test, never in the (gone) folder of the run before it, whose profile
// and saves would carry that run's game into the next.
TEST(MinigameRunFolders, EachRunPlaysInTheUserFolderOfItsOwnTest)
{
    struct Run : flowdemo::testing::FlowDemoTest {
        void TestBody() override {}
        std::string Folder() { return QVCommon::WStringToString(QVCommon::InitUserDataPath(L"Maker", L"Game")); }
        std::string Home() const { return (m_home / "data").string(); }
    };
    {
        Run first;
        EXPECT_EQ(first.Folder().rfind(first.Home(), 0), 0u) << first.Folder();
    }
    Run second;
    EXPECT_EQ(second.Folder().rfind(second.Home(), 0), 0u) << second.Folder();
}

// The sewer's programme played as a player plays it: two clicks sweep the
// moss, the digit from the panel uncovers the board, the seven numbers are
// carried into the programme in the solution's order (each drop at least
// 500 ms after its pick-up, so the release of the pick-up never drops it),
// the play button walks the figure to the goal and the door opens.
TEST_F(MinigameRun, TurnsSolved)
{
    // Storage places of the numbers 7, -2, 5, -4, 3, -6, 8, and the programme slots.
    const int from[7][2] = {{1087, 303}, {956, 491}, {849, 507}, {1136, 443}, {1046, 419}, {926, 399}, {1084, 546}};
    const int programmeX[7] = {433, 514, 594, 674, 754, 834, 914};
    // A lone release first, and a click on the bare board once it is
    // uncovered: the first press after the demo's start and after the item's
    // use may not reach the game, and neither changes anything when it does.
    std::string list = "up 683 300\nwait 100\nclick 683 300\nwait 600\nclick 683 300\nwait 600\nhold digit\nclick 683 300\nwait 1000\nclick 683 200\nwait 100\n";
    for (int i = 0; i < 7; ++i)
        list += "click " + std::to_string(from[i][0]) + " " + std::to_string(from[i][1]) + "\nwait 600\nclick " +
                std::to_string(programmeX[i]) + " 643\nwait 100\n";
    list += "wait 400\nclick 688 87\n";
    bool digitLeft = true;
    const ClickRun run =
        PlayClicks(L"MG_6_TURNS", list, 6000, {.atEnd = [&] { digitLeft = Cell(L"digit") > 0; }});
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_TRUE(run.disposed);
    EXPECT_TRUE(run.solved) << ::testing::PrintToString(TraceLinesStarting(L"Sound.PlaySound(s_6"));
    EXPECT_FALSE(digitLeft);
    EXPECT_EQ(run.actions,
              (std::vector<std::wstring>{L"S_6_SEWER.moss.hide", L"S_6_SEWER.mask_door.activate",
                                         L"S_6_SEWER.mask_door.open"}));
    // The panel goes with the uncovering and comes back with the door; the
    // minigame's hide on closing asks for it once more.
    EXPECT_EQ(TraceLinesStarting(L"Container.SendMessage(8, 2, 4, "),
              (std::vector<std::wstring>{L"Container.SendMessage(8, 2, 4, 0, )",
                                         L"Container.SendMessage(8, 2, 4, 1, )",
                                         L"Container.SendMessage(8, 2, 4, 1, )"}));
    EXPECT_EQ(GetServiceTrace().Count(L"Container.PostProgressEvent(1, MG_6_TURNS, 2)"), 1);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(s_6_mg_fire,"), 0);
    EXPECT_EQ(clicklist::PostedMinigameEvents(QVGame::MinigameBase::kEventCompleted), 1);
}

TEST_F(MinigameRun, PlatesSolved)
{
    const std::string clicks = "hold skull\nwait 300\nclick 683 400\nwait 400\nhold bones\nwait 300\nclick 683 400\nwait 1500\n" +
                               testsupport::PlatesSolutionClicks(1) + "wait 1000\n";
    int skull = -1, bones = -1, completed = -1, events = -1, panelMessages = -1;
    const ClickRun run = PlayClicks(L"MG_11_PLATES", clicks, 9000, {.atEnd = [&] {
        skull = Cell(L"skull");
        bones = Cell(L"bones");
        completed = Progress(L"MG_11_PLATES", 2);
        events = clicklist::PostedMinigameEvents(MinigameBase::kEventCompleted);
        panelMessages = GetServiceTrace().Count(L"Container.SendMessage(8, 2, 4, ");
    }});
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

// Where the boat's arrows are hit: the middle of their pictures.
constexpr int kBoat8LeftArrow[2] = {475, 679};
constexpr int kBoat8RightArrow[2] = {902, 693};
constexpr unsigned kBoat8Seed = 20;

class Boat8Planner : public Game::Minigame8BoatTrackOwner {
public:
    void OnHit(int) override { ++hits; }
    void OnTurnStarted(int) override {}
    void HideArrows() override { home = true; }
    int hits = 0;
    bool home = false;
};

// The nearest block ahead of the boat still to pass, or null.
const Game::Minigame8BoatSegment *Boat8NextBlock(const Game::Minigame8BoatTrack &track)
{
    for (const auto &segment : track.segments)
        if (segment->solid && !segment->island && segment->obstacle && !segment->hit &&
            segment->obstaclePosition.z > track.distance)
            return segment.get();
    return nullptr;
}

// A click list that steers clear of every block of the river the seed
// builds, played on the minigame's 20 ms steps: a lane is left when a block
// in it comes within three units, towards the middle of the river.
std::string Boat8Plan(unsigned seed, int *planHits)
{
    Boat8Planner owner;
    QVCommon::SeedRandom(seed);
    Game::Minigame8BoatTrack track(1366.0f, 800.0f, &owner, 60.0f);
    std::string list;
    int lastClick = 0;
    for (int t = 0; t < 70000 && !track.finished; t += 20) {
        const Game::Minigame8BoatSegment *block = Boat8NextBlock(track);
        if (!owner.home && !track.Turning() && track.currentLane == track.targetLane && block &&
            block->lane == track.currentLane && block->obstaclePosition.z - track.distance < 3.0f) {
            const bool left = track.currentLane > 0 || (track.currentLane == 0 && t / 20 % 2 == 0);
            track.SetTargetLane(track.currentLane + (left ? -1 : 1));
            list += "wait " + std::to_string(std::max(10, t - lastClick - 10)) + "\nclick " +
                    std::to_string(left ? kBoat8LeftArrow[0] : kBoat8RightArrow[0]) + " " +
                    std::to_string(left ? kBoat8LeftArrow[1] : kBoat8RightArrow[1]) + "\n";
            lastClick = t;
        }
        track.Update(20);
        track.UpdateVisibleRange(20);
        track.CheckCollision();
    }
    *planHits = owner.hits;
    return list;
}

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

// The river of a fixed seed steered through by a planned click list: the
// arrows steer, no block is hit, the island's pause starts the exit action
// once and the minigame closes solved after about 58 s.
TEST_F(MinigameRun, BoatSolved)
{
    int planHits = -1;
    const std::string list = Boat8Plan(kBoat8Seed, &planHits);
    ASSERT_EQ(planHits, 0);
    int plannedClicks = 0;
    for (size_t at = list.find("click"); at != std::string::npos; at = list.find("click", at + 1))
        ++plannedClicks;
    EXPECT_GE(plannedClicks, 4);
    Game::Minigame8Boat *boat = nullptr;
    int playedMs = 0;
    int livesAtEnd = -1;
    MinigameRunHooks hooks;
    hooks.atOpen = [&] {
        boat = dynamic_cast<Game::Minigame8Boat *>(ActiveMinigame());
        ASSERT_NE(boat, nullptr);
        // The river of the seed, from its start.
        QVCommon::SeedRandom(kBoat8Seed);
        boat->Reset();
        GetServiceTrace().Clear();
    };
    // Played until the boat is home, that tick included.
    hooks.eachTick = [&] {
        if (!boat || livesAtEnd >= 0)
            return;
        playedMs += 10;
        if (boat->IsFinished())
            livesAtEnd = boat->Lives;
    };
    const ClickRun run = PlayClicks(L"MG_8_BOAT", list, 9000, hooks);
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_TRUE(run.solved);
    EXPECT_TRUE(run.disposed);
    EXPECT_EQ(livesAtEnd, 3);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(s_8_mg_hit,"), 0);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(s_8_mg_click,"), plannedClicks);
    EXPECT_EQ(run.actions, std::vector<std::wstring>{L"S_8_BOAT.back.exit_mg"});
    EXPECT_NEAR(playedMs / 1000.0, 58.6, 0.6);
    EXPECT_EQ(GetServiceTrace().Count(L"Container.PostProgressEvent(1, MG_8_BOAT, 2)"), 1);
}

TEST_F(MinigameRun, NichesSolved)
{
    std::string clicks = NicheOpening();
    for (int index = 0; index < 6; ++index)
        clicks += NichePlate(index) + "wait 1000\n";
    clicks += "wait 11000\n" + NicheClick(418, 232) + "wait 500\n";
    int stonePlate = -1;
    const ClickRun run = PlayClicks(L"MG_14_NUMBS", clicks, 9000, {.atEnd = [&] { stonePlate = Cell(L"stone_plate"); }});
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
    const ClickRun run = PlayClicks(L"MG_14_NUMBS", clicks + "wait 1500\n", 6000, {.stayOpen = true, .atEnd = [&] {
        auto *niches = dynamic_cast<Game::Minigame14Numb *>(ActiveMinigame());
        if (!niches)
            return;
        counter = niches->nextPlate;
        for (int index = 0; index < 6; ++index)
            states.push_back(niches->Niche(index).state);
    }});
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
    const ClickRun run = PlayClicks(L"MG_14_EYES", clicks, 9000, {.atEnd = [&] { parts = Cell(L"3_mg_eyes"); }});
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_EQ(run.actions, (std::vector<std::wstring>{L"S_14_GATE.mg_patch_2.show", L"S_14_GATE.mask_gate.open"}));
    EXPECT_TRUE(run.solved);
    EXPECT_EQ(parts, 0);
}


namespace {

// The stone head's window and the middle of its plates and of the eyes, in
// the window's coordinates.
constexpr int kHeadLeft = (1366 - 650) / 2;
constexpr int kHeadTop = 60;
const int kHeadPlates[5][2] = {{390, 116}, {522, 243}, {390, 373}, {260, 243}, {390, 243}};

std::string HeadClick(int x, int y, const char *command = "click")
{
    return std::string(command) + " " + std::to_string(kHeadLeft + x) + " " + std::to_string(kHeadTop + y) + "\n";
}

// The face in, then the shortest solution: the centre once, the right and
// the left plate twice, each turn over before the next click.
std::string HeadOpeningAndSolution()
{
    std::string clicks = "hold face_item\nwait 300\n" + HeadClick(325, 340) + "wait 600\n";
    for (const int plate : {4, 1, 1, 3, 3})
        clicks += HeadClick(kHeadPlates[plate][0], kHeadPlates[plate][1]) + "wait 800\n";
    return clicks;
}

// The crystal lies over the eyes' middle: the first click takes it, the
// second the eyes.
const std::string kHeadRewards = HeadClick(447, 256) + "wait 300\n" + HeadClick(447, 256) + "wait 1000\n";

const std::vector<std::wstring> kHeadActions = {L"S_14_GATE.mg_patch.activate", L"S_14_GATE.mg_patch.hide",
                                                L"S_14_GATE.crown_stone_1.take", L"S_14_GATE.mg_eyes.take"};

} // namespace

TEST_F(MinigameRun, HeadPlatesSolved)
{
    const std::string clicks = HeadOpeningAndSolution() + "wait 11000\n" + kHeadRewards;
    int face = -1, crystal = -1, eyesBefore = -1, eyesAfter = -1, events = -1;
    MinigameRunHooks hooks;
    hooks.atOpen = [&] { eyesBefore = Cell(L"3_mg_eyes"); };
    hooks.atEnd = [&] {
        face = Cell(L"face_item");
        crystal = Cell(L"crown_stone_1");
        eyesAfter = Cell(L"3_mg_eyes");
        events = clicklist::PostedMinigameEvents(MinigameBase::kEventCompleted);
    };
    const ClickRun run = PlayClicks(L"MG_14_PLATES", clicks, 9000, hooks);
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_EQ(run.actions, kHeadActions);
    EXPECT_TRUE(run.solved);
    EXPECT_EQ(face, 0);
    EXPECT_EQ(crystal, 1);
    EXPECT_EQ(eyesAfter, eyesBefore + 1);
    EXPECT_EQ(events, 1);
}

// Left with the crystal and the eyes still lying in the broken head: the
// head in the scene opens the window again and both can be taken.
TEST_F(MinigameRun, HeadPlatesLeftAfterTheBreak)
{
    const std::string clicks = HeadOpeningAndSolution() + "wait 11000\nclick 200 400\nwait 1500\nclick 685 360\nwait 1500\n" +
                               kHeadRewards;
    int crystal = -1, events = -1;
    bool left = false;
    MinigameRunHooks hooks;
    hooks.eachTick = [&] {
        if (!ActiveMinigame() || ActiveMinigame()->State == MinigameBase::kClosed)
            left = true;
    };
    hooks.atEnd = [&] {
        crystal = Cell(L"crown_stone_1");
        events = clicklist::PostedMinigameEvents(MinigameBase::kEventCompleted);
    };
    const ClickRun run = PlayClicks(L"MG_14_PLATES", clicks, 9000, hooks);
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(left);
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_EQ(run.actions, kHeadActions);
    EXPECT_TRUE(run.solved);
    EXPECT_EQ(crystal, 1);
    EXPECT_EQ(events, 1);
}

namespace {

// What a minigame stood at when the player left it and when it opened
// again, watched tick by tick.
struct LeftAndBack {
    int stateWhenLeft = -1;
    int stateWhenBack = -1;
    bool solvedWhenLeft = true;
    std::vector<std::wstring> actionsWhenLeft;

    // True on the tick it is seen open again.
    template <class Minigame> bool Look(const Minigame *minigame)
    {
        if (!minigame)
            return false;
        if (stateWhenLeft < 0 && minigame->State == MinigameBase::kClosed) {
            stateWhenLeft = minigame->GameState;
            solvedWhenLeft = minigame->IsSolved();
            actionsWhenLeft = clicklist::StartedMinigameActions();
        } else if (stateWhenLeft >= 0 && stateWhenBack < 0 && minigame->IsOpen()) {
            stateWhenBack = minigame->GameState;
            return true;
        }
        return false;
    }
};

// The street's solve list up to its last click, the ring lock's: the story
// stands waiting for that click once it is played.
std::string StreetStoryToItsLock()
{
    const std::string list =
        testsupport::readFile(std::string(ADVENTURE_SOURCE_DIR) + "/game/minigames/tests/data/solve/MG_15_STORY.txt");
    const size_t lastClick = list.rfind("\nclick ");
    return lastClick == std::string::npos ? std::string() : list.substr(0, lastClick + 1);
}

} // namespace

// A player who leaves the street's story at its last click, with the
// picture's last state already set, finds the picture still clickable: it
// opens the story where it was, and the ring lock brings the vial.
TEST_F(MinigameRun, StoryLeftAtItsLastClickCanBeFinished)
{
    const std::string toTheLock = StreetStoryToItsLock();
    ASSERT_FALSE(toTheLock.empty());
    // Below the story's bottom band, clear of the HUD's buttons; the street's
    // picture in the scene; the ring lock.
    const std::string clicks = toTheLock + "click 683 700\nwait 1500\nclick 600 350\nwait 2000\nclick 632 251\nwait 1500\n";
    Game::MinigameStory *story = nullptr;
    LeftAndBack seen;
    int vials = -1;
    MinigameRunHooks hooks;
    hooks.atOpen = [&] { story = dynamic_cast<Game::MinigameStory *>(ActiveMinigame()); };
    hooks.eachTick = [&] { seen.Look(story); };
    hooks.atEnd = [&] { vials = Cell(L"green_vial"); };
    const ClickRun run = PlayClicks(L"MG_15_STORY", clicks, 12000, hooks);
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_EQ(seen.stateWhenLeft, Game::MinigameStory::kFinalClick);
    EXPECT_FALSE(seen.solvedWhenLeft);
    ASSERT_FALSE(seen.actionsWhenLeft.empty());
    EXPECT_EQ(seen.actionsWhenLeft.back(), L"S_15_STREET.mg.change4");
    EXPECT_EQ(std::count(seen.actionsWhenLeft.begin(), seen.actionsWhenLeft.end(), L"S_15_STREET.mask_mg.exit"), 0);
    EXPECT_EQ(seen.stateWhenBack, Game::MinigameStory::kFinalClick);
    EXPECT_TRUE(run.solved);
    EXPECT_TRUE(run.disposed);
    ASSERT_FALSE(run.actions.empty());
    EXPECT_EQ(run.actions.back(), L"S_15_STREET.mask_mg.exit");
    EXPECT_EQ(std::count(run.actions.begin(), run.actions.end(), L"S_15_STREET.mask_mg.exit"), 1);
    EXPECT_EQ(vials, 1);
}

namespace {

// The rune gate's solve list, or the part of it before the place's line.
std::string RuneGateClicks(const std::string &beforePlace = std::string())
{
    const std::string list =
        testsupport::readFile(std::string(ADVENTURE_SOURCE_DIR) + "/game/minigames/tests/data/solve/MG_14_X.txt");
    if (beforePlace.empty())
        return list;
    const size_t at = list.find("# place " + beforePlace + ":");
    return at == std::string::npos ? std::string() : list.substr(0, at);
}

// How often the gate made a close-up, by the state it was made in.
struct CloseUpsMade {
    const Game::Minigame14XZoomBase *last = nullptr;
    std::map<int, int> byState;

    void Look(const Game::Minigame14X *gate)
    {
        const Game::Minigame14XZoomBase *now = gate ? gate->CloseUp() : nullptr;
        if (now && now != last)
            ++byState[gate->GameState];
        last = now;
    }
};

} // namespace

// The six places played from the close-ups' own tables: every close-up is
// made once, the gate hands over once at its very end and reports itself
// complete once.
TEST_F(MinigameRun, RuneGateSolved)
{
    Game::Minigame14X *gate = nullptr;
    CloseUpsMade made;
    int events = -1;
    MinigameRunHooks hooks;
    hooks.atOpen = [&] { gate = dynamic_cast<Game::Minigame14X *>(ActiveMinigame()); };
    hooks.eachTick = [&] { made.Look(gate); };
    hooks.atEnd = [&] { events = clicklist::PostedMinigameEvents(MinigameBase::kEventCompleted); };
    const ClickRun run = PlayClicks(L"MG_14_X", RuneGateClicks(), 20000, hooks);
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_EQ(run.actions, std::vector<std::wstring>{L"S_14_X.mask_lab.end"});
    EXPECT_TRUE(run.solved);
    const std::map<int, int> once = {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
    EXPECT_EQ(made.byState, once);
    EXPECT_EQ(events, 1);
}

// Left through the bottom band at the third place, the gate is unsolved and
// hands nothing over; the stone's place, clicked with nothing held, opens it
// again at that place with its close-up closed, and it plays on to its end.
TEST_F(MinigameRun, RuneGateLeftAndResumed)
{
    const std::string toPlaceThree = RuneGateClicks("3");
    ASSERT_FALSE(toPlaceThree.empty());
    const std::string rest = RuneGateClicks().substr(toPlaceThree.size());
    // The bottom band, clear of the HUD's buttons; then the stone's place.
    const std::string clicks = toPlaceThree + "click 683 700\nwait 1500\nclick 683 350\nwait 2000\n" + rest;
    Game::Minigame14X *gate = nullptr;
    LeftAndBack seen;
    int closeUpWhenBack = -2;
    MinigameRunHooks hooks;
    hooks.atOpen = [&] {
        gate = dynamic_cast<Game::Minigame14X *>(ActiveMinigame());
        // As the crown stone's use leaves it.
        if (QVGame::CObject *lab = RunningGame()->FindObject(L"S_14_X.mask_lab"))
            lab->ChangeState(L"active", 0);
    };
    hooks.eachTick = [&] {
        if (seen.Look(gate))
            closeUpWhenBack = gate->CloseUp() ? gate->CloseUp()->state : -1;
    };
    const ClickRun run = PlayClicks(L"MG_14_X", clicks, 22000, hooks);
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_EQ(seen.stateWhenLeft, 4);
    EXPECT_FALSE(seen.solvedWhenLeft);
    EXPECT_TRUE(seen.actionsWhenLeft.empty());
    EXPECT_EQ(seen.stateWhenBack, 4);
    EXPECT_EQ(closeUpWhenBack, Game::Minigame14XZoomBase::kClosed);
    EXPECT_TRUE(run.solved);
    EXPECT_EQ(run.actions, std::vector<std::wstring>{L"S_14_X.mask_lab.end"});
}

namespace {

// The pipes' solve list with a leaving and a return after the green way
// has closed: a click below the board's band leaves, the boulevard's
// machine opens it again.
std::string PipesLeftAfterTheGreenWay()
{
    const std::string list =
        testsupport::readFile(std::string(ADVENTURE_SOURCE_DIR) + "/game/minigames/tests/data/solve/MG_16_SNAKE.txt");
    const std::string closed = "wait 600\n";
    const size_t pour = list.find("click 190 420\n");
    const size_t greenClosed = pour == std::string::npos ? pour : list.find(closed, pour);
    if (greenClosed == std::string::npos)
        return std::string();
    const size_t split = greenClosed + closed.size();
    return list.substr(0, split) + "click 683 760\nwait 1500\nclick 910 350\nwait 1500\n" + list.substr(split);
}

} // namespace

// A player who leaves the pipes with the green way poured and closed comes
// back to them as they were: the yellow way finishes the network.
TEST_F(MinigameRun, PipesLeftInPlayAreFinishedOnReturn)
{
    const std::string clicks = PipesLeftAfterTheGreenWay();
    ASSERT_FALSE(clicks.empty());
    Game::Minigame16Snake *pipes = nullptr;
    int greensWhenBack = -1, events = -1;
    bool left = false;
    MinigameRunHooks hooks;
    hooks.atOpen = [&] { pipes = dynamic_cast<Game::Minigame16Snake *>(ActiveMinigame()); };
    hooks.eachTick = [&] {
        if (!pipes)
            return;
        if (!left && pipes->State == MinigameBase::kClosed) {
            left = true;
        } else if (left && greensWhenBack < 0 && pipes->IsOpen()) {
            greensWhenBack = 0;
            for (auto &node : pipes->nodes)
                greensWhenBack += node->liquid == Game::PipeLiquid::kGreen ? 1 : 0;
        }
    };
    hooks.atEnd = [&] { events = clicklist::PostedMinigameEvents(MinigameBase::kEventCompleted); };
    const ClickRun run = PlayClicks(L"MG_16_SNAKE", clicks, 20000, hooks);
    ASSERT_NE(pipes, nullptr);
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_TRUE(left);
    EXPECT_EQ(greensWhenBack, 8);
    EXPECT_TRUE(run.solved);
    EXPECT_EQ(run.actions, std::vector<std::wstring>{L"S_16_BOULEVAR.mask_mg.exit"});
    EXPECT_EQ(events, 1);
}

namespace {

// The safe's clicks: each coin from its tray picture into its place, left
// to right, by the table (place -> coin), then the lever.
std::string SafeClicks(const int (&coinForPlace)[Game::kSafePlaces])
{
    // A lone release first: the first press after the demo's start may not
    // reach the game, and on the bare safe it changes nothing.
    std::string list = "up 683 300\nwait 1500\n";
    for (int place = 0; place < Game::kSafePlaces; ++place) {
        const Game::SafeCoinRow &coin = Game::kSafeCoinTable[coinForPlace[place]];
        const Game::SafePlaceRow &row = Game::kSafePlaceTable[place];
        list += "click " + std::to_string(coin.trayX + 50) + " " + std::to_string(coin.trayY + 50) +
                "\nwait 100\nclick " + std::to_string(row.x + 65) + " " + std::to_string(row.y + 45) + "\nwait 300\n";
    }
    return list + "click 959 182\n";
}

// Where the fight's skulls rest, in their order.
constexpr int kFightSkullRests[4][2] = {{400, 195}, {548, 130}, {730, 117}, {902, 147}};
constexpr int kFightClickGapMs = 700;

void InjectFightClick(int x, int y)
{
    QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase();
    ASSERT_NE(app, nullptr);
    QVCommon::InjectedEvent event;
    event.x = x;
    event.y = y;
    for (int type : {K_EVENT_MOUSEMOVE, K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP}) {
        event.type = type;
        event.button = type == K_EVENT_MOUSEMOVE ? 0 : 1;
        app->InjectEvent(event);
    }
}

// A moving bar's aim now and one update on, both within the middle: the
// press lands there whether it is taken before the next update or after.
bool FightBarStaysCentred(const Game::CAimBar &bar)
{
    if (bar.state != Game::CAimBar::kMoving)
        return true;
    const float next = bar.phase + Game::CAimBar::kPhaseStep;
    return std::fabs(Game::CAimBar::kAimReach * std::sin(bar.phase)) < Game::CAimBar::kCentredWithin &&
           std::fabs(Game::CAimBar::kAimReach * std::sin(next)) < Game::CAimBar::kCentredWithin;
}

} // namespace

// Coins 0 and 1 swapped: the lever stops at place 0 300 ms after the pull,
// its arrow is home 200 ms later, and every coin jumps back into the tray
// with its drop sound, none pushed.
TEST_F(MinigameRun, SafeWrongCoinThrowsAllBack)
{
    const int swapped[Game::kSafePlaces] = {0, 1, 6, 2, 4, 3, 5};
    Game::MinigameCE6Safe *safe = nullptr;
    int tick = 0, pulledAt = -1, stoppedAt = -1, arrowHomeAt = -1, pushes = 0;
    bool wasPushed[Game::kSafeCoins] = {};
    MinigameRunHooks hooks{.stayOpen = true};
    hooks.atOpen = [&] { safe = dynamic_cast<Game::MinigameCE6Safe *>(ActiveMinigame()); };
    hooks.eachTick = [&] {
        if (!safe)
            return;
        ++tick;
        if (pulledAt < 0 && safe->leverRun > 0)
            pulledAt = tick;
        if (stoppedAt < 0 && safe->leverRun == Game::MinigameCE6Safe::kLeverFailed)
            stoppedAt = tick;
        float x = 0.0f, y = 0.0f;
        safe->Sprites[Game::MinigameCE6Safe::kArrow]->GetPosition(&x, &y);
        if (stoppedAt >= 0 && arrowHomeAt < 0 && x == Game::MinigameCE6Safe::kArrowStartX)
            arrowHomeAt = tick;
        for (int i = 0; i < Game::kSafeCoins; ++i) {
            if (safe->coins[static_cast<size_t>(i)]->pushed && !wasPushed[i])
                ++pushes;
            wasPushed[i] = safe->coins[static_cast<size_t>(i)]->pushed;
        }
    };
    int inTray = 0;
    hooks.atEnd = [&] {
        if (!safe)
            return;
        for (const auto &coin : safe->coins)
            inTray += coin->state == Game::CSafeCoin::kInTray && !coin->place && !coin->pushed ? 1 : 0;
    };
    const ClickRun run = PlayClicks(L"MG_CE_6_SAFE", SafeClicks(swapped) + "wait 2000\n", 10000, hooks);
    ASSERT_NE(safe, nullptr);
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    ASSERT_GE(pulledAt, 0);
    // The press's own tick steps the lever too.
    EXPECT_EQ((stoppedAt - pulledAt + 1) * clicklist::ClickReplay::kTickMs, 300);
    EXPECT_EQ((arrowHomeAt - stoppedAt) * clicklist::ClickReplay::kTickMs, 200);
    EXPECT_EQ(pushes, 0);
    EXPECT_EQ(inTray, Game::kSafeCoins);
    for (int i = 1; i <= Game::kSafeCoins; ++i) {
        EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(ce_6_mg_jump_" + std::to_wstring(i) + L","), 1) << i;
        EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(ce_6_mg_drop_" + std::to_wstring(i) + L","), 1) << i;
    }
    EXPECT_EQ(run.actions, std::vector<std::wstring>{L"CE_6_AIR_BALLOON_BOXES.paper.show"});
    EXPECT_FALSE(run.solved);
}

// The whole fight through the injected input: each skull clicked at its
// resting point, and each moving bar stopped in the middle by a look at its
// phase (no list can know when the shot clip ends).
TEST_F(MinigameRun, SkullFightSolved)
{
    std::vector<std::wstring> traced;
    GetServiceTrace().SetListener([&](const std::wstring &line) {
        if (line.starts_with(L"Minigame.") || line.starts_with(L"Container.SendMessage(8, 2, 4, ") ||
            line.starts_with(L"Sound.PlaySound(s_26_skulls_hand, "))
            traced.push_back(line);
    });
    Game::Minigame26Skulls *fight = nullptr;
    int sinceClick = 0, clicked = 0, barPresses = 0;
    std::map<const Game::BlackBarCaption *, int> spiritCaptions;
    MinigameRunHooks hooks;
    hooks.atOpen = [&] { fight = dynamic_cast<Game::Minigame26Skulls *>(ActiveMinigame()); };
    hooks.eachTick = [&] {
        if (const auto *bar = dynamic_cast<const Game::BlackBarText *>(RunningGame()->GetMessageBar()))
            for (const auto &caption : bar->GetQueue())
                if (caption->GetKey() == L"VO_BBT_26_SPIRIT_3")
                    spiritCaptions.emplace(caption.get(), caption->GetDuration());
        sinceClick += 10;
        // The skulls settle at their resting points before the first click.
        if (fight && fight->GameState != Game::Minigame26Skulls::kSkullPhase &&
            fight->GameState != Game::Minigame26Skulls::kBarPhase)
            sinceClick = 0;
        if (!fight || fight->GameTime != 0 || sinceClick < kFightClickGapMs)
            return;
        if (fight->GameState == Game::Minigame26Skulls::kSkullPhase) {
            for (size_t index = 0; index < fight->skulls.size(); ++index) {
                if (fight->skulls[index]->state != Game::CFloatingSkull::kShown)
                    continue;
                InjectFightClick(kFightSkullRests[index][0], kFightSkullRests[index][1]);
                sinceClick = 0;
                ++clicked;
                return;
            }
        }
        const bool moving = fight->verticalBar->state == Game::CAimBar::kMoving ||
                            fight->horizontalBar->state == Game::CAimBar::kMoving;
        if (fight->GameState == Game::Minigame26Skulls::kBarPhase && moving &&
            FightBarStaysCentred(*fight->verticalBar) && FightBarStaysCentred(*fight->horizontalBar)) {
            InjectFightClick(683, 400);
            sinceClick = 0;
            ++barPresses;
        }
    };
    const ClickRun run = PlayClicks(L"MG_26_SKULLS", "wait 1000\n", 20000, hooks);
    GetServiceTrace().SetListener({});
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_TRUE(run.solved);
    EXPECT_TRUE(run.disposed);
    EXPECT_EQ(clicked, 12);
    EXPECT_EQ(barPresses, 6);
    const auto lines = [&](const std::wstring &prefix) {
        std::vector<std::wstring> found;
        for (const std::wstring &line : traced)
            if (line.starts_with(prefix))
                found.push_back(line);
        return found;
    };
    // The demo's tutorial question comes up over the fight as it opens: each
    // show stops the flare and takes the panel, each hide gives it back.
    const std::wstring flare = L"S_26_RITUAL_ROOM.add_flare.stop";
    std::vector<std::wstring> actions;
    int shows = 0;
    for (const std::wstring &line : lines(L"Minigame.ExecuteAction(")) {
        const std::wstring path = line.substr(std::wstring(L"Minigame.ExecuteAction(").size(),
                                              line.size() - std::wstring(L"Minigame.ExecuteAction()").size());
        if (path != flare || actions.empty() || actions.back() != flare)
            actions.push_back(path);
        shows += path == flare ? 1 : 0;
    }
    const std::wstring show = L"S_26_RITUAL_ROOM.video_mg.show_skulls", end = L"S_26_RITUAL_ROOM.video_mg.end_skulls";
    EXPECT_EQ(actions,
              (std::vector<std::wstring>{show, flare, end, show, end, show, end, L"S_26_RITUAL_ROOM.back.end_mg"}));
    std::vector<std::wstring> panel;
    for (int show = 0; show < shows; ++show)
        panel.insert(panel.end(), {L"Container.SendMessage(8, 2, 4, 0, )", L"Container.SendMessage(8, 2, 4, 1, )"});
    EXPECT_GE(shows, 1);
    EXPECT_EQ(lines(L"Container.SendMessage(8, 2, 4, "), panel);
    EXPECT_EQ(lines(L"Sound.PlaySound(s_26_skulls_hand, ").size(), 2u);
    ASSERT_EQ(spiritCaptions.size(), 1u);
    EXPECT_EQ(spiritCaptions.begin()->second, 4000);
    EXPECT_EQ(lines(L"Minigame.PostEvent(108,").size(), 1u);
}

// The rune sphere of a fixed seed played through the real input: whenever
// the level stands still (no rune busy, none appearing or vanishing) a
// click goes to each of its right runes where it drifts. Five levels light
// five indicators, no rune is clicked wrong, and the close-up's exit ends
// the story; the hidden sphere gives the panel back.
TEST_F(MinigameRun, SphereSolved)
{
    constexpr unsigned kSphereSeed = 26;
    Game::Minigame26Sphere *sphere = nullptr;
    // Each right rune with the tick of its last click: a press that did not
    // reach the game is repeated half a second later.
    std::map<const Game::CSphereRune *, int> clicked;
    int tick = 0;
    int litIndicators = -1;
    MinigameRunHooks hooks;
    hooks.atOpen = [&] {
        sphere = dynamic_cast<Game::Minigame26Sphere *>(ActiveMinigame());
        ASSERT_NE(sphere, nullptr);
        // The developer's way in opens the close-up over its own room.
        const QVGame::CScene *main = RunningGame()->GetActiveScenes().GetMain();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->GetName(), L"S_26_RITUAL_ROOM");
        EXPECT_EQ(RunningGame()->GetTopSceneName(), L"S_26_RITUAL_ROOM_MG1");
        QVCommon::SeedRandom(kSphereSeed);
        sphere->Reset();
        GetServiceTrace().Clear();
    };
    hooks.inputEachTick = [&](ScriptedDemo &demo) {
        ++tick;
        if (!sphere || sphere->GameState != Game::Minigame26Sphere::kPlaying || !sphere->currentLevel ||
            sphere->currentLevel->IsBusy())
            return;
        const std::vector<Game::CSphereRune *> *targets = sphere->sphere->CurrentTargets();
        for (const Game::CSphereRune *rune : targets ? *targets : std::vector<Game::CSphereRune *>()) {
            const auto last = clicked.find(rune);
            if (rune->state != Game::CSphereRune::kIdle || (last != clicked.end() && tick - last->second < 50))
                continue;
            float x = 0.0f, y = 0.0f;
            rune->sprite->GetPosition(&x, &y);
            demo.Click(static_cast<int>(x), static_cast<int>(y));
            clicked[rune] = tick;
            return;
        }
    };
    hooks.atEnd = [&] {
        litIndicators = 0;
        for (const auto &indicator : sphere->sphere->indicators->indicators)
            litIndicators += indicator->GetAlpha() == 1.0f ? 1 : 0;
    };
    const ClickRun run = PlayClicks(L"MG_26_SPHERE", "wait 1000\n", 4000, hooks);
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_TRUE(run.solved);
    EXPECT_TRUE(run.disposed);
    EXPECT_EQ(clicked.size(), 10u);
    EXPECT_EQ(litIndicators, 5);
    EXPECT_EQ(run.actions, std::vector<std::wstring>{L"S_26_RITUAL_ROOM_MG1.back.exit"});
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(s_26_mg_wrong,"), 0);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(s_26_mg_right,"), 10);
    const std::vector<std::wstring> panel = TraceLinesStarting(L"Container.SendMessage(8, 2, 4, ");
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ(panel.back(), L"Container.SendMessage(8, 2, 4, 1, )");
    EXPECT_EQ(clicklist::PostedMinigameEvents(QVGame::MinigameBase::kEventCompleted), 1);
}

namespace {

// The duel's answers as a player gives them, one click at a time in slot
// order: the shield against a raised sword, the sword against a raised
// shield. A slot whose dummy skips the answer (answer returns false) gets
// none, so its attack goes unanswered.
class DuelPlayer {
public:
    explicit DuelPlayer(std::function<bool(const Game::MinigameCE5FightDummy &)> answer = nullptr)
        : m_answer(std::move(answer))
    {
    }
    void Tick(ScriptedDemo &demo)
    {
        auto *duel = dynamic_cast<Game::MinigameCE5Fight *>(ActiveMinigame());
        if (!duel)
            return;
        if (m_wait > 0) {
            --m_wait;
            return;
        }
        if (m_skipped >= 0 && duel->Dummy(m_skipped).GetState() != Game::MinigameCE5FightDummy::kRaising &&
            duel->Dummy(m_skipped).GetState() != Game::MinigameCE5FightDummy::kRaised)
            m_skipped = -1;
        Game::sIntrface &panel = duel->Panel();
        int slot = panel.CurrentSlot();
        while (slot < Game::sIntrface::kSlotCount && panel.IsCrossed(slot))
            ++slot;
        if (duel->GameState != Game::MinigameCE5Fight::kFighting || duel->programmingTimer <= 0 ||
            slot >= Game::sIntrface::kSlotCount || slot == m_skipped)
            return;
        const Game::MinigameCE5FightDummy &dummy = duel->Dummy(slot);
        if (dummy.GetState() != Game::MinigameCE5FightDummy::kRaising &&
            dummy.GetState() != Game::MinigameCE5FightDummy::kRaised)
            return;
        if (m_answer && !m_answer(dummy)) {
            // Nothing for this slot: the panel's next press would fill it.
            m_skipped = slot;
            return;
        }
        m_skipped = -1;
        const bool sword = dummy.AttackKind() == Game::MinigameCE5FightDummy::kSwordKind;
        demo.ClickButton(panel.Button(sword ? Game::sIntrface::kLeftButton : Game::sIntrface::kRightButton));
        ++clicks;
        // The click reaches the duel before the next is chosen.
        m_wait = 20;
    }
    int clicks = 0;

private:
    std::function<bool(const Game::MinigameCE5FightDummy &)> m_answer;
    int m_wait = 0;
    int m_skipped = -1;
};

} // namespace

// The training room's duel won as a player wins it: every raise answered
// on the panel's buttons until the four dummies are broken; the caption's
// voice, then the end action once, the paper in the panel and the HUD's
// panel and map given back.
TEST_F(MinigameRun, DuelSolved)
{
    QVCommon::SeedRandom(5);
    DuelPlayer player;
    int paper = -1, healthLost = 0;
    MinigameRunHooks hooks;
    hooks.eachTick = [&] {
        if (auto *duel = dynamic_cast<Game::MinigameCE5Fight *>(ActiveMinigame()))
            healthLost = std::max(healthLost, Game::sIntrface::kFullHealth - duel->Panel().Health());
    };
    hooks.inputEachTick = [&](ScriptedDemo &demo) { player.Tick(demo); };
    hooks.atEnd = [&] { paper = Cell(L"paper_code"); };
    const ClickRun run = PlayClicks(L"MG_CE_5_FIGHT", "wait 100\n", 60000, hooks);
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(run.solved);
    EXPECT_TRUE(run.disposed);
    EXPECT_GE(player.clicks, 9) << "three cracks for each of four dummies at the least, blocks besides";
    EXPECT_EQ(healthLost, 0) << "every attack was answered";
    EXPECT_EQ(run.actions, std::vector<std::wstring>{Game::MinigameCE5Fight::kEndAction});
    const std::vector<long> places = TracePlaces(
        {L"Sound.PlaySound(ce_5_bbt_shiri, 683)", L"Minigame.ExecuteAction(CE_5_TRAINING_ROOM.mask_mg.end)"});
    EXPECT_TRUE(places[0] >= 0 && places[0] < places[1]) << ::testing::PrintToString(places);
    EXPECT_EQ(paper, 1);
    EXPECT_EQ(clicklist::PostedMinigameEvents(QVGame::MinigameBase::kEventCompleted), 1);
    const std::vector<std::wstring> panelLocks = TraceLinesStarting(L"Container.SendMessage(8, 2, 4, ");
    const std::vector<std::wstring> mapLocks = TraceLinesStarting(L"Container.SendMessage(8, 2, 0, ");
    ASSERT_FALSE(panelLocks.empty());
    ASSERT_FALSE(mapLocks.empty());
    EXPECT_EQ(panelLocks.back(), L"Container.SendMessage(8, 2, 4, 1, )");
    EXPECT_EQ(mapLocks.back(), L"Container.SendMessage(8, 2, 0, 1, )");
}

// Raises answered as in the win until the first shield is cracked, none
// after it: the health runs out, 4000 ms later the bar is full again, and
// the cracked dummy is exchanged for one with a whole shield.
TEST_F(MinigameRun, DuelDefeatRefillsAndExchanges)
{
    bool cracked = false;
    DuelPlayer player([&](const Game::MinigameCE5FightDummy &dummy) {
        if (cracked)
            return false;
        cracked = dummy.AttackKind() == Game::MinigameCE5FightDummy::kShieldKind;
        return true;
    });
    Game::MinigameCE5Fight *duel = nullptr;
    int ms = 0, defeatAt = -1, refillAt = -1, damagedAtDefeat = -1, damageAtEnd = -1;
    MinigameRunHooks hooks;
    hooks.stayOpen = true;
    hooks.atOpen = [&] { duel = dynamic_cast<Game::MinigameCE5Fight *>(ActiveMinigame()); };
    hooks.eachTick = [&] {
        ms += 10;
        if (!duel)
            return;
        if (defeatAt < 0 && duel->Panel().Health() == 0) {
            defeatAt = ms;
            for (int i = 0; i < Game::MinigameCE5Fight::kDummyCount; ++i)
                if (duel->Dummy(i).ShieldDamage() > 0)
                    damagedAtDefeat = i;
        }
        if (defeatAt >= 0 && refillAt < 0 && duel->Panel().Health() == Game::sIntrface::kFullHealth)
            refillAt = ms;
    };
    hooks.inputEachTick = [&](ScriptedDemo &demo) { player.Tick(demo); };
    hooks.atEnd = [&] {
        if (duel && damagedAtDefeat >= 0)
            damageAtEnd = duel->Dummy(damagedAtDefeat).ShieldDamage();
    };
    const ClickRun run = PlayClicks(L"MG_CE_5_FIGHT", "wait 150000\n", 16000, hooks);
    ASSERT_NE(duel, nullptr);
    ASSERT_TRUE(run.finished) << run.seen;
    ASSERT_GE(defeatAt, 0) << "the health never ran out";
    EXPECT_NEAR(refillAt - defeatAt, 4000, 40);
    ASSERT_GE(damagedAtDefeat, 0) << "no dummy was cracked";
    EXPECT_EQ(damageAtEnd, 0);
    EXPECT_FALSE(run.solved);
    EXPECT_EQ(clicklist::PostedMinigameEvents(QVGame::MinigameBase::kEventCompleted), 0);
}

namespace {

// The battle as a player plays it: a click once the ball of the ring in
// play lies far enough inside its sector that the click's tick leaves it
// there, and none while a flash runs. With a miss asked for, the first
// click falls where the ball is outside its sector.
constexpr int kBattleClickTicks = 6;

struct BattlePlayer {
    bool missFirst = false;
    bool missed = false;
    // Shots landed: each starts the pain clip.
    int painClips = 0;
    int litButtons = 0;
    bool wasPain = false;
    int element = -1, state = -1;
    // Ticks until the last click has surely reached the battle.
    int cooldown = 0;
    Game::MinigameCE8Final *battle = nullptr;

    void Drive(ScriptedDemo &demo)
    {
        battle = dynamic_cast<Game::MinigameCE8Final *>(ActiveMinigame());
        if (!battle)
            return;
        element = battle->element;
        state = battle->GameState;
        // The pain clip starts as the fireball bursts.
        const bool pain = battle->fireball && battle->fireball->state == Game::CFinalFireball::kBursting;
        painClips += pain && !wasPain ? 1 : 0;
        wasPain = pain;
        int lit = 0;
        for (int button = Game::MinigameCE8Final::kButtonIce; button <= Game::MinigameCE8Final::kButtonMagic; ++button)
            lit += battle->Sprites[static_cast<size_t>(button)]->GetAlpha() > 0.99f ? 1 : 0;
        litButtons = std::max(litButtons, lit);
        if (cooldown > 0 && !battle->hitPending && !battle->missPending) {
            --cooldown;
            return;
        }
        cooldown = 0;
        Game::CFinalRing *ring = battle->currentRing;
        if (battle->GameState != Game::MinigameCE8Final::kAiming || !ring || battle->hitPending ||
            battle->missPending || ring->state != Game::CFinalRing::kRunning ||
            ring->ball.state != Game::CFinalBall::kTurning)
            return;
        const float margin = 1.5f * std::abs(ring->ball.speed);
        const float angle = ring->ball.angle;
        const bool wellInside = ring->greenStart + margin < angle && angle < ring->greenEnd - margin;
        const bool wellOutside = angle < ring->greenStart - margin || angle > ring->greenEnd + margin;
        if (missFirst && !missed) {
            if (wellOutside) {
                missed = true;
                cooldown = kBattleClickTicks;
                demo.Click(681, 605);
            }
            return;
        }
        if (wellInside) {
            cooldown = kBattleClickTicks;
            demo.Click(681, 605);
        }
    }
};

} // namespace

// Three good shots: each with its pain clip and its lit button, the finish
// action once, the battle closed solved with its completion and the credits on top.
TEST_F(MinigameRun, BattleSolved)
{
    BattlePlayer player;
    bool creditsOnTop = false;
    int completed = 0;
    MinigameRunHooks hooks;
    hooks.inputEachTick = [&](ScriptedDemo &demo) { player.Drive(demo); };
    hooks.atEnd = [&] {
        creditsOnTop = flowdemo::testing::TopIs(L"Credits");
        completed = clicklist::PostedMinigameEvents(MinigameBase::kEventCompleted);
    };
    const ClickRun run = PlayClicks(L"MG_CE_8_FINAL", "wait 20000\n", 12000, hooks);
    ASSERT_TRUE(run.finished) << run.seen << " element " << player.element << " state " << player.state;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    EXPECT_EQ(player.painClips, 3);
    EXPECT_EQ(player.litButtons, 3);
    EXPECT_EQ(run.actions, std::vector<std::wstring>{L"CE_8_PENTHOUSE.back.finish_mg"});
    EXPECT_TRUE(run.solved);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(creditsOnTop);
}

// One miss: the miss flash, the aggression clip, the hit, and the same
// element aimed again from the outer ring.
TEST_F(MinigameRun, BattleMissBringsTheAttack)
{
    BattlePlayer player;
    player.missFirst = true;
    bool attacked = false, hitAfterAttack = false, aimedAgain = false;
    MinigameRunHooks hooks{.stayOpen = true};
    hooks.inputEachTick = [&](ScriptedDemo &demo) {
        if (!aimedAgain)
            player.Drive(demo);
        Game::MinigameCE8Final *battle = player.battle;
        if (!battle)
            return;
        if (battle->GameState == Game::MinigameCE8Final::kAttack)
            attacked = true;
        hitAfterAttack = hitAfterAttack || (attacked && GetServiceTrace().Count(L"Sound.PlaySound(ce_8_mg_hit,") > 0);
        if (hitAfterAttack && battle->GameState == Game::MinigameCE8Final::kAiming && battle->element == 0 &&
            battle->currentRing == battle->rings[0].get())
            aimedAgain = true;
    };
    const ClickRun run = PlayClicks(L"MG_CE_8_FINAL", "wait 8000\n", 6000, hooks);
    ASSERT_TRUE(run.finished) << run.seen;
    EXPECT_TRUE(player.missed);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(ce_8_mg_wrong,"), 1);
    EXPECT_TRUE(attacked);
    EXPECT_TRUE(hitAfterAttack);
    EXPECT_TRUE(aimedAgain);
}
