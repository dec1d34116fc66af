#pragma once
// The one drawing state of the Direct3D 9 renderer: the window and its device,
// the render-target stack, the back-buffer surfaces held while the device
// lives, and what was last set on the device, so that textures and batches set
// a state only when it changes. Everything that changes device states behind
// these caches (render-target switches, the end of a frame, a window attach,
// a restore) resets them.
#include "engine/window/d3d/d3d9_window_link.h"
#include "platform/d3d/d3d9.h"

class KGraphicD3D9;

constexpr int kD3D9TargetStackDepth = 4;

struct KD3D9DrawingState {
    KD3D9WindowLink *window = nullptr;
    IDirect3DDevice9 *device = nullptr;

    // The current target first; all empty while drawing goes to the back buffer.
    KGraphicD3D9 *targets[kD3D9TargetStackDepth] = {};
    IDirect3DSurface9 *backBuffer = nullptr;
    IDirect3DSurface9 *depthSurface = nullptr;

    IDirect3DTexture9 *boundTexture = nullptr;
    float boundWidth = 1.0f;
    float boundHeight = 1.0f;
    // -1: unknown, the next draw sets it.
    int filter = -1;
    int addressMode = -1;
    int sourceBlend = -1;
    int destinationBlend = -1;
    bool alphaBlending = false;
    bool worldMatrixChanged = false;
    D3DMATRIX identity{};

    // What the batches map pre-transformed vertices with: the window's while
    // drawing to the back buffer, none inside a render target.
    KD3D9ScreenMapping screenMapping;
};

KD3D9DrawingState &d3d9DrawingState();

// Forgets every cached device state and puts the device's own in a known
// state: no stage-0 texture, blending off, identity world.
void resetD3D9StateCaches();

// The window's values for the batches (none when no window is attached).
void takeD3D9ScreenMappingFromWindow();
