// The framework application: the language and the files chosen for it, the
// resource variants read on a worker thread, and the close requests of the
// first ticks.
#include "framework/common/app/CQvAppBase.h"

#include "engine/core/log.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/CThread.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/TestWindow.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/xml/CMacroTable.h"
#include "framework/common/xml/CTextLibrary.h"
#include "platform/tests/ScopedEnv.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace QVCommon;

namespace {

// Start-up enters the executable's folder; the test's data folder is made
// current again before anything is read from it.
class FrameworkTestApp : public CQvAppBase {
public:
    explicit FrameworkTestApp(const std::filesystem::path &data) : m_data(data)
    {
        SetTitle(L"Framework Test");
        SetGameFolderName(L"Framework Test");
        m_window = new TestWindow;
        std::filesystem::current_path(m_data);
    }
    void ReadLanguageAndTexts() { InitLanguageAndTexts(); }
    void InitHook() override
    {
        std::filesystem::current_path(m_data);
        CQvAppBase::InitHook();
    }
    // Ends the main loop at this tick; 0 leaves it running.
    void Update() override
    {
        CQvAppBase::Update();
        if (m_tickCount == quitAtTick)
            Quit(true);
    }
    int Ticks() const { return m_tickCount; }
    int quitAtTick = 1;

private:
    std::filesystem::path m_data;
};

class FrameworkAppTest : public ::testing::Test {
protected:
    FrameworkAppTest() : m_renderBuffer(g_useRenderBuffer)
    {
        g_useRenderBuffer = false;
        ForgetUserDataPath();
    }
    ~FrameworkAppTest() override
    {
        g_useRenderBuffer = m_renderBuffer;
        ForgetUserDataPath();
    }
    void writeManifest(const std::string &path, const std::string &images)
    {
        data.writeText(path, "<ResourceManifest><Resources id=\"ui\">" + images + "</Resources></ResourceManifest>");
    }

    bool m_renderBuffer;
    testsupport::TempDir home;
    ScopedEnv dataHome{"XDG_DATA_HOME", (home / "data").string()};
    DataFolder data;
};

} // namespace

// The whole text of lang.dat is compared, so a line end makes it unknown.
TEST(Language, ChosenFromTheWholeTextOfLangDat)
{
    const struct {
        const char *text;
        const wchar_t *language;
    } cases[] = {{"ja", L"jp"}, {"jp", L"jp"}, {"de", L"de"}, {"fr", L"fr"}, {"ru", L"ru"},
                 {"es", L"en"}, {"de\n", L"en"}, {"", L"en"}, {nullptr, L"en"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        DataFolder data;
        if (c.text)
            data.writeText("properties/lang.dat", c.text);
        EXPECT_EQ(CQvAppBase::ReadLanguage(), c.language);
    }
}

// German strings come from the German folder; the desktop file that only the
// invariant folder has is read from there.
TEST_F(FrameworkAppTest, GermanTextsFallBackToTheInvariantFolderFileByFile)
{
    data.writeText("properties/lang.dat", "de");
    data.writeText("properties/de/strings.xml", "<Strings><STR_OK Data=\"Gut\"/></Strings>");
    data.writeText("properties/invariant/strings.xml",
                   "<Strings><STR_OK Data=\"OK\"/><STR_ENGLISH_ONLY Data=\"x\"/></Strings>");
    data.writeText("properties/invariant/strings_win.xml", "<Strings><STR_SG_PLATFORM Data=\"Desktop\"/></Strings>");
    data.writeText("properties/invariant/subtitles.xml",
                   "<SubtitlesLibrary><VIDEO_0_INTRO><Item Text=\"STR_OK\" Start=\"0\" End=\"10\"/>"
                   "</VIDEO_0_INTRO></SubtitlesLibrary>");
    FrameworkTestApp app(data.root());
    app.ReadLanguageAndTexts();

    EXPECT_EQ(app.GetLanguage(), L"de");
    EXPECT_EQ(app.GetPropertyFilePath(L"strings.xml"), L"properties/de/strings.xml");
    EXPECT_EQ(app.GetPropertyFilePath(L"strings_win.xml"), L"properties/invariant/strings_win.xml");
    EXPECT_EQ(app.GetPropertyFilePath(L"nowhere.xml"), L"properties/invariant/nowhere.xml");

    CTextLibrary *texts = GetTextLibrary();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->GetText(L"STR_OK"), L"Gut");
    EXPECT_EQ(texts->GetText(L"STR_SG_PLATFORM"), L"Desktop");
    EXPECT_FALSE(texts->HasText(L"STR_ENGLISH_ONLY"));
    ASSERT_NE(texts->GetSubtitles(), nullptr);
    std::unique_ptr<CSubtitles> track = texts->GetSubtitles()->CreateSubtitles(L"VIDEO_0_INTRO");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetCurrentText(), L"Gut");
    ASSERT_NE(GetLayoutMacroTable(), nullptr);
    EXPECT_EQ(GetLayoutMacroTable()->GetDelimiter(), L"%");
}

