#pragma once
// What the Direct3D textures, batches and shaders need of the window that
// owns the device: the device and its lost flag, what the device takes, and
// the window state that drawing into a render target swaps out and puts back.
// One form per device (d3d9_window_link.h, d3d8_window_link.h): each window
// implements its own; the texture and batch tests give theirs over a scripted
// device. Both devices share the viewport layout.
#include "engine/texture/d3d/d3d_texture_layout.h"
#include "platform/d3d/d3d9.h"

#include <cstdint>

struct KImageData;

// How pre-transformed batch vertices reach the back buffer: with bars active
// every position becomes scale * p + offset. A render target uses none.
struct KD3DScreenMapping {
    bool scaling = false;
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

template <class Device>
class KD3DWindowLink {
public:
    virtual ~KD3DWindowLink() = default;

    Device *device = nullptr;
    // Set while the device is lost or being reset; nothing is drawn meanwhile.
    bool deviceLost = false;

    // What the device takes, found at creation.
    bool nonSquareTextures = false;
    int maxTextureWidth = 0;
    int maxTextureHeight = 0;
    KD3DFormatSupport textureFormats{};
    KD3DFormatSupport renderTargetFormats{};
    // The back buffer has a depth-stencil surface, so render targets asking
    // for depth get one of their own.
    bool usesDepthBuffer = false;

    // The logical size drawn (game size, or a render target's image size), the
    // size of the surface behind it (a target's texture size), and whether a
    // render target is current. Render targets rewrite them and put back the
    // window's own (getWindowWidth, getWindowHeight).
    int drawingWidth = 0;
    int drawingHeight = 0;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    bool renderingToTarget = false;
    // ARGB; setViewTransform's clear uses it.
    uint32_t clearColour = 0;

    // The area of the back buffer the game is drawn into (offsets, actual size).
    virtual D3DVIEWPORT9 gameViewport() const = 0;
    virtual KD3DScreenMapping screenMapping() const = 0;
    // While set, draws aimed at the back buffer are built but not submitted.
    virtual bool pixelsDiscarded() const = 0;
    // One round of a wait for a lost device: presents, handles events and
    // resets the device when it can (flipBackBuffer(true)).
    virtual void waitForDeviceRound() = 0;
    // Quit was asked or termination requested: every wait gives up.
    virtual bool waitsAbandoned() = 0;
    // The actual area of the back buffer, rescaled to width x height.
    virtual bool getBackBufferAsImage(KImageData &image, int width, int height) = 0;
    virtual void setViewTransform(float offsetX, float offsetY, float angleDegrees, float zoom, bool clear) = 0;
    virtual int getWindowWidth() = 0;
    virtual int getWindowHeight() = 0;
};
