// The play-through robot plays the sample game headless on the game folder:
// the main story from a new game to the step into the ritual room and from
// the checkpoint before that step to the end of the story, and the bonus
// chapter from a new game to the step into the penthouse. The runs from a
// new game are the fixture steps that leave the developer checkpoints in
// the game folder; the ending needs the ninth. Each run prints its
// game time against its wall time.
#include "engine/image/image_codecs.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/play/GameWidget.h"
#include "framework/game/play/hints/HintTargetSearch.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"
#include "framework/game/scene/CEntryPath.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/media/sound/sound_factory.h"
#include "game/tests/RobotRunApp.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/minigame_handovers.h"
#include "game/play/BlackBarText.h"
#include "game/play/hints/CHintEwk3.h"
#include "game/play/hud/Hud.h"
#include "game/play/inventory/CInventoryEwk3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace QVGame;
using robotrun::RobotRunApp;
using robotrun::RobotRunPlan;

namespace {

// The scenes whose entries are the developer checkpoints 2 to 9, in order
// (the start of the game is the first).
const wchar_t *const kCheckpointScenes[] = {L"S_2_STREET", L"S_5_TOWER",   L"S_8_BOAT",    L"S_14_GATE",
                                            L"S_14_X",     L"S_15_STREET", L"S_18_SQUARE", L"S_26_RITUAL_ROOM"};
// Those of the bonus chapter's checkpoints 11 and 12 (its start is the tenth).
const wchar_t *const kBonusCheckpointScenes[] = {L"CE_6_AIR_BALLOON_BOXES", L"CE_8_PENTHOUSE"};
// The bonus chapter's minigames before the penthouse.
const std::set<std::wstring> kBonusMinigames = {L"MG_CE_1_LOCK", L"MG_CE_5_FIGHT", L"MG_CE_6_SAFE",
                                                L"MG_CE_7_STORY"};

std::vector<std::wstring> ReadLines(const std::wstring &path)
{
    std::vector<std::wstring> lines;
    std::ifstream in(QVCommon::WStringToString(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(QVCommon::StringToWString(line));
    return lines;
}

// The end of the log, repeated lines once, for a run that went astray.
std::string LastLines(const std::vector<std::wstring> &log, size_t count)
{
    std::vector<std::wstring> lines;
    for (const std::wstring &line : log)
        if (lines.empty() || lines.back() != line)
            lines.push_back(line);
    std::string text = "the log ends:\n";
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        text += QVCommon::WStringToString(lines[i]) + "\n";
    return text;
}

// The run folder's snapshots by the scene they were taken before: the last
// of each scene's (a step whose click a scene change swallowed is taken
// again, and saves again), with the count of each scene's.
std::map<std::wstring, fs::path> Snapshots(const std::wstring &runFolder, std::map<std::wstring, int> &counts)
{
    std::map<std::wstring, fs::path> byScene;
    for (const fs::directory_entry &entry : fs::directory_iterator(QVCommon::WStringToString(runFolder))) {
        const std::wstring file = entry.path().filename().wstring();
        const size_t pre = file.rfind(L"_pre_");
        if (pre == std::wstring::npos || !file.ends_with(L".xml"))
            continue;
        const std::wstring scene = file.substr(pre + 5, file.size() - pre - 9);
        ++counts[scene];
        fs::path &last = byScene[scene];
        if (last.empty() || last.filename() < entry.path().filename())
            last = entry.path();
    }
    return byScene;
}

// Copies a file into place so that a reader never sees half of it.
void CopyInto(const fs::path &from, const fs::path &to)
{
    fs::path temporary = to;
    temporary += ".tmp";
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing);
    fs::rename(temporary, to);
}

double RunTimed(RobotRunApp &app, const char *name)
{
    const auto begin = std::chrono::steady_clock::now();
    app.Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%s: %.1f s of game time in %.1f s of wall time\n", name, app.ticks * robotrun::kTickMs / 1000.0,
                wall);
    return wall;
}

// What the story up to a scene asks of the player, as the game tells it:
// the scenes the scene graph reaches from the chapter's start scene without
// passing the goal, and those the travel items lead to; the minigames whose
// hand-overs end in those scenes and the cells they start with; the cells
// the goal scene itself still takes.
struct StoryCoverage {
    std::set<std::wstring> scenes;
    std::set<std::wstring> minigames;
    std::set<std::wstring> startCells;
    std::set<std::wstring> goalCells;
};

StoryCoverage StoryUpTo(CController &controller, const std::wstring &goal, const std::set<std::wstring> &travel)
{
    StoryCoverage story;
    CGameContainer *game = controller.GetGameContainer();
    CSceneDatabase *database = game->GetDatabase();
    std::vector<std::wstring> queue{controller.GetGameDescription()->GetStartScene(L"ChapterSE")};
    std::set<std::wstring> reached(queue.begin(), queue.end());
    while (!queue.empty()) {
        const std::wstring scene = queue.back();
        queue.pop_back();
        if (scene == goal)
            continue;
        story.scenes.insert(scene);
        for (const CSceneTransitionRecord &way : database->GetReachableScenes(scene))
            if (reached.insert(way.destination).second)
                queue.push_back(way.destination);
    }
    story.scenes.insert(travel.begin(), travel.end());
    for (const Game::MinigameHandOver &handOver : Game::MinigameHandOvers()) {
        if (handOver.actions.empty() ||
            !story.scenes.count(CEntryPath(handOver.actions.back().path).GetSceneName()))
            continue;
        story.minigames.insert(handOver.id);
        for (const std::wstring &cell : Game::StartCells(handOver))
            story.startCells.insert(cell);
    }
    HintTargetList targets;
    HintTargetSearch(game).FindHintTargets(targets, database->GetScene(goal));
    for (const auto &target : targets) {
        const std::wstring cell = game->FindPanelEntryFor(target->argument);
        if (target->kind == kHintUseFromPanel && !cell.empty())
            story.goalCells.insert(cell);
    }
    return story;
}

std::string Joined(const std::set<std::wstring> &names)
{
    std::string text;
    for (const std::wstring &name : names)
        text += (text.empty() ? "" : " ") + QVCommon::WStringToString(name);
    return text;
}

// The names of the first set that the second lacks.
std::string Missing(const std::set<std::wstring> &wanted, const std::set<std::wstring> &seen)
{
    std::set<std::wstring> missing;
    for (const std::wstring &name : wanted)
        if (!seen.count(name))
            missing.insert(name);
    return Joined(missing);
}

// The cells left in the panel at the end of a run but its travel items,
// ways to a close-up that stay while it holds something (a collectible).
std::set<std::wstring> UnusedCells(const RobotRunApp &app)
{
    std::set<std::wstring> unused;
    for (const std::wstring &cell : app.cellsLeft)
        if (!app.travelCells.count(cell))
            unused.insert(cell);
    return unused;
}

// The main scene each snapshot of the run folder holds, loaded as a game of
// the chapter (while the app still runs).
std::map<std::wstring, std::wstring> LoadedSnapshotScenes(const std::wstring &chapter, const std::wstring &runFolder)
{
    std::map<std::wstring, std::wstring> loadedScenes;
    std::map<std::wstring, int> counts;
    for (const auto &[scene, path] : Snapshots(runFolder, counts)) {
        GameWidget loaded(chapter, path.wstring(), false, -1);
        loadedScenes[scene] = loaded.GetContainer()->GetCurrentSceneName();
    }
    return loadedScenes;
}

void PrintWhatTheRunSaw(const RobotRunApp &app)
{
    std::printf("scenes on top: %s\ncells seen: %s\nminigames completed: %s\ncells left: %s\n",
                Joined(app.topScenes).c_str(), Joined(app.cellsSeen).c_str(), Joined(app.minigamesCompleted).c_str(),
                Joined(app.cellsLeft).c_str());
}

// The hand-overs of the minigames that were never started, as "id path".
std::string HandOversNeverStarted(const std::set<std::wstring> &ids, const std::vector<std::wstring> &actions)
{
    const std::set<std::wstring> started(actions.begin(), actions.end());
    std::string missing;
    for (const std::wstring &id : ids)
        for (const Game::MinigameAction &action : Game::FindMinigameHandOver(id)->actions)
            if (!started.count(action.path))
                missing += QVCommon::WStringToString(id + L" " + action.path) + "; ";
    return missing;
}

// The hand-overs a minigame leaves to the player's time, so that they keep
// no place in its order: the niche's note lies there from the start.
const std::set<std::wstring> kHandOversAtAnyTime = {L"S_14_GATE.note.take"};

// The minigames whose hand-overs first started in another order than their
// table row's, as "id: the order seen".
std::string HandOversOutOfOrder(const std::set<std::wstring> &ids, const std::vector<std::wstring> &actions)
{
    std::string wrong;
    for (const std::wstring &id : ids) {
        std::vector<std::wstring> row;
        for (const Game::MinigameAction &action : Game::FindMinigameHandOver(id)->actions)
            if (!kHandOversAtAnyTime.count(action.path))
                row.push_back(action.path);
        std::vector<std::wstring> seen;
        for (const std::wstring &path : actions)
            if (std::find(row.begin(), row.end(), path) != row.end() &&
                std::find(seen.begin(), seen.end(), path) == seen.end())
                seen.push_back(path);
        if (seen == row)
            continue;
        wrong += QVCommon::WStringToString(id) + ":";
        for (const std::wstring &path : seen)
            wrong += " " + QVCommon::WStringToString(path);
        wrong += "; ";
    }
    return wrong;
}

class RobotRun : public robotrun::RobotRunTestBase {};

} // namespace

