#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/core/factory.h"
#include "engine/tests/ScopedRendererCode.h"
#include "engine/window/KWindow.h"
#include "framework/common/tests/AppFakes.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

// The application on the game's logical screen of 1366 by 800, over a fake
// window; message boxes and screen-mode changes are recorded.
class DisplayApp : public QvAppBaseDidor {
public:
    explicit DisplayApp(int desktopWidth = 1920, int desktopHeight = 1080)
    {
        m_window = window = new FakeWindow;
        window->desktopWidth = desktopWidth;
        window->desktopHeight = desktopHeight;
        SetScreenSize(1366, 800);
    }
    explicit DisplayApp(KWindow *ownWindow)
    {
        m_window = ownWindow;
        SetScreenSize(1366, 800);
    }

    void ShowMessageBox(const std::wstring &, const std::wstring &text) override { messages.push_back(text); }
    void OnScreenModeChanged() override { ++screenModeChanges; }

    void Shrink(float windowScale) { m_windowScale = windowScale; }
    void SetWindowedState(bool windowed, bool available)
    {
        m_windowed = windowed;
        m_windowedModeAvailable = available;
    }
    Rect GameRect() const { return m_gameRect; }
    int ModeWidth() const { return m_modeWidth; }
    int ModeHeight() const { return m_modeHeight; }
    float ScaleX() const { return m_scaleX; }
    float ScaleY() const { return m_scaleY; }

    FakeWindow *window = nullptr;
    std::vector<std::wstring> messages;
    int screenModeChanges = 0;
};

const wchar_t *const kPortraitSwitch =
    L"Portrait mode is not supported for the fullscreen game. Switching to the windowed game.";

bool sameRect(const Rect &a, const Rect &b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

// The window, display mode, visible game rectangle and scale follow the
// desktop's shape: 16:9 and 16:10 desktops scale the whole screen into a
// wide window, the others show its 1024 by 768 centre.
TEST(DisplayMode, ChoiceByDesktopSize)
{
    const Rect whole{0, 0, 1366, 800};
    const Rect centre{171, 16, 1024, 768};
    const struct {
        int desktopWidth, desktopHeight;
        int width, height;
        Rect gameRect;
        bool wide;
    } cases[] = {
        {1920, 1080, 1280, 720, whole, true},  {1600, 900, 1280, 720, whole, true},
        {1366, 768, 1280, 720, whole, true},   {1360, 768, 1280, 720, whole, true},
        {1280, 768, 1280, 720, whole, true},   {1024, 600, 1280, 720, whole, true},
        {1680, 1050, 1280, 800, whole, true},  {1920, 1200, 1280, 800, whole, true},
        {1600, 1024, 1280, 800, whole, true},  {1024, 768, 1024, 768, centre, false},
        {1600, 1200, 1024, 768, centre, false}, {1280, 1024, 1024, 768, centre, false},
        {768, 1024, 1024, 768, centre, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.desktopWidth) + "x" + std::to_string(c.desktopHeight));
        DisplayApp app(c.desktopWidth, c.desktopHeight);
        app.AutoDetectWindowDimensions(app.window);
        EXPECT_EQ(app.GetWindowWidth(), c.width);
        EXPECT_EQ(app.GetWindowHeight(), c.height);
        EXPECT_EQ(app.ModeWidth(), c.width);
        EXPECT_EQ(app.ModeHeight(), c.height);
        EXPECT_TRUE(sameRect(app.GameRect(), c.gameRect));
        EXPECT_EQ(app.IsWideScreen(), c.wide);
        EXPECT_FLOAT_EQ(app.ScaleX(), c.wide ? c.width / 1366.0f : 1.0f);
        EXPECT_FLOAT_EQ(app.ScaleY(), c.wide ? c.height / 800.0f : 1.0f);
    }
}

