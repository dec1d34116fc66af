// Render targets of the Direct3D 9 texture: a default-pool texture (and a
// depth surface when asked for) that drawing is redirected into, the stack of
// nested targets, and the flush of file-loaded textures when video memory is
// short.
#include "engine/texture/d3d/KGraphicD3D9.h"

#include "engine/core/log.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kTargetTextureMinimum = 64;

// Order matters: createTargetDepthSurface keeps the first format the device accepts, so 16-bit D16
// wins over the 24- and 32-bit ones wherever it works.
constexpr D3DFORMAT kTargetDepthFormats[] = {D3DFMT_D16,  D3DFMT_D15S1, D3DFMT_D24X8,
                                             D3DFMT_D32,  D3DFMT_D24S8, D3DFMT_D24X4S4};

// Slot 0 is the target being drawn into and higher slots are the ones around it. The entries shift
// up by one, copied from the back because the ranges overlap; with a full stack the outermost
// entry drops off the end.
void pushD3DTarget(KGraphicD3D9 *target)
{
    KD3D9DrawingState &state = d3d9DrawingState();
    std::copy_backward(state.targets, state.targets + kD3D9TargetStackDepth - 1,
                       state.targets + kD3D9TargetStackDepth);
    state.targets[0] = target;
}

// The last slot is refilled with null after the shift, so an empty stack reads as null in slot 0,
// which endRenderToTarget tests to find an enclosing target.
KGraphicD3D9 *popD3DTarget()
{
    KD3D9DrawingState &state = d3d9DrawingState();
    KGraphicD3D9 *popped = state.targets[0];
    std::copy(state.targets + 1, state.targets + kD3D9TargetStackDepth, state.targets);
    state.targets[kD3D9TargetStackDepth - 1] = nullptr;
    return popped;
}

} // namespace

// A refused size or an abandoned wait leaves the present image alone, since only
// createRenderTarget frees it.
bool KGraphicD3D9::makeRenderTarget(int32_t width, int32_t height, bool highQuality, bool alpha, bool depthBuffer)
{
    // A size no picture may have gets no texture either.
    if (!isAcceptedImageSize(width, height) || !waitForDevice())
        return false;
    return createRenderTarget(width, height, highQuality, alpha, depthBuffer);
}

bool KGraphicD3D9::createRenderTarget(int width, int height, bool highQuality, bool alpha, bool depthBuffer)
{
    freeImage();
    m_highQuality = highQuality;
    m_alpha = alpha;
    m_wantsDepthBuffer = depthBuffer;
    const KD3D9WindowLink *window = d3d9DrawingState().window;
    if (!window)
        return false;
    const KTextureSize size = chooseTextureSize(width, height, window->nonSquareTextures, kTargetTextureMinimum);
    if (!createTexture(0, size.width, size.height, true, 1))
        return false;
    // The count is set before the depth surface is tried, because a failure there goes through
    // freeImage with the texture already made.
    m_textureCount = 1;
    IDirect3DSurface9 *surface = nullptr;
    if (m_textures[0]->GetSurfaceLevel(0, &surface) == D3D_OK) {
        // GetSurfaceLevel adds a reference, so this surface must be released in its own right
        // besides the texture.
        m_targetSurface = surface;
        // The depth surface takes the texture's size, not the requested one: Direct3D 9 needs it
        // at least as large as the colour target. A window without a depth buffer gets none, and
        // the target is still made.
        if (depthBuffer && window->usesDepthBuffer && !createTargetDepthSurface(size.width, size.height)) {
            freeImage();
            return false;
        }
    }
    // Two sizes are kept. For a 100x50 request placed in a 128x64 texture, m_width and m_height
    // hold 100 and 50 and give the viewport, while the texture arrays hold 128 and 64 and give the
    // window's surface size.
    m_width = static_cast<float>(width);
    m_height = static_cast<float>(height);
    m_textureWidths[0] = static_cast<float>(size.width);
    m_textureHeights[0] = static_cast<float>(size.height);
    m_tileCount = 0;
    m_isRenderTarget = true;
    // A new default-pool texture has undefined contents, so the first beginRenderToTarget must
    // clear it.
    m_clearPending = true;
    return true;
}

bool KGraphicD3D9::createTargetDepthSurface(int width, int height)
{
    IDirect3DDevice9 *device = d3d9DrawingState().device;
    HRESULT result = D3DERR_NOTAVAILABLE;
    for (D3DFORMAT format : kTargetDepthFormats) {
        IDirect3DSurface9 *surface = nullptr;
        result = device->CreateDepthStencilSurface(static_cast<UINT>(width), static_cast<UINT>(height), format,
                                                   D3DMULTISAMPLE_NONE, &surface);
        if (result == D3D_OK) {
            m_targetDepthSurface = surface;
            return true;
        }
    }
    logMessage("D3D9: CreateDepthStencilSurface returned 0x%X while creating render target depth buffer, ERROR",
               result);
    return false;
}