// A new game of the main story, the robot started to reach the ritual room:
// it plays every scene before it and stops on the step into it. Before each
// scene it enters for the first time it saves a snapshot, and each of them
// loads back into a game of the scene the robot left from (a step tried
// again saves again, but not over and over). The fixture step: the
// snapshots before the scenes of the developer checkpoints become
// checkpoints 2 to 9 in the game folder, the start of the game checkpoint 1.
TEST_F(RobotRun, ReachesTheRitualRoomFromANewGame)
{
    RobotRunPlan plan;
    plan.kind = CBenderPlayerMode::kReachScene;
    plan.text = L"S_26_RITUAL_ROOM";
    plan.maxTicks = 180000; // half an hour of game time: a run that takes longer is stuck
    plan.askHintForTeleport = true;
    // Each snapshot, loaded as a game, with the main scene it holds.
    std::map<std::wstring, std::wstring> loadedScenes;
    RobotRunApp *running = nullptr;
    StoryCoverage story;
    plan.stopped = [&](CController &controller) {
        // The play screen's parts are the game's own.
        const CGameContainer *game = controller.GetGameContainer();
        EXPECT_NE(dynamic_cast<Game::Hud *>(game->GetHud()), nullptr);
        EXPECT_NE(dynamic_cast<Game::CInventoryEwk3 *>(game->GetInventory()), nullptr);
        EXPECT_NE(dynamic_cast<Game::MapDialog *>(game->GetMapDialog()), nullptr);
        EXPECT_NE(dynamic_cast<Game::CHintEwk3 *>(game->GetHint()), nullptr);
        EXPECT_NE(dynamic_cast<Game::BlackBarText *>(game->GetMessageBar()), nullptr);
        EXPECT_NE(dynamic_cast<Game::MinigameManager *>(game->GetMinigameManager()), nullptr);
        story = StoryUpTo(controller, plan.text, running->travelCells);
        loadedScenes = LoadedSnapshotScenes(plan.chapter, running->runFolder);
    };
    auto app = std::make_unique<RobotRunApp>(plan);
    running = app.get();
    ASSERT_TRUE(app->Init());
    RunTimed(*app, "robot run to the ritual room");
    PrintWhatTheRunSaw(*app);
    const std::vector<std::wstring> log = ReadLines(app->logPath);
    ASSERT_FALSE(log.empty()) << "the robot never started";
    EXPECT_EQ(log.front(), L"Activated");
    ASSERT_EQ(log.back(), L"Completed - reached scene S_26_RITUAL_ROOM") << LastLines(log, 40);
    // Once on the way a hint offered to travel to a scene two or more steps
    // away, and the robot clicked through the offer.
    ASSERT_FALSE(app->teleportOffered.empty()) << "the walk never left a target two scenes away";
    std::printf("the hint offered the teleport to %s\n", QVCommon::WStringToString(app->teleportOffered).c_str());
    EXPECT_NE(std::find(log.begin(), log.end(), L"HintTeleport:click:" + app->teleportOffered), log.end());

    // The whole walkthrough up to the ritual room was played: every scene of
    // the story was on top, every minigame on the way took its start cells
    // (which the player had found), and nothing is left in the panel but
    // what the ritual room takes.
    ASSERT_FALSE(story.scenes.empty());
    EXPECT_EQ(Missing(story.scenes, app->topScenes), "") << "scenes never on top";
    EXPECT_EQ(Missing(story.minigames, app->minigamesCompleted), "") << "minigames never played";
    EXPECT_EQ(Missing(story.startCells, app->cellsSeen), "") << "start cells never in the panel";
    EXPECT_EQ(Missing(UnusedCells(*app), story.goalCells), "")
        << "cells the story never used (the ritual room takes " << Joined(story.goalCells) << ")";

    // Every minigame was played as itself, each leaving its hand-overs.
    EXPECT_EQ(Missing(story.minigames, app->minigamesShown), "") << "minigames never shown";
    EXPECT_EQ(HandOversNeverStarted(story.minigames, app->actions), "") << "hand-overs never started";
    EXPECT_EQ(HandOversOutOfOrder(story.minigames, app->actions), "") << "hand-overs out of the table's order";
    // The map moved on along the story and stays on its last file.
    std::string mismatches;
    for (const std::wstring &line : app->mapMismatches)
        mismatches += QVCommon::WStringToString(line) + "; ";
    EXPECT_EQ(mismatches, "") << "the map's file against the top scene";

    std::map<std::wstring, int> counts;
    const std::map<std::wstring, fs::path> snapshots = Snapshots(app->runFolder, counts);
    ASSERT_TRUE(snapshots.count(L"S_26_RITUAL_ROOM"));
    EXPECT_NE(testsupport::readFile(snapshots.at(L"S_26_RITUAL_ROOM")).find(" frozen=\"1\""),
              std::string::npos)
        << "the map of the second part is not saved";
    for (const auto &[scene, count] : counts)
        EXPECT_LE(count, 2) << QVCommon::WStringToString(scene);
    for (const auto &[scene, path] : snapshots) {
        EXPECT_TRUE(scene == L"S_26_RITUAL_ROOM" || app->topScenes.count(scene)) << path;
        const std::wstring &loaded = loadedScenes[scene];
        EXPECT_TRUE(app->topScenes.count(loaded)) << path << " holds " << QVCommon::WStringToString(loaded);
        EXPECT_NE(loaded, scene) << path;
    }

    const fs::path checkpoints = fs::path(ADVENTURE_WORK_DIR) / "_checkpoints";
    fs::create_directories(checkpoints);
    CopyInto(QVCommon::WStringToString(app->startSave), checkpoints / "checkpoint_1.xml");
    int number = 2;
    for (const wchar_t *scene : kCheckpointScenes) {
        const auto found = snapshots.find(scene);
        ASSERT_NE(found, snapshots.end()) << "no snapshot before " << QVCommon::WStringToString(scene);
        CopyInto(found->second, checkpoints / ("checkpoint_" + std::to_string(number++) + ".xml"));
    }
}

