#pragma once
// The texture of a Direct3D renderer, written once over the renderer's traits
// (d3d9_texture_traits.h, d3d8_texture_traits.h): one image held in up to seven
// device textures (a large image cut into tiles placed in them), the settings
// its draws use, and enough of its origin (file names or a copy of the
// pixels) to build the textures again after a flush or a lost device. The
// same object can instead be a render target: one default-pool texture that
// drawing is redirected into.
#include "engine/image/KImageData.h"
#include "engine/texture/KGraphic.h"
#include "engine/texture/d3d/d3d_drawing_state.h"
#include "engine/texture/texture_pixels.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int kD3DTextureSlots = 8;

template <class Traits> class KGraphicD3DCommon : public KGraphic {
public:
    using DrawingState = KD3DDrawingState<Traits>;
    using Device = typename Traits::Device;
    using Texture = typename Traits::Texture;
    using Surface = typename Traits::Surface;
    using WindowLink = typename Traits::WindowLink;

    KGraphicD3DCommon();
    // A target destroyed while drawing goes into it ends itself first.
    ~KGraphicD3DCommon() override;

    void setColorKey(bool enable, int32_t c1, int32_t c2, int32_t c3) override;
    void setOneBitAlpha(bool oneBitAlpha) override;
    void setMipmapping(bool mipmapping) override;
    bool loadImageFile(const char *path, bool highQuality = true, bool alpha = true, bool tiled = false,
                       int stage = K_LOAD_DECODE_AND_UPLOAD, const KTileRecord *plan = nullptr) override;
    bool loadImageMemory(const char *name, const unsigned char *data, int32_t size, bool highQuality = true,
                         bool alpha = true, bool tiled = false, int stage = K_LOAD_DECODE_AND_UPLOAD,
                         const KTileRecord *plan = nullptr) override;
    bool loadImageFileWithMask(const char *path, const char *maskPath, bool highQuality = true, bool tiled = false,
                               int stage = K_LOAD_DECODE_AND_UPLOAD, const KTileRecord *plan = nullptr) override;
    bool loadImageMemoryWithMask(const char *name, const unsigned char *data, int32_t size, const char *maskName,
                                 const unsigned char *maskData, int32_t maskSize, bool highQuality = true,
                                 bool tiled = false, int stage = K_LOAD_DECODE_AND_UPLOAD,
                                 const KTileRecord *plan = nullptr) override;
    bool loadPixels(const uint32_t *pixels, int32_t width, int32_t height, bool highQuality = true,
                    bool alpha = true, bool tiled = false, const KTileRecord *plan = nullptr) override;
    bool reloadPixels() override;
    void freeImage() override;

    bool makeRenderTarget(int32_t width, int32_t height, bool highQuality, bool alpha, bool depthBuffer) override;
    void markForClear() override;
    void beginRenderToTarget() override;
    void endRenderToTarget() override;
    bool isRenderTargetLost() override;

    bool grabPixels(KGrabPixelCallback callback = nullptr, bool tiled = false,
                    const KTileRecord *plan = nullptr) override;

    float getWidth() override;
    float getHeight() override;
    float getTextureWidth() override;
    float getTextureHeight() override;

    void setSmoothFiltering(bool smooth) override;
    void setAlphaMode(int32_t mode) override;
    void setBlendFactors(int32_t sourceCode, int32_t destinationCode) override;
    void setTextureWrap(int32_t mode) override;
    void setBlitColor(float r, float g, float b, float a) override;

    void plotPixel(float x, float y, float r, float g, float b, float a) override;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r, float g,
                  float b, float a) override;
    void drawImage(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX, bool flipY) override;
    void drawImageTransformed(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle, float zoom,
                              bool flipX, bool flipY, float centreX, float centreY) override;
    void drawImageBlended(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                          bool flipY) override;
    void drawImageBlendedTransformed(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                     float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                     float centreY) override;
    void drawImageQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                       float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                       float dy4) override;
    void drawImageStretched(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                            float alpha, float angle, bool flipX, bool flipY, float centreX, float centreY) override;
    void drawImageF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY) override;
    void drawImageTransformedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                               bool flipX, bool flipY, float centreX, float centreY) override;
    void drawImageBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                           bool flipY) override;
    void drawImageBlendedTransformedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                      float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                      float centreY) override;
    void drawImageMasked(float sx1, float sy1, float sx2, float sy2, KGraphic *mask, float mx1, float my1, float mx2,
                         float my2, float dx1, float dy1, float dx2, float dy2, bool flipX, bool flipY) override;

    float getTexCoordScaleX() override;
    float getTexCoordScaleY() override;
    bool isTiled() override;
    void drawTiledImage(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle, float zoom,
                        bool flipX, bool flipY, float centreX, float centreY) override;
    void drawTiledImageBlended(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle, float zoom,
                               float alpha, bool flipX, bool flipY, float centreX, float centreY) override;
    void drawTiledImageF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                         bool flipX, bool flipY, float centreX, float centreY) override;
    void drawTiledImageBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                float centreY) override;

    void bindTexture(int32_t stage, bool enable, bool clear) override;
    void *getNativeTexture(int32_t textureIndex) override;

    // --- What the window and the batches call.

    // After the device is made and after every reset.
    static void attachWindow(WindowLink *window);
    // Before a reset (all false: the back-buffer surfaces and the render
    // targets) and when the window closes (all true: every texture, and the
    // window and device are forgotten until the next attachWindow).
    static void releaseDeviceObjects(bool all);
    // At the end of every frame: a target left open is ended.
    static void endFrame();
    // Black bars and fades of the window's frame, in back-buffer pixels.
    static void fillScreenRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    static KObjectList &liveObjects();

    // Builds this object's textures again (render targets after a reset, and
    // the out-of-video-memory flush).
    void restore();
    bool isRenderTarget() const { return m_isRenderTarget; }

    // Device-state helpers the batches share: each sets only what differs from
    // the shared caches.
    void applyUntexturedState();
    void applyOpaqueState(int textureIndex);
    void applyBlendedState(int textureIndex);

    float blitRed() const { return m_blitRed; }
    float blitGreen() const { return m_blitGreen; }
    float blitBlue() const { return m_blitBlue; }
    float blitAlpha() const { return m_blitAlpha; }
    // The blit colour's word with its alpha times `alpha`.
    uint32_t blitColourWord(float alpha) const;

    static DrawingState &drawingState() { return DrawingState::instance(); }

