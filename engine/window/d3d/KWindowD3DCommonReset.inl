// Both Direct3D windows' device resets: switching between full screen and a
// window, the presentation interval following the frame-rate setting, the
// application's recovery of a lost device, and the two halves every reset
// goes through.
#pragma once
#include "engine/window/d3d/KWindowD3DCommon.h"

#include "engine/core/log.h"
#include "engine/core/window_input.h"
#include "platform/video/display.h"

namespace d3d_window_detail {

// Attempts at a Reset towards full screen before going back to a window.
constexpr int kFullScreenResetAttempts = 5;
constexpr int kWaitRoundMs = 3;

} // namespace d3d_window_detail

template <class Traits>
void KWindowD3DCommon<Traits>::releaseBeforeReset()
{
    deviceLost = true;
    if (m_insideScene) {
        device->EndScene();
        m_insideScene = false;
    }
    Shader::releaseAllShaders();
    Batch::releaseAllBuffers();
    Graphic::releaseDeviceObjects(false);
}

template <class Traits>
void KWindowD3DCommon<Traits>::rebuildAfterReset(DWORD colour, bool clearLostFlag, bool logViewport)
{
    if (clearLostFlag)
        deviceLost = false;
    setDefaultRenderStates();
    setViewport(0, 0, static_cast<int>(presentParameters.BackBufferWidth),
                static_cast<int>(presentParameters.BackBufferHeight));
    clearAndPresentTwice(colour);
    setGameViewport();
    if (logViewport)
        logMessage("%s: actual viewport, %d, %d, %d, %d", Traits::kLogPrefix, m_offsetX, m_offsetY, m_actualWidth,
                   m_actualHeight);
    setViewTransform(0, 0, 0, 1.0f, false);
    for (KObjectListable *node = Graphic::liveObjects().head; node; node = node->next()) {
        auto *graphic = static_cast<Graphic *>(node);
        if (graphic->isRenderTarget())
            graphic->restore();
    }
    for (KObjectListable *node = Batch::liveObjects().head; node; node = node->next())
        static_cast<Batch *>(node)->createBuffer();
    Shader::recreateAllShaders();
    attachModules();
}

template <class Traits>
bool KWindowD3DCommon<Traits>::waitForResettableDevice(const char *operation)
{
    bool logged = false;
    for (;;) {
        const HRESULT level = device->TestCooperativeLevel();
        if (level == D3D_OK || level == D3DERR_DEVICENOTRESET)
            return true;
        if (!logged) {
            logMessage("%s: waiting for device in %s, TestCooperativeLevel returned 0x%X", Traits::kLogPrefix,
                       operation, level);
            logged = true;
        }
        if (waitsAbandoned())
            return false;
        processEvents();
        sleepMs(d3d_window_detail::kWaitRoundMs);
    }
}

template <class Traits>
bool KWindowD3DCommon<Traits>::resetUntilDone(const char *operation, int limit, int &attempts, HRESULT &lastResult)
{
    bool logged = false;
    for (attempts = 1;; ++attempts) {
        lastResult = device->Reset(&presentParameters);
        if (lastResult == D3D_OK)
            return true;
        if (!logged) {
            logMessage("%s: waiting for device in %s, Reset returned 0x%X", Traits::kLogPrefix, operation, lastResult);
            logged = true;
        }
        if ((limit > 0 && attempts >= limit) || waitsAbandoned())
            return false;
        processEvents();
        sleepMs(d3d_window_detail::kWaitRoundMs);
    }
}

template <class Traits>
void KWindowD3DCommon<Traits>::beginNextScene()
{
    resetFrameTimer();
    processEvents();
    m_insideScene = true;
    device->BeginScene();
}