// A new game of the bonus chapter, the robot started to reach the penthouse:
// it plays the hall, the training room, the boxes and the secretariat and
// stops on the step into the penthouse, every minigame on the way leaving
// its hand-overs in their table's order. The fixture step of checkpoints 10
// (the start), 11 and 12 (the snapshots before the boxes and the penthouse).
TEST_F(RobotRun, ReachesThePenthouseFromANewBonusGame)
{
    RobotRunPlan plan;
    plan.chapter = L"ChapterCE";
    plan.kind = CBenderPlayerMode::kReachScene;
    plan.text = L"CE_8_PENTHOUSE";
    plan.maxTicks = 90000; // a quarter of an hour of game time: a run that takes longer is stuck
    // Each snapshot, loaded as a game while the app still runs, with the main scene it holds.
    std::map<std::wstring, std::wstring> loadedScenes;
    RobotRunApp *running = nullptr;
    plan.stopped = [&](CController &) { loadedScenes = LoadedSnapshotScenes(plan.chapter, running->runFolder); };
    auto app = std::make_unique<RobotRunApp>(plan);
    running = app.get();
    ASSERT_TRUE(app->Init());
    RunTimed(*app, "robot run to the penthouse");
    PrintWhatTheRunSaw(*app);
    const std::vector<std::wstring> log = ReadLines(app->logPath);
    ASSERT_FALSE(log.empty()) << "the robot never started";
    EXPECT_EQ(log.front(), L"Activated");
    ASSERT_EQ(log.back(), L"Completed - reached scene CE_8_PENTHOUSE") << LastLines(log, 40);

    EXPECT_EQ(Missing(kBonusMinigames, app->minigamesCompleted), "") << "minigames never played";
    EXPECT_EQ(Missing(kBonusMinigames, app->minigamesShown), "") << "minigames never shown";
    EXPECT_EQ(HandOversNeverStarted(kBonusMinigames, app->actions), "") << "hand-overs never started";
    EXPECT_EQ(HandOversOutOfOrder(kBonusMinigames, app->actions), "") << "hand-overs out of the table's order";
    // Every item found on the way was used on it.
    EXPECT_EQ(Joined(UnusedCells(*app)), "") << "cells the chapter never used";

    std::map<std::wstring, int> counts;
    const std::map<std::wstring, fs::path> snapshots = Snapshots(app->runFolder, counts);
    const fs::path checkpoints = fs::path(ADVENTURE_WORK_DIR) / "_checkpoints";
    fs::create_directories(checkpoints);
    CopyInto(QVCommon::WStringToString(app->startSave), checkpoints / "checkpoint_10.xml");
    int number = 11;
    for (const wchar_t *scene : kBonusCheckpointScenes) {
        const auto found = snapshots.find(scene);
        ASSERT_NE(found, snapshots.end()) << "no snapshot before " << QVCommon::WStringToString(scene);
        EXPECT_TRUE(app->topScenes.count(loadedScenes[scene])) << found->second << " holds "
                                                              << QVCommon::WStringToString(loadedScenes[scene]);
        CopyInto(found->second, checkpoints / ("checkpoint_" + std::to_string(number++) + ".xml"));
    }
}

