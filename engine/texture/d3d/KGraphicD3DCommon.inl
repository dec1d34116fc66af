#pragma once
// The Direct3D texture: the object, its loads by stage, the pixel copy it
// keeps for rebuilding, and what the window calls around the device's life.
#include "engine/texture/d3d/KGraphicD3DCommon.h"

#include "engine/core/log.h"
#include "engine/texture/texture_load.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// A round of the device wait gives the system this long before asking again.
constexpr std::chrono::milliseconds kDeviceWaitPause{3};

template <class Surface> void releaseD3DSurface(Surface *&surface)
{
    if (surface)
        surface->Release();
    surface = nullptr;
}

} // namespace

template <class Traits> KGraphicD3DCommon<Traits>::KGraphicD3DCommon() : KGraphic(liveObjects()) {}

template <class Traits> KGraphicD3DCommon<Traits>::~KGraphicD3DCommon()
{
    // Drawing into a target that goes returns to what it interrupted, and the
    // stack never names a texture that is gone: endFrame would end it.
    DrawingState &state = drawingState();
    if (state.targets[0] == this)
        endRenderToTarget();
    KGraphicD3DCommon **end = std::remove(std::begin(state.targets), std::end(state.targets), this);
    std::fill(end, std::end(state.targets), nullptr);
    freeImage();
}

template <class Traits> KObjectList &KGraphicD3DCommon<Traits>::liveObjects()
{
    // One list per renderer: the flush and the device's release walk their own textures only.
    static KObjectList liveTextures;
    return liveTextures;
}

template <class Traits> bool KGraphicD3DCommon<Traits>::waitForDevice()
{
    WindowLink *window = drawingState().window;
    bool logged = false;
    while (window && window->device && (window->deviceLost || window->device->TestCooperativeLevel() != D3D_OK)) {
        if (window->waitsAbandoned()) {
            logMessage("%s: stopped waiting for the device, nothing uploaded", Traits::kLogPrefix);
            return false;
        }
        // One line per wait: a device lost for minutes must not fill the log.
        if (!logged)
            logMessage("%s: device lost, waiting for reset", Traits::kLogPrefix);
        logged = true;
        window->waitForDeviceRound();
        std::this_thread::sleep_for(kDeviceWaitPause);
    }
    return window && window->device;
}

template <class Traits> void KGraphicD3DCommon<Traits>::setColorKey(bool enable, int32_t c1, int32_t c2, int32_t c3)
{
    m_colorKeyEnabled = enable;
    m_colorKey = enable ? static_cast<uint32_t>(c1 * 65536 + c2 * 256 + c3) : 0;
}

template <class Traits> void KGraphicD3DCommon<Traits>::setOneBitAlpha(bool oneBitAlpha)
{
    m_oneBitAlpha = oneBitAlpha;
}

template <class Traits> void KGraphicD3DCommon<Traits>::setMipmapping(bool mipmapping)
{
    m_mipmapping = mipmapping;
}

template <class Traits>
bool KGraphicD3DCommon<Traits>::loadImageFile(const char *path, bool highQuality, bool alpha, bool tiled, int stage,
                                              const KTileRecord *plan)
{
    KTextureFile file;
    if (!path || !isLoadStage(stage) || !file.read(path, stage) ||
        !loadImageMemory(path, file.data, file.length(), highQuality, alpha, tiled, stage, plan))
        return false;
    if (stage != K_LOAD_UPLOAD_ONLY)
        m_fileName = path;
    return true;
}

template <class Traits>
bool KGraphicD3DCommon<Traits>::loadImageFileWithMask(const char *path, const char *maskPath, bool highQuality,
                                                      bool tiled, int stage, const KTileRecord *plan)
{
    KTextureFile file, maskFile;
    if (!path || !maskPath || !isLoadStage(stage) || !file.read(path, stage) || !maskFile.read(maskPath, stage) ||
        !loadImageMemoryWithMask(path, file.data, file.length(), maskPath, maskFile.data, maskFile.length(),
                                 highQuality, tiled, stage, plan))
        return false;
    if (stage != K_LOAD_UPLOAD_ONLY) {
        m_fileName = path;
        m_maskFileName = maskPath;
    }
    return true;
}

