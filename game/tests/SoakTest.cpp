// The soak: the game as a player runs it (its own factory, minigames, HUD
// and main loop on the real clock), headless, with the developer profile and
// the robot choosing random targets for ADVENTURE_SOAK_SECONDS of wall time
// (an hour unless set). The process's resident memory, open descriptors and
// threads and the sprite manager's loaded sprites are sampled as it plays and
// printed as a table. Once the game has settled (after ten minutes, or half
// of a run shorter than twenty) memory must stay within 5 % and the counts
// must not climb past what they reached by then; the log must hold no crash
// report. Only `ctest -L soak` runs it (game/tests/soak_label.cmake).
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/robot/CBenderPlayer.h"
#include "framework/common/media/media_factory.h"
#include "framework/media/program_setup.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/NewGameApp.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using SoakClock = std::chrono::steady_clock;

constexpr int kRandomTargetsMode = 4;
constexpr int kDefaultSoakSeconds = 3600;
constexpr int kSampleSeconds = 60;
// Start-up and the first scene loads are over by then in an hour's run.
constexpr double kSettleSeconds = 600;
constexpr double kMemoryTolerance = 0.05;
// The crash filter's report opens with this line.
constexpr const char *kCrashReportMark = "EXCEPTION CAUGHT";
constexpr size_t kRobotLogTail = 1500;

struct SoakSample {
    double seconds = 0;
    long residentKb = 0;
    long descriptors = 0;
    long threads = 0;
    long loadedSprites = 0;
    // The scene on top, and how many scenes have been on top so far.
    std::string scene;
    size_t scenesSeen = 0;
};

// When the game counts as settled: ten minutes into an hour, but never
// past half the run, so that a shorter run still watches as long as it let
// the game settle (a sixth of 300 s fell while memory was still falling
// after a scene load).
double SettledSeconds(int seconds)
{
    return std::min(kSettleSeconds, seconds / 2.0);
}

int SoakSeconds()
{
    const char *text = std::getenv("ADVENTURE_SOAK_SECONDS");
    const int seconds = text ? std::atoi(text) : kDefaultSoakSeconds;
    return seconds > 0 ? seconds : kDefaultSoakSeconds;
}

long EntriesIn(const char *folder)
{
    std::error_code error;
    return static_cast<long>(std::distance(fs::directory_iterator(folder, error), fs::directory_iterator()));
}

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::atol(line.c_str() + 6);
    return -1;
}

std::string ReadText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game as `adventure` makes it, on its own clock, with the robot on
// random targets once a new game of the main story is on screen for the
// developer profile.
class SoakApp : public testsupport::NewGameApp {
public:
    SoakApp(int seconds, int sampleSeconds)
        : NewGameApp(L"builder"), m_seconds(seconds), m_sampleSeconds(sampleSeconds)
    {
    }

    void InitHook() override
    {
        fs::current_path(ADVENTURE_GAME_DIR);
        Game::CGameApp::InitHook();
    }
    void AutoDetectWindowDimensions(KWindow *) override
    {
        m_windowScale = 1.0f;
        ChooseWideWindow(kLogicalWidth, kLogicalHeight);
    }
    void UpdateInGame(QVGame::CGameContainer &container) override
    {
        if (!robot) {
            StartRobot(container);
            return;
        }
        const std::string top = QVCommon::WStringToString(container.GetTopSceneName());
        if (!top.empty() && std::find(scenes.begin(), scenes.end(), top) == scenes.end())
            scenes.push_back(top);
        const double elapsed = std::chrono::duration<double>(SoakClock::now() - m_robotStart).count();
        if (elapsed >= m_nextSample) {
            m_nextSample += m_sampleSeconds;
            samples.push_back(Sample(elapsed, container));
            samples.back().scenesSeen = scenes.size();
            PrintRow(samples.back());
        }
        if (elapsed >= m_seconds || !robot->IsActive())
            Quit(true);
    }