// From the checkpoint before the penthouse the robot plays on the clock
// until the bonus chapter ends: its final battle played, the chapter's bit
// in the profile and the credits on top.
TEST_F(RobotRun, PlaysTheBonusEndingFromItsLastCheckpoint)
{
    const int chapterBit = CController::ChapterBit(L"ChapterCE");
    RobotRunPlan plan;
    plan.chapter = L"ChapterCE";
    plan.checkpoint = L"checkpoint_12.xml";
    plan.kind = CBenderPlayerMode::kTimeBudget;
    plan.value = 600;
    plan.maxTicks = 30000;
    plan.done = [&](CController &controller) {
        return (controller.GetProfileCompleted() & chapterBit) != 0 && GetStage()->GetTopName() == L"Credits";
    };
    auto app = std::make_unique<RobotRunApp>(plan);
    ASSERT_TRUE(app->Init());
    RunTimed(*app, "robot run to the bonus chapter's end");
    const std::vector<std::wstring> log = ReadLines(app->logPath);
    ASSERT_FALSE(log.empty()) << "the robot never started (is there a checkpoint 12?)";
    ASSERT_TRUE(app->ended) << "the bonus chapter did not end\n" << LastLines(log, 40);
    EXPECT_EQ(app->topStage, L"Credits");
    EXPECT_TRUE(app->minigamesShown.count(L"MG_CE_8_FINAL"));
    EXPECT_TRUE(app->topScenes.count(L"CE_8_PENTHOUSE"));
}

