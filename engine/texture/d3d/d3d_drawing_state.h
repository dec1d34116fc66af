#pragma once
// The one drawing state of a Direct3D renderer (one per traits type): the
// window and its device, the render-target stack, the back-buffer surfaces
// held while the device lives, and what was last set on the device, so that
// textures and batches set a state only when it changes. Everything that
// changes device states behind these caches (render-target switches, the end
// of a frame, a window attach, a restore) resets them.
#include "engine/window/d3d/d3d_window_link.h"
#include "platform/d3d/d3d9_types.h"

template <class Traits> class KGraphicD3DCommon;

constexpr int kD3DTargetStackDepth = 4;

template <class Traits> struct KD3DDrawingState {
    using Device = typename Traits::Device;
    using Texture = typename Traits::Texture;
    using Surface = typename Traits::Surface;

    typename Traits::WindowLink *window = nullptr;
    Device *device = nullptr;

    // The current target first; all empty while drawing goes to the back buffer.
    KGraphicD3DCommon<Traits> *targets[kD3DTargetStackDepth] = {};
    Surface *backBuffer = nullptr;
    Surface *depthSurface = nullptr;

    Texture *boundTexture = nullptr;
    float boundWidth = 1.0f;
    float boundHeight = 1.0f;
    // -1: unknown, the next draw sets it.
    int filter = -1;
    int addressMode = -1;
    int sourceBlend = -1;
    int destinationBlend = -1;
    bool alphaBlending = false;
    bool worldMatrixChanged = false;
    D3DMATRIX identity = identityMatrix();

    // What the batches map pre-transformed vertices with: the window's while
    // drawing to the back buffer, none inside a render target.
    KD3DScreenMapping screenMapping;

    static D3DMATRIX identityMatrix()
    {
        D3DMATRIX matrix{};
        for (int i = 0; i < 4; ++i)
            matrix.m[i][i] = 1.0f;
        return matrix;
    }

    static KD3DDrawingState &instance()
    {
        static KD3DDrawingState state;
        return state;
    }

    // Forgets every cached device state and puts the device's own in a known
    // state: no stage-0 texture, blending off, identity world.
    void resetCaches()
    {
        boundTexture = nullptr;
        boundWidth = 1.0f;
        boundHeight = 1.0f;
        filter = -1;
        addressMode = -1;
        sourceBlend = -1;
        destinationBlend = -1;
        alphaBlending = false;
        worldMatrixChanged = false;
        if (!device)
            return;
        device->SetTexture(0, nullptr);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        device->SetTransform(D3DTS_WORLD, &identity);
    }

    // The window's values for the batches (none when no window is attached).
    void takeScreenMappingFromWindow() { screenMapping = window ? window->screenMapping() : KD3DScreenMapping{}; }
};