// Creates the target, and on a video memory shortage frees file-loaded textures one at a time,
// retrying after each. Other errors return at once, as freeing memory would not cure them.
HRESULT KGraphicD3D9::createTargetTexture(int width, int height, D3DFORMAT format, IDirect3DTexture9 **texture)
{
    IDirect3DDevice9 *device = d3d9DrawingState().device;
    const auto create = [&] {
        return device->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height), 1, D3DUSAGE_RENDERTARGET,
                                     format, D3DPOOL_DEFAULT, texture);
    };
    HRESULT result = create();
    if (result == D3D_OK)
        return result;
    if (result != D3DERR_OUTOFVIDEOMEMORY) {
        logMessage("D3D9: CreateSurface returned 0x%08X for a render target, size %dx%d, pixel format %d, ERROR",
                   result, width, height, static_cast<int>(format));
        return result;
    }
    logMessage("D3D9: out of VRAM for render target, size %dx%d, pixel format %d, flushing", width, height,
               static_cast<int>(format));
    // Only textures that can be read again from their files are flushed, oldest
    // first, and exactly those are restored once the target is made.
    const auto flushable = [this](KGraphicD3D9 *other) {
        return other != this && !other->m_isRenderTarget && !other->m_fileName.empty();
    };
    int flushed = 0;
    // Stops as soon as the result is no longer a memory shortage, whether by success or another
    // error. If the third freed texture makes room, flushed is 3 and the rest stay loaded.
    for (KObjectListable *object = liveObjects().head; object && result == D3DERR_OUTOFVIDEOMEMORY;
         object = object->next()) {
        auto *other = static_cast<KGraphicD3D9 *>(object);
        if (!flushable(other))
            continue;
        other->freeImage();
        ++flushed;
        result = create();
    }
    int restored = 0;
    // Runs after the target exists, so that it gets the freed memory first, and also when creation
    // failed in the end. The same test and the same list order as above pick the textures, up to
    // the flushed count.
    for (KObjectListable *object = liveObjects().head; object && restored < flushed; object = object->next()) {
        auto *other = static_cast<KGraphicD3D9 *>(object);
        if (!flushable(other))
            continue;
        other->restore();
        ++restored;
    }
    if (result != D3D_OK)
        logMessage("D3D9: CreateSurface (render target) returned 0x%X after flushing managed textures, size %dx%d, "
                   "pixel format %d, ERROR",
                   result, width, height, static_cast<int>(format));
    else
        logMessage("D3D9: render target created after flushing %d texture%s", flushed, flushed < 2 ? "" : "s");
    return result;
}

void KGraphicD3D9::markForClear()
{
    m_clearPending = true;
}

// Reading the flag clears it, so each loss is reported once; a caller that ignores a true result
// will not see it again.
bool KGraphicD3D9::isRenderTargetLost()
{
    if (!m_isRenderTarget)
        return false;
    const bool lost = m_targetLost;
    m_targetLost = false;
    return lost;
}

void KGraphicD3D9::beginRenderToTarget()
{
    KD3D9DrawingState &state = d3d9DrawingState();
    KD3D9WindowLink *window = state.window;
    if (!m_isRenderTarget || !window || !state.device)
        return;
    // Pushed only after the checks pass.
    pushD3DTarget(this);
    IDirect3DDevice9 *device = state.device;
    // The scene is closed around the switch and reopened once the target and viewport are set.
    // SetRenderTarget resets the viewport to the whole surface, so SetViewport has to follow it.
    device->EndScene();
    device->SetRenderTarget(0, m_targetSurface);
    if (m_targetDepthSurface)
        device->SetDepthStencilSurface(m_targetDepthSurface);
    const D3DVIEWPORT9 viewport{0, 0, static_cast<DWORD>(m_width), static_cast<DWORD>(m_height), 0.0f, 1.0f};
    device->SetViewport(&viewport);
    device->BeginScene();

    window->drawingWidth = static_cast<int>(m_width);
    window->drawingHeight = static_cast<int>(m_height);
    window->surfaceWidth = static_cast<int>(m_textureWidths[0]);
    window->surfaceHeight = static_cast<int>(m_textureHeights[0]);
    window->renderingToTarget = true;
    state.screenMapping = KD3D9ScreenMapping{};
    // A pending clear empties the target to transparent black, whatever the window clears to.
    const uint32_t clearColour = window->clearColour;
    // The window's clear colour is swapped for zero just for this call and then put back, so the
    // window's next own clear is unaffected.
    window->clearColour = 0;
    window->setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, m_clearPending);
    window->clearColour = clearColour;
    m_clearPending = false;
    // Comes last: the caches describe state set before the switch, and drawing that trusted them
    // could skip calls the device now needs.
    resetD3D9StateCaches();
}

void KGraphicD3D9::endRenderToTarget()
{
    if (!m_isRenderTarget)
        return;
    KD3D9DrawingState &state = d3d9DrawingState();
    KD3D9WindowLink *window = state.window;
    // The back buffer, its depth surface and the full 0 to 1 depth range come back even when
    // another target encloses this one; the switch to that target follows below.
    if (window && state.device) {
        IDirect3DDevice9 *device = state.device;
        device->EndScene();
        device->SetRenderTarget(0, state.backBuffer);
        if (state.depthSurface)
            device->SetDepthStencilSurface(state.depthSurface);
        D3DVIEWPORT9 viewport = window->gameViewport();
        viewport.MinZ = 0.0f;
        viewport.MaxZ = 1.0f;
        device->SetViewport(&viewport);
        device->BeginScene();
        resetD3D9StateCaches();
        takeD3D9ScreenMappingFromWindow();
        window->drawingWidth = window->surfaceWidth = window->getWindowWidth();
        window->drawingHeight = window->surfaceHeight = window->getWindowHeight();
        window->renderingToTarget = false;
        window->setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, false);
    }
    popD3DTarget();
    // Drawing resumes in the enclosing target, which pushes itself again.
    if (KGraphicD3D9 *enclosing = state.targets[0]) {
        popD3DTarget();
        enclosing->beginRenderToTarget();
    }
}
