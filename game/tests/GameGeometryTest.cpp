// The game's window and scene geometry by desktop: window, display mode,
// scene rectangle, wide flag, scales and the log line, for every desktop of
// the game's table, the aspect fallback with and without a 1360x768 mode,
// a shrunk window and the touch layout.
#include "framework/common/app/display_modes.h"
#include "framework/common/tests/AppFakes.h"
#include "framework/common/util/random_and_platform.h"
#include "game/app/CGameApp.h"
#include "platform/video/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the application's choice of window, display mode and scene rectangle against desktops made
// up by the tests, and compares the result with literal expected sizes. Each geometry row goes
// through ExpectGeometry, which builds a fresh app, hands it a FakeWindow of the row's desktop
// size, lets it choose, then reads the choice back through getters, the game rectangle and the
// log. This subclass sets the window scale and windowed flag beforehand and exposes the mode size.
// The display's mode list and the platform and device codes outlive a single app, so tests that
// change them must put them back.
class GeometryApp : public Game::CGameApp {
public:
    void Shrink(float factor, bool windowed)
    {
        m_windowScale = factor;
        m_windowed = windowed;
    }
    int ModeWidth() const { return m_modeWidth; }
    int ModeHeight() const { return m_modeHeight; }
};

// Filled by position, so the field order matters. The window size is the one before any shrinking,
// and it doubles as the expected display mode.
struct GeometryRow {
    int desktopWidth, desktopHeight;
    int windowWidth, windowHeight;
    int sceneWidth, sceneHeight;
    bool wide;
};

// The display lists these modes from now on (none when empty).
class ListedModes {
public:
    explicit ListedModes(std::vector<platform::DisplayMode> modes)
    {
        // The override comes first, then the remembered list is dropped, so that the next lookup
        // sees these modes.
        platform::overrideDesktop(1, 1, std::move(modes));
        QVCommon::ForgetDisplayModes();
    }
    ~ListedModes()
    {
        platform::overrideDesktop(0, 0);
        QVCommon::ForgetDisplayModes();
    }
};

// Thousandths are cut off, not rounded: a 1024x600 window on a 1366x768 scene scales by 0.7496 and
// 0.78125, giving "749x781".
std::string Scales(float x, float y)
{
    return std::to_string(static_cast<int>(x * 1000.0f)) + "x" + std::to_string(static_cast<int>(y * 1000.0f));
}

// The log's lines of the choice.
std::vector<std::string> ExpectGeometry(const GeometryRow &row, float factor = 1.0f, bool windowed = true)
{
    SCOPED_TRACE(std::to_string(row.desktopWidth) + "x" + std::to_string(row.desktopHeight));
    LogFile log;
    GeometryApp app;
    app.Shrink(factor, windowed);
    FakeWindow window;
    window.desktopWidth = row.desktopWidth;
    window.desktopHeight = row.desktopHeight;
    app.AutoDetectWindowDimensions(&window);

    // The factor counts only in a window. Sizes are truncated: 820 rows at 0.78125 are 640.625, so
    // 640.
    const bool shrunk = factor != 1.0f && windowed;
    const int windowWidth = shrunk ? static_cast<int>(row.windowWidth * factor) : row.windowWidth;
    const int windowHeight = shrunk ? static_cast<int>(row.windowHeight * factor) : row.windowHeight;
    EXPECT_EQ(app.GetWindowWidth(), windowWidth);
    EXPECT_EQ(app.GetWindowHeight(), windowHeight);
    // The display mode keeps the unshrunk size even when the window is smaller.
    EXPECT_EQ(app.ModeWidth(), row.windowWidth);
    EXPECT_EQ(app.ModeHeight(), row.windowHeight);
    // Starting x and y at -1 tells a written 0 from a value left untouched.
    int x = -1, y = -1, width = 0, height = 0;
    float scaleX = 0.0f, scaleY = 0.0f;
    app.GetGameRect(&x, &y, &width, &height, &scaleX, &scaleY);
    // The scene is centred in a logical width of 1366 with integer division: a 999 wide scene
    // starts at 367 / 2 = 183.
    EXPECT_EQ(x, (1366 - row.sceneWidth) / 2);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, row.sceneWidth);
    EXPECT_EQ(height, row.sceneHeight);
    // The scales follow the shrunk window, so 1120 over a 1280 scene gives 0.875.
    EXPECT_FLOAT_EQ(scaleX, static_cast<float>(windowWidth) / static_cast<float>(row.sceneWidth));
    EXPECT_FLOAT_EQ(scaleY, static_cast<float>(windowHeight) / static_cast<float>(row.sceneHeight));
    EXPECT_EQ(app.IsWideScreen(), row.wide);
    const std::string line = "[GameApp::AutoDetectWindowDimensions] Detected desktop " +
                             std::to_string(row.desktopWidth) + "x" + std::to_string(row.desktopHeight) +
                             ". Selected window size: " + std::to_string(windowWidth) + "x" +
                             std::to_string(windowHeight) + ". Selected scene size: " + std::to_string(width) + "x" +
                             std::to_string(height) + ". Selected scene offsets: " + std::to_string(x) + "x0" +
                             ". Selected scene scales: " + Scales(scaleX, scaleY) + ".";
    EXPECT_TRUE(log.contains(line)) << line << "\n" << ::testing::PrintToString(log.lines());
    return log.lines();
}

} // namespace

