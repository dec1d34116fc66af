#pragma once
// The engine's texture: one image held by the renderer, loaded from a file,
// from memory or from the caller's pixels, and drawn with blits, transforms and
// blending. createKGraphic builds the class of the renderer in use.
//
// Pixels are 32-bit values 0xAABBGGRR (bytes R, G, B, A in memory), top row
// first, no row padding, alpha not premultiplied. Drawing coordinates are pixels
// of the current target, top-down; angles are degrees counter-clockwise as seen
// on screen; colours and alpha are 0..1.
#include "engine/core/KObjectListable.h"

#include <cstdint>

// One piece of an image that is split over several textures: the image
// rectangle (x1, y1)-(x2, y2), x2 and y2 exclusive, lies in texture
// `textureIndex` with its top-left pixel at (tx, ty).
struct KTileRecord {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    int32_t textureIndex = 0;
    float tx = 0.0f;
    float ty = 0.0f;
};

// A plan holds at most this many records and ends early at the first record
// whose x2 is not greater than its x1 (an all-zero record).
constexpr int kMaxTileRecords = 16;

// Called by grabPixels for every pixel of the grabbed picture; the values it
// leaves in r, g and b are stored.
using KGrabPixelCallback = void (*)(int x, int y, int *r, int *g, int *b);

// Load stages: decode and upload, decode only (touches no GL state, may run on
// another thread), upload only (of what stage 1 decoded).
constexpr int K_LOAD_DECODE_AND_UPLOAD = 0;
constexpr int K_LOAD_DECODE_ONLY = 1;
constexpr int K_LOAD_UPLOAD_ONLY = 2;

class KGraphic : public KObjectListable {
public:
    using KObjectListable::KObjectListable;
    // Frees the textures and pixel buffers and leaves the class list.
    ~KGraphic() override = default;

    // key := c1 x 65536 + c2 x 256 + c3 (c1 matches blue, c3 red) when enabled,
    // else none; applied at the next upload.
    virtual void setColorKey(bool enable, int32_t c1, int32_t c2, int32_t c3) = 0;
    virtual void setOneBitAlpha(bool oneBitAlpha) = 0;
    // Mipmaps are made at the next upload of an untiled image.
    virtual void setMipmapping(bool mipmapping) = 0;

    // highQuality asks for 8 bits per channel, alpha for an alpha channel, tiled
    // for a split over several textures by `plan` (the built-in plan when null).
    virtual bool loadImageFile(const char *path, bool highQuality = true, bool alpha = true, bool tiled = false,
                               int stage = K_LOAD_DECODE_AND_UPLOAD, const KTileRecord *plan = nullptr) = 0;
    // Only the extension of `name` is used, to choose the decoder.
    virtual bool loadImageMemory(const char *name, const unsigned char *data, int32_t size, bool highQuality = true,
                                 bool alpha = true, bool tiled = false, int stage = K_LOAD_DECODE_AND_UPLOAD,
                                 const KTileRecord *plan = nullptr) = 0;
    // A colour image with a separate picture whose green channel is the alpha.
    virtual bool loadImageFileWithMask(const char *path, const char *maskPath, bool highQuality = true,
                                       bool tiled = false, int stage = K_LOAD_DECODE_AND_UPLOAD,
                                       const KTileRecord *plan = nullptr) = 0;
    virtual bool loadImageMemoryWithMask(const char *name, const unsigned char *data, int32_t size,
                                         const char *maskName, const unsigned char *maskData, int32_t maskSize,
                                         bool highQuality = true, bool tiled = false,
                                         int stage = K_LOAD_DECODE_AND_UPLOAD, const KTileRecord *plan = nullptr) = 0;
    // Uploads the caller's pixels and keeps the pointer for reloadPixels; the
    // caller keeps the array alive, the texture never frees it.
    virtual bool loadPixels(const uint32_t *pixels, int32_t width, int32_t height, bool highQuality = true,
                            bool alpha = true, bool tiled = false, const KTileRecord *plan = nullptr) = 0;
    virtual bool reloadPixels() = 0;
    // Back to empty (no texture, no render target); the settings stay.
    virtual void freeImage() = 0;

    // Render targets: an off-screen surface of this texture's size that drawing
    // can be redirected into; texel row 0 holds the target's top row.
    virtual bool makeRenderTarget(int32_t width, int32_t height, bool highQuality, bool alpha, bool depthBuffer) = 0;
    // The next beginRenderToTarget clears the target to transparent black.
    virtual void markForClear() = 0;
    // Targets nest up to four deep; ending the inner one resumes the outer.
    virtual void beginRenderToTarget() = 0;
    virtual void endRenderToTarget() = 0;
    virtual bool isRenderTargetLost() = 0;