// A window that had to be shrunk keeps its display mode; the shrink applies
// only while the game runs windowed. A desktop of no size gets 1024 by 768.
TEST(DisplayMode, ShrunkWindowsAndUnknownDesktops)
{
    LogFile log;
    DisplayApp hd(1280, 720);
    hd.Shrink(0.78125f);
    hd.AutoDetectWindowDimensions(hd.window);
    EXPECT_EQ(hd.GetWindowWidth(), 1000);
    EXPECT_EQ(hd.GetWindowHeight(), 562);
    EXPECT_EQ(hd.ModeWidth(), 1280);
    EXPECT_FLOAT_EQ(hd.ScaleX(), 1000 / 1366.0f);
    hd.SetWindowedState(false, true);
    hd.AutoDetectWindowDimensions(hd.window);
    EXPECT_EQ(hd.GetWindowWidth(), 1280);

    DisplayApp classic(1280, 1024);
    classic.Shrink(0.875f);
    classic.AutoDetectWindowDimensions(classic.window);
    EXPECT_EQ(classic.GetWindowWidth(), 896);
    EXPECT_EQ(classic.GetWindowHeight(), 672);
    EXPECT_FLOAT_EQ(classic.ScaleX(), 0.875f);
    EXPECT_FLOAT_EQ(classic.ScaleY(), 0.875f);

    DisplayApp unknown(0, 1080);
    unknown.AutoDetectWindowDimensions(unknown.window);
    EXPECT_EQ(unknown.GetWindowWidth(), 1024);
    EXPECT_TRUE(sameRect(unknown.GameRect(), Rect{171, 16, 1024, 768}));

    EXPECT_TRUE(log.contains("[AppBase::AutoDetectWindowDimensions] Detected desktop 1280x720. Selected window size: "
                             "1000x562."));
    EXPECT_TRUE(log.contains("[AppBase::AutoDetectWindowDimensions] Unable to detect window dimensions. Selected "
                             "window size: 1024x768."));
}

// Switching: a windowed request while windowed changes nothing; without
// windowed mode the game stays full screen; a switch the display cannot make
// leaves the flag as it was; after a switch the sizes follow the new mode.
TEST(DisplayMode, SwitchingBetweenWindowAndFullScreen)
{
    LogFile log;
    DisplayApp app;
    app.SetWindowed(true);
    EXPECT_EQ(app.window->toggles, 0);

    app.window->switchWorks = false;
    app.SetWindowed(false);
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_EQ(app.window->toggles, 1);

    app.window->switchWorks = true;
    app.ToggleFullScreen();
    EXPECT_FALSE(app.IsWindowed());
    EXPECT_TRUE(app.window->fullScreen);
    EXPECT_EQ(app.GetWindowWidth(), 1280); // sizes chosen again for the new mode
    app.ToggleFullScreen();
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_TRUE(log.contains("[AppBase::Init] Window Info. Actual: 0x0, Desktop: 1920x1080, Window: 0x0"));

    DisplayApp fullOnly;
    fullOnly.SetWindowedState(false, false);
    fullOnly.SetWindowed(true);
    EXPECT_FALSE(fullOnly.IsWindowed());
    EXPECT_EQ(fullOnly.window->toggles, 0);
}

// A portrait desktop has no full screen: the request is turned into a
// windowed one, with a message; without windowed mode the game ends.
TEST(DisplayMode, PortraitDesktops)
{
    LogFile log;
    DisplayApp app(768, 1024);
    app.ValidateScreenMode();
    EXPECT_TRUE(log.contains("[AppBase::ValidateScreenMode] Screen mode was initialized as 768x1024."));
    EXPECT_TRUE(app.messages.empty()); // already windowed
    app.SetWindowed(false);
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_EQ(app.window->toggles, 0);
    EXPECT_EQ(app.messages, std::vector<std::wstring>{kPortraitSwitch});

    // Full screen on a portrait desktop is left at every check; while the
    // switch fails the message comes again.
    DisplayApp stuck(768, 1024);
    stuck.window->fullScreen = true;
    stuck.SetWindowedState(false, true);
    stuck.window->switchWorks = false;
    stuck.ValidateScreenMode();
    stuck.ValidateScreenMode();
    EXPECT_EQ(stuck.messages, std::vector<std::wstring>(2, kPortraitSwitch));
    stuck.window->switchWorks = true;
    stuck.ValidateScreenMode();
    stuck.ValidateScreenMode();
    EXPECT_TRUE(stuck.IsWindowed());
    EXPECT_EQ(stuck.messages.size(), 3u);

    DisplayApp fullOnly(768, 1024);
    fullOnly.SetWindowedState(false, false);
    fullOnly.ValidateScreenMode();
    EXPECT_EQ(fullOnly.messages, std::vector<std::wstring>{L"Portrait mode is not supported."});
    EXPECT_TRUE(fullOnly.IsQuitting());
}

