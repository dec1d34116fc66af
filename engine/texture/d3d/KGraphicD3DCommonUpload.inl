#pragma once
// Uploads of the Direct3D texture: the tile plan, texture sizes and
// formats, mipmap levels, and the pixels written into locked levels with the
// colour key, the mask and edge bleeding the level's format calls for.
#include "engine/texture/d3d/KGraphicD3DCommon.h"

#include "engine/core/log.h"
#include "engine/image/image_codecs.h"
#include "engine/texture/d3d/caller_tile_plan.h"
#include "engine/texture/d3d/d3d_texel_packing.h"
#include "engine/texture/texture_load.h"
#include "engine/texture/tile_plan.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kD3DTileTextureMinimum = 64;

// A device that reports no maximum still gets no side beyond what a picture may have.
template <class Link> int largestTextureSide(const Link &window)
{
    const int side = std::min(window.maxTextureWidth, window.maxTextureHeight);
    return side > 0 ? side : kImageMaxSide;
}

bool isKeyedD3DFormat(D3DFORMAT format)
{
    return format != D3DFMT_R5G6B5 && format != D3DFMT_X1R5G5B5;
}

bool isBledD3DFormat(D3DFORMAT format)
{
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_A1R5G5B5 || format == D3DFMT_A4R4G4B4;
}

void clearKeyedAlpha(std::vector<uint32_t> &pixels, const KColorKey &key)
{
    for (uint32_t &pixel : pixels)
        if (key.matches(pixel))
            pixel &= 0x00FFFFFFu;
}

// The part of image rectangle (x1, y1)-(x2, y2), placed at (dx, dy), that lies
// inside both the image and a level of levelWidth x levelHeight.
struct D3DLevelArea {
    int x = 0, y = 0, width = 0, height = 0;
    int dx = 0, dy = 0;
};

D3DLevelArea clipToImageAndD3DLevel(const KPixelSource &image, int x1, int y1, int x2, int y2, int dx, int dy,
                                    int levelWidth, int levelHeight)
{
    D3DLevelArea area;
    area.x = std::max(x1, 0);
    area.y = std::max(y1, 0);
    area.dx = dx + (area.x - x1);
    area.dy = dy + (area.y - y1);
    if (area.dx < 0) {
        area.x -= area.dx;
        area.dx = 0;
    }
    if (area.dy < 0) {
        area.y -= area.dy;
        area.dy = 0;
    }
    area.width = std::min(std::min(x2, image.width) - area.x, levelWidth - area.dx);
    area.height = std::min(std::min(y2, image.height) - area.y, levelHeight - area.dy);
    return area;
}

} // namespace

template <class Traits>
void KGraphicD3DCommon<Traits>::uploadPixels(const KPixelSource &image, const KPixelSource &mask, bool tiled,
                                             const KTileRecord *plan)
{
    const KPixelSource usedMask = m_alpha ? mask : KPixelSource{};
    m_tileCount = 0;
    if (tiled && !takeTilePlan(image.width, image.height, plan)) {
        releaseTexturesFrom(0);
        m_textureCount = 0;
        return;
    }
    if (m_tileCount > 0)
        uploadTiles(image, usedMask);
    else
        uploadUntiled(image, usedMask);
}

template <class Traits> bool KGraphicD3DCommon<Traits>::takeTilePlan(int width, int height, const KTileRecord *plan)
{
    if (!plan) {
        m_tileCount = getTilePlan(width, height, m_tiles);
        return true;
    }
    const WindowLink *window = drawingState().window;
    const KCheckedTilePlan checked =
        checkCallerTilePlan(plan, width, height, window ? largestTextureSide(*window) : kImageMaxSide);
    if (checked.skipped > 0)
        logMessage("%s: %d record%s of a tile plan left out: outside the picture or its textures, ERROR",
                   Traits::kLogPrefix, checked.skipped, checked.skipped < 2 ? "" : "s");
    std::copy(checked.records, checked.records + checked.count, m_tiles);
    m_tileCount = checked.count;
    return checked.count > 0;
}

