/*
 * Chooses window and scene size for a desktop. Exact matches in two tables come first, and a
 * desktop found in neither is judged by its aspect ratio, where the display is asked whether it
 * has the wide mode. On iOS the device model then replaces whatever was chosen. Each step writes
 * over the result of the one before, so their order matters.
 */
#include "game/app/window_geometry.h"

#include "engine/core/log.h"
#include "framework/common/app/display_modes.h"
#include "framework/common/util/random_and_platform.h"

namespace Game {

namespace {

struct DesktopRow {
    int desktopWidth;
    int desktopHeight;
    GameGeometry geometry;
};

constexpr GameGeometry kHd{1360, 768, 1360, 768, true};
constexpr GameGeometry kClassic{1024, 768, 1024, 768, false};

constexpr DesktopRow kHdDesktops[] = {
    {1920, 1080, kHd},
    {1360, 768, kHd},
    {1600, 900, kHd},
};

constexpr DesktopRow kDesktopTable[] = {
    {1366, 768, {1366, 768, 1366, 768, true}},
    {1280, 800, {1280, 800, 1280, 800, true}},
    {1280, 768, {1280, 768, 1280, 768, true}},
    {1280, 960, {1066, 800, 1066, 800, false}},
    {1280, 1024, {1024, 820, 999, 800, false}},
    {1920, 1200, {1280, 800, 1280, 800, true}},
    {1440, 900, {1280, 800, 1280, 800, true}},
    {1680, 1050, {1280, 800, 1280, 800, true}},
    {1600, 1024, {1250, 800, 1250, 800, true}},
    {1024, 768, kClassic},
    {1024, 600, {1024, 600, 1366, 768, true}},
};

// Touch devices of these models and later have wide screens.
constexpr int kWideTouchDevices[] = {306, 502, 602};

// Searches to the end, so the last of several equal rows would win. Without a match it leaves out
// as it was, which lets two tables be searched one after the other into the same variable.
bool FindRow(const DesktopRow *begin, const DesktopRow *end, int width, int height, GameGeometry &out)
{
    bool found = false;
    for (const DesktopRow *row = begin; row != end; ++row) {
        if (row->desktopWidth == width && row->desktopHeight == height) {
            out = row->geometry;
            found = true;
        }
    }
    return found;
}

} // namespace

void CheckSelectedScreenMode(int &width, int &height)
{
    // An available mode leaves both values as the caller gave them.
    if (QVCommon::IsDisplayModeAvailable(width, height))
        return;
    logMessage("[GameApp::CheckSelectedScreenMode] Selected mode %dx%d is not supported. Using %dx%d.", width, height,
               1366, 768);
    width = 1366;
    height = 768;
}

GameGeometry SelectGameGeometry(int desktopWidth, int desktopHeight)
{
    GameGeometry selected;
    bool found = FindRow(std::begin(kHdDesktops), std::end(kHdDesktops), desktopWidth, desktopHeight, selected);
    // The call stands left of the || so that this table is searched even after a hit in the first
    // one; its row would then take precedence.
    found = FindRow(std::begin(kDesktopTable), std::end(kDesktopTable), desktopWidth, desktopHeight, selected) || found;
    if (!found) {
        // A desktop of no width (the display could not tell) is not wide.
        const float aspect =
            desktopWidth > 0 ? static_cast<float>(desktopHeight) / static_cast<float>(desktopWidth) : 1.0f;
        // The ratio is height over width, and the comparison is strict: 2560x1440 gives 0.5625 and
        // is wide, while 1600x1200 gives exactly 0.75 and gets the classic size.
        if (aspect < 0.75f) {
            int width = kHd.windowWidth;
            int height = kHd.windowHeight;
            CheckSelectedScreenMode(width, height);
            // The scene takes the checked size too, so window and scene stay equal when the mode
            // fell back to 1366x768.
            selected = {width, height, width, height, true};
        } else {
            selected = kClassic;
        }
    }
    // Reading the platform code sets it to the desktop's when nobody has.
    if (QVCommon::GetPlatformCode() == QVCommon::kPlatformIOS) {
        bool wideDevice = false;
        for (int model : kWideTouchDevices)
            wideDevice = wideDevice || QVCommon::IsDeviceAtLeast(model);
        // Replaces even an exact table match; one model test that holds is enough for the wide
        // size.
        selected = wideDevice ? kHd : kClassic;
    }
    return selected;
}

} // namespace Game