private:
    // Waits while the device is lost; false when the wait was abandoned or there is no device.
    static bool waitForDevice();

    // Loading and uploading (KGraphicD3DCommon.inl, KGraphicD3DCommonUpload.inl).
    // Empties the object and decodes the picture, and the mask when maskName is not null.
    bool decodePictures(const char *name, const unsigned char *data, int32_t size, const char *maskName,
                        const unsigned char *maskData, int32_t maskSize, bool highQuality);
    bool uploadDecoded(bool tiled, const KTileRecord *plan);
    void uploadPixels(const KPixelSource &image, const KPixelSource &mask, bool tiled, const KTileRecord *plan);
    // The tile table from the caller's plan or the built-in one; false when there is none to use.
    bool takeTilePlan(int width, int height, const KTileRecord *plan);
    void uploadTiles(const KPixelSource &image, const KPixelSource &mask);
    void uploadUntiled(const KPixelSource &image, const KPixelSource &mask);
    void uploadMipmaps(const KPixelSource &image, const KPixelSource &mask);
    bool createTexture(int index, int width, int height, bool renderTarget, int levels);
    // Writes image rectangle (x1, y1)-(x2, y2) to (dx, dy) of the texture's level,
    // with the mask's alpha when the mask has pixels.
    void preparePixels(const KPixelSource &image, const KPixelSource &mask, Texture *texture, int x1,
                       int y1, int x2, int y2, int dx, int dy, int level);
    void releaseTexture(int index);
    void releaseTexturesFrom(int first);
    void releaseDecodedPixels();
    // The tile table as a plan, with its end record.
    void copyTilePlan(KTileRecord (&plan)[kMaxTileRecords + 1]) const;

    // Render targets (KGraphicD3DCommonRenderTarget.inl).
    bool createRenderTarget(int width, int height, bool highQuality, bool alpha, bool depthBuffer);
    // Out of video memory, file-loaded textures are flushed until the target fits.
    HRESULT createTargetTexture(int width, int height, D3DFORMAT format, Texture **texture);
    bool createTargetDepthSurface(int width, int height);

    // Drawing (KGraphicD3DCommonDrawing.inl).
    void drawTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                         bool blended, float alpha, bool flipX, bool flipY, float centreX, float centreY);
    void drawTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                   bool blended, float alpha, bool flipX, bool flipY, float centreX, float centreY);
    void drawTiledQuad(const float source[8], const float destination[8]);
    void drawUntextured(D3DPRIMITIVETYPE type, UINT primitives, const float (*points)[2], int count, float r,
                        float g, float b, float a);
    void blitQuad(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX, bool flipY, float alpha);
    void blitStretchedQuad(float sx1, float sy1, float sx2, float sy2, float x1, float y1, float x2, float y2,
                           bool flipX, bool flipY, float alpha);
    void applyTextureState(int textureIndex);
    void applyBlendFactors();

    // Fields of the image, in the order the texture module keeps them.
    bool m_colorKeyEnabled = false;
    uint32_t m_colorKey = 0;
    bool m_oneBitAlpha = false;
    bool m_mipmapping = false;
    KImageData m_image;
    KImageData m_mask;
    const uint32_t *m_pixelSource = nullptr;
    std::vector<uint32_t> m_pixelCopy;
    int m_pixelCopyWidth = 0;
    int m_pixelCopyHeight = 0;
    float m_width = 0.0f;
    float m_height = 0.0f;
    bool m_highQuality = false;
    bool m_alpha = false;
    int m_filter = D3DTEXF_POINT;
    int m_sourceBlend = D3DBLEND_SRCALPHA;
    int m_destinationBlend = D3DBLEND_INVSRCALPHA;
    int m_addressMode = D3DTADDRESS_CLAMP;
    float m_blitRed = 1.0f;
    float m_blitGreen = 1.0f;
    float m_blitBlue = 1.0f;
    float m_blitAlpha = 1.0f;
    // The blit colour's word as set, made once: most blits draw with it as it is.
    uint32_t m_blitColour = 0xFFFFFFFFu;
    int m_textureCount = 0;
    Texture *m_textures[kD3DTextureSlots] = {};
    int m_textureFormats[kD3DTextureSlots] = {-1, -1, -1, -1, -1, -1, -1, -1};
    float m_textureWidths[kD3DTextureSlots] = {};
    float m_textureHeights[kD3DTextureSlots] = {};
    int m_tileCount = 0;
    KTileRecord m_tiles[kMaxTileRecords];
    bool m_isRenderTarget = false;
    bool m_clearPending = false;
    Surface *m_targetSurface = nullptr;
    Surface *m_targetDepthSurface = nullptr;
    bool m_wantsDepthBuffer = false;
    bool m_targetLost = false;
    // Kept whole: a cut path would reload another file, or none.
    std::string m_fileName;
    std::string m_maskFileName;
};