template <class Traits> void KGraphicD3DCommon<Traits>::uploadTiles(const KPixelSource &image, const KPixelSource &mask)
{
    int count = 0;
    for (int i = 0; i < m_tileCount; ++i)
        if (m_tiles[i].textureIndex >= 0 && m_tiles[i].textureIndex < kMaxD3DTileTextures)
            count = std::max(count, m_tiles[i].textureIndex + 1);
    releaseTexturesFrom(count);
    const WindowLink *window = drawingState().window;
    const bool nonSquare = window && window->nonSquareTextures;
    for (int t = 0; t < count; ++t) {
        int neededWidth = 0, neededHeight = 0;
        for (int i = 0; i < m_tileCount; ++i) {
            const KTileRecord &tile = m_tiles[i];
            if (tile.textureIndex != t)
                continue;
            neededWidth = std::max(neededWidth, static_cast<int>(tile.x2 - tile.x1 + tile.tx));
            neededHeight = std::max(neededHeight, static_cast<int>(tile.y2 - tile.y1 + tile.ty));
        }
        const KTextureSize size = chooseTextureSize(neededWidth, neededHeight, nonSquare, kD3DTileTextureMinimum);
        const bool made = createTexture(t, size.width, size.height, false, 1);
        m_textureWidths[t] = static_cast<float>(size.width);
        m_textureHeights[t] = static_cast<float>(size.height);
        for (int i = 0; made && i < m_tileCount; ++i) {
            const KTileRecord &tile = m_tiles[i];
            if (tile.textureIndex == t)
                preparePixels(image, mask, m_textures[t], static_cast<int>(tile.x1), static_cast<int>(tile.y1),
                              static_cast<int>(tile.x2), static_cast<int>(tile.y2), static_cast<int>(tile.tx),
                              static_cast<int>(tile.ty), 0);
        }
    }
    m_textureCount = count;
}

template <class Traits>
void KGraphicD3DCommon<Traits>::uploadUntiled(const KPixelSource &image, const KPixelSource &mask)
{
    releaseTexturesFrom(1);
    m_textureCount = 1;
    if (m_mipmapping) {
        uploadMipmaps(image, mask);
        return;
    }
    const WindowLink *window = drawingState().window;
    const KD3DTextureSize size =
        untiledTextureSize(image.width, image.height, window && window->nonSquareTextures, false);
    const bool made = createTexture(0, size.width, size.height, false, 1);
    m_textureWidths[0] = static_cast<float>(size.width);
    m_textureHeights[0] = static_cast<float>(size.height);
    if (made)
        preparePixels(image, mask, m_textures[0], 0, 0, image.width, image.height, 0, 0, 0);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::uploadMipmaps(const KPixelSource &image, const KPixelSource &mask)
{
    const KD3DTextureSize size = untiledTextureSize(image.width, image.height, false, true);
    const int levels = mipLevelCount(size.width);
    const bool made = createTexture(0, size.width, size.height, false, levels);
    m_textureWidths[0] = static_cast<float>(size.width);
    m_textureHeights[0] = static_cast<float>(size.height);
    if (!made)
        return;
    KImageData level = copyOfPixels(image);
    KImageData levelMask = copyOfPixels(mask);
    for (int index = 0; index < levels && level.pixels; ++index) {
        preparePixels(pixelSourceOf(level), pixelSourceOf(levelMask), m_textures[0], 0, 0, level.width, level.height, 0,
                      0, index);
        // A side halved to nothing leaves the smaller levels cleared.
        if (level.width < 2 || level.height < 2)
            break;
        const int width = level.width / 2, height = level.height / 2;
        rescaleImageData(level, width, height);
        rescaleImageData(levelMask, width, height);
    }
}

template <class Traits>
bool KGraphicD3DCommon<Traits>::createTexture(int index, int width, int height, bool renderTarget, int levels)
{
    const DrawingState &state = drawingState();
    if (!state.window || !state.device)
        return false;
    const D3DFORMAT format =
        chooseD3DTextureFormat(m_highQuality, m_alpha, m_oneBitAlpha,
                               renderTarget ? state.window->renderTargetFormats : state.window->textureFormats);
    Texture *&slot = m_textures[index];
    if (!renderTarget && slot && m_textureFormats[index] == static_cast<int>(format) &&
        static_cast<int>(m_textureWidths[index]) == width && static_cast<int>(m_textureHeights[index]) == height &&
        slot->GetLevelCount() == static_cast<UINT>(levels))
        return true;
    releaseTexture(index);
    Texture *texture = nullptr;
    const HRESULT result =
        renderTarget ? createTargetTexture(width, height, format, &texture)
                     : state.device->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height),
                                                   static_cast<UINT>(levels), 0, format, D3DPOOL_MANAGED, &texture);
    if (FAILED(result) || !texture)
        return false;
    if (!renderTarget) {
        D3DLOCKED_RECT locked{};
        if (texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD) == D3D_OK) {
            std::memset(locked.pBits, 0, static_cast<size_t>(locked.Pitch) * static_cast<size_t>(height));
            texture->UnlockRect(0);
        }
    }
    slot = texture;
    m_textureFormats[index] = static_cast<int>(format);
    return true;
}

