// The per-frame half of both Direct3D windows: presenting with the bars, the
// fade and the software cursor, resetting a lost device at the frame's end,
// pacing and timing frames, the view transforms and clip, the fixed-function
// 3D calls, reading the back buffer and binding pixel shaders.
#pragma once
#include "engine/window/d3d/KWindowD3DCommon.h"

#include "engine/core/log.h"
#include "engine/core/matrix_helpers.h"
#include "engine/core/window_input.h"
#include "engine/image/image_codecs.h"
#include "engine/window/d3d/back_buffer_capture.h"
#include "engine/window/d3d/colour_word.h"
#include "engine/window/focus_wait.h"
#include "engine/window/picture_file.h"
#include "engine/window/pointer_events.h"
#include "platform/input/messages.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace d3d_window_detail {

constexpr float kPi = 3.1415927f;
// How far up and left of their place 2D vertices are given.
constexpr float kHalfPixel = 0.5f;

inline D3DMATRIX toD3D(const float *m)
{
    D3DMATRIX out;
    std::memcpy(out.m, m, sizeof out.m);
    return out;
}

inline void identity(float *m)
{
    matrixScaling(m, 1.0f, 1.0f, 1.0f);
}

// m := m x T(x, y, 0).
inline void thenTranslate(float *m, float x, float y)
{
    float move[16];
    matrixTranslation(move, x, y, 0.0f);
    matrixMultiply(m, m, move);
}

inline D3DMATERIAL9 material(float r, float g, float b, float a)
{
    D3DMATERIAL9 m{};
    m.Diffuse = {r, g, b, a};
    m.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    m.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
    return m;
}

} // namespace d3d_window_detail

template <class Traits>
void KWindowD3DCommon<Traits>::sendProjectionAndView(const float *projection, const float *view)
{
    const D3DMATRIX p = d3d_window_detail::toD3D(projection), v = d3d_window_detail::toD3D(view);
    device->SetTransform(D3DTS_PROJECTION, &p);
    device->SetTransform(D3DTS_VIEW, &v);
}

template <class Traits>
void KWindowD3DCommon<Traits>::setClipViewportOff()
{
    if (m_insideScene)
        device->EndScene();
    if (renderingToTarget)
        setViewport(0, 0, m_actualWidth, m_actualHeight);
    else
        setGameViewport();
    if (m_insideScene)
        device->BeginScene();
}

template <class Traits>
void KWindowD3DCommon<Traits>::setClearColor(float r, float g, float b, float a)
{
    clearColour = d3dColourWord(r, g, b, a);
}

template <class Traits>
void KWindowD3DCommon<Traits>::setViewTransform(float offsetX, float offsetY, float angleDegrees, float zoom,
                                                bool clear)
{
    if (!device)
        return;
    if (m_clipActive) {
        setClipViewportOff();
        m_clipActive = false;
    }
    const int gw = gameWidth(), gh = gameHeight();
    float projection[16];
    matrixOrthoLH(projection, static_cast<float>(drawingWidth), static_cast<float>(drawingHeight), 0.0f, 1.0f);
    float factor[16];
    matrixTranslation(m_baseView, static_cast<float>(-(gw / 2)), static_cast<float>(gh / 2), 0.0f);
    matrixRotationZ(factor, angleDegrees * d3d_window_detail::kPi / 180.0f);
    matrixMultiply(m_baseView, m_baseView, factor);
    matrixScaling(factor, zoom, zoom, 1.0f);
    matrixMultiply(m_baseView, m_baseView, factor);
    d3d_window_detail::thenTranslate(m_baseView, offsetX, offsetY);
    float view[16];
    std::memcpy(view, m_baseView, sizeof view);
    d3d_window_detail::thenTranslate(view, static_cast<float>(gw / 2 - drawingWidth / 2),
                                     static_cast<float>(drawingHeight / 2 - gh / 2));
    sendProjectionAndView(projection, view);
    float world[16];
    d3d_window_detail::identity(world);
    const D3DMATRIX w = d3d_window_detail::toD3D(world);
    device->SetTransform(D3DTS_WORLD, &w);
    if (clear)
        device->Clear(0, nullptr, D3DCLEAR_TARGET, clearColour, 1.0f, 0);
}

