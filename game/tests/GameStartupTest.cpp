#include "game/app/CGameApp.h"

#include "engine/core/log.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/tests/LogLines.h"
#include "framework/common/tests/TestWindow.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/xml/CMacroTable.h"
#include "framework/common/xml/CTextLibrary.h"
#include "platform/instance_lock.h"
#include "platform/termination_signals.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/ChildProcess.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char *const kLockName = "Tessellaria Sample-{FE645382-40CC-492c-BE5E-6A6F9604F7E4}";

// The user folder the program writes its log into: the sample's, or the one
// a damaged string table leaves it (named by the key itself).
std::filesystem::path gameFolder(const testsupport::TempDir &home)
{
    namespace fs = std::filesystem;
    const fs::path company = home / "data/Tessellaria";
    std::error_code error;
    for (fs::directory_iterator entry(company, error), end; !error && entry != end; entry.increment(error))
        if (fs::exists(entry->path() / "log.txt"))
            return entry->path();
    return company / "Tessellaria Sample";
}

// Runs the real program (the one beside the tests, or another copy) with its
// own data home. Once start-up is over (or the program ended) it is asked to
// stop with SIGTERM; returns the wait status. A program that does not end
// then is killed: the status says so.
int runGame(const testsupport::TempDir &home,
            const std::filesystem::path &program = std::filesystem::path(ADVENTURE_GAME_DIR) / "adventure",
            const std::vector<std::string> &arguments = {})
{
    std::string dataHome = (home / "data").string();
    pid_t child = fork();
    if (child == 0) {
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char *> argv{const_cast<char *>("adventure")};
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    for (int waited = 0; waited < 60000; waited += 20) {
        if (waitpid(child, &status, WNOHANG) == child)
            return status;
        // Looked for anew each time: a damaged string table names the
        // folder only once the program has read it.
        if (testsupport::readFile(gameFolder(home) / "log.txt").find("[AppBase::Init] End InitHook.") != std::string::npos)
            break; // the main loop runs: ask it to stop
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGTERM);
    if (!testsupport::waitForChild(child, 30000, status)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    return status;
}

// The index of the first body at or after from that matches, or npos.
size_t findFrom(const std::vector<std::string> &lines, size_t from, const std::string &golden)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (matchesGolden(lines[i], golden))
            return i;
    return std::string::npos;
}

} // namespace

// The renderers are tried in the order Direct3D 9, Direct3D 8, OpenGL; the
// two Direct3D windows fail here. The program ends cleanly either way, with
// a failure status when no renderer was left.
TEST(GameStartup, RendererTrialOrderAndCleanEnd)
{
    testsupport::TempDir home;
    int status = runGame(home);
    ASSERT_TRUE(WIFEXITED(status)) << status;

    std::vector<std::string> lines = logBodies(gameFolder(home) / "log.txt");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Start log: Tessellaria Sample 1.0");
    EXPECT_TRUE(matchesGolden(lines[1], "System: running on Linux *")) << lines[1];

    const std::vector<std::string> golden = {
        "OS Version: Linux *",
        "Device Type: Windows PC\r",
        "[AppBase::Init] Trying to create window.",
        "[AppBase::Init] Trying 3 render.",
        "[AppBase::Init] Window for 3 render was creaded.",
        "[AppBase::Init] !!! Unable to create game window for 3 render.",
        "[AppBase::Init] Trying 0 render.",
        "[AppBase::Init] Window for 0 render was creaded.",
        "[AppBase::Init] !!! Unable to create game window for 0 render.",
        "[AppBase::Init] Trying 1 render.",
    };
    size_t at = 0;
    for (const std::string &entry : golden) {
        at = findFrom(lines, at, entry);
        ASSERT_NE(at, std::string::npos) << "missing in order: " << entry << "\n" << ::testing::PrintToString(lines);
        ++at;
    }
    // OpenGL either opens the window (and the start-up goes on) or nothing
    // is left to try.
    bool opened = findFrom(lines, at, "[AppBase::Init] Game window for 1 render was created.") != std::string::npos;
    if (!opened) {
        EXPECT_NE(findFrom(lines, at, "[AppBase::Init] !!! Unable to create render device."), std::string::npos);
    }
    EXPECT_EQ(WEXITSTATUS(status), opened ? 0 : 1);
    EXPECT_EQ(lines.back(), "End log");
}