TEST(GameGeometry, EveryDesktopOfTheTable)
{
    // The 1360x768 mode must be listed, or the unnamed 2560x1440 row would end up at 1366x768.
    ListedModes modes({{1360, 768, 32, 60}});
    // Scene widths follow the desktop's shape at 800 rows: 1280x960 gives 1066 and 1600x1024 gives
    // 1250. 1152x864 is exactly 4:3, so it does not count as wider.
    const GeometryRow rows[] = {
        {1920, 1080, 1360, 768, 1360, 768, true},  {1360, 768, 1360, 768, 1360, 768, true},
        {1600, 900, 1360, 768, 1360, 768, true},   {1366, 768, 1366, 768, 1366, 768, true},
        {1280, 800, 1280, 800, 1280, 800, true},   {1280, 768, 1280, 768, 1280, 768, true},
        {1280, 960, 1066, 800, 1066, 800, false},  {1280, 1024, 1024, 820, 999, 800, false},
        {1920, 1200, 1280, 800, 1280, 800, true},  {1440, 900, 1280, 800, 1280, 800, true},
        {1680, 1050, 1280, 800, 1280, 800, true},  {1600, 1024, 1250, 800, 1250, 800, true},
        {1024, 768, 1024, 768, 1024, 768, false},  {1024, 600, 1024, 600, 1366, 768, true},
        // Desktops no row names: wider than 4:3, or not.
        {2560, 1440, 1360, 768, 1360, 768, true},  {1152, 864, 1024, 768, 1024, 768, false},
        {1600, 1200, 1024, 768, 1024, 768, false}, {768, 1024, 1024, 768, 1024, 768, false},
    };
    for (const GeometryRow &row : rows)
        ExpectGeometry(row);
}

// A wide desktop no row names falls back on 1360x768; when the display has
// no such mode the game takes 1366x768 and says so.
TEST(GameGeometry, WideFallbackWithoutA1360Mode)
{
    // One list is empty; the other holds near misses that match 1360x768 in height only or width
    // only, so both dimensions have to agree.
    for (const std::vector<platform::DisplayMode> &listed :
         {std::vector<platform::DisplayMode>{}, std::vector<platform::DisplayMode>{{1366, 768, 32, 60}, {1360, 767, 32, 60}}}) {
        ListedModes modes(listed);
        const std::string refused =
            "[GameApp::CheckSelectedScreenMode] Selected mode 1360x768 is not supported. Using 1366x768.";
        std::vector<std::string> lines = ExpectGeometry({2560, 1440, 1366, 768, 1366, 768, true});
        EXPECT_NE(std::find(lines.begin(), lines.end(), refused), lines.end());
        lines = ExpectGeometry({1920, 1080, 1360, 768, 1360, 768, true}); // a named desktop asks nothing
        EXPECT_EQ(std::find(lines.begin(), lines.end(), refused), lines.end());
    }
}

TEST(GameGeometry, ShrunkWindowOnlyWhileWindowed)
{
    ListedModes modes({});
    ExpectGeometry({1280, 800, 1280, 800, 1280, 800, true}, 0.875f, true); // a 1120x700 window
    // The same factor without windowed leaves the full 1280x800.
    ExpectGeometry({1280, 800, 1280, 800, 1280, 800, true}, 0.875f, false);
    // The window becomes 800x640 while the scene stays 999x800; only the scales drop, to about
    // 0.8.
    ExpectGeometry({1280, 1024, 1024, 820, 999, 800, false}, 0.78125f, true);
}

// An unset platform code becomes the desktop's; only the touch code 3001
// lays the screen out by device, whatever the desktop.
TEST(GameGeometry, PlatformCodesAndTouchDevices)
{
    ListedModes modes({});
    QVCommon::SetPlatformCode(0);
    ExpectGeometry({1280, 800, 1280, 800, 1280, 800, true});
    EXPECT_EQ(QVCommon::GetPlatformCode(), QVCommon::kPlatformDesktop);

    QVCommon::SetPlatformCode(QVCommon::kPlatformAndroid);
    ExpectGeometry({1280, 800, 1280, 800, 1280, 800, true});
    QVCommon::SetPlatformCode(QVCommon::kPlatformIOS);
    QVCommon::SetDeviceCode(305);
    // The desktop contradicts the device on purpose: 1280x800 would give its own size, so 1024x768
    // can only come from code 305. The 306 case below does the same with a 1024x768 desktop.
    ExpectGeometry({1280, 800, 1024, 768, 1024, 768, false});
    QVCommon::SetDeviceCode(306);
    ExpectGeometry({1024, 768, 1360, 768, 1360, 768, true});
    // Both codes are put back because later tests in the same process would otherwise be laid out
    // by device. The checks above are non-fatal, so these lines run even after a failed one.
    QVCommon::SetDeviceCode(0);
    QVCommon::SetPlatformCode(QVCommon::kPlatformDesktop);
}

TEST(GameGeometry, NoWindowChangesNothing)
{
    // Without a window the app keeps its starting size of 1366x800, with the scene filling it from
    // x 0. The rectangle is also asked for without scales, by passing null for both.
    GeometryApp app;
    app.AutoDetectWindowDimensions(nullptr);
    int x = -1, y = -1, width = 0, height = 0;
    app.GetGameRect(&x, &y, &width, &height, nullptr, nullptr);
    EXPECT_EQ(app.GetWindowWidth(), 1366);
    EXPECT_EQ(app.GetWindowHeight(), 800);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(width, 1366);
    EXPECT_EQ(height, 800);
}