// From the checkpoint before the ritual room the robot plays on the clock
// until the story ends: the frame of the end is saved as a screenshot, and
// after a restart through the CRC check the profile list holds the main
// story's bit and the extras flag.
TEST_F(RobotRun, PlaysTheEndingFromTheLastCheckpoint)
{
    const int chapterBit = CController::ChapterBit(L"ChapterSE");
    RobotRunPlan plan;
    plan.checkpoint = L"checkpoint_9.xml";
    plan.kind = CBenderPlayerMode::kTimeBudget;
    plan.value = 600;
    plan.maxTicks = 65000;
    // The story's end: the chapter's bit, then the credits on top.
    plan.done = [&](CController &controller) {
        return (controller.GetProfileCompleted() & chapterBit) != 0 && GetStage()->GetTopName() == L"Credits";
    };
    auto app = std::make_unique<RobotRunApp>(plan);
    ASSERT_TRUE(app->Init());
    RunTimed(*app, "robot run to the ending");
    const std::vector<std::wstring> log = ReadLines(app->logPath);
    ASSERT_FALSE(log.empty()) << "the robot never started (is there a checkpoint 9?)";
    ASSERT_TRUE(app->ended) << "the story did not end\n" << LastLines(log, 40);
    EXPECT_EQ(app->topStage, L"Credits");
    EXPECT_TRUE(app->topScenes.count(L"S_26_RITUAL_ROOM_MG1"));
    EXPECT_EQ(Joined(UnusedCells(*app)), "") << "the story ends with these in the panel";
    const fs::path user = QVCommon::WStringToString(QVCommon::GetUserDataPath());
    app.reset();

    int completed = 0, extras = 0;
    RobotRunPlan restart;
    restart.maxTicks = 100;
    restart.inspect = [&](CController &controller) {
        completed = controller.GetProfileCompleted();
        extras = controller.GetProfileExtras();
    };
    auto again = std::make_unique<RobotRunApp>(restart);
    ASSERT_TRUE(again->Init());
    again->Run();
    again.reset();
    EXPECT_EQ(completed & chapterBit, chapterBit);
    EXPECT_EQ(extras, 1);
    EXPECT_EQ(testsupport::readFile(user / "log.txt").find("corrupted"), std::string::npos);
    const std::string profiles = testsupport::readFile(user / "profiles.xml");
    EXPECT_NE(profiles.find("<Int Name=\"Extras\" Value=\"1\"/>"), std::string::npos) << profiles;
    const std::string completedKey = "<Int Name=\"Completed\" Value=\"";
    const size_t at = profiles.find(completedKey);
    ASSERT_NE(at, std::string::npos) << profiles;
    EXPECT_EQ(std::atoi(profiles.c_str() + at + completedKey.size()) & chapterBit, chapterBit) << profiles;

    // The screenshot of the last scene: the whole window, not one colour.
    const std::string bytes = testsupport::readFile(user / "_screenshots" / "image0.png");
    KImageData frame;
    ASSERT_TRUE(decodeImageData(frame, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(bytes.data()),
                                bytes.size()));
    EXPECT_EQ(frame.width, 1366);
    EXPECT_EQ(frame.height, 800);
    const std::set<uint32_t> colours(frame.pixels, frame.pixels + static_cast<size_t>(frame.width) * frame.height);
    EXPECT_GT(colours.size(), 8u);
}
