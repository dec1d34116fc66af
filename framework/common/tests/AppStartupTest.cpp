#include "framework/common/app/CQvAppBase.h"

#include "engine/core/factory.h"
#include "engine/core/log.h"
#include "engine/text/KText.h"
#include "engine/text/KTrueText.h"
#include "engine/text/text_encoding.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/tests/LogLines.h"
#include "framework/common/tests/TestWindow.h"
#include "platform/instance_lock.h"
#include "platform/tests/ScopedEnv.h"

#include <gtest/gtest.h>
#include <filesystem>

using namespace QVCommon;

namespace {

constexpr int kTicksBeforeQuit = 5;

// Start-up enters the executable's folder; the tests' data folder is made
// current again before the hooks read from it.
std::filesystem::path g_testDataFolder;

class TestApp : public CQvAppBase {
public:
    void InitHook() override
    {
        if (!g_testDataFolder.empty())
            std::filesystem::current_path(g_testDataFolder);
        CQvAppBase::InitHook();
    }
    explicit TestApp(bool withWindow = true)
    {
        SetTitle(L"Golden Test");
        SetGameFolderName(L"Golden: Test");
        if (withWindow)
            m_window = new TestWindow;
    }
    void Update() override
    {
        CQvAppBase::Update();
        if (m_tickCount == kTicksBeforeQuit)
            Quit(true);
    }
    int Ticks() const { return m_tickCount; }
};

// The program starts in a data folder holding the resource manifest and the
// variants it looks for.
class AppStartupTest : public ::testing::Test {
protected:
    AppStartupTest()
    {
        const std::string manifest = "<ResourceManifest><Resources id=\"ui\">"
                                     "<Image id=\"IMAGE_LOGO\" path=\"gfx/logo.png\"/></Resources></ResourceManifest>";
        data.writeText("properties/invariant/resources.xml", manifest);
        for (const char *variant : {"resources_en.xml", "resources_win.xml", "resources_win_en.xml"})
            data.writeText(std::string("properties/invariant/") + variant,
                           "<ResourceManifest><Resources id=\"ui\"/></ResourceManifest>");
        g_testDataFolder = data.root();
        ForgetUserDataPath(); // each test builds the user folder under its own home
    }
    ~AppStartupTest() override
    {
        g_testDataFolder.clear();
        ForgetUserDataPath();
    }
    std::filesystem::path userFolder() const { return home / "data/Tessellaria/Golden - Test"; }

    testsupport::TempDir home;
    ScopedEnv dataHome{"XDG_DATA_HOME", (home / "data").string()};
    DataFolder data;
};

// Every start-up logs these before it creates the window.
const std::vector<std::string> kBeforeTheWindow = {
    "Start log: Golden Test 1.0",
    "[QvAppBase::InitHook] Initialize macroses.",
    "[QvAppBase::InitHook] Initialize text library.",
    // The test program's folder holds no string files.
    "[CTextLibrary::LoadFile] !!! properties/invariant/strings.xml not found.",
    "[CTextLibrary::LoadFile] !!! properties/invariant/strings_win.xml not found.",
    "OS Version: Linux *",
    "Device Type: Windows PC\r",
};

std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string> &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const std::vector<std::string> kStartAndShutDown = kBeforeTheWindow + std::vector<std::string>{
    "[AppBase::Init] Platform: x86",
    "[AppBase::ValidateScreenMode] Screen mode was initialized as *",
    "Unable to load cursor cursor/pointer.cur. Error: 2.", // no cursor files beside the test program
    "[AppBase::Init] Prepare render buffer.",
    "[AppBase::Init] Creating resource manager.",
    "[AppBase::Init] Creating image manager.",
    "[AppBase::Init] Creating font manager.",
    "[AppBase::Init] Creating sound manager.",
    "[AppBase::Init] Creating graphics.",
    "[AppBase::Init] Creating widget manager.",
    "[AppBase::Init] Creating transform manager.",
    "[AppBase::Init] Start InitHook.",
    "[QvAppBase::InitHook] Detected locale: en",
    "[QvAppBase::InitHook] Loading resource file.",
    "[QvAppBase::InitHook] Initialize sprite manager.",
    "[QvAppBase::InitHook] Initialize sound controller.",
    "[AppBase::Init] End InitHook.",
    "[AppBase::Start] End main loop.",
    "[AppBase::Start] Perform safe delete list.",
    "Seconds       = *",
    "[AppBase::Start] Start ShutdownHook.",
    "[QvAppBase::ShutdownHook] Shutdown sound controller.",
    "[QvAppBase::ShutdownHook] Shutdown sprite manager.",
    "[QvAppBase::ShutdownHook] Shutdown text library.",
    "[AppBase::Start] End ShutdownHook.",
    "[AppBase::Start] Delete resource manager.",
    "[AppBase::Start] Delete font manager.",
    "[AppBase::Start] Delete image manager.",
    "[AppBase::Start] Delete sound manager.",
    "[AppBase::Start] Terminate window.",
    "[AppBase::Start] Completed.",
    "End log",
};

} // namespace