// On the sample data the start-up reads every file it looks for: the only
// failures logged are those of the two Direct3D renderers, which this system
// does not have.
TEST(GameStartup, SampleDataStartsWithoutErrors)
{
    testsupport::TempDir home;
    runGame(home);
    std::vector<std::string> lines = logBodies(gameFolder(home) / "log.txt");
    if (findFrom(lines, 0, "[AppBase::Init] Game window for 1 render was created.") == std::string::npos)
        GTEST_SKIP() << "no OpenGL window here";
    ASSERT_NE(findFrom(lines, 0, "[AppBase::Init] End InitHook."), std::string::npos)
        << ::testing::PrintToString(lines);
    // The real sound controller starts and ends quietly without sound tables.
    const size_t controller = findFrom(lines, 0, "[QvAppBase::InitHook] Initialize sound controller.");
    ASSERT_NE(controller, std::string::npos);
    EXPECT_NE(findFrom(lines, controller, "[QvAppBase::ShutdownHook] Shutdown sound controller."), std::string::npos);
    for (const std::string &line : lines) {
        if (line == "D3D9: couldn't open d3d9.dll, ERROR" || line == "D3D8: couldn't open d3d8.dll, ERROR" ||
            matchesGolden(line, "[AppBase::Init] !!! Unable to create game window for *"))
            continue;
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
        EXPECT_EQ(line.find("!!!"), std::string::npos) << line;
    }
}

