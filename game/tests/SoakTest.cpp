// The soak: the game as a player runs it (its own factory, minigames, HUD
// and main loop on the real clock), headless, with the developer profile,
// for ADVENTURE_SOAK_SECONDS of wall time (an hour unless set). It plays
// loops: the main story, then the bonus chapter, each a new game in the
// debug mode with the robot on random targets, played to its credits and
// back to the main menu. The process's resident memory, open descriptors and
// threads and the sprite manager's loaded sprites are sampled every minute
// and at each loop's end, and printed as tables. With three loops or more,
// each loop's end from the third on must lie within 5 % of the second's
// memory and at most at its counts; a run too short for three loops says so
// and holds the last sample to the game once settled (after ten minutes, or
// half of a run shorter than twenty). The robot must never stop short of a
// chapter's end, and the log must hold no crash report. Only `ctest -L soak`
// runs it (game/tests/soak_label.cmake).
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CController.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/robot/CBenderPlayer.h"
#include "framework/common/media/media_factory.h"
#include "framework/media/program_setup.h"
#include "game/app/CGameApp.h"
#include "platform/tests/ScopedEnv.h"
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
// Long enough for the purge to run, the main menu's first frames to be
// drawn and the textures that the last screens freed to outlive their
// keeping for reuse (two seconds), short against a loop of minutes.
constexpr double kLoopEndSettleSeconds = 4;
// The crash filter's report opens with this line.
constexpr const char *kCrashReportMark = "EXCEPTION CAUGHT";
constexpr size_t kRobotLogTail = 1500;