// Start-up over an open window without the render buffer, a few ticks of the
// main loop, and shut-down: the log holds the documented lines in order.
TEST_F(AppStartupTest, StartUpAndShutDownInTheDocumentedOrder)
{
    g_useRenderBuffer = false;
    auto *app = new TestApp;
    ASSERT_TRUE(app->Init());
    EXPECT_EQ(GetAppBase(), app);
    EXPECT_NE(app->GetWidgetManager(), nullptr);
    // Both text faces read wide text as 32-bit code points.
    EXPECT_EQ(KText::s_encoding, K_ENCODING_UTF32);
    EXPECT_EQ(KTrueText::s_encoding, K_ENCODING_UTF32);
    EXPECT_TRUE(KText::s_extendedGlyphs);
    EXPECT_EQ(app->Run(), 1);
    EXPECT_EQ(app->Ticks(), kTicksBeforeQuit);
    EXPECT_EQ(app->GetResourceManager(), nullptr); // deleted at the end of the loop
    EXPECT_NE(app->GetWidgetManager(), nullptr);   // goes with the object
    delete app;
    EXPECT_EQ(GetAppBase(), nullptr);
    closeLogFile();

    std::vector<std::string> lines = logBodies(userFolder() / "log.txt");
    ASSERT_EQ(lines.size(), kStartAndShutDown.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(matchesGolden(lines[i], kStartAndShutDown[i])) << lines[i] << " vs " << kStartAndShutDown[i];
}

// A main manifest that cannot be read is shown to the player and ends the
// program before the sprite manager and the sound controller exist; the
// variants are read when it is fine, a missing one only logged.
TEST_F(AppStartupTest, ResourceManifestIsReadWithItsVariants)
{
    g_useRenderBuffer = false;
    {
        TestApp app;
        std::filesystem::remove(data.root() / "properties/invariant/resources_win.xml");
        data.writeText("properties/invariant/resources_win_en.xml",
                       "<ResourceManifest><Resources id=\"ui\"><Image id=\"IMAGE_LOGO\" path=\"gfx/en.png\"/>"
                       "</Resources></ResourceManifest>");
        ASSERT_TRUE(app.Init());
        EXPECT_EQ(app.GetResourceManager()->FindImage(L"IMAGE_LOGO")->path, L"gfx/en.png");
        EXPECT_NE(g_spriteManager, nullptr);
        app.Run();
    }
    closeLogFile();
    EXPECT_NE(testsupport::readFile(userFolder() / "log.txt")
                  .find("QVCommon::ResourceManager::ParseResourcesFile : ERROR : Resource file not found: "
                        "properties/invariant/resources_win.xml"),
              std::string::npos);

    data.writeText("properties/invariant/resources.xml", "<ResourceManifest><Resources>");
    TestApp broken;
    EXPECT_FALSE(broken.Init());
    EXPECT_TRUE(broken.IsQuitting());
    EXPECT_TRUE(broken.HasFatalError());
    EXPECT_EQ(g_spriteManager, nullptr);
    EXPECT_EQ(broken.Run(), 1);
    closeLogFile();
    // The start-up failed: the log ends on why, and never claims the hook ended.
    const std::string error = "QVCommon::ResourceManager::DoParseResources : ERROR : No id specified. On Line 1 in "
                              "File 'properties/invariant/resources.xml'.";
    std::vector<std::string> lines = logBodies(userFolder() / "log.txt");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{error, "[AppBase::Init] !!! InitHook failed.",
                                        "[AppBase::Start] !!! The program ends on an error: " + error, "End log"}))
        << ::testing::PrintToString(lines);
}

// Without a render target the player is told and the program ends at once.
TEST_F(AppStartupTest, RenderBufferThatCannotBeMadeEndsTheStartUp)
{
    g_useRenderBuffer = true;
    TestApp app;
    EXPECT_FALSE(app.Init());
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(app.GetResourceManager(), nullptr);
    closeLogFile();

    std::vector<std::string> lines = logBodies(userFolder() / "log.txt");
    ASSERT_GE(lines.size(), 4u);
    // Run returned without the shut-down sequence.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"[AppBase::Init] Prepare render buffer.", "Your video adapter is not supported.",
                                        "[AppBase::Start] !!! The program ends on an error: Your video adapter is not "
                                        "supported.",
                                        "End log"}));
}

