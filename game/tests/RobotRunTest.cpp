// The play-through robot plays the sample game's main story headless on the
// game folder, in two runs: from a new game to the step into the ritual
// room, and from the checkpoint before that step to the end of the story.
// The first run is the fixture step that leaves the developer checkpoints
// in the game folder; the second needs its last one. Each run prints its
// game time against its wall time.
#include "engine/image/image_codecs.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/play/GameWidget.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"
#include "framework/media/sound/sound_factory.h"
#include "game/tests/RobotRunApp.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using namespace QVGame;
using robotrun::RobotRunApp;
using robotrun::RobotRunPlan;

namespace {

// The scenes whose entries are the developer checkpoints 2 to 9, in order
// (the start of the game is the first).
const wchar_t *const kCheckpointScenes[] = {L"S_2_STREET", L"S_5_TOWER",   L"S_8_BOAT",    L"S_14_GATE",
                                            L"S_14_X",     L"S_15_STREET", L"S_18_SQUARE", L"S_26_RITUAL_ROOM"};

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
    // Each snapshot, loaded as a game, with the main scene it holds.
    std::map<std::wstring, std::wstring> loadedScenes;
    RobotRunApp *running = nullptr;
    plan.stopped = [&](CController &) {
        std::map<std::wstring, int> counts;
        for (const auto &[scene, path] : Snapshots(running->runFolder, counts)) {
            GameWidget loaded(L"", path.wstring(), false, -1);
            loadedScenes[scene] = loaded.GetContainer()->GetCurrentSceneName();
        }
    };
    auto app = std::make_unique<RobotRunApp>(plan);
    running = app.get();
    ASSERT_TRUE(app->Init());
    RunTimed(*app, "robot run to the ritual room");

    const std::vector<std::wstring> log = ReadLines(app->logPath);
    ASSERT_FALSE(log.empty()) << "the robot never started";
    EXPECT_EQ(log.front(), L"Activated");
    ASSERT_EQ(log.back(), L"Completed - reached scene S_26_RITUAL_ROOM") << LastLines(log, 40);

    std::map<std::wstring, int> counts;
    const std::map<std::wstring, fs::path> snapshots = Snapshots(app->runFolder, counts);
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
    plan.done = [&](CController &controller) { return (controller.GetProfileCompleted() & chapterBit) != 0; };
    auto app = std::make_unique<RobotRunApp>(plan);
    ASSERT_TRUE(app->Init());
    RunTimed(*app, "robot run to the ending");
    const std::vector<std::wstring> log = ReadLines(app->logPath);
    ASSERT_FALSE(log.empty()) << "the robot never started (is there a checkpoint 9?)";
    ASSERT_TRUE(app->ended) << "the story did not end\n" << LastLines(log, 40);
    EXPECT_TRUE(app->topScenes.count(L"S_26_RITUAL_ROOM_MG1"));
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