// The renderer the user asks for is the one the game runs on: without an
// option and with "gl" both Direct3D libraries fail to open and OpenGL draws;
// with "d3d9" the Direct3D 9 window opens on the OpenGL-backed runtime; with
// "d3d8" Direct3D 9 fails to open and the Direct3D 8 window opens after it.
TEST(GameStartup, StartsOnTheRendererAskedFor)
{
    struct Case {
        std::vector<std::string> arguments;
        int renderer;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> failures = {"D3D9: couldn't open d3d9.dll, ERROR",
                                               "D3D8: couldn't open d3d8.dll, ERROR"};
    const Case cases[] = {
        {{}, 1, failures},
        {{"--renderer", "gl"}, 1, failures},
        {{"--renderer", "d3d9"}, 3, {"D3D9: device created successfully"}},
        {{"--renderer", "d3d8"},
         0,
         {"D3D9: couldn't open d3d9.dll, ERROR", "[AppBase::Init] !!! Unable to create game window for 3 render.",
          "D3D8: device created successfully"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        testsupport::TempDir home;
        runGame(home, std::filesystem::path(ADVENTURE_GAME_DIR) / "adventure", c.arguments);
        const std::vector<std::string> lines = logBodies(gameFolder(home) / "log.txt");
        const std::string created =
            "[AppBase::Init] Game window for " + std::to_string(c.renderer) + " render was created.";
        if (c.renderer == 1 && findFrom(lines, 0, created) == std::string::npos)
            GTEST_SKIP() << "no OpenGL window here";
        EXPECT_NE(findFrom(lines, 0, created), std::string::npos) << ::testing::PrintToString(lines);
        for (const std::string &line : c.expected)
            EXPECT_NE(findFrom(lines, 0, line), std::string::npos) << line;
        for (const std::string &line : lines) {
            if (std::find(c.expected.begin(), c.expected.end(), line) != c.expected.end() ||
                matchesGolden(line, "[AppBase::Init] !!! Unable to create game window for *"))
                continue;
            EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        }
    }
}

// A copy started while another holds the lock ends silently: no log, status 0.
TEST(GameStartup, SecondCopyIsRefusedWhileTheLockIsHeld)
{
    testsupport::TempDir home;
    std::filesystem::create_directories(gameFolder(home));
    platform::InstanceLock first((gameFolder(home) / kLockName).string());
    ASSERT_EQ(first.tryTake(), platform::InstanceLock::Result::Taken);
    int status = runGame(home);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(gameFolder(home) / "log.txt"));
}

namespace {

// A game folder of its own in a temporary folder: the program (linked, or
// copied when the file system cannot link) with its property files and
// cursors, which start-up reads.
std::filesystem::path makeGameFolder(const testsupport::TempDir &dir)
{
    namespace fs = std::filesystem;
    const fs::path source(ADVENTURE_GAME_DIR);
    const fs::path folder = dir / "game";
    fs::create_directories(folder);
    std::error_code error;
    fs::create_hard_link(source / "adventure", folder / "adventure", error);
    if (error)
        fs::copy_file(source / "adventure", folder / "adventure");
    for (const char *part : {"properties", "cursor"})
        fs::copy(source / part, folder / part, fs::copy_options::recursive);
    return folder;
}

void makeFifo(const std::filesystem::path &path)
{
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

} // namespace

// Start-up on damaged and odd data files: each ends with its own log line
// and the status the damage calls for, and none waits on a FIFO.
TEST(GameStartup, HostileDataFilesAreLoggedAndNeverHang)
{
    namespace fs = std::filesystem;
    const std::string manifestError = "QVCommon::ResourceManager::ParseResourcesFile : ERROR : ";
    struct Case {
        const char *label;
        void (*damage)(const fs::path &game);
        int status;
        std::string line;
    };
    const Case cases[] = {
        {"lang.dat is a FIFO", [](const fs::path &g) { makeFifo(g / "properties/lang.dat"); }, 0,
         "[QvAppBase::InitHook] Detected locale: en"},
        {"strings.xml is a folder",
         [](const fs::path &g) {
             fs::remove(g / "properties/invariant/strings.xml");
             fs::create_directory(g / "properties/invariant/strings.xml");
         },
         0, "[CTextLibrary::LoadFile] !!! properties/invariant/strings.xml not readable."},
        {"strings.xml is empty", [](const fs::path &g) { testsupport::writeFile(g / "properties/invariant/strings.xml", ""); },
         0, "[CTextLibrary::LoadFile] !!! properties/invariant/strings.xml is not valid XML: it holds no text."},
        {"the manifest is missing", [](const fs::path &g) { fs::remove(g / "properties/invariant/resources.xml"); }, 1,
         manifestError + "Resource file not found: properties/invariant/resources.xml"},
        {"the manifest is junk",
         [](const fs::path &g) {
             testsupport::writeFile(g / "properties/invariant/resources.xml", std::string("\0\x9C\x01junk", 7));
         },
         1, manifestError + "Resource file is not valid XML: properties/invariant/resources.xml"},
        {"the manifest is a FIFO", [](const fs::path &g) { makeFifo(g / "properties/invariant/resources.xml"); }, 1,
         manifestError + "Resource file not readable: properties/invariant/resources.xml"},
        {"a cursor is a folder",
         [](const fs::path &g) {
             fs::remove(g / "cursor/pointer.cur");
             fs::create_directory(g / "cursor/pointer.cur");
         },
         0, "Unable to load cursor cursor/pointer.cur. Error: 5."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir dir;
        const fs::path game = makeGameFolder(dir);
        c.damage(game);
        const int status = runGame(dir, game / "adventure");
        std::vector<std::string> lines = logBodies(gameFolder(dir) / "log.txt");
        if (findFrom(lines, 0, "[AppBase::Init] Game window for 1 render was created.") == std::string::npos)
            GTEST_SKIP() << "no OpenGL window here";
        ASSERT_TRUE(WIFEXITED(status)) << "the program did not end by itself: " << status;
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        const size_t logged = findFrom(lines, 0, c.line);
        EXPECT_NE(logged, std::string::npos) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines.back(), "End log");
        // A failed start ends on why: only the window's clean-up follows.
        if (c.status != 0 && logged != std::string::npos) {
            const size_t why = findFrom(lines, logged, "[AppBase::Start] !!! The program ends on an error: " + c.line);
            EXPECT_NE(why, std::string::npos);
            EXPECT_GE(why, lines.size() - 3);
        }
    }
}

namespace {

class WindowedGameApp : public Game::CGameApp {
public:
    WindowedGameApp() { m_window = new TestWindow; }
    int Ticks() const { return m_tickCount; }
};

} // namespace

// The developer profiles of the test programs are theirs alone: the game
// is built with the names of its build option only, so a player who calls
// a profile "builder" gets no developer keys.
TEST(GameStartup, TheProgramKnowsOnlyTheConfiguredDeveloperNames)
{
    const std::string program =
        testsupport::readFile(std::filesystem::path(ADVENTURE_GAME_DIR) / "adventure");
    ASSERT_FALSE(program.empty());
    const std::string configured = ADVENTURE_CONFIGURED_DEVELOPER_NAMES;
    if (configured.find("builder") != std::string::npos)
        GTEST_SKIP() << "this build names the test profiles itself";
    EXPECT_EQ(program.find("builder,tester"), std::string::npos);
}

TEST(GameApp, ConstructorDefaults)
{
    Game::CGameApp app;
    EXPECT_EQ(app.GetTitle(), L"Tessellaria Sample");
    EXPECT_EQ(app.GetDataFolderName(), L"Tessellaria Sample");
    EXPECT_EQ(app.GetCompanyFolder(), L"Tessellaria");
    EXPECT_EQ(app.GetScreenWidth(), 1366);
    EXPECT_EQ(app.GetScreenHeight(), 800);
    EXPECT_EQ(app.GetWindowWidth(), 1366);
    EXPECT_EQ(app.GetSoundVolume(), 100);
    EXPECT_EQ(app.GetMusicVolume(), 100);
    int width = 0;
    float scale = 0;
    app.GetGameRect(nullptr, nullptr, &width, nullptr, &scale, nullptr);
    EXPECT_EQ(width, 1366);
    EXPECT_EQ(scale, 1.0f);
}

// The game's folder holds the sample texts: the desktop file overrides the
// common one, and the subtitles name texts that exist.
TEST(GameApp, SampleTextsAndSubtitlesAreRead)
{
    Game::CGameApp app;
    EXPECT_EQ(app.GetLanguage(), L"en");
    QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->GetText(L"STR_OK"), L"OK");
    EXPECT_EQ(texts->GetText(L"STR_SG_PLATFORM"), L"Desktop");
    EXPECT_EQ(texts->GetText(L"STR_TIME_FORMAT_UNNAMED"), L"%d:%02d");
    ASSERT_NE(texts->GetSubtitles(), nullptr);
    std::unique_ptr<QVCommon::CSubtitles> intro = texts->GetSubtitles()->CreateSubtitles(L"VIDEO_0_INTRO");
    ASSERT_NE(intro, nullptr);
    intro->time = 2500;
    EXPECT_EQ(intro->GetCurrentText(), texts->GetText(L"STR_SG_SUB_INTRO_2"));
    EXPECT_TRUE(texts->HasText(L"STR_SG_SUB_INTRO_2"));
    EXPECT_NE(texts->GetSubtitles()->CreateSubtitles(L"VIDEO_CREDITS_LOOP"), nullptr);
}

// The start-up makes the "@" text macro table: string ids that name the
// narrator's voice find the male text.
TEST(GameApp, StartUpSetsTheVoiceTextMacro)
{
    testsupport::TempDir home;
    ScopedEnv dataHome("XDG_DATA_HOME", (home / "data").string());
    const bool renderBuffer = QVCommon::g_useRenderBuffer;
    QVCommon::g_useRenderBuffer = false;
    {
        WindowedGameApp app;
        ASSERT_TRUE(app.Init());
        ASSERT_NE(QVCommon::GetTextMacroTable(), nullptr);
        EXPECT_EQ(QVCommon::GetTextLibrary()->GetText(L"STR_SG_HELLO_@SEX@"), L"Welcome, traveller. He is expected.");
        app.Quit(true);
        app.Run();
    }
    EXPECT_EQ(QVCommon::GetTextMacroTable(), nullptr);
    QVCommon::g_useRenderBuffer = renderBuffer;
    closeLogFile();
    QVCommon::ForgetUserDataPath();
}

// SIGTERM asks the game to quit: the loop ends at the next tick and the
// shut-down runs in full.
TEST(GameApp, TerminationSignalEndsTheLoopInOrder)
{
    testsupport::TempDir home;
    ScopedEnv dataHome("XDG_DATA_HOME", (home / "data").string());
    QVCommon::g_useRenderBuffer = false;
    platform::installTerminationSignals();
    WindowedGameApp app;
    ASSERT_TRUE(app.Init());
    raise(SIGTERM);
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(app.Ticks(), 1);
    closeLogFile();
    std::vector<std::string> lines = logBodies(gameFolder(home) / "log.txt");
    auto position = [&](const std::string &line) { return std::find(lines.begin(), lines.end(), line); };
    EXPECT_LT(position("[AppBase::Start] End main loop."), position("[AppBase::Start] Completed."));
    EXPECT_NE(position("[AppBase::Start] Completed."), lines.end());
    QVCommon::ForgetUserDataPath();
}