template <class Traits>
void KWindowD3DCommon<Traits>::applyWorldMatrix(const KMatrix4 &matrix)
{
    if (!device)
        return;
    const int gw = gameWidth(), gh = gameHeight();
    // Vertices come half a pixel up and left of their place, so that texel
    // centres land on pixel centres. That half pixel belongs to the screen:
    // put back before the caller's matrix and taken again after it, a scaled
    // draw samples where OpenGL samples, not half a pixel times the scale away.
    float move[16];
    matrixTranslation(m_baseView, d3d_window_detail::kHalfPixel, -d3d_window_detail::kHalfPixel, 0.0f);
    matrixMultiply(m_baseView, m_baseView, matrix.m);
    d3d_window_detail::thenTranslate(m_baseView, -d3d_window_detail::kHalfPixel, d3d_window_detail::kHalfPixel);
    matrixTranslation(move, static_cast<float>(-(gw / 2)), static_cast<float>(gh / 2), 0.0f);
    matrixMultiply(m_baseView, m_baseView, move);
    float view[16];
    std::memcpy(view, m_baseView, sizeof view);
    if (m_clipActive)
        d3d_window_detail::thenTranslate(view, (static_cast<float>(drawingWidth) - m_clip[2]) * 0.5f - m_clip[0] * 0.5f,
                                         m_clip[1] * 0.5f - (static_cast<float>(drawingHeight) - m_clip[3]) * 0.5f);
    d3d_window_detail::thenTranslate(view, static_cast<float>(gw / 2 - drawingWidth / 2),
                                     static_cast<float>(drawingHeight / 2 - gh / 2));
    const D3DMATRIX v = d3d_window_detail::toD3D(view);
    device->SetTransform(D3DTS_VIEW, &v);
}

template <class Traits>
void KWindowD3DCommon<Traits>::setClipRect(bool enable, float x1, float y1, float x2, float y2)
{
    if (!device || deviceLost)
        return;
    const int gw = gameWidth(), gh = gameHeight();
    const float dw = static_cast<float>(drawingWidth), dh = static_cast<float>(drawingHeight);
    float projection[16], view[16];
    std::memcpy(view, m_baseView, sizeof view);
    if (!enable) {
        if (!m_clipActive)
            return;
        setClipViewportOff();
        matrixOrthoLH(projection, dw, dh, 0.0f, 1.0f);
        d3d_window_detail::thenTranslate(view, static_cast<float>(gw / 2 - drawingWidth / 2),
                                         static_cast<float>(drawingHeight / 2 - gh / 2));
        sendProjectionAndView(projection, view);
        m_clipActive = false;
        return;
    }
    x1 = std::min(std::max(x1, 0.0f), dw);
    y1 = std::min(std::max(y1, 0.0f), dh);
    x2 = std::min(std::max(x2, 0.0f), dw);
    y2 = std::min(std::max(y2, 0.0f), dh);
    int ix1 = static_cast<int>(x1), iy1 = static_cast<int>(y1), ix2 = static_cast<int>(x2), iy2 = static_cast<int>(y2);
    if (!renderingToTarget && drawingWidth > 0 && drawingHeight > 0) {
        ix1 = m_actualWidth * ix1 / drawingWidth + m_offsetX;
        ix2 = m_actualWidth * ix2 / drawingWidth + m_offsetX;
        iy1 = m_actualHeight * iy1 / drawingHeight + m_offsetY;
        iy2 = m_actualHeight * iy2 / drawingHeight + m_offsetY;
    }
    if (m_insideScene)
        device->EndScene();
    setViewport(ix1, iy1, std::max(0, ix2 - ix1), std::max(0, iy2 - iy1));
    if (m_insideScene)
        device->BeginScene();
    m_clip[0] = x1;
    m_clip[1] = y1;
    m_clip[2] = x2;
    m_clip[3] = y2;
    matrixOrthoLH(projection, x2 - x1, y2 - y1, 0.0f, 1.0f);
    d3d_window_detail::thenTranslate(view, -x1, y1);
    d3d_window_detail::thenTranslate(view, static_cast<float>(gw / 2) - (x2 - x1) * 0.5f,
                                     (y2 - y1) * 0.5f - static_cast<float>(gh / 2));
    sendProjectionAndView(projection, view);
    m_clipActive = true;
}

template <class Traits>
void KWindowD3DCommon<Traits>::begin3D(bool clearDepth, bool writeDepth, int cullMode)
{
    if (!device)
        return;
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, writeDepth ? 1 : 0);
    device->SetRenderState(D3DRS_CULLMODE, cullMode == 1 ? D3DCULL_CW : cullMode == 2 ? D3DCULL_CCW : D3DCULL_NONE);
    if (clearDepth)
        device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