template <class Traits>
bool KGraphicD3DCommon<Traits>::loadImageMemory(const char *name, const unsigned char *data, int32_t size,
                                                bool highQuality, bool alpha, bool tiled, int stage,
                                                const KTileRecord *plan)
{
    if (!isLoadStage(stage))
        return false;
    if (stage != K_LOAD_UPLOAD_ONLY) {
        if (!decodePictures(name, data, size, nullptr, nullptr, 0, highQuality))
            return false;
        m_alpha = alpha;
        if (stage == K_LOAD_DECODE_ONLY)
            return true;
    } else if (!m_image.pixels) {
        return false;
    }
    if (!m_image.hasAlpha && !m_mask.hasAlpha && !m_colorKeyEnabled)
        m_alpha = false;
    return uploadDecoded(tiled, plan);
}

template <class Traits>
bool KGraphicD3DCommon<Traits>::loadImageMemoryWithMask(const char *name, const unsigned char *data, int32_t size,
                                                        const char *maskName, const unsigned char *maskData,
                                                        int32_t maskSize, bool highQuality, bool tiled, int stage,
                                                        const KTileRecord *plan)
{
    if (!isLoadStage(stage))
        return false;
    if (stage != K_LOAD_UPLOAD_ONLY) {
        if (!decodePictures(name, data, size, maskName ? maskName : "", maskData, maskSize, highQuality))
            return false;
        if (stage == K_LOAD_DECODE_ONLY)
            return true;
    } else if (!m_image.pixels || !m_mask.pixels) {
        return false;
    }
    m_alpha = true;
    return uploadDecoded(tiled, plan);
}

template <class Traits>
bool KGraphicD3DCommon<Traits>::decodePictures(const char *name, const unsigned char *data, int32_t size,
                                               const char *maskName, const unsigned char *maskData, int32_t maskSize,
                                               bool highQuality)
{
    freeImage();
    // A picture from memory has no file to be read again from; a file load names its files afterwards.
    m_fileName.clear();
    m_maskFileName.clear();
    if (!decodeTextureFile(m_image, name, data, size))
        return false;
    if (maskName) {
        if (!decodeTextureFile(m_mask, maskName, maskData, maskSize)) {
            releaseDecodedPixels();
            return false;
        }
        // Each texel's alpha is read from the mask at the same place.
        if (m_mask.width != m_image.width || m_mask.height != m_image.height) {
            logMessage("%s: mask %s is %dx%d, its picture %dx%d, ERROR", Traits::kLogPrefix, maskName, m_mask.width,
                       m_mask.height, m_image.width, m_image.height);
            releaseDecodedPixels();
            return false;
        }
        m_alpha = true;
    }
    m_highQuality = highQuality;
    m_width = static_cast<float>(m_image.width);
    m_height = static_cast<float>(m_image.height);
    return true;
}

template <class Traits> bool KGraphicD3DCommon<Traits>::uploadDecoded(bool tiled, const KTileRecord *plan)
{
    const bool ready = waitForDevice();
    if (ready)
        uploadPixels(pixelSourceOf(m_image), pixelSourceOf(m_mask), tiled, plan);
    releaseDecodedPixels();
    return ready;
}

template <class Traits>
bool KGraphicD3DCommon<Traits>::loadPixels(const uint32_t *pixels, int32_t width, int32_t height, bool highQuality,
                                           bool alpha, bool tiled, const KTileRecord *plan)
{
    if (!pixels || !isAcceptedImageSize(width, height))
        return false;
    if (m_pixelCopyWidth != width || m_pixelCopyHeight != height) {
        // The remembered buffer is read at the copy's size: it goes with the old copy.
        m_pixelSource = nullptr;
        m_pixelCopy.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        m_pixelCopyWidth = width;
        m_pixelCopyHeight = height;
    }
    std::memcpy(m_pixelCopy.data(), pixels, m_pixelCopy.size() * sizeof(uint32_t));
    if (!waitForDevice())
        return false;
    m_width = static_cast<float>(width);
    m_height = static_cast<float>(height);
    m_highQuality = highQuality;
    m_alpha = alpha;
    uploadPixels(KPixelSource{m_pixelCopy.data(), width, height}, KPixelSource{}, tiled, plan);
    m_pixelSource = pixels;
    return true;
}

