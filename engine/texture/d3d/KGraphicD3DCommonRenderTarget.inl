#pragma once
// Render targets of the Direct3D texture: a default-pool texture (and a
// depth surface when asked for) that drawing is redirected into, the stack of
// nested targets, and the flush of file-loaded textures when video memory is
// short.
#include "engine/texture/d3d/KGraphicD3DCommon.h"

#include "engine/core/log.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kTargetTextureMinimum = 64;

constexpr D3DFORMAT kTargetDepthFormats[] = {D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8,
                                             D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X4S4};

template <class Traits> void pushD3DTarget(KGraphicD3DCommon<Traits> *target)
{
    KD3DDrawingState<Traits> &state = KD3DDrawingState<Traits>::instance();
    std::copy_backward(state.targets, state.targets + kD3DTargetStackDepth - 1, state.targets + kD3DTargetStackDepth);
    state.targets[0] = target;
}

template <class Traits> KGraphicD3DCommon<Traits> *popD3DTarget()
{
    KD3DDrawingState<Traits> &state = KD3DDrawingState<Traits>::instance();
    KGraphicD3DCommon<Traits> *popped = state.targets[0];
    std::copy(state.targets + 1, state.targets + kD3DTargetStackDepth, state.targets);
    state.targets[kD3DTargetStackDepth - 1] = nullptr;
    return popped;
}

} // namespace

template <class Traits>
bool KGraphicD3DCommon<Traits>::makeRenderTarget(int32_t width, int32_t height, bool highQuality, bool alpha,
                                                 bool depthBuffer)
{
    // A size no picture may have gets no texture either.
    if (!isAcceptedImageSize(width, height) || !waitForDevice())
        return false;
    return createRenderTarget(width, height, highQuality, alpha, depthBuffer);
}

template <class Traits>
bool KGraphicD3DCommon<Traits>::createRenderTarget(int width, int height, bool highQuality, bool alpha,
                                                   bool depthBuffer)
{
    freeImage();
    m_highQuality = highQuality;
    m_alpha = alpha;
    m_wantsDepthBuffer = depthBuffer;
    const WindowLink *window = drawingState().window;
    if (!window)
        return false;
    const KTextureSize size = chooseTextureSize(width, height, window->nonSquareTextures, kTargetTextureMinimum);
    if (!createTexture(0, size.width, size.height, true, 1))
        return false;
    m_textureCount = 1;
    // A target whose surface cannot be had could never be selected: no target at all.
    Surface *surface = nullptr;
    if (m_textures[0]->GetSurfaceLevel(0, &surface) != D3D_OK || !surface) {
        freeImage();
        return false;
    }
    m_targetSurface = surface;
    if (depthBuffer && window->usesDepthBuffer && !createTargetDepthSurface(size.width, size.height)) {
        freeImage();
        return false;
    }
    m_width = static_cast<float>(width);
    m_height = static_cast<float>(height);
    m_textureWidths[0] = static_cast<float>(size.width);
    m_textureHeights[0] = static_cast<float>(size.height);
    m_tileCount = 0;
    m_isRenderTarget = true;
    m_clearPending = true;
    return true;
}

template <class Traits> bool KGraphicD3DCommon<Traits>::createTargetDepthSurface(int width, int height)
{
    Device *device = drawingState().device;
    HRESULT result = D3DERR_NOTAVAILABLE;
    for (D3DFORMAT format : kTargetDepthFormats) {
        Surface *surface = nullptr;
        result = device->CreateDepthStencilSurface(static_cast<UINT>(width), static_cast<UINT>(height), format,
                                                   D3DMULTISAMPLE_NONE, &surface);
        if (result == D3D_OK) {
            m_targetDepthSurface = surface;
            return true;
        }
    }
    logMessage("%s: CreateDepthStencilSurface returned 0x%X while creating render target depth buffer, ERROR",
               Traits::kLogPrefix, result);
    return false;
}