    // Copies the window's picture into this texture.
    virtual bool grabPixels(KGrabPixelCallback callback = nullptr, bool tiled = false,
                            const KTileRecord *plan = nullptr) = 0;

    // Image size.
    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    // Allocated size of the first texture.
    virtual float getTextureWidth() = 0;
    virtual float getTextureHeight() = 0;

    virtual void setSmoothFiltering(bool smooth) = 0;
    // 0 and 4 additive, 1 normal alpha blending, 2 premultiplied, 3 erase by
    // alpha, 5 multiply; other modes keep the pair.
    virtual void setAlphaMode(int32_t mode) = 0;
    // Codes 0 zero, 1 one, 2 dst colour, 3 1-dst colour, 4 src alpha, 5 1-src
    // alpha, 6 dst alpha, 7 1-dst alpha, 8 src alpha saturate, 9 src colour,
    // 10 1-src colour. Unknown: source src alpha, destination one.
    virtual void setBlendFactors(int32_t sourceCode, int32_t destinationCode) = 0;
    // 0 clamp to edge, 1 repeat, 2 mirrored repeat; others keep the mode.
    virtual void setTextureWrap(int32_t mode) = 0;
    // Multiplied into every textured draw.
    virtual void setBlitColor(float r, float g, float b, float a) = 0;
    // What a drawing context gives before every image it draws: the blit
    // colour, the alpha mode and the filtering, in that order. A texture may
    // leave out at once what is in force already.
    virtual void setBlitSettings(float r, float g, float b, float a, int32_t alphaMode, bool smooth)
    {
        setBlitColor(r, g, b, a);
        setAlphaMode(alphaMode);
        setSmoothFiltering(smooth);
    }

    // Untextured primitives in this texture's blend factors; nothing when a <= 0.
    virtual void plotPixel(float x, float y, float r, float g, float b, float a) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    // The four points in order around the quad.
    virtual void fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                          float g, float b, float a) = 0;

    // The source rectangle (sx1, sy1)-(sx2, sy2) copied 1:1 with its top-left at (dx, dy).
    virtual void drawImage(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                           bool flipY) = 0;
    // Scaled by zoom and rotated about the picture's centre moved by (centreX, centreY).
    virtual void drawImageTransformed(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                      float zoom, bool flipX, bool flipY, float centreX, float centreY) = 0;
    virtual void drawImageBlended(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                                  bool flipY) = 0;
    virtual void drawImageBlendedTransformed(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                             float angle, float zoom, float alpha, bool flipX, bool flipY,
                                             float centreX, float centreY) = 0;
    // Four source points onto four destination points, given in order around the quad.
    virtual void drawImageQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                               float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                               float dy4) = 0;
    // The source rectangle into the destination rectangle, blended, rotated
    // about the destination's centre moved by (centreX, centreY).
    virtual void drawImageStretched(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                    float dy2, float alpha, float angle, bool flipX, bool flipY, float centreX,
                                    float centreY) = 0;
    virtual void drawImageF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                            bool flipY) = 0;
    virtual void drawImageTransformedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                       float zoom, bool flipX, bool flipY, float centreX, float centreY) = 0;
    virtual void drawImageBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                   bool flipY) = 0;
    virtual void drawImageBlendedTransformedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                              float angle, float zoom, float alpha, bool flipX, bool flipY,
                                              float centreX, float centreY) = 0;
    // This texture's colour with the alpha of the mask texture's rectangle; needs multitexturing.
    virtual void drawImageMasked(float sx1, float sy1, float sx2, float sy2, KGraphic *mask, float mx1, float my1,
                                 float mx2, float my2, float dx1, float dy1, float dx2, float dy2, bool flipX,
                                 bool flipY) = 0;

    // Texture coordinate divisors of the first texture: its allocated size for
    // ordinary 2D textures, 1.0 for rectangle textures (coordinates in texels).
    virtual float getTexCoordScaleX() = 0;
    virtual float getTexCoordScaleY() = 0;
    virtual bool isTiled() = 0;
    // Tiled images drawn piece by piece, each piece once.
    virtual void drawTiledImage(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                float zoom, bool flipX, bool flipY, float centreX, float centreY) = 0;
    virtual void drawTiledImageBlended(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                       float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                       float centreY) = 0;
    virtual void drawTiledImageF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                 float zoom, bool flipX, bool flipY, float centreX, float centreY) = 0;
    virtual void drawTiledImageBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                        float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                        float centreY) = 0;

    // Sampler-stage binding and device textures of the Direct3D renderers; the
    // OpenGL texture does nothing and answers null.
    virtual void bindTexture(int32_t stage, bool enable, bool clear) = 0;
    virtual void *getNativeTexture(int32_t textureIndex) = 0;
};