struct SoakSample {
    double seconds = 0;
    long residentKb = 0;
    long descriptors = 0;
    long threads = 0;
    long loadedSprites = 0;
    // The scene on top with the minigame open over it, or the stage on top;
    // how many scenes have been on top so far.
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

// The chapters one loop plays, in turn, each from a new game to its credits.
constexpr const wchar_t *kLoopChapters[] = {L"ChapterSE", L"ChapterCE"};
constexpr size_t kChapterCount = std::size(kLoopChapters);
// The loop ends the verdict compares: the first loads what later ones find
// loaded, the second is the measure, the third on are held to it.
constexpr size_t kJudgedLoops = 3;

// The game as `adventure` makes it, on its own clock, for the developer
// profile: from the main menu, each chapter of the loop in turn is a new game
// in the debug mode with the robot on random targets, played to its credits,
// and once they have rolled the player goes back to the main menu. Loops
// follow each other until the soak's time is up.
class SoakApp : public Game::CGameApp {
public:
    SoakApp(int seconds, int sampleSeconds) : m_seconds(seconds), m_sampleSeconds(sampleSeconds) {}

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
    void Update() override
    {
        Game::CGameApp::Update();
        QVGame::CController *controller = QVGame::GetController();
        QVCommon::Stage *stage = QVGame::GetStage();
        if (!controller || !stage)
            return;
        if (m_phase == Phase::kFirstStart) {
            StartSoak(*controller, *stage);
            return;
        }
        const double elapsed = Elapsed();
        QVGame::CGameContainer *container = controller->GetGameContainer();
        const std::wstring top = stage->GetTopName();
        NoteScene(container, top);
        if (elapsed >= m_nextSample) {
            m_nextSample += m_sampleSeconds;
            samples.push_back(Sample(elapsed, container, top));
            PrintRow(samples.back());
        }
        if (elapsed >= m_seconds) {
            Quit(true);
            return;
        }
        Play(*controller, container, *stage, top);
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

    // The chapter the loop under way plays.
    const wchar_t *Chapter() const { return kLoopChapters[m_chapter]; }

    bool robotStarted = false;
    std::vector<SoakSample> samples;
    // The samples at each loop's end, in the main menu after the bonus
    // chapter's credits. A chapter ends only with its bit set (the loop
    // clears them as it starts) and its credits on top.
    std::vector<SoakSample> loopEnds;
    // Every scene that was on top in each chapter, in the order the robot reached them.
    std::vector<std::string> scenes[kChapterCount];
    // What kept the loops from going round: the robot stopped before a
    // chapter's end, or a chapter could not start.
    std::string stuck;
    fs::path logPath;
    fs::path robotLogPath;

private:
    // kHalted: the loops cannot go on; the game is still sampled where it waits.
    enum class Phase { kFirstStart, kEntering, kPlaying, kCredits, kToMenu, kSettling, kHalted };

    double Elapsed() const { return std::chrono::duration<double>(SoakClock::now() - m_soakStart).count(); }

    // The splash sequence skipped to the main menu and the developer
    // profile made, as a player's first start leaves it.
    void StartSoak(QVGame::CController &controller, QVCommon::Stage &stage)
    {
        if (stage.HasActor(L"Logo"))
            stage.PopActor(L"Logo", 0, 0);
        controller.OnDialogResult(L"CreateProfile", 1, L"builder");
        logPath = fs::path(QVCommon::WStringToString(QVCommon::GetUserDataPath())) / "log.txt";
        m_soakStart = SoakClock::now();
        m_nextSample = m_sampleSeconds;
        PrintHeader();
        StartLoop(controller);
    }
    // Each loop earns both chapters' bits again, and the bonus chapter waits
    // for the extras flag the main story's end sets.
    void StartLoop(QVGame::CController &controller)
    {
        controller.SetProfileCompleted(0);
        controller.SetProfileExtras(0);
        m_chapter = 0;
        StartChapter(controller);
    }
    void StartChapter(QVGame::CController &controller)
    {
        if (m_chapter > 0 && controller.GetProfileExtras() == 0) {
            Stop("the bonus chapter was not unlocked by the main story's end");
            return;
        }
        controller.StartChapter(Chapter(), true, 0);
        controller.ShowGame(false, true);
        m_phase = Phase::kEntering;
    }
    void Play(QVGame::CController &controller, QVGame::CGameContainer *container, QVCommon::Stage &stage,
              const std::wstring &top)
    {
        switch (m_phase) {
        case Phase::kEntering:
            if (container && stage.HasActor(L"Game") && !container->IsTransitionRunning())
                StartRobot(*container);
            break;
        case Phase::kPlaying:
            if ((controller.GetProfileCompleted() & QVGame::CController::ChapterBit(Chapter())) != 0 &&
                top == L"Credits") {
                m_phase = Phase::kCredits;
            } else if (!container || !container->GetBenderPlayer() || !container->GetBenderPlayer()->IsActive()) {
                Stop("the robot stopped in " + QVCommon::WStringToString(container ? container->GetTopSceneName()
                                                                                   : top) +
                     " before " + QVCommon::WStringToString(Chapter()) + " ended");
            }
            break;
        case Phase::kCredits:
            // They roll to their end and close by themselves, as for a player who watches them.
            if (top != L"Credits") {
                controller.ReturnToMainMenu(0);
                m_phase = Phase::kToMenu;
            }
            break;
        case Phase::kToMenu:
            if (top == L"MainMenu")
                NextChapter(controller);
            break;
        case Phase::kSettling:
            if (Elapsed() >= m_settledAt)
                EndLoop(controller, container, top);
            break;
        case Phase::kFirstStart:
        case Phase::kHalted:
            break;
        }
    }
    void NextChapter(QVGame::CController &controller)
    {
        if (++m_chapter < kChapterCount) {
            StartChapter(controller);
            return;
        }
        // The sprites a loop's last screens used stay loaded until the game
        // is asked to let idle ones go; a loop's end is compared once it has.
        KEvent purge;
        purge.type = QVCommon::kPurgeRequestEvent;
        QueueEvent(purge);
        m_settledAt = Elapsed() + kLoopEndSettleSeconds;
        m_phase = Phase::kSettling;
    }
    void EndLoop(QVGame::CController &controller, QVGame::CGameContainer *container, const std::wstring &top)
    {
        loopEnds.push_back(Sample(Elapsed(), container, top));
        std::printf("loop %zu ended, both chapters' bits set:\n", loopEnds.size());
        PrintRow(loopEnds.back());
        StartLoop(controller);
    }
    void StartRobot(QVGame::CGameContainer &container)
    {
        container.StartBenderPlayer(0, 0, 0);
        QVGame::CBenderPlayer *robot = container.GetBenderPlayer();
        if (!robot) {
            Stop("the robot could not start");
            return;
        }
        robot->Start(true, kRandomTargetsMode, 0, L"");
        robotStarted = true;
        robotLogPath = fs::path(QVCommon::WStringToString(robot->GetLogPath()));
        m_phase = Phase::kPlaying;
    }
    void Stop(const std::string &why)
    {
        stuck = why;
        m_phase = Phase::kHalted;
    }
    void NoteScene(QVGame::CGameContainer *container, const std::wstring &top)
    {
        if (m_phase != Phase::kPlaying || !container || top != L"Game")
            return;
        const std::string scene = QVCommon::WStringToString(container->GetTopSceneName());
        std::vector<std::string> &seen = scenes[m_chapter];
        if (!scene.empty() && std::find(seen.begin(), seen.end(), scene) == seen.end())
            seen.push_back(scene);
    }
    SoakSample Sample(double seconds, QVGame::CGameContainer *container, const std::wstring &top) const
    {
        SoakSample sample;
        sample.seconds = seconds;
        sample.residentKb = ResidentKb();
        sample.descriptors = EntriesIn("/proc/self/fd");
        sample.threads = EntriesIn("/proc/self/task");
        if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
            sample.loadedSprites = static_cast<long>(sprites->GetLoadedSpriteCount());
        sample.scene = QVCommon::WStringToString(top == L"Game" && container ? container->GetTopSceneName() : top);
        // A minigame open over the scene, and whether it can be skipped now.
        const QVGame::MinigameManagerBase *minigames = container ? container->GetMinigameManager() : nullptr;
        if (top == L"Game" && minigames && minigames->ActiveMinigame)
            sample.scene += " " + QVCommon::WStringToString(minigames->ActiveMinigame->Id) +
                            (minigames->CanSkipActiveNow() ? " (skippable)" : "");
        for (const std::vector<std::string> &seen : scenes)
            sample.scenesSeen += seen.size();
        return sample;
    }

    int m_seconds;
    int m_sampleSeconds;
    Phase m_phase = Phase::kFirstStart;
    size_t m_chapter = 0;
    SoakClock::time_point m_soakStart;
    double m_nextSample = 0;
    double m_settledAt = 0;
};

// The fault when memory moved from the first sample to the second by more
// than the tolerance, told from what it is measured against; empty.
std::string MemoryFault(const SoakSample &from, const SoakSample &to, const std::string &against)
{
    const double drift = static_cast<double>(to.residentKb - from.residentKb) / static_cast<double>(from.residentKb);
    if (drift <= kMemoryTolerance && drift >= -kMemoryTolerance)
        return "";
    return "resident memory moved by " + std::to_string(static_cast<int>(drift * 100)) + " %" + against + "; ";
}

// The faults of the counts of the sample that lie above the ceiling's; empty.
std::string CountFaults(const SoakSample &ceiling, const SoakSample &sample, const std::string &against)
{
    std::string faults;
    if (sample.descriptors > ceiling.descriptors)
        faults += "open descriptors grew" + against + "; ";
    if (sample.threads > ceiling.threads)
        faults += "threads grew" + against + "; ";
    if (sample.loadedSprites > ceiling.loadedSprites)
        faults += "loaded sprites grew" + against + "; ";
    return faults;
}

// What the samples must show: the memory at the end within the tolerance of
// its value once the game settled, and no count at the end above the
// highest it reached until then. Empty when they do.
std::string SoakFaults(const std::vector<SoakSample> &samples, double settledSeconds)
{
    const auto settled = std::find_if(samples.begin(), samples.end(),
                                      [&](const SoakSample &sample) { return sample.seconds >= settledSeconds; });
    if (settled == samples.end() || settled == samples.end() - 1)
        return "too few samples after the game settled";
    SoakSample highest;
    for (auto sample = samples.begin(); sample <= settled; ++sample) {
        highest.descriptors = std::max(highest.descriptors, sample->descriptors);
        highest.threads = std::max(highest.threads, sample->threads);
        highest.loadedSprites = std::max(highest.loadedSprites, sample->loadedSprites);
    }
    return MemoryFault(*settled, samples.back(), "") + CountFaults(highest, samples.back(), "");
}

// What the loops' ends must show once there are enough of them: from the
// third loop on, memory within the tolerance of the second loop's end and
// no count above it (the first loop still loads what every later one finds
// loaded). Empty when they do.
std::string LoopFaults(const std::vector<SoakSample> &loopEnds)
{
    if (loopEnds.size() < kJudgedLoops)
        return "too few loops to compare their ends";
    const SoakSample &second = loopEnds[1];
    std::string faults;
    for (size_t loop = 2; loop < loopEnds.size(); ++loop) {
        const std::string against = " at loop " + std::to_string(loop + 1) + "'s end";
        faults += MemoryFault(second, loopEnds[loop], against) + CountFaults(second, loopEnds[loop], against);
    }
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

// The first loop may end higher than the second (it loaded what stays
// loaded); every loop from the third on is held to the second's end, the
// last as much as the middle ones.
TEST(SoakFaults, LoopEndsFromTheThirdOnStayAtTheSecondsFigures)
{
    const std::vector<SoakSample> flat = {{300, 1200, 30, 9, 90, "MainMenu"},
                                          {600, 1000, 20, 8, 50, "MainMenu"},
                                          {900, 1049, 20, 8, 50, "MainMenu"},
                                          {1200, 960, 19, 8, 50, "MainMenu"}};
    EXPECT_EQ(LoopFaults(flat), "");
    EXPECT_EQ(LoopFaults({flat[0], flat[1]}), "too few loops to compare their ends");

    struct Case {
        size_t loop;
        long residentKb, descriptors, threads, loadedSprites;
        const char *fault;
    } cases[] = {
        {2, 1060, 20, 8, 50, "resident memory moved by 6 % at loop 3's end; "},
        {3, 940, 20, 8, 50, "resident memory moved by -6 % at loop 4's end; "},
        {2, 1000, 21, 8, 50, "open descriptors grew at loop 3's end; "},
        {3, 1000, 20, 9, 50, "threads grew at loop 4's end; "},
        {3, 1000, 20, 8, 51, "loaded sprites grew at loop 4's end; "},
    };
    for (const Case &c : cases) {
        std::vector<SoakSample> grown = flat;
        grown[c.loop].residentKb = c.residentKb;
        grown[c.loop].descriptors = c.descriptors;
        grown[c.loop].threads = c.threads;
        grown[c.loop].loadedSprites = c.loadedSprites;
        EXPECT_EQ(LoopFaults(grown), c.fault);
    }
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

    ASSERT_TRUE(app.robotStarted) << "the robot never started";
    const std::string robotLog = ReadText(app.robotLogPath);
    // What the robot did last tells whether it kept playing; the figures
    // and the verdict come last, where a reader of the log looks first.
    const size_t tail = robotLog.size() > kRobotLogTail ? robotLog.size() - kRobotLogTail : 0;
    std::printf("\nthe robot's last log (%ld lines) ends:\n%s\n",
                static_cast<long>(std::count(robotLog.begin(), robotLog.end(), '\n')), robotLog.substr(tail).c_str());
    for (size_t chapter = 0; chapter < kChapterCount; ++chapter) {
        std::printf("%ls: %zu scenes were on top:", kLoopChapters[chapter], app.scenes[chapter].size());
        for (const std::string &scene : app.scenes[chapter])
            std::printf(" %s", scene.c_str());
        std::printf("\n");
    }
    const double settled = SettledSeconds(seconds);
    std::printf("\nsoak of %d s, settled after %.0f s:\n", seconds, settled);
    SoakApp::PrintHeader();
    for (const SoakSample &sample : app.samples)
        SoakApp::PrintRow(sample);
    // Where a loop that kept the soak from going round stands out.
    std::printf("\nthe soak ended in loop %zu, in %ls at %s\n", app.loopEnds.size() + 1, app.Chapter(),
                app.samples.empty() ? "its start" : app.samples.back().scene.c_str());
    std::printf("%zu loops, their ends:\n", app.loopEnds.size());
    SoakApp::PrintHeader();
    for (const SoakSample &sample : app.loopEnds)
        SoakApp::PrintRow(sample);

    std::string faults;
    if (app.loopEnds.size() >= kJudgedLoops) {
        faults = LoopFaults(app.loopEnds);
    } else {
        std::printf("too short for %zu loops: the samples are judged against the game once settled\n",
                    kJudgedLoops);
        faults = SoakFaults(app.samples, settled);
        if (seconds >= kDefaultSoakSeconds)
            faults += "an hour made fewer than " + std::to_string(kJudgedLoops) + " loops; ";
    }
    if (!app.stuck.empty())
        faults += app.stuck + "; ";
    if ((app.samples.empty() ? 0.0 : app.samples.back().seconds) < seconds - sampleSeconds)
        faults += "the game stopped before the soak's end; ";
    if (ReadText(app.logPath).find(kCrashReportMark) != std::string::npos)
        faults += "the log holds a crash report; ";
    std::printf("soak verdict: %s%s\n", faults.empty() ? "passed" : "failed: ", faults.c_str());
    EXPECT_EQ(faults, "");
}

} // namespace