// No renderer gives a window: every code is tried in order, and the program
// ends on the error without starting its loop.
TEST_F(AppStartupTest, NoRendererAtAllEndsTheStartUpOnTheError)
{
    const KWindowBuilder engineWindows = setKWindowBuilder([](int) -> KWindow * { return nullptr; });
    const int rendererCode = getKRendererCode();
    TestApp app(false);
    EXPECT_FALSE(app.Init());
    EXPECT_TRUE(app.HasFatalError());
    EXPECT_EQ(app.Run(), 1);
    setKWindowBuilder(engineWindows);
    EXPECT_EQ(getKRendererCode(), rendererCode);
    closeLogFile();

    const std::vector<std::string> golden = kBeforeTheWindow + std::vector<std::string>{
        "[AppBase::Init] Trying to create window.",
        "[AppBase::Init] Trying 3 render.",
        "[AppBase::Init] Trying 0 render.",
        "[AppBase::Init] Trying 1 render.",
        "[AppBase::Init] !!! Unable to create render device.",
        "[AppBase::Start] !!! The program ends on an error: Unable to create render device.",
        "End log",
    };
    std::vector<std::string> lines = logBodies(userFolder() / "log.txt");
    ASSERT_EQ(lines.size(), golden.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(matchesGolden(lines[i], golden[i])) << lines[i] << " vs " << golden[i];
}

// While another copy holds the lock, start-up stops before the log opens;
// Run still ends in order and its lines wait in the early buffer.
TEST_F(AppStartupTest, SecondCopyIsRefusedSilentlyWhileTheLockIsHeld)
{
    TestApp app(false);
    std::filesystem::create_directories(userFolder());
    platform::InstanceLock other((userFolder() / "Golden Test-{FE645382-40CC-492c-BE5E-6A6F9604F7E4}").string());
    ASSERT_EQ(other.tryTake(), platform::InstanceLock::Result::Taken);

    EXPECT_FALSE(app.Init());
    EXPECT_FALSE(engineLog().isOpen());
    EXPECT_FALSE(std::filesystem::exists(userFolder() / "log.txt"));
    EXPECT_EQ(app.Run(), 1);
    EXPECT_NE(engineLog().earlyText().find("[AppBase::Start] Completed."), std::string::npos);

    other.release(); // the lock was only tested: the next start goes ahead
    TestApp next;
    g_useRenderBuffer = false;
    EXPECT_TRUE(next.Init());
}

namespace {

struct VolumeRecordingSoundManager : CSoundManagerBase {
    void SetGlobalVolume(int music, int sound) override { volumes.push_back({music, sound}); }
    std::vector<std::pair<int, int>> volumes;
};

struct SilentController : CSoundControllerBase {};

} // namespace

// The media layer's classes reach the core only through the installed factory.
TEST_F(AppStartupTest, MediaFactoryProvidesTheSoundManagerAndController)
{
    g_useRenderBuffer = false;
    SetMediaFactory({[]() -> CSoundManagerBase * { return new VolumeRecordingSoundManager; },
                     []() -> CSoundControllerBase * { return new SilentController; }});
    TestApp app;
    ASSERT_TRUE(app.Init());
    auto *manager = dynamic_cast<VolumeRecordingSoundManager *>(app.GetSoundManager());
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(dynamic_cast<SilentController *>(g_soundController), nullptr);
    // The stored volumes (85 by default) are applied once the manager exists.
    EXPECT_EQ(manager->volumes, (std::vector<std::pair<int, int>>{{85, 85}, {85, 85}}));
    SetMediaFactory({});
    app.Run();
}

TEST(WindowMode, SmallDesktopsShrinkTheWindowOrForceFullScreen)
{
    struct Case {
        bool fits;
        int width, height;
        bool desktop;
        bool available;
        float scale;
    } cases[] = {
        {true, 800, 600, true, true, 1.0f},          {false, 1280, 720, true, true, 0.78125f},
        {false, 1600, 900, true, true, 0.875f},      {false, 1024, 720, true, true, 0.875f},
        {false, 1023, 768, true, false, 1.0f},       {false, 1280, 719, true, false, 1.0f},
        {false, 1920, 1080, false, false, 1.0f},
    };
    for (const Case &c : cases) {
        WindowModeChoice choice = ChooseWindowMode(c.fits, c.width, c.height, c.desktop);
        EXPECT_EQ(choice.windowedModeAvailable, c.available) << c.width << "x" << c.height;
        EXPECT_EQ(choice.windowScale, c.scale) << c.width << "x" << c.height;
    }
}