template <class Traits> void KGraphicD3DCommon<Traits>::releaseTexture(int index)
{
    Texture *&texture = m_textures[index];
    m_textureFormats[index] = -1;
    if (!texture)
        return;
    // The cache must not take a new texture at the same address for this one.
    DrawingState &state = drawingState();
    if (state.boundTexture == texture) {
        if (state.device)
            state.device->SetTexture(0, nullptr);
        state.boundTexture = nullptr;
        state.boundWidth = 1.0f;
        state.boundHeight = 1.0f;
    }
    texture->Release();
    texture = nullptr;
}

template <class Traits> void KGraphicD3DCommon<Traits>::releaseTexturesFrom(int first)
{
    for (int i = std::max(first, 0); i < kD3DTextureSlots; ++i)
        releaseTexture(i);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::preparePixels(const KPixelSource &image, const KPixelSource &mask, Texture *texture,
                                              int x1, int y1, int x2, int y2, int dx, int dy, int level)
{
    const bool masked = mask.pixels != nullptr;
    const char *name = masked ? "preparePixelsWithMask" : "preparePixels";
    D3DSURFACE_DESC desc{};
    HRESULT result = texture->GetLevelDesc(static_cast<UINT>(level), &desc);
    if (FAILED(result)) {
        logMessage("%s: GetLevelDesc returned 0x%X for %s, ERROR", Traits::kLogPrefix, result, name);
        return;
    }
    D3DLOCKED_RECT locked{};
    result = texture->LockRect(static_cast<UINT>(level), &locked, nullptr, D3DLOCK_DISCARD);
    if (FAILED(result)) {
        logMessage("%s: LockRect returned 0x%X for %s, ERROR", Traits::kLogPrefix, result, name);
        return;
    }
    const D3DFORMAT format = desc.Format;
    const D3DLevelArea area = clipToImageAndD3DLevel(image, x1, y1, x2, y2, dx, dy, static_cast<int>(desc.Width),
                                                     static_cast<int>(desc.Height));
    if (!isD3DColourFormat(format) || (masked && format == D3DFMT_R5G6B5)) {
        logMessage("%s: unsupported texture format %d for %s, ERROR", Traits::kLogPrefix, static_cast<int>(format),
                   name);
    } else if (area.width > 0 && area.height > 0) {
        std::vector<uint32_t> staged(static_cast<size_t>(area.width) * static_cast<size_t>(area.height), 0);
        const KPixelTarget target{staged.data(), area.width, area.height};
        const KColorKey key{m_colorKeyEnabled && (masked || isKeyedD3DFormat(format)), m_colorKey};
        const int x2Inside = area.x + area.width, y2Inside = area.y + area.height;
        if (masked) {
            copyPixelsWithMask(image, mask, area.x, area.y, x2Inside, y2Inside, target, 0, 0, key);
        } else {
            copyPixels(image, area.x, area.y, x2Inside, y2Inside, target, 0, 0, isBledD3DFormat(format), key);
            if (!isBledD3DFormat(format) && key.enabled)
                clearKeyedAlpha(staged, key);
        }
        // With a mask the 15-bit format carries the mask's alpha in its top bit.
        const D3DFORMAT layout = masked && format == D3DFMT_X1R5G5B5 ? D3DFMT_A1R5G5B5 : format;
        auto *bits = static_cast<uint8_t *>(locked.pBits) + static_cast<ptrdiff_t>(area.dy) * locked.Pitch +
                     static_cast<ptrdiff_t>(area.dx) * d3dFormatBytes(format);
        packD3DTexels(layout, staged.data(), area.width, area.height, bits, locked.Pitch);
    }
    texture->UnlockRect(static_cast<UINT>(level));
}