template <class Traits>
void KWindowD3DCommon<Traits>::loadMatrix(int kind, const KMatrix4 &matrix)
{
    if (!device)
        return;
    D3DMATRIX m;
    switch (kind) {
    case 0: {
        // Texels land on pixels: half a pixel before the caller's projection.
        KMatrix4 halfPixel, product;
        halfPixel.identity();
        halfPixel.m[12] = -0.5f;
        halfPixel.m[13] = 0.5f;
        halfPixel.multiply(product, matrix);
        m = d3d_window_detail::toD3D(product.m);
        device->SetTransform(D3DTS_PROJECTION, &m);
        return;
    }
    case 1:
        m = d3d_window_detail::toD3D(matrix.m);
        device->SetTransform(D3DTS_VIEW, &m);
        return;
    case 2:
        m = d3d_window_detail::toD3D(matrix.m);
        device->SetTransform(D3DTS_WORLD, &m);
        return;
    default:
        return;
    }
}

template <class Traits>
void KWindowD3DCommon<Traits>::setAmbientLight(float r, float g, float b, float a)
{
    if (!device)
        return;
    device->SetRenderState(D3DRS_LIGHTING, 1);
    device->SetRenderState(D3DRS_AMBIENT, d3dColourWord(r, g, b, a));
    const D3DMATERIAL9 white = d3d_window_detail::material(1.0f, 1.0f, 1.0f, 1.0f);
    device->SetMaterial(&white);
}

template <class Traits>
void KWindowD3DCommon<Traits>::setLight(int index, const KLight *light)
{
    if (!device || index < 0 || index > 7)
        return;
    const auto slot = static_cast<DWORD>(index);
    if (!light) {
        device->LightEnable(slot, 0);
        return;
    }
    D3DLIGHT9 d3dLight{};
    d3dLight.Type = light->kind == 1 ? D3DLIGHT_DIRECTIONAL : D3DLIGHT_POINT;
    d3dLight.Diffuse = {light->r, light->g, light->b, light->a};
    d3dLight.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
    d3dLight.Position = {light->x, light->y, light->z};
    d3dLight.Direction = {-light->dirX, -light->dirY, -light->dirZ};
    d3dLight.Range = std::sqrt(FLT_MAX);
    d3dLight.Falloff = 1.0f;
    d3dLight.Attenuation0 = light->constantAttenuation;
    d3dLight.Attenuation1 = light->linearAttenuation;
    d3dLight.Attenuation2 = light->quadraticAttenuation;
    device->SetLight(slot, &d3dLight);
    device->LightEnable(slot, 1);
    device->SetRenderState(D3DRS_LIGHTING, 1);
}

template <class Traits>
void KWindowD3DCommon<Traits>::setMaterialColor(float r, float g, float b, float a)
{
    if (!device)
        return;
    const D3DMATERIAL9 m = d3d_window_detail::material(r, g, b, a);
    device->SetMaterial(&m);
}

template <class Traits>
void KWindowD3DCommon<Traits>::end3D()
{
    if (!device)
        return;
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_AMBIENT, 0);
    const D3DMATERIAL9 white = d3d_window_detail::material(1.0f, 1.0f, 1.0f, 1.0f);
    device->SetMaterial(&white);
}

