// The Direct3D 8 window: the common body's code over its traits, and what
// only Direct3D 8 does.
#include "engine/window/d3d/KWindowD3D.h"

#include "engine/core/log.h"
#include "engine/texture/d3d/KGraphicD3D.h"
#include "engine/window/d3d/KBatchD3D.h"
#include "engine/window/d3d/KPixelShaderD3D.h"
#include "engine/window/d3d/KWindowD3DCommon.inl"
#include "engine/window/d3d/KWindowD3DCommonFrame.inl"
#include "engine/window/d3d/KWindowD3DCommonReset.inl"
#include "platform/video/display.h"

// Runs the shared window body on Direct3D 8 and adds presentation choice, a CPU wait after
// full-screen presents, capture and recovery from a lost front. When a full-screen window loses
// the front, afterEvents marks the device lost, frees its objects, resets and minimises;
// deviceAnswersWhileLost rebuilds them once the window is in front again. The instantiation needs
// the .inl bodies and the texture, batch and shader classes included above.
template class KWindowD3DCommon<KD3D8WindowTraits>;

namespace {

constexpr DWORD kBackBufferReadFlags = D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE;
// The corner read after a full-screen present: enough to make the CPU wait
// for the frame, little enough to cost nothing.
constexpr RECT kGpuWaitCorner{0, 0, 32, 32};

} // namespace

bool KWindowD3D::createGameWindow(int gameWidth, int gameHeight, int, int, int depth, bool windowed, const char *title,
                                  uint32_t flags)
{
    return KWindowD3DCommon::createGameWindow(gameWidth, gameHeight, gameWidth, gameHeight, depth, windowed, title,
                                              flags);
}

void KWindowD3D::logCreationStart(int fullScreenWidth, int fullScreenHeight, int, int, bool windowed)
{
    logMessage("D3D8: creating %dx%d game window (%s mode)", fullScreenWidth, fullScreenHeight,
               windowed ? "windowed" : "fullscreen");
}

void KWindowD3D::choosePresentation()
{
    // At rate 60, full screen gets COPY with one present per refresh; at -1 it gets DISCARD with
    // immediate presents. Windowed mode gets DISCARD and the default interval, the one Direct3D 8
    // accepts there.
    presentParameters.SwapEffect = m_fullScreen && m_maxFrameRate >= 0 ? D3DSWAPEFFECT_COPY : D3DSWAPEFFECT_DISCARD;
    if (!m_fullScreen)
        presentParameters.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    else
        presentParameters.FullScreen_PresentationInterval =
            m_maxFrameRate < 0 ? D3DPRESENT_INTERVAL_IMMEDIATE : D3DPRESENT_INTERVAL_ONE;
}

void KWindowD3D::logDeviceFailure(HRESULT result)
{
    logMessage("D3D8: CreateDevice returned 0x%08X for pixel format %d, ERROR", result,
               presentParameters.BackBufferFormat);
}

void KWindowD3D::setDefaultRenderStates()
{
    KWindowD3DCommon::setDefaultRenderStates();
    // Read again on each call, so pacingRate follows the desktop rate found at the last setup.
    m_desktopRefreshRate = systemDesktopRefreshRate();
}

int KWindowD3D::systemDesktopRefreshRate()
{
    return platform::desktopMode().refreshRate;
}

void KWindowD3D::afterPresent(HRESULT result)
{
    if (FAILED(result) || !m_fullScreen)
        return;
    IDirect3DSurface8 *backBuffer = nullptr;
    if (device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer) != D3D_OK || !backBuffer)
        return;
    D3DLOCKED_RECT locked{};
    // The whole surface is tried only when the corner lock is refused, so at most one lock is held
    // and one UnlockRect matches it.
    if (backBuffer->LockRect(&locked, &kGpuWaitCorner, kBackBufferReadFlags) == D3D_OK ||
        backBuffer->LockRect(&locked, nullptr, kBackBufferReadFlags) == D3D_OK)
        backBuffer->UnlockRect();
    // GetBackBuffer added a reference; while one is held, a later Reset fails.
    backBuffer->Release();
}

void KWindowD3D::afterEvents()
{
    if (!m_fullScreen || !m_native.exists() || windowInForeground())
        return;
    // Set before the quit check, so the device counts as lost even when nothing is released or
    // reset.
    deviceLost = true;
    if (isQuit())
        return;
    // Reset fails while default-pool objects exist, so shaders, buffers and textures let go first.
    // Nothing is rebuilt here: deviceLost stays set whatever Reset returns.
    Shader::releaseAllShaders();
    Batch::releaseAllBuffers();
    Graphic::releaseDeviceObjects(false);
    device->Reset(&presentParameters);
    stopTaskbarFlashing();
    minimize();
}

void KWindowD3D::stopTaskbarFlashing()
{
    m_native.stopFlashing();
}

// A device that reset itself at the switch away answers D3D_OK from then on
// and never asks for the reset that would clear the lost flag: once the
// window is back in front, its objects are rebuilt as after that reset.
void KWindowD3D::deviceAnswersWhileLost()
{
    // In the background the lost flag is left alone, so a later call can still do the rebuild.
    if (!windowInForeground())
        return;
    Graphic::releaseDeviceObjects(false);
    Batch::releaseAllBuffers();
    Shader::releaseAllShaders();
    // Clears to opaque black, drops the lost flag and leaves the viewport unlogged.
    rebuildAfterReset(0xFF000000u, true, false);
}

int KWindowD3D::pacingRate() const
{
    // With a 75 Hz desktop, rate 0 paces a window at 75 but stays 0 in full screen; rates such as
    // 30 or -1 pass through unchanged.
    return m_maxFrameRate == 0 && !m_fullScreen ? m_desktopRefreshRate : m_maxFrameRate;
}

bool KWindowD3D::getBackBufferAsImage(KImageData &image, int width, int height)
{
    D3DSURFACE_DESC desc{};
    IDirect3DSurface8 *backBuffer = backBufferToCapture(desc);
    if (!backBuffer)
        return false;
    D3DLOCKED_RECT locked{};
    const HRESULT result = backBuffer->LockRect(&locked, nullptr, kBackBufferReadFlags);
    if (result != D3D_OK) {
        logMessage("D3D8: LockRect returned 0x%X for getBackBufferAsImage, ERROR", result);
        backBuffer->Release();
        return false;
    }
    // The surface points into the locked memory, so the capture has to finish before UnlockRect.
    const KLockedSurface surface{desc.Format, static_cast<const uint8_t *>(locked.pBits), locked.Pitch,
                                 static_cast<int>(desc.Width), static_cast<int>(desc.Height)};
    const bool captured = captureLockedBackBuffer(surface, image, width, height);
    backBuffer->UnlockRect();
    backBuffer->Release();
    return captured;
}
