// Window sizes of the application object. This is the first form: the
// window shows the whole logical screen at its own size (shrunk by the window
// scale when windowed); the choice of window and display-mode sizes by the
// desktop's shape and the portrait-screen checks come with the display modes.
#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/window/KWindow.h"

namespace QVCommon {

void QvAppBaseDidor::AutoDetectWindowDimensions(KWindow *window)
{
    if (!window)
        return;
    float scale = m_windowed ? m_windowScale : 1.0f;
    m_windowWidth = static_cast<int>(static_cast<float>(m_screenWidth) * scale);
    m_windowHeight = static_cast<int>(static_cast<float>(m_screenHeight) * scale);
    m_modeWidth = m_screenWidth;
    m_modeHeight = m_screenHeight;
    m_gameRect = Rect{0, 0, m_screenWidth, m_screenHeight};
    m_scaleX = static_cast<float>(m_windowWidth) / static_cast<float>(m_screenWidth);
    m_scaleY = static_cast<float>(m_windowHeight) / static_cast<float>(m_screenHeight);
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
    if (!m_windowedModeAvailable) {
        m_windowed = false;
        return;
    }
    if (m_window && m_window->toggleFullScreen(!windowed))
        m_windowed = windowed;
    AutoDetectWindowDimensions(m_window);
}

void QvAppBaseDidor::ValidateScreenMode()
{
    if (!m_window)
        return;
    if (m_initialScreenWidth == 0 && m_initialScreenHeight == 0) {
        m_initialScreenWidth = m_window->getDesktopWidth();
        m_initialScreenHeight = m_window->getDesktopHeight();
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

const Rect *QvAppBaseDidor::GetVisibleRect()
{
    if (m_visibleRectCache.width == 0 || m_visibleRectCache.height == 0) {
        int left = 0, top = 0, right = 0, bottom = 0;
        GetScreenMargins(&left, &top, &right, &bottom);
        Rect visible{left, top, m_screenWidth - right - left, m_screenHeight - bottom - top};
        if (visible.width != 0 && visible.height != 0)
            m_visibleRectCache = visible;
        else
            return &m_gameRect; // nothing to cache before the sizes are known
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
