// Window sizes and display modes of the application object. The game is laid
// out on a fixed logical screen; by the desktop's shape it is shown in a 16:9
// or 16:10 window that scales the whole screen, or in a 1024 by 768 window
// that shows its centre. Portrait desktops get no full screen.
#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/core/log.h"
#include "engine/window/KWindow.h"
#include "framework/common/util/random_and_platform.h"
#include "platform/video/display.h"

namespace QVCommon {

namespace {

enum DesktopShape { kShapeOther = 1, kShapeWideTall = 2, kShapeWide = 3 };

constexpr int kWideWidth = 1280;
constexpr int kWideHeight = 720;
constexpr int kWideTallHeight = 800;
constexpr int kClassicWidth = 1024;
constexpr int kClassicHeight = 768;

const wchar_t *const kPortraitWindowedText =
    L"Portrait mode is not supported for the fullscreen game. Switching to the windowed game.";
const wchar_t *const kPortraitText = L"Portrait mode is not supported.";

// By the height-to-width ratio (16:9, 16:10, the rest), with the desktops
// whose ratio is off the mark by a few pixels named one by one.
DesktopShape desktopShape(int width, int height)
{
    if (height == 768 && (width == 1366 || width == 1360 || width == 1280))
        return kShapeWide;
    if (width == 1024 && height == 600)
        return kShapeWide;
    if (width == 1600 && height == 1200)
        return kShapeOther;
    if (width == 1600 && height == 1024)
        return kShapeWideTall;
    double ratio = static_cast<double>(height) / width;
    if (ratio == 0.5625)
        return kShapeWide;
    if (ratio == 0.625)
        return kShapeWideTall;
    return kShapeOther;
}

} // namespace

void QvAppBaseDidor::AutoDetectWindowDimensions(KWindow *window)
{
    if (!window)
        return;
    int desktopWidth = window->getDesktopWidth();
    int desktopHeight = window->getDesktopHeight();
    if (desktopWidth == 0 || desktopHeight == 0) {
        ChooseClassicWindow();
        logMessage("[AppBase::AutoDetectWindowDimensions] Unable to detect window dimensions. Selected window size: "
                   "1024x768.");
        return;
    }
    DesktopShape shape = desktopShape(desktopWidth, desktopHeight);
    if (GetPlatformCode() == kPlatformIOS)
        shape = IsWideScreenDevice() ? kShapeWide : kShapeOther;
    switch (shape) {
    case kShapeWide:
        ChooseWideWindow(kWideWidth, kWideHeight);
        break;
    case kShapeWideTall:
        ChooseWideWindow(kWideWidth, kWideTallHeight);
        break;
    case kShapeOther:
        ChooseClassicWindow();
        break;
    }
    logMessage("[AppBase::AutoDetectWindowDimensions] Detected desktop %ix%i. Selected window size: %ix%i.",
               desktopWidth, desktopHeight, m_windowWidth, m_windowHeight);
}

// A shrunk window (windowScale) applies only while the game runs windowed;
// the display mode keeps the full size.
void QvAppBaseDidor::ChooseWindowSize(int width, int height)
{
    m_modeWidth = m_windowWidth = width;
    m_modeHeight = m_windowHeight = height;
    if (m_windowScale != 1.0f && m_windowed) {
        m_windowWidth = static_cast<int>(m_windowScale * static_cast<float>(width));
        m_windowHeight = static_cast<int>(m_windowScale * static_cast<float>(height));
    }
}

// The whole logical screen, scaled into the window.
void QvAppBaseDidor::ChooseWideWindow(int width, int height)
{
    ChooseWindowSize(width, height);
    m_gameRect = Rect{0, 0, m_screenWidth, m_screenHeight};
    m_scaleX = static_cast<float>(m_windowWidth) / static_cast<float>(m_screenWidth);
    m_scaleY = static_cast<float>(m_windowHeight) / static_cast<float>(m_screenHeight);
    m_wideScreen = true;
}

// The 1024 by 768 centre of the logical screen.
void QvAppBaseDidor::ChooseClassicWindow()
{
    ChooseWindowSize(kClassicWidth, kClassicHeight);
    m_gameRect = Rect{(m_screenWidth - kClassicWidth) / 2, (m_screenHeight - kClassicHeight) / 2, kClassicWidth,
                      kClassicHeight};
    m_scaleX = static_cast<float>(m_windowWidth) * 0.0009765625f;
    m_scaleY = static_cast<float>(static_cast<double>(m_windowHeight) / 768.0);
    m_wideScreen = false;
}

void QvAppBaseDidor::SetScreenSize(int width, int height)
{
    m_screenWidth = m_windowWidth = m_modeWidth = width;
    m_screenHeight = m_windowHeight = m_modeHeight = height;
    m_gameRect = Rect{0, 0, width, height};
    m_scaleX = 1.0f;
    m_scaleY = 1.0f;
}

void QvAppBaseDidor::SetWindowed(bool windowed)
{
    if (m_initialScreenWidth < m_initialScreenHeight) {
        if (!windowed)
            ShowMessageBox(m_title, kPortraitWindowedText);
        windowed = true;
    }
    // Full-screen play keeps the display awake; a window leaves it to the system.
    platform::keepDisplayAwake(!windowed);
    if (windowed && m_windowed)
        return;
    if (!m_windowedModeAvailable) {
        m_windowed = false;
        return;
    }
    if (m_window && m_window->toggleFullScreen(!windowed))
        m_windowed = windowed;
    AutoDetectWindowDimensions(m_window);
    if (m_window)
        logMessage("[AppBase::Init] Window Info. Actual: %dx%d, Desktop: %dx%d, Window: %dx%d",
                   m_window->getActualWidth(), m_window->getActualHeight(), m_window->getDesktopWidth(),
                   m_window->getDesktopHeight(), m_window->getWindowWidth(), m_window->getWindowHeight());
}

void QvAppBaseDidor::ValidateScreenMode()
{
    if (!m_window)
        return;
    int desktopWidth = m_window->getDesktopWidth();
    int desktopHeight = m_window->getDesktopHeight();
    if (desktopWidth == 0 || desktopHeight == 0) {
        logMessage("[AppBase::ValidateScreenMode] Unable to detect window dimensions.");
        return;
    }
    if (m_initialScreenWidth == 0 && m_initialScreenHeight == 0) {
        m_initialScreenWidth = desktopWidth;
        m_initialScreenHeight = desktopHeight;
        logMessage("[AppBase::ValidateScreenMode] Screen mode was initialized as %ix%i.", desktopWidth, desktopHeight);
    }
    if (m_initialScreenWidth < m_initialScreenHeight) {
        if (!m_windowedModeAvailable) {
            ShowMessageBox(m_title, kPortraitText);
            QuitWithError(kPortraitText);
        } else if (!m_windowed) {
            ShowMessageBox(m_title, kPortraitWindowedText);
            SetWindowed(true);
        }
    }
    // The recorded size stays, so a changed desktop is reported at every check.
    if (desktopWidth != m_initialScreenWidth || desktopHeight != m_initialScreenHeight) {
        logMessage("[AppBase::ValidateScreenMode] Screen mode was changed to %ix%i.", desktopWidth, desktopHeight);
        OnScreenModeChanged();
    }
}

void QvAppBaseDidor::GetGameRect(int *x, int *y, int *width, int *height, float *scaleX, float *scaleY)
{
    if (x)
        *x = m_gameRect.x;
    if (y)
        *y = m_gameRect.y;
    if (width)
        *width = m_gameRect.width;
    if (height)
        *height = m_gameRect.height;
    if (scaleX)
        *scaleX = m_scaleX;
    if (scaleY)
        *scaleY = m_scaleY;
}

void QvAppBaseDidor::GetScreenMargins(int *left, int *top, int *right, int *bottom)
{
    if (left)
        *left = m_gameRect.x;
    if (top)
        *top = m_gameRect.y;
    if (right)
        *right = m_screenWidth - m_gameRect.width - m_gameRect.x;
    if (bottom)
        *bottom = m_screenHeight - m_gameRect.height - m_gameRect.y;
}

// Computed until it has a size, then kept for the life of the object.
const Rect *QvAppBaseDidor::GetVisibleRect()
{
    if (m_visibleRectCache.width == 0 || m_visibleRectCache.height == 0) {
        int left = 0, top = 0, right = 0, bottom = 0;
        GetScreenMargins(&left, &top, &right, &bottom);
        m_visibleRectCache = Rect{left, top, m_screenWidth - right - left, m_screenHeight - bottom - top};
    }
    return &m_visibleRectCache;
}

void QvAppBaseDidor::GetDesktopSize(int *width, int *height)
{
    if (!m_window)
        return;
    if (width)
        *width = m_window->getActualWidth();
    if (height)
        *height = m_window->getActualHeight();
}

} // namespace QVCommon