// The layout macros know the language and the screen once start-up ran; the
// text library and the macro table go with shut-down and the object.
TEST_F(FrameworkAppTest, StartUpFillsTheLayoutMacrosAndShutDownReleasesTheTexts)
{
    writeManifest("properties/invariant/resources.xml", "");
    {
        FrameworkTestApp app(data.root());
        app.SetScreenSize(1024, 768);
        ASSERT_TRUE(app.Init());
        CMacroTable *macros = GetLayoutMacroTable();
        ASSERT_NE(macros, nullptr);
        std::wstring expanded;
        macros->Expand(L"%LANG%", &expanded);
        EXPECT_EQ(expanded, L"en");
        int value = 0;
        EXPECT_TRUE(macros->EvaluateInt(L"%WINWIDTH%-%LMARGIN%-%RMARGIN%", value));
        EXPECT_EQ(value, 1024);
        EXPECT_TRUE(macros->EvaluateInt(L"%WINHEIGHT%+%TMARGIN%+%BMARGIN%", value));
        EXPECT_EQ(value, 768);
        app.Run();
        EXPECT_EQ(GetTextLibrary(), nullptr);
        EXPECT_NE(GetLayoutMacroTable(), nullptr);
    }
    EXPECT_EQ(GetLayoutMacroTable(), nullptr);
}

// The English desktop variants are read in order after the main manifest,
// on the loader thread. A FIFO in place of the first is refused at once, not
// waited on: should its reader block, the watchdog frees it and the test fails.
TEST_F(FrameworkAppTest, VariantManifestsAreReadInOrderAndAFifoIsNotWaitedOn)
{
    writeManifest("properties/invariant/resources.xml",
                  "<Image id=\"IMAGE_A\" path=\"main.png\"/><Image id=\"IMAGE_B\" path=\"main.png\"/>");
    writeManifest("properties/invariant/resources_win.xml", "<Image id=\"IMAGE_A\" path=\"win.png\"/>");
    writeManifest("properties/invariant/resources_win_en.xml", "<Image id=\"IMAGE_B\" path=\"win_en.png\"/>");
    std::filesystem::create_directories(data.root() / "properties/en");
    const std::string pipe = (data.root() / "properties/en/resources_en.xml").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    FrameworkTestApp app(data.root());
    EXPECT_EQ(app.GetResourceVariantFiles(),
              (std::vector<std::wstring>{L"resources_en.xml", L"resources_win.xml", L"resources_win_en.xml"}));
    std::atomic<bool> done{false};
    std::atomic<bool> freed{false};
    std::thread watchdog([&] {
        for (int waited = 0; waited < 30000 && !done; waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            freed = true;
            ::close(fd);
        }
    });
    const bool started = app.Init();
    done = true;
    watchdog.join();

    ASSERT_TRUE(started);
    EXPECT_FALSE(freed);
    ResourceManager *resources = app.GetResourceManager();
    EXPECT_EQ(resources->FindImage(L"IMAGE_A")->path, L"win.png");
    EXPECT_EQ(resources->FindImage(L"IMAGE_B")->path, L"win_en.png");
    app.Run();
}