template <class Traits>
void KWindowD3DCommon<Traits>::drawBars()
{
    const float gw = static_cast<float>(gameWidth()), gh = static_cast<float>(gameHeight());
    // Seams where the stretched picture meets the bars.
    Graphic::fillScreenRect(gw - 0.5f, -1.0f, gw + 2.0f, gh + 1.0f, 0, 0, 0, 1);
    Graphic::fillScreenRect(-1.0f, gh - 0.5f, gw + 1.0f, gh + 2.0f, 0, 0, 0, 1);
    if (m_offsetX <= 0 && m_offsetY <= 0)
        return;
    const int bw = static_cast<int>(presentParameters.BackBufferWidth);
    const int bh = static_cast<int>(presentParameters.BackBufferHeight);
    device->EndScene();
    setViewport(0, 0, bw, bh);
    device->BeginScene();
    float projection[16], view[16], world[16];
    matrixOrthoLH(projection, static_cast<float>(bw), static_cast<float>(bh), 0.0f, 1.0f);
    matrixTranslation(view, static_cast<float>(-(bw / 2)), static_cast<float>(bh / 2), 0.0f);
    d3d_window_detail::identity(world);
    sendProjectionAndView(projection, view);
    const D3DMATRIX w = d3d_window_detail::toD3D(world);
    device->SetTransform(D3DTS_WORLD, &w);
    const float ox = static_cast<float>(m_offsetX), oy = static_cast<float>(m_offsetY);
    const float aw = static_cast<float>(m_actualWidth), ah = static_cast<float>(m_actualHeight);
    if (m_offsetX > 0) {
        Graphic::fillScreenRect(-1, -1, ox, ah + 1, 0, 0, 0, 1);
        Graphic::fillScreenRect(ox + aw, -1, 2 * ox + aw + 1, ah + 1, 0, 0, 0, 1);
    } else {
        Graphic::fillScreenRect(-1, -1, aw + 1, oy, 0, 0, 0, 1);
        Graphic::fillScreenRect(-1, oy + ah, aw + 1, 2 * oy + ah + 1, 0, 0, 0, 1);
    }
    device->EndScene();
    setGameViewport();
    device->BeginScene();
    setViewTransform(0, 0, 0, 1, false);
}

template <class Traits>
void KWindowD3DCommon<Traits>::waitForFocus()
{
    if (m_proc.takeSkipFocusWait())
        return;
    waitWhileInBackground(
        m_native.id(), [this] { return m_native.exists() && !windowInForeground(); }, m_translator, m_proc,
        m_frameTimer);
}

template <class Traits>
bool KWindowD3DCommon<Traits>::confineFullScreenCursor()
{
    platform::ClientRect rect{0, 0, gameWidth() - 1, gameHeight() - 1};
    bool changed = false;
    if (cursorOnActualArea()) {
        rect = platform::ClientRect{m_offsetX, m_offsetY, m_actualWidth - 1, m_actualHeight - 1};
        changed = setMouseMapping(m_offsetX, m_offsetY,
                                  static_cast<float>(gameHeight()) / static_cast<float>(m_actualHeight));
    } else {
        changed = setMouseMapping(0, 0, 1.0f);
    }
    m_native.confineCursor(&rect);
    return changed;
}

template <class Traits>
void KWindowD3DCommon<Traits>::flipBackBuffer(bool waitForFocusFlag)
{
    if (!device)
        return;
    if (m_clipActive)
        setClipRect(false, 0, 0, 0, 0);
    if (m_softwareCursor && !m_proc.isSystemCursorShownOverFrame() && hasFocus())
        drawSoftwareCursor();
    setViewTransform(0, 0, 0, 1, false);
    if (m_barsActive)
        drawBars();
    if (m_fadeLevel < 1.0f)
        Graphic::fillScreenRect(-1, -1, static_cast<float>(gameWidth()) + 1, static_cast<float>(gameHeight()) + 1, 0, 0,
                                0, 1.0f - m_fadeLevel);
    if (m_insideScene) {
        device->EndScene();
        m_insideScene = false;
    }
    Graphic::endFrame();
    for (KObjectListable *node = Batch::liveObjects().head; node; node = node->next())
        static_cast<Batch *>(node)->restartFrame();

    const HRESULT level = device->TestCooperativeLevel();
    if (FAILED(level))
        deviceLost = true;
    if (level == D3DERR_DEVICENOTRESET) {
        logMessage("%s: device lost, resetting", Traits::kLogPrefix);
        Graphic::releaseDeviceObjects(false);
        Batch::releaseAllBuffers();
        Shader::releaseAllShaders();
        const HRESULT result = device->Reset(&presentParameters);
        if (result != D3D_OK)
            logMessage("%s: Reset returned 0x%X for flipBackBuffer, ERROR", Traits::kLogPrefix, result);
        rebuildAfterReset(0xFF000000u, true, false);
    } else if (level == D3D_OK && deviceLost) {
        deviceAnswersWhileLost();
    }
    if (!deviceLost)
        afterPresent(device->Present());
    processEvents();
    afterEvents();
    if (waitForFocusFlag)
        waitForFocus();
    if (deviceLost || device->TestCooperativeLevel() != D3D_OK)
        return;

    if (m_fullScreen) {
        int16_t x = 0, y = 0;
        rememberMouse(x, y);
        if (confineFullScreenCursor())
            setMousePosition(x, y);
    }
    int32_t now = clockMs();
    if (m_touchInput && m_proc.eventCallback() && m_frameTimer.hasLastPresent())
        tickPointerEvents(now - m_frameTimer.lastPresent(), m_proc.eventCallback());
    now = m_frameTimer.pace(pacingRate(), now, [this] {
        sleepMs(1);
        return clockMs();
    });
    m_frameTimer.record(now);

    setGameViewport();
    if (device->BeginScene() == D3D_OK) {
        m_insideScene = true;
        if (m_returnToFullScreen) {
            toggleFullScreen(true);
            m_returnToFullScreen = false;
        }
    }
}

