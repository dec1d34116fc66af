// The idle game: the real program runs headless on the sample data and a
// new player's first screen stays untouched (the animated main menu with the
// name dialog over it), and the CPU time of its main thread is taken over
// ten seconds as a share of one core (goal: at most 10%). The whole
// process's share, the software renderer's threads included, is reported
// beside it (goal: at most 50% of one core). The same is taken of the game
// itself: the game's application with its own loop, a new game of the main
// story in the barn, its HUD and cursor shown and nothing happening, with
// the frames its loop makes per second and the frames the window presents
// (a frame that shows nothing new is not). A third benchmark times the
// loop's wait itself: how far past its deadline busyWait returns, and how
// much of the wait is spent on the CPU.
#include "engine/core/system.h"
#include "engine/window/gl/KWindowGL.h"
#include "bench/side_by_side.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/media/program_setup.h"
#include "platform/clock.h"
#include "testsupport/NewGameApp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr double kGoalPercent = 10.0;
constexpr double kProcessGoalPercent = 50.0;
constexpr int kSettleMs = 1000;
constexpr int kMeasureMs = 10000;

std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// User plus system time in seconds from a /proc stat file; -1 when unreadable.
double cpuSecondsOf(const std::string &statPath)
{
    const std::string stat = readFile(statPath);
    // The command name in parentheses may hold blanks: fields count after it.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0.0;
    // utime and stime are the 14th and 15th fields; the 3rd is the first after ")".
    for (int index = 3; index <= 15 && fields >> field; ++index)
        if (index >= 14)
            ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string CoreShareLabel(const char *what, double mainPercent, double processPercent)
{
    char label[224];
    std::snprintf(label, sizeof label,
                  "%s; main thread %.1f%% of a core, goal %.0f%%: %s; process %.1f%% of a core, goal %.0f%%: %s", what,
                  mainPercent, kGoalPercent, mainPercent <= kGoalPercent ? "met" : "NOT met", processPercent,
                  kProcessGoalPercent, processPercent <= kProcessGoalPercent ? "met" : "NOT met");
    return label;
}

// The program, started with its own data home; stopped with SIGTERM when destroyed.
class RunningGame {
public:
    explicit RunningGame(const std::filesystem::path &home) : m_home(home)
    {
        const std::string dataHome = (home / "data").string();
        m_pid = fork();
        if (m_pid == 0) {
            setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string program = std::string(ADVENTURE_GAME_DIR) + "/adventure";
            execl(program.c_str(), "adventure", static_cast<char *>(nullptr));
            _exit(127);
        }
    }
    ~RunningGame()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    RunningGame(const RunningGame &) = delete;
    RunningGame &operator=(const RunningGame &) = delete;

    // True once the log holds that line (within a minute).
    bool waitForLogLine(const char *line)
    {
        const auto log = m_home / "data/Tessellaria/Tessellaria Sample/log.txt";
        for (int waited = 0; waited < 60000; waited += 20) {
            int status = 0;
            if (m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
            if (readFile(log).find(line) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    double mainThreadCpuSeconds() const
    {
        return cpuSecondsOf("/proc/" + std::to_string(m_pid) + "/task/" + std::to_string(m_pid) + "/stat");
    }
    double processCpuSeconds() const { return cpuSecondsOf("/proc/" + std::to_string(m_pid) + "/stat"); }

private:
    std::filesystem::path m_home;
    pid_t m_pid = -1;
};

void BM_IdleScreen(benchmark::State &state)
{
    std::string home = (std::filesystem::temp_directory_path() / "bench_idle_XXXXXX").string();
    if (!mkdtemp(home.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    double mainPercent = 0.0, processPercent = 0.0;
    for (auto _ : state) {
        RunningGame game(home);
        // The splash pictures and the intro film come first; the menu checks
        // the players' files when it opens.
        if (!game.waitForLogLine("[ProfilesManager::ValidateProfiles] Profiles are ok.")) {
            state.SkipWithError("the game did not reach its main menu");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
        const auto start = std::chrono::steady_clock::now();
        const double mainStart = game.mainThreadCpuSeconds(), processStart = game.processCpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(kMeasureMs));
        const double mainEnd = game.mainThreadCpuSeconds(), processEnd = game.processCpuSeconds();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        mainPercent = 100.0 * (mainEnd - mainStart) / wall;
        processPercent = 100.0 * (processEnd - processStart) / wall;
    }
    std::filesystem::remove_all(home);
    state.counters["main_thread_core_percent"] = mainPercent;
    state.counters["process_core_percent"] = processPercent;
    state.SetLabel(CoreShareLabel("main menu", mainPercent, processPercent));
}
BENCHMARK(BM_IdleScreen)->Iterations(1)->Unit(benchmark::kSecond);

// The game's application on its own loop and clock: a new game of the main
// story is started once the application runs; once the game is on screen
// and has settled, the main thread's and the process's CPU time are taken
// while nothing happens, then the loop ends.
class IdleGameApp : public testsupport::NewGameApp {
public:
    using Clock = std::chrono::steady_clock;

    IdleGameApp() : NewGameApp(L"Player") {}

    void UpdateInGame(QVGame::CGameContainer &container) override
    {
        // A new player is asked about the tutorial first; the answer is no.
        if (QVGame::GetStage()->GetTopName() == L"TutorialAsk")
            QVGame::CController::CloseDialog(L"TutorialAsk");
        const Clock::time_point now = Clock::now();
        if (!m_shown) {
            if (QVGame::GetStage()->GetTopName() == L"Game") {
                m_shown = true;
                m_measureFrom = now + std::chrono::milliseconds(kSettleMs);
                scene = QVCommon::WStringToString(container.GetTopSceneName());
            }
            return;
        }
        if (!m_measuring && now >= m_measureFrom) {
            m_measuring = true;
            m_mainStart = bench::threadCpuMs() / 1000.0;
            m_processStart = cpuSecondsOf("/proc/self/stat");
            m_loopFrames = 0;
            m_presentedStart = PresentedFrames();
        } else if (m_measuring && now >= m_measureFrom + std::chrono::milliseconds(kMeasureMs)) {
            const double wall = std::chrono::duration<double>(now - m_measureFrom).count();
            mainPercent = 100.0 * (bench::threadCpuMs() / 1000.0 - m_mainStart) / wall;
            processPercent = 100.0 * (cpuSecondsOf("/proc/self/stat") - m_processStart) / wall;
            loopFramesPerSecond = m_loopFrames / wall;
            presentedPerSecond = static_cast<double>(PresentedFrames() - m_presentedStart) / wall;
            measured = true;
            Quit(true);
        }
    }

    int PresentFrame(int &lastTime, double &lag) override
    {
        ++m_loopFrames;
        return NewGameApp::PresentFrame(lastTime, lag);
    }

    std::string scene;
    bool measured = false;
    double mainPercent = 0.0;
    double processPercent = 0.0;
    double loopFramesPerSecond = 0.0;
    double presentedPerSecond = 0.0;

private:
    int64_t PresentedFrames()
    {
        auto *window = dynamic_cast<KWindowGL *>(GetWindow());
        return window ? window->presentedFrames() : 0;
    }

    int m_loopFrames = 0;
    int64_t m_presentedStart = 0;
    bool m_shown = false;
    bool m_measuring = false;
    Clock::time_point m_measureFrom;
    double m_mainStart = 0.0;
    double m_processStart = 0.0;
};

void BM_IdleGameScene(benchmark::State &state)
{
    std::string home = (std::filesystem::temp_directory_path() / "bench_idle_game_XXXXXX").string();
    if (!mkdtemp(home.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    QVCommon::ForgetUserDataPath();
    static QVCommon::MediaFactory media;
    QVCommon::PrepareProgram(media);
    setDataFolder(ADVENTURE_GAME_DIR);
    IdleGameApp *last = nullptr;
    std::unique_ptr<IdleGameApp> app;
    for (auto _ : state) {
        app = std::make_unique<IdleGameApp>();
        if (app->Init())
            app->Run();
        last = app.get();
    }
    if (!last || !last->measured) {
        state.SkipWithError("the game did not settle in a scene");
    } else {
        state.counters["main_thread_core_percent"] = last->mainPercent;
        state.counters["process_core_percent"] = last->processPercent;
        state.counters["loop_frames_per_second"] = last->loopFramesPerSecond;
        state.counters["presented_frames_per_second"] = last->presentedPerSecond;
        state.SetLabel(CoreShareLabel(last->scene.c_str(), last->mainPercent, last->processPercent));
    }
    app.reset();
    QVCommon::SetMediaFactory({});
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_IdleGameScene)->Iterations(1)->Unit(benchmark::kSecond);

// The loop's wait between ticks: busyWait(ms) for a typical tick's rest.
void BM_BusyWaitDeadline(benchmark::State &state)
{
    const int ms = static_cast<int>(state.range(0));
    double lateUs = 0.0, latestUs = 0.0, waitedMs = 0.0, cpuMs = 0.0;
    for (auto _ : state) {
        // Start on a tick of the millisecond clock, so that the deadline is
        // known to the microsecond.
        const int tick = getMilliseconds();
        while (getMilliseconds() == tick) {
        }
        const int64_t start = platform::monotonicMicroseconds();
        const double cpuStart = bench::threadCpuMs();
        busyWait(ms);
        cpuMs += bench::threadCpuMs() - cpuStart;
        const double late = static_cast<double>(platform::monotonicMicroseconds() - start - int64_t{ms} * 1000);
        lateUs += late;
        latestUs = std::max(latestUs, late);
        waitedMs += ms;
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["late_us_mean"] = lateUs / n;
    state.counters["late_us_max"] = latestUs;
    state.counters["cpu_percent_of_wait"] = waitedMs > 0 ? 100.0 * cpuMs / waitedMs : 0.0;
}
BENCHMARK(BM_BusyWaitDeadline)->Arg(5)->Arg(10)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