namespace {

// Asks to close the window at two ticks and counts the questions.
class ClosingApp : public FrameworkTestApp {
public:
    explicit ClosingApp(const std::filesystem::path &data) : FrameworkTestApp(data) { quitAtTick = 0; }
    void Update() override
    {
        FrameworkTestApp::Update();
        if (m_tickCount == kEarlyRequest || m_tickCount == kLateRequest)
            m_window->setQuit(true);
    }
    bool CanQuit() override
    {
        ++questions;
        return true;
    }
    static constexpr int kEarlyRequest = 150;
    static constexpr int kLateRequest = 201;
    int questions = 0;
};

} // namespace

// A close request in the first 200 ticks is dropped without asking; the one
// at tick 201 is asked about and ends the loop.
TEST_F(FrameworkAppTest, CloseRequestsOfTheFirst200TicksAreDiscarded)
{
    writeManifest("properties/invariant/resources.xml", "");
    ClosingApp app(data.root());
    ASSERT_TRUE(app.Init());
    app.Run();
    EXPECT_EQ(app.questions, 1);
    EXPECT_EQ(app.GetCloseRequestCount(), 1);
    EXPECT_GE(app.Ticks(), ClosingApp::kLateRequest);
}

namespace {

// Counts its periodic updates and keeps the suspension it was given.
struct CountingController : CSoundControllerBase {
    void Update() override { ++g_controllerUpdates; }
    void SetSuspended(bool flag) override { suspended = flag; }
    static inline int g_controllerUpdates = 0;
    bool suspended = false;
};

// Pauses the audio after the first periodic update, as losing the focus does.
class PausingApp : public FrameworkTestApp {
public:
    explicit PausingApp(const std::filesystem::path &data) : FrameworkTestApp(data) { quitAtTick = 40; }
    void Update() override
    {
        FrameworkTestApp::Update();
        if (m_tickCount == 15) {
            SetAudioPaused(true);
            controllerPaused = static_cast<CountingController *>(g_soundController)->suspended;
        }
    }
    bool controllerPaused = false;
};

} // namespace

// The sound controller is updated every tenth tick until the audio is
// paused; the pause reaches the controller itself.
TEST_F(FrameworkAppTest, PausedAudioStopsTheControllersUpdates)
{
    writeManifest("properties/invariant/resources.xml", "");
    SetMediaFactory({nullptr, []() -> CSoundControllerBase * { return new CountingController; }});
    CountingController::g_controllerUpdates = 0;
    PausingApp app(data.root());
    ASSERT_TRUE(app.Init());
    ASSERT_NE(dynamic_cast<CountingController *>(g_soundController), nullptr);
    app.Run();
    SetMediaFactory({});
    EXPECT_EQ(app.Ticks(), 40);
    EXPECT_EQ(CountingController::g_controllerUpdates, 1);
    EXPECT_TRUE(app.controllerPaused);
}

namespace {

struct ThreadRun : CThreadListener {
    void OnThreadFinished(KThreadRecord *finished) override
    {
        record = finished;
        listenerThread = std::this_thread::get_id();
    }
    std::atomic<bool> release{false};
    int spare = 0;
    std::thread::id bodyThread;
    std::thread::id listenerThread;
    KThreadRecord *record = nullptr;
};

void RunBody(void *argument, int spare)
{
    auto *run = static_cast<ThreadRun *>(argument);
    run->bodyThread = std::this_thread::get_id();
    run->spare = spare;
    while (!run->release)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

// The body runs on its own thread with its argument and spare number; the
// listener hears of its end there; deleting the thread waits for it.
TEST(Thread, RunsTheBodyThenTellsTheListener)
{
    ThreadRun run;
    auto thread = std::make_unique<CThread>(&RunBody, &run, &run, 7);
    EXPECT_FALSE(thread->IsFinished());
    run.release = true;
    for (int waited = 0; waited < 10000 && !thread->IsFinished(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(thread->IsFinished());
    thread.reset();
    EXPECT_EQ(run.spare, 7);
    EXPECT_NE(run.bodyThread, std::this_thread::get_id());
    EXPECT_EQ(run.listenerThread, run.bodyThread);
    EXPECT_NE(run.record, nullptr);
}