// The desktop size is recorded by the first check; a different size later is
// reported at every check while it lasts.
TEST(DisplayMode, ScreenModeChangesAreReportedAtEveryCheck)
{
    LogFile log;
    DisplayApp app;
    app.ValidateScreenMode();
    app.ValidateScreenMode();
    EXPECT_EQ(app.screenModeChanges, 0);
    app.window->desktopWidth = 1280;
    app.window->desktopHeight = 1024;
    app.ValidateScreenMode();
    app.ValidateScreenMode();
    EXPECT_EQ(app.screenModeChanges, 2);
    app.window->desktopHeight = 0;
    app.ValidateScreenMode();
    EXPECT_EQ(app.screenModeChanges, 2);

    std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[AppBase::ValidateScreenMode] Screen mode was changed to 1280x1024."), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[AppBase::ValidateScreenMode] Unable to detect window dimensions."), 1);
}

// The visible rectangle is computed once it has a size and then kept, even
// when the game rectangle changes; the margins follow the game rectangle.
TEST(DisplayMode, VisibleRectIsCachedOnceItHasASize)
{
    struct Bare : QvAppBaseDidor {
        Bare() { m_window = window = new FakeWindow; }
        FakeWindow *window;
    } app;
    EXPECT_TRUE(sameRect(*app.GetVisibleRect(), Rect{0, 0, 0, 0}));
    app.SetScreenSize(1366, 800);
    app.window->desktopWidth = 1024;
    app.window->desktopHeight = 768;
    app.AutoDetectWindowDimensions(app.window);
    EXPECT_TRUE(sameRect(*app.GetVisibleRect(), Rect{171, 16, 1024, 768}));
    int left = 0, top = 0, right = 0, bottom = 0;
    app.GetScreenMargins(&left, &top, &right, &bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({171, 16, 171, 16}));
    app.GetScreenMargins(nullptr, nullptr, nullptr, nullptr);

    app.window->desktopWidth = 1920;
    app.window->desktopHeight = 1080;
    app.AutoDetectWindowDimensions(app.window);
    EXPECT_TRUE(sameRect(*app.GetVisibleRect(), Rect{171, 16, 1024, 768}));
    int x = -1, width = -1;
    float scaleY = 0;
    app.GetGameRect(&x, nullptr, &width, nullptr, nullptr, &scaleY);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(width, 1366);
    EXPECT_FLOAT_EQ(scaleY, 0.9f);
}

// The headless display offers its desktop mode (1024 by 768) only. Without
// aspect correction a full-screen request for the wide game mode cannot be
// made: the game stays windowed and says so. With it, as start-up sets it,
// full screen keeps the desktop mode and succeeds.
TEST(DisplayMode, HeadlessDisplayWithOneMode)
{
    LogFile log;
    ScopedRendererCode rendererCode;
    DisplayApp app(createKWindow(K_RENDERER_OPENGL));
    KWindow *window = app.GetWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->getDesktopWidth(), 1024);
    ASSERT_TRUE(window->createGameWindow(1280, 720, 1280, 720, 32, true, "display test", 3));
    app.SetWindowed(false);
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_TRUE(log.contains("OpenGL: failed to switch to fullscreen, continuing in windowed mode"));
    window->flipBackBuffer(false); // the window still presents

    window->enableAspectCorrection(true);
    app.SetWindowed(false);
    EXPECT_FALSE(app.IsWindowed());
    EXPECT_EQ(window->getActualWidth(), 1024);
    app.SetWindowed(true);
    EXPECT_TRUE(app.IsWindowed());
}
