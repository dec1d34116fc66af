#pragma once
// The framework's image: one picture or one sheet of equal cels, with its
// size, cel layout, animation timing, an optional 32-bit pixel array that game
// code reads and changes, and the engine texture it is drawn through.
// QvImageDidor is the one implementation.
//
// Pixel words hold red in bits 0-7, green 8-15, blue 16-23 and alpha 24-31,
// row after row, top row first, no padding.
#include "framework/common/graphics/geometry.h"
#include "framework/common/media/ImageAnimInfo.h"

#include <cstdint>
#include <string>

namespace QVCommon {

class QvImageDidor;

class CImageBase {
public:
    virtual ~CImageBase() = default;

    // Drops the pixel array and takes the new size.
    virtual void Create(int width, int height) = 0;
    // Every pixel transparent black; makes the array when there is none.
    virtual void Clear() = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual int GetRows() = 0;
    virtual int GetCols() = 0;
    virtual int GetCelCount() = 0;
    // Reads and decodes the picture; with alpha also its alpha companion file.
    virtual bool LoadFromFile(const std::wstring &path, bool withAlpha) = 0;
    virtual int GetCelWidth() = 0;
    virtual int GetCelHeight() = 0;
    // Cels are numbered row by row; indices wrap around the cel count.
    virtual Rect GetCelRectByIndex(int cel) = 0;
    virtual Rect GetCelRect(int column, int row) = 0;
    virtual int GetAnimCel(int timeMs) = 0;
    virtual Rect GetAnimCelRect(int timeMs) = 0;
    virtual bool HasBits() = 0;
    // One byte of alpha per pixel, made on the first call; null when the
    // picture cannot be decoded.
    virtual uint8_t *GetAlphaBits() = 0;
    // The pixel array, decoded on the first call; null when it cannot be had.
    virtual uint32_t *GetBits() = 0;
    virtual void SetBits(const uint32_t *pixels, int width, int height) = 0;
    virtual void SetPurgeAfterUpload(bool purge) = 0;
    // The pixel array changed: the texture is made again at the next draw.
    virtual void BitsChanged() = 0;
    virtual void SetHighQuality(bool highQuality) = 0;
    virtual bool GetHighQuality() = 0;
    // 0 clamp to edge, 1 repeat, 2 mirrored repeat; other modes are ignored.
    virtual void SetWrapMode(int mode) = 0;
    virtual int GetWrapMode() = 0;
    virtual bool GetNoFiltering() = 0;
    virtual void SetNoFiltering(bool noFiltering) = 0;
    virtual void SetRows(int rows) = 0;
    virtual void SetCols(int cols) = 0;
    virtual void SetCelCount(int count) = 0;
    virtual void SetAnimInfo(const ImageAnimInfo &info) = 0;
    virtual ImageAnimInfo &GetAnimInfo() = 0;
    virtual void BindTexture(int32_t stage, bool enable, bool clear) = 0;
    virtual void *GetNativeTexture(int32_t textureIndex) = 0;
    virtual bool IsLoaded() = 0;
    virtual bool IsUploaded() = 0;
    // Has a texture holding the picture, uploading it when needed.
    virtual bool IsReady() = 0;
    // Turns the image's texture into a render target; false without a texture.
    virtual bool MakeRenderTarget(int width, int height, bool quality, bool alpha, bool depth) = 0;
    // The next rendering into the target clears it first.
    virtual void MarkForClear() = 0;
    virtual void BeginRenderToTarget() = 0;
    virtual void EndRenderToTarget() = 0;
    virtual bool IsRenderTargetLost() = 0;
    virtual void SetIntProperty(int key, int value) = 0;
    // -1 for a key never stored.
    virtual int GetIntProperty(int key) = 0;
    // The image as the engine's kind, or null: asked at every draw, where a
    // dynamic_cast cost more than the rest of finding the texture.
    virtual QvImageDidor *AsImageDidor() = 0;
};

} // namespace QVCommon
