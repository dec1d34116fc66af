// The Direct3D 9 window: the common body's code over its traits, and what
// only Direct3D 9 does.
#include "engine/window/d3d/KWindowD3D9.h"

#include "engine/core/log.h"
#include "engine/texture/d3d/KGraphicD3D9.h"
#include "engine/window/d3d/KBatchD3D9.h"
#include "engine/window/d3d/KPixelShaderD3D9.h"
#include "engine/window/d3d/KWindowD3DCommon.inl"
#include "engine/window/d3d/KWindowD3DCommonFrame.inl"
#include "engine/window/d3d/KWindowD3DCommonReset.inl"

// Defines the format table with its matching names, and the Direct3D 9 window's own steps.
// choosePresentation sets the present interval from the frame rate, and afterPresent holds the CPU
// until the GPU has finished a full-screen frame, unless the rate is negative.
// getBackBufferAsImage copies the back buffer to system memory, locks the copy and hands its
// pixels to the shared capture code.
const D3DFORMAT kD3D9FormatTable[kD3D9FormatRows] = {D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
                                                     D3DFMT_R8G8B8,   D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8};
// Each name must stay at the index of its format above: index 1 is R5G6B5 in both.
const char *const kD3D9FormatNames[kD3D9FormatRows] = {"X1R5G5B5", "R5G6B5",   "A1R5G5B5", "A4R4G4B4",
                                                       "R8G8B8",   "X8R8G8B8", "A8R8G8B8"};

template class KWindowD3DCommon<KD3D9WindowTraits>;

void KWindowD3D9::logCreationStart(int fullScreenWidth, int fullScreenHeight, int windowWidth, int windowHeight,
                                   bool windowed)
{
    logMessage("D3D9: creating (%dx%d / %dx%d) game window (%s mode)", fullScreenWidth, fullScreenHeight, windowWidth,
               windowHeight, windowed ? "windowed" : "fullscreen");
}

void KWindowD3D9::choosePresentation()
{
    // The mode plays no part: a negative rate presents at once, while 0 or more waits for the
    // refresh, windowed too.
    presentParameters.PresentationInterval =
        m_maxFrameRate < 0 ? D3DPRESENT_INTERVAL_IMMEDIATE : D3DPRESENT_INTERVAL_ONE;
}

void KWindowD3D9::logDeviceFailure(HRESULT result)
{
    logMessage("D3D9: CreateDevice returned 0x%08X, ERROR", result);
}

void KWindowD3D9::afterPresent(HRESULT)
{
    if (m_maxFrameRate < 0 || !m_fullScreen)
        return;
    IDirect3DQuery9 *query = nullptr;
    if (device->CreateQuery(D3DQUERYTYPE_EVENT, &query) != D3D_OK || !query)
        return;
    // The event marks the end of the commands issued so far, so it signals once the GPU has worked
    // through them.
    query->Issue(D3DISSUE_END);
    // S_FALSE means not yet reached; the flush pushes queued commands out, without which the wait
    // might not end. An error code also leaves the loop, as does waitsAbandoned.
    while (query->GetData(nullptr, 4, D3DGETDATA_FLUSH) == S_FALSE && !waitsAbandoned()) {
    }
    query->Release();
}

bool KWindowD3D9::getBackBufferAsImage(KImageData &image, int width, int height)
{
    D3DSURFACE_DESC desc{};
    IDirect3DSurface9 *backBuffer = backBufferToCapture(desc);
    if (!backBuffer)
        return false;
    IDirect3DTexture9 *copy = nullptr;
    // GetRenderTargetData needs a system-memory target of the same size and format, so both come
    // from the back buffer's description.
    HRESULT result = device->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_SYSTEMMEM, &copy);
    if (result != D3D_OK || !copy) {
        logMessage("D3D9: CreateTexture returned 0x%X for getBackBufferAsImage, ERROR", result);
        backBuffer->Release();
        return false;
    }
    IDirect3DSurface9 *copySurface = nullptr;
    result = copy->GetSurfaceLevel(0, &copySurface);
    // Success with a null surface becomes an error code, so the single check below covers every
    // failure.
    if (result == D3D_OK && copySurface)
        result = device->GetRenderTargetData(backBuffer, copySurface);
    else if (result == D3D_OK)
        result = D3DERR_INVALIDCALL;
    // The surface reference can go before the lock, because the texture keeps its level alive and
    // is locked directly.
    if (copySurface)
        copySurface->Release();
    backBuffer->Release();
    if (result != D3D_OK) {
        logMessage("D3D9: CreateTexture returned 0x%X for getBackBufferAsImage, ERROR", result);
        copy->Release();
        return false;
    }
    D3DLOCKED_RECT locked{};
    result = copy->LockRect(0, &locked, nullptr, 0);
    if (result != D3D_OK) {
        logMessage("D3D9: LockRect returned 0x%X for getBackBufferAsImage, ERROR", result);
        copy->Release();
        return false;
    }
    const KLockedSurface surface{desc.Format, static_cast<const uint8_t *>(locked.pBits), locked.Pitch,
                                 static_cast<int>(desc.Width), static_cast<int>(desc.Height)};
    const bool captured = captureLockedBackBuffer(surface, image, width, height);
    copy->UnlockRect(0);
    // Only after the capture, which reads the pixels through the locked pointer.
    copy->Release();
    return captured;
}