    static void PrintHeader()
    {
        std::printf("%8s %12s %6s %8s %8s %7s  %s\n", "seconds", "resident_kb", "fds", "threads", "sprites", "scenes",
                    "scene");
    }
    static void PrintRow(const SoakSample &sample)
    {
        std::printf("%8.0f %12ld %6ld %8ld %8ld %7zu  %s\n", sample.seconds, sample.residentKb, sample.descriptors,
                    sample.threads, sample.loadedSprites, sample.scenesSeen, sample.scene.c_str());
        std::fflush(stdout);
    }

    QVGame::CBenderPlayer *robot = nullptr;
    std::vector<SoakSample> samples;
    // Every scene that was on top, in the order the robot reached them.
    std::vector<std::string> scenes;
    fs::path logPath;
    fs::path robotLogPath;

private:
    void StartRobot(QVGame::CGameContainer &container)
    {
        container.StartBenderPlayer(0, 0, 0);
        robot = container.GetBenderPlayer();
        if (!robot) {
            Quit(true);
            return;
        }
        robot->Start(true, kRandomTargetsMode, 0, L"");
        robotLogPath = fs::path(QVCommon::WStringToString(robot->GetLogPath()));
        logPath = fs::path(QVCommon::WStringToString(QVCommon::GetUserDataPath())) / "log.txt";
        m_robotStart = SoakClock::now();
        m_nextSample = m_sampleSeconds;
        PrintHeader();
    }
    static SoakSample Sample(double seconds, QVGame::CGameContainer &container)
    {
        SoakSample sample;
        sample.seconds = seconds;
        sample.residentKb = ResidentKb();
        sample.descriptors = EntriesIn("/proc/self/fd");
        sample.threads = EntriesIn("/proc/self/task");
        if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
            sample.loadedSprites = static_cast<long>(sprites->GetLoadedSpriteCount());
        sample.scene = QVCommon::WStringToString(container.GetTopSceneName());
        return sample;
    }

    int m_seconds;
    int m_sampleSeconds;
    SoakClock::time_point m_robotStart;
    double m_nextSample = 0;
};

// What the samples must show: the memory at the end within the tolerance of
// its value once the game settled, and no count at the end above the
// highest it reached until then. Empty when they do.
std::string SoakFaults(const std::vector<SoakSample> &samples, double settledSeconds)
{
    const auto settled = std::find_if(samples.begin(), samples.end(),
                                      [&](const SoakSample &sample) { return sample.seconds >= settledSeconds; });
    if (settled == samples.end() || settled == samples.end() - 1)
        return "too few samples after the game settled";
    const SoakSample &last = samples.back();
    std::string faults;
    const double drift = static_cast<double>(last.residentKb - settled->residentKb) / static_cast<double>(settled->residentKb);
    if (drift > kMemoryTolerance || drift < -kMemoryTolerance)
        faults += "resident memory moved by " + std::to_string(static_cast<int>(drift * 100)) + " %; ";
    SoakSample highest;
    for (auto sample = samples.begin(); sample <= settled; ++sample) {
        highest.descriptors = std::max(highest.descriptors, sample->descriptors);
        highest.threads = std::max(highest.threads, sample->threads);
        highest.loadedSprites = std::max(highest.loadedSprites, sample->loadedSprites);
    }
    if (last.descriptors > highest.descriptors)
        faults += "open descriptors grew; ";
    if (last.threads > highest.threads)
        faults += "threads grew; ";
    if (last.loadedSprites > highest.loadedSprites)
        faults += "loaded sprites grew; ";
    return faults;
}