template <class Traits>
bool KWindowD3DCommon<Traits>::toggleFullScreen(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return true;
    if (!device)
        return false;
    const int targetWidth = fullScreen ? m_fullScreenWidth : m_windowedWidth;
    const int targetHeight = fullScreen ? m_fullScreenHeight : m_windowedHeight;
    const platform::DisplayMode desktop = platform::desktopMode();

    m_fullScreen = fullScreen;
    int16_t mouseX = 0, mouseY = 0;
    rememberMouse(mouseX, mouseY);
    m_native.confineCursor(nullptr);

    int screenWidth = targetWidth, screenHeight = targetHeight;
    if (fullScreen) {
        applyAspectCorrection(desktop.width, desktop.height, screenWidth, screenHeight);
        m_displayFrequency = desktop.refreshRate;
    }
    presentParameters.BackBufferWidth = static_cast<UINT>(screenWidth);
    presentParameters.BackBufferHeight = static_cast<UINT>(screenHeight);
    presentParameters.Windowed = !fullScreen;
    choosePresentation();
    if (fullScreen)
        chooseFullScreenFormat();
    else
        presentParameters.BackBufferFormat = desktopFormat;
    if (depthBufferWanted)
        chooseDepthFormat();

    releaseBeforeReset();
    if (!waitForResettableDevice("toggleFullScreen"))
        return false;
    updateActualDepth();
    logMessage("%s: toggling display mode to %s, depth %d", Traits::kLogPrefix, fullScreen ? "fullscreen" : "windowed",
               m_actualDepth);

    int attempts = 0;
    HRESULT result = D3D_OK;
    if (!resetUntilDone("toggleFullScreen", fullScreen ? d3d_window_detail::kFullScreenResetAttempts : 0, attempts,
                        result)) {
        if (!fullScreen || waitsAbandoned())
            return false;
        logMessage("%s: unable to wait for device in toggleFullScreen, Reset returned 0x%X, Attempt count %d",
                   Traits::kLogPrefix, result, attempts);
        toggleFullScreen(false);
        return false;
    }
    if (fullScreen) {
        if (Traits::kToggleLineCountsAttempts)
            logMessage("%s: toggled to fullscreen mode, %dx%d, Attempt count %d", Traits::kLogPrefix, screenWidth,
                       screenHeight, attempts);
        else
            logMessage("%s: toggled to fullscreen mode, %dx%d", Traits::kLogPrefix, screenWidth, screenHeight);
        m_native.enterFullScreen(screenWidth, screenHeight, m_actualDepth);
        m_native.show();
    } else {
        m_actualWidth = targetWidth;
        m_actualHeight = targetHeight;
        m_offsetX = m_offsetY = 0;
        m_barsActive = false;
        m_aspectScale = 1.0f;
        m_native.leaveFullScreen(targetWidth, targetHeight);
        m_native.show();
        m_native.raise();
    }

    drawingWidth = surfaceWidth = targetWidth;
    drawingHeight = surfaceHeight = targetHeight;
    renderingToTarget = false;
    rebuildAfterReset(0, true, Traits::kToggleLogsViewport);

    if (!(m_fullScreen && m_barsActive))
        setMouseMapping(m_offsetX, m_offsetY, static_cast<float>(targetHeight) / static_cast<float>(m_actualHeight));
    setMousePosition(mouseX, mouseY);
    m_proc.hideCursorShownOverFrame();
    beginNextScene();
    return true;
}

template <class Traits>
void KWindowD3DCommon<Traits>::leaveFullScreen()
{
    if (!m_fullScreen)
        return;
    toggleFullScreen(false);
    m_returnToFullScreen = true;
}

template <class Traits>
void KWindowD3DCommon<Traits>::setMaxFrameRate(int rate)
{
    const int previous = m_maxFrameRate;
    m_maxFrameRate = rate;
    if ((previous < 0) == (rate < 0) || !device)
        return;
    choosePresentation();
    releaseBeforeReset();
    const HRESULT result = device->Reset(&presentParameters);
    if (result != D3D_OK)
        logMessage("%s: Reset returned 0x%X for setMaxFrameRate, ERROR", Traits::kLogPrefix, result);
    rebuildAfterReset(0, false, false);
    deviceLost = false;
    m_insideScene = true;
    device->BeginScene();
}

template <class Traits>
void KWindowD3DCommon<Traits>::resetDevice()
{
    if (!device)
        return;
    releaseBeforeReset();
    int attempts = 0;
    HRESULT result = D3D_OK;
    if (!waitForResettableDevice("resetDevice") || !resetUntilDone("resetDevice", 0, attempts, result))
        return;
    rebuildAfterReset(0xFF000000u, true, false);
    beginNextScene();
}