template <class Traits>
typename Traits::Surface *KWindowD3DCommon<Traits>::backBufferToCapture(D3DSURFACE_DESC &desc)
{
    if (!device)
        return nullptr;
    typename Traits::Surface *backBuffer = nullptr;
    HRESULT result = Traits::getBackBuffer(*device, &backBuffer);
    if (result != D3D_OK || !backBuffer) {
        logMessage("%s: GetBackBuffer returned 0x%X for getBackBufferAsImage, ERROR", Traits::kLogPrefix, result);
        return nullptr;
    }
    result = backBuffer->GetDesc(&desc);
    if (result != D3D_OK) {
        logMessage("%s: GetDesc returned 0x%X for getBackBufferAsImage, ERROR", Traits::kLogPrefix, result);
        backBuffer->Release();
        return nullptr;
    }
    return backBuffer;
}

template <class Traits>
bool KWindowD3DCommon<Traits>::captureLockedBackBuffer(const KLockedSurface &surface, KImageData &image, int width,
                                                       int height)
{
    std::vector<uint32_t> pixels;
    if (!copyBackBufferArea(surface, m_offsetX, m_offsetY, m_actualWidth, m_actualHeight, pixels)) {
        logMessage("%s: unsupported backbuffer format 0x%X in getBackBufferAsImage, ERROR", Traits::kLogPrefix,
                   surface.format);
        return false;
    }
    KImageData captured;
    if (!allocateImageData(captured, m_actualWidth, m_actualHeight))
        return false;
    std::copy(pixels.begin(), pixels.end(), captured.pixels);
    captured.hasAlpha = false;
    rescaleImageData(captured, width, height);
    image = std::move(captured);
    return true;
}

template <class Traits>
bool KWindowD3DCommon<Traits>::saveBackBuffer(const char *path, int formatCode, int width, int height)
{
    if (width == 0)
        width = gameWidth();
    if (height == 0)
        height = gameHeight();
    KImageData image;
    if (!this->getBackBufferAsImage(image, width, height))
        return false;
    return saveBackBufferPicture(Traits::kLogPrefix, path, formatCode, image.pixels, image.width, image.height, width,
                                 height);
}

template <class Traits>
void KWindowD3DCommon<Traits>::setPixelShader(KPixelShader *shader)
{
    m_pixelShader = shader;
    typename Traits::Device *target = currentWindow ? currentWindow->device : nullptr;
    if (!target)
        return;
    if (!shader) {
        target->SetPixelShader(typename Traits::PixelShader{});
        return;
    }
    auto *d3dShader = dynamic_cast<Shader *>(shader);
    if (d3dShader && d3dShader->deviceShader())
        target->SetPixelShader(d3dShader->deviceShader());
}

template <class Traits>
void KWindowD3DCommon<Traits>::setPixelShaderConstant(int index, const float *values)
{
    typename Traits::Device *target = currentWindow ? currentWindow->device : nullptr;
    if (target && values && index >= 0)
        Traits::setPixelShaderConstant(*target, static_cast<UINT>(index), values);
}

template <class Traits>
void KWindowD3DCommon<Traits>::processEvents()
{
    platform::InputMessage input;
    while (m_native.exists() && platform::pollMessage(m_native.id(), input))
        for (const KNativeMessage &message : m_translator.translate(input))
            m_proc.handle(message, clockMs());
}

template <class Traits>
void KWindowD3DCommon<Traits>::clientCursor(int &x, int &y)
{
    platform::cursorPositionIn(m_native.handle(), x, y);
}

template <class Traits>
void KWindowD3DCommon<Traits>::showAndFocus()
{
    m_native.restore();
    m_native.raise();
}

template <class Traits>
void KWindowD3DCommon<Traits>::setSystemCursorShown(bool shown)
{
    platform::showSystemCursor(shown);
}