template <class Traits>
HRESULT KGraphicD3DCommon<Traits>::createTargetTexture(int width, int height, D3DFORMAT format, Texture **texture)
{
    Device *device = drawingState().device;
    const auto create = [&] {
        return device->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height), 1, D3DUSAGE_RENDERTARGET,
                                     format, D3DPOOL_DEFAULT, texture);
    };
    HRESULT result = create();
    if (result == D3D_OK)
        return result;
    if (result != D3DERR_OUTOFVIDEOMEMORY) {
        logMessage("%s: CreateSurface returned 0x%08X for a render target, size %dx%d, pixel format %d, ERROR",
                   Traits::kLogPrefix, result, width, height, static_cast<int>(format));
        return result;
    }
    logMessage("%s: out of VRAM for render target, size %dx%d, pixel format %d, flushing", Traits::kLogPrefix, width,
               height, static_cast<int>(format));
    // Only textures that can be read again from their files are flushed, oldest
    // first, and exactly those are restored once the target is made.
    const auto flushable = [this](KGraphicD3DCommon *other) {
        return other != this && !other->m_isRenderTarget && !other->m_fileName.empty();
    };
    int flushed = 0;
    for (KObjectListable *object = liveObjects().head; object && result == D3DERR_OUTOFVIDEOMEMORY;
         object = object->next()) {
        auto *other = static_cast<KGraphicD3DCommon *>(object);
        if (!flushable(other))
            continue;
        other->freeImage();
        ++flushed;
        result = create();
    }
    int restored = 0;
    for (KObjectListable *object = liveObjects().head; object && restored < flushed; object = object->next()) {
        auto *other = static_cast<KGraphicD3DCommon *>(object);
        if (!flushable(other))
            continue;
        other->restore();
        ++restored;
    }
    if (result != D3D_OK)
        logMessage("%s: CreateSurface (render target) returned 0x%X after flushing managed textures, size %dx%d, "
                   "pixel format %d, ERROR",
                   Traits::kLogPrefix, result, width, height, static_cast<int>(format));
    else
        logMessage("%s: render target created after flushing %d texture%s", Traits::kLogPrefix, flushed,
                   flushed < 2 ? "" : "s");
    return result;
}

template <class Traits> void KGraphicD3DCommon<Traits>::markForClear()
{
    m_clearPending = true;
}

template <class Traits> bool KGraphicD3DCommon<Traits>::isRenderTargetLost()
{
    if (!m_isRenderTarget)
        return false;
    const bool lost = m_targetLost;
    m_targetLost = false;
    return lost;
}

template <class Traits> void KGraphicD3DCommon<Traits>::beginRenderToTarget()
{
    DrawingState &state = drawingState();
    WindowLink *window = state.window;
    if (!m_isRenderTarget || !window || !state.device)
        return;
    pushD3DTarget<Traits>(this);
    Device *device = state.device;
    device->EndScene();
    Traits::selectTarget(*device, m_targetSurface, m_targetDepthSurface);
    const D3DVIEWPORT9 viewport{0, 0, static_cast<DWORD>(m_width), static_cast<DWORD>(m_height), 0.0f, 1.0f};
    device->SetViewport(&viewport);
    device->BeginScene();

    window->drawingWidth = static_cast<int>(m_width);
    window->drawingHeight = static_cast<int>(m_height);
    window->surfaceWidth = static_cast<int>(m_textureWidths[0]);
    window->surfaceHeight = static_cast<int>(m_textureHeights[0]);
    window->renderingToTarget = true;
    state.screenMapping = KD3DScreenMapping{};
    // A pending clear empties the target to transparent black, whatever the window clears to.
    const uint32_t clearColour = window->clearColour;
    window->clearColour = 0;
    window->setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, m_clearPending);
    window->clearColour = clearColour;
    m_clearPending = false;
    drawingState().resetCaches();
}

template <class Traits> void KGraphicD3DCommon<Traits>::endRenderToTarget()
{
    if (!m_isRenderTarget)
        return;
    DrawingState &state = drawingState();
    WindowLink *window = state.window;
    if (window && state.device) {
        Device *device = state.device;
        device->EndScene();
        Traits::selectTarget(*device, state.backBuffer, state.depthSurface);
        D3DVIEWPORT9 viewport = window->gameViewport();
        viewport.MinZ = 0.0f;
        viewport.MaxZ = 1.0f;
        device->SetViewport(&viewport);
        device->BeginScene();
        drawingState().resetCaches();
        drawingState().takeScreenMappingFromWindow();
        window->drawingWidth = window->surfaceWidth = window->getWindowWidth();
        window->drawingHeight = window->surfaceHeight = window->getWindowHeight();
        window->renderingToTarget = false;
        window->setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, false);
    }
    popD3DTarget<Traits>();
    // Drawing resumes in the enclosing target, which pushes itself again.
    if (KGraphicD3DCommon *enclosing = state.targets[0]) {
        popD3DTarget<Traits>();
        enclosing->beginRenderToTarget();
    }
}