TEST(SoakFaults, MemoryDriftAndGrowingCountsAfterTheGameSettled)
{
    const std::vector<SoakSample> flat = {{60, 1000, 20, 8, 50, ""}, {120, 1040, 22, 9, 70, ""},
                                          {180, 1030, 21, 8, 60, ""}, {240, 1049, 22, 9, 70, ""}};
    EXPECT_EQ(SoakFaults(flat, 100), "");

    struct Case {
        long residentKb, descriptors, threads, loadedSprites;
        const char *fault;
    } cases[] = {
        {1100, 22, 9, 70, "resident memory moved by 5 %; "},
        {980, 22, 9, 70, "resident memory moved by -5 %; "},
        {1040, 23, 9, 70, "open descriptors grew; "},
        {1040, 22, 10, 70, "threads grew; "},
        {1040, 22, 9, 71, "loaded sprites grew; "},
    };
    for (const Case &c : cases) {
        std::vector<SoakSample> grown = flat;
        grown.back().residentKb = c.residentKb;
        grown.back().descriptors = c.descriptors;
        grown.back().threads = c.threads;
        grown.back().loadedSprites = c.loadedSprites;
        EXPECT_EQ(SoakFaults(grown, 100), c.fault);
    }
    EXPECT_EQ(SoakFaults(flat, 240), "too few samples after the game settled");
}

// An hour settles after ten minutes; a run too short to leave as long
// again after them settles half-way, and so still judges the half it did
// not spend settling (a 300 s run: memory still falling at 50 s).
TEST(SoakFaults, SettlesAfterTenMinutesOrHalfWayThroughAShorterRun)
{
    const struct {
        int seconds;
        double settled;
    } cases[] = {{3600, 600}, {1200, 600}, {600, 300}, {300, 150}, {1, 0.5}};
    for (const auto &c : cases)
        EXPECT_EQ(SettledSeconds(c.seconds), c.settled) << c.seconds << " s";
}

class Soak : public ::testing::Test {
protected:
    Soak() : m_env{"XDG_DATA_HOME", (m_home / "data").string()}
    {
        QVCommon::ForgetUserDataPath();
        // Sound and video as the program installs them.
        QVCommon::PrepareProgram(m_media);
    }
    ~Soak() override
    {
        QVCommon::SetMediaFactory({});
        QVCommon::ForgetUserDataPath();
    }

    testsupport::TempDir m_home;
    ScopedEnv m_env;
    QVCommon::MediaFactory m_media;
};

TEST_F(Soak, RobotOnRandomTargetsKeepsMemoryFlat)
{
    const int seconds = SoakSeconds();
    // A short run samples more often, so that it still has a table.
    const int sampleSeconds = std::clamp(seconds / 12, 1, kSampleSeconds);
    SoakApp app(seconds, sampleSeconds);
    ASSERT_TRUE(app.Init());
    app.Run();

    ASSERT_NE(app.robot, nullptr) << "the robot never started";
    const std::string robotLog = ReadText(app.robotLogPath);
    // What the robot did last tells whether it kept playing; the figures
    // and the verdict come last, where a reader of the log looks first.
    const size_t tail = robotLog.size() > kRobotLogTail ? robotLog.size() - kRobotLogTail : 0;
    std::printf("\nthe robot's log (%ld lines) ends:\n%s\n",
                static_cast<long>(std::count(robotLog.begin(), robotLog.end(), '\n')), robotLog.substr(tail).c_str());
    std::printf("%zu scenes were on top:", app.scenes.size());
    for (const std::string &scene : app.scenes)
        std::printf(" %s", scene.c_str());
    const double settled = SettledSeconds(seconds);
    std::printf("\n\nsoak of %d s, settled after %.0f s:\n", seconds, settled);
    SoakApp::PrintHeader();
    for (const SoakSample &sample : app.samples)
        SoakApp::PrintRow(sample);

    std::string faults = SoakFaults(app.samples, settled);
    if ((app.samples.empty() ? 0.0 : app.samples.back().seconds) < seconds - sampleSeconds)
        faults += "the game stopped before the soak's end; ";
    if (ReadText(app.logPath).find(kCrashReportMark) != std::string::npos)
        faults += "the log holds a crash report; ";
    std::printf("soak verdict: %s%s\n", faults.empty() ? "passed" : "failed: ", faults.c_str());
    EXPECT_EQ(faults, "");
}

} // namespace