template <class Traits> bool KGraphicD3DCommon<Traits>::reloadPixels()
{
    if (!m_pixelSource || m_pixelCopy.empty() || !waitForDevice())
        return false;
    std::memcpy(m_pixelCopy.data(), m_pixelSource, m_pixelCopy.size() * sizeof(uint32_t));
    KTileRecord plan[kMaxTileRecords + 1];
    copyTilePlan(plan);
    // The copy is what the textures hold, whatever was loaded since.
    m_width = static_cast<float>(m_pixelCopyWidth);
    m_height = static_cast<float>(m_pixelCopyHeight);
    uploadPixels(KPixelSource{m_pixelCopy.data(), m_pixelCopyWidth, m_pixelCopyHeight}, KPixelSource{},
                 m_tileCount != 0, plan);
    return true;
}

template <class Traits>
bool KGraphicD3DCommon<Traits>::grabPixels(KGrabPixelCallback, bool tiled, const KTileRecord *plan)
{
    WindowLink *window = drawingState().window;
    if (!window)
        return false;
    KImageData picture;
    if (!window->getBackBufferAsImage(picture, window->getWindowWidth(), window->getWindowHeight()) || !picture.pixels)
        return false;
    if (m_pixelCopyWidth != picture.width || m_pixelCopyHeight != picture.height)
        m_pixelSource = nullptr;
    m_pixelCopy.assign(picture.pixels, picture.pixels + picture.pixelCount());
    m_pixelCopyWidth = picture.width;
    m_pixelCopyHeight = picture.height;
    m_width = static_cast<float>(picture.width);
    m_height = static_cast<float>(picture.height);
    m_highQuality = true;
    m_alpha = false;
    uploadPixels(KPixelSource{m_pixelCopy.data(), m_pixelCopyWidth, m_pixelCopyHeight}, KPixelSource{}, tiled, plan);
    return true;
}

template <class Traits> void KGraphicD3DCommon<Traits>::freeImage()
{
    if (m_targetSurface) {
        releaseD3DSurface(m_targetDepthSurface);
        m_targetLost = true;
        releaseD3DSurface(m_targetSurface);
    }
    releaseTexturesFrom(0);
    m_textureCount = 0;
    m_tileCount = 0;
    releaseDecodedPixels();
}

template <class Traits> void KGraphicD3DCommon<Traits>::releaseDecodedPixels()
{
    m_image = KImageData{};
    m_mask = KImageData{};
}

template <class Traits> void KGraphicD3DCommon<Traits>::copyTilePlan(KTileRecord (&plan)[kMaxTileRecords + 1]) const
{
    std::fill(std::begin(plan), std::end(plan), KTileRecord{});
    std::copy(m_tiles, m_tiles + std::clamp(m_tileCount, 0, kMaxTileRecords), plan);
}

template <class Traits> float KGraphicD3DCommon<Traits>::getWidth()
{
    return m_width;
}

template <class Traits> float KGraphicD3DCommon<Traits>::getHeight()
{
    return m_height;
}

template <class Traits> float KGraphicD3DCommon<Traits>::getTextureWidth()
{
    return m_textureWidths[0];
}

template <class Traits> float KGraphicD3DCommon<Traits>::getTextureHeight()
{
    return m_textureHeights[0];
}

template <class Traits> float KGraphicD3DCommon<Traits>::getTexCoordScaleX()
{
    return m_textureWidths[0];
}

template <class Traits> float KGraphicD3DCommon<Traits>::getTexCoordScaleY()
{
    return m_textureHeights[0];
}

template <class Traits> bool KGraphicD3DCommon<Traits>::isTiled()
{
    return m_tileCount != 0;
}

template <class Traits> void *KGraphicD3DCommon<Traits>::getNativeTexture(int32_t textureIndex)
{
    if (textureIndex < 0 || textureIndex >= m_textureCount)
        return nullptr;
    return m_textures[textureIndex];
}

template <class Traits> void KGraphicD3DCommon<Traits>::restore()
{
    if (m_isRenderTarget) {
        createRenderTarget(static_cast<int>(m_width), static_cast<int>(m_height), m_highQuality, m_alpha,
                           m_wantsDepthBuffer);
    } else if (!m_pixelCopy.empty()) {
        KTileRecord plan[kMaxTileRecords + 1];
        copyTilePlan(plan);
        const bool tiled = m_tileCount != 0;
        freeImage();
        m_width = static_cast<float>(m_pixelCopyWidth);
        m_height = static_cast<float>(m_pixelCopyHeight);
        uploadPixels(KPixelSource{m_pixelCopy.data(), m_pixelCopyWidth, m_pixelCopyHeight}, KPixelSource{}, tiled,
                     plan);
    } else if (!m_fileName.empty()) {
        KTileRecord plan[kMaxTileRecords + 1];
        copyTilePlan(plan);
        const bool tiled = m_tileCount != 0;
        const std::string fileName = m_fileName, maskFileName = m_maskFileName;
        freeImage();
        if (!maskFileName.empty())
            loadImageFileWithMask(fileName.c_str(), maskFileName.c_str(), m_highQuality, tiled,
                                  K_LOAD_DECODE_AND_UPLOAD, plan);
        else
            loadImageFile(fileName.c_str(), m_highQuality, m_alpha, tiled, K_LOAD_DECODE_AND_UPLOAD, plan);
    }
    DrawingState &state = drawingState();
    if (state.device)
        state.device->SetTexture(0, nullptr);
    state.boundTexture = nullptr;
    state.boundWidth = 1.0f;
    state.boundHeight = 1.0f;
}

template <class Traits> void KGraphicD3DCommon<Traits>::attachWindow(WindowLink *window)
{
    DrawingState &state = drawingState();
    state.window = window;
    state.device = window ? window->device : nullptr;
    drawingState().takeScreenMappingFromWindow();
    std::fill(std::begin(state.targets), std::end(state.targets), nullptr);
    drawingState().resetCaches();
    releaseD3DSurface(state.depthSurface);
    releaseD3DSurface(state.backBuffer);
    if (!state.device)
        return;
    HRESULT result = Traits::getBackBuffer(*state.device, &state.backBuffer);
    if (FAILED(result)) {
        state.backBuffer = nullptr;
        logMessage("%s: GetBackBuffer returned 0x%X, ERROR", Traits::kLogPrefix, result);
    }
    if (!window->usesDepthBuffer)
        return;
    result = state.device->GetDepthStencilSurface(&state.depthSurface);
    if (FAILED(result)) {
        state.depthSurface = nullptr;
        logMessage("%s: GetStencilDepthBuffer returned 0x%X, ERROR", Traits::kLogPrefix, result);
    }
}

template <class Traits> void KGraphicD3DCommon<Traits>::releaseDeviceObjects(bool all)
{
    DrawingState &state = drawingState();
    releaseD3DSurface(state.depthSurface);
    releaseD3DSurface(state.backBuffer);
    for (KObjectListable *object = liveObjects().head; object; object = object->next()) {
        KGraphicD3DCommon *texture = static_cast<KGraphicD3DCommon *>(object);
        if (all || texture->m_isRenderTarget)
            texture->freeImage();
    }
    // The window closes: its device is not to be called again.
    if (all) {
        state.window = nullptr;
        state.device = nullptr;
        std::fill(std::begin(state.targets), std::end(state.targets), nullptr);
        drawingState().resetCaches();
    }
}

template <class Traits> void KGraphicD3DCommon<Traits>::endFrame()
{
    DrawingState &state = drawingState();
    while (KGraphicD3DCommon *target = state.targets[0]) {
        logMessage("%s: missing endRenderToTarget", Traits::kLogPrefix);
        target->endRenderToTarget();
    }
    std::fill(std::begin(state.targets), std::end(state.targets), nullptr);
    drawingState().resetCaches();
}
