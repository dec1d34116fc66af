#pragma once
// The OpenGL texture. An image may be split over up to seven GL textures by a
// tile plan; each draw binds the texture that holds the piece it draws. Render
// targets are framebuffer objects drawing into texture 0.
#include "engine/image/KImageData.h"
#include "engine/texture/KGraphic.h"
#include "engine/texture/texture_pixels.h"
#include "engine/texture/tile_plan.h"
#include "engine/window/frame_journal.h"

#include <GL/gl.h>

class KWindowGL;

class KGraphicGL : public KGraphic {
public:
    KGraphicGL();
    ~KGraphicGL() override;

    // The live OpenGL textures, in construction order.
    static KObjectList &liveList();

    // The shared drawing state follows `window` from now on; called whenever its
    // context is (re)created, and with null when it goes.
    static void attachWindow(KWindowGL *window);
    // Ends render targets left open and resets the shared drawing state; called before each present.
    static void endFrame();
    // Fills (x1, y1)-(x2, y2) blended with (r, g, b, a); nothing when a <= 0.
    static void fillRectAlpha(float x1, float y1, float x2, float y2, float r, float g, float b, float a);

    // Binds texture `index` blended, with the blit colour (its alpha times `alpha`) or white at `alpha`.
    void bindBlended(float alpha, int index);
    // The blit colour and whether it is in use.
    bool isBlitColorActive() const { return m_blitColourActive; }
    const float *getBlitColor() const { return m_blitColour; }

    void setColorKey(bool enable, int32_t c1, int32_t c2, int32_t c3) override;
    void setOneBitAlpha(bool oneBitAlpha) override { m_oneBitAlpha = oneBitAlpha; }
    void setMipmapping(bool mipmapping) override;
    bool loadImageFile(const char *path, bool highQuality, bool alpha, bool tiled, int stage,
                       const KTileRecord *plan) override;
    bool loadImageMemory(const char *name, const unsigned char *data, int32_t size, bool highQuality, bool alpha,
                         bool tiled, int stage, const KTileRecord *plan) override;
    bool loadImageFileWithMask(const char *path, const char *maskPath, bool highQuality, bool tiled, int stage,
                               const KTileRecord *plan) override;
    bool loadImageMemoryWithMask(const char *name, const unsigned char *data, int32_t size, const char *maskName,
                                 const unsigned char *maskData, int32_t maskSize, bool highQuality, bool tiled,
                                 int stage, const KTileRecord *plan) override;
    bool loadPixels(const uint32_t *pixels, int32_t width, int32_t height, bool highQuality, bool alpha, bool tiled,
                    const KTileRecord *plan) override;
    bool reloadPixels() override;
    void freeImage() override;

    bool makeRenderTarget(int32_t width, int32_t height, bool highQuality, bool alpha, bool depthBuffer) override;
    void markForClear() override;
    void beginRenderToTarget() override;
    void endRenderToTarget() override;
    bool isRenderTargetLost() override { return false; }

    bool grabPixels(KGrabPixelCallback callback, bool tiled, const KTileRecord *plan) override;

    float getWidth() override { return m_width; }
    float getHeight() override { return m_height; }
    float getTextureWidth() override { return m_textures[0].width; }
    float getTextureHeight() override { return m_textures[0].height; }

    void setSmoothFiltering(bool smooth) override;
    void setAlphaMode(int32_t mode) override;
    void setBlendFactors(int32_t sourceCode, int32_t destinationCode) override;
    void setTextureWrap(int32_t mode) override;
    void setBlitColor(float r, float g, float b, float a) override;
    void setBlitSettings(float r, float g, float b, float a, int32_t alphaMode, bool smooth) override;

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
    void drawImageTransformedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                               float zoom, bool flipX, bool flipY, float centreX, float centreY) override;
    void drawImageBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                           bool flipY) override;
    void drawImageBlendedTransformedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                      float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                      float centreY) override;
    void drawImageMasked(float sx1, float sy1, float sx2, float sy2, KGraphic *mask, float mx1, float my1, float mx2,
                         float my2, float dx1, float dy1, float dx2, float dy2, bool flipX, bool flipY) override;
    float getTexCoordScaleX() override;
    float getTexCoordScaleY() override;
    bool isTiled() override { return m_tileCount != 0; }
    void drawTiledImage(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle, float zoom,
                        bool flipX, bool flipY, float centreX, float centreY) override;
    void drawTiledImageBlended(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                               float zoom, float alpha, bool flipX, bool flipY, float centreX,
                               float centreY) override;
    void drawTiledImageF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                         bool flipX, bool flipY, float centreX, float centreY) override;
    void drawTiledImageBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                float centreY) override;
    void bindTexture(int32_t, bool, bool) override {}
    void *getNativeTexture(int32_t) override { return nullptr; }

    // What tests and the batch read of the GL textures behind the image.
    int getTextureCount() const { return m_textureCount; }
    GLenum getTextureTarget(int index) const { return m_textures[index].target; }
    GLuint getTextureName(int index) const { return m_textures[index].name; }
    GLenum getTextureFormat(int index) const { return m_textures[index].format; }
    int getTileCount() const { return m_tileCount; }
    const KTileRecord *getTiles() const { return m_tiles; }
    // Changes whenever the picture may have (frame_journal.h).
    uint64_t contentStamp() const { return m_stamp; }

private:
    struct Texture {
        GLuint name = 0;
        GLenum format = 0;
        float width = 1.0f;
        float height = 1.0f;
        GLenum target = GL_TEXTURE_2D;
        bool filterDirty = true;
        bool wrapDirty = true;
    };

    // Load stages: what stage 1 decoded is kept until stage 2 uploads it.
    void storeDecoded(KImageData image, KImageData mask, bool highQuality);
    bool uploadDecoded(bool tiled, const KTileRecord *plan);
    bool uploadPixels(const KPixelSource &image, const KPixelSource &mask, bool tiled, const KTileRecord *plan);
    void uploadTiles(const KPixelSource &image, const KPixelSource &mask);
    void uploadSingle(const KPixelSource &image, const KPixelSource &mask);
    void uploadMipmaps(const KPixelSource &image, const KPixelSource &mask, int side);
    void copyInto(const KPixelSource &image, const KPixelSource &mask, int x1, int y1, int x2, int y2,
                  const KPixelTarget &target, int destX, int destY) const;
    void uploadTexture(int index, const uint32_t *buffer, int width, int height, GLenum target);
    void deleteTexture(int index);
    void deleteTexturesFrom(int first);
    void releasePixelBuffers();
    void markFiltersDirty();
    void markWrapsDirty();
    GLenum internalFormat() const;
    // What each setting would be once given: the filter for a smoothing, and
    // whether a colour or an alpha mode is the one in force.
    GLenum filterFor(bool smooth) const;
    bool blitColourIs(float r, float g, float b, float a) const;
    bool alphaModeInForce(int32_t mode) const;

    // Binding for a draw of texture `index`; false when no texture is bound.
    bool bindIndex(int index);
    void bindOpaque(int index);
    // bindBlended inside a call of this texture, which the journal already has.
    void applyBlended(float alpha, int index);
    void prepareFlat(float r, float g, float b, float a);
    void emitQuad(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX, bool flipY);
    void drawTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                         bool blended, float alpha, bool flipX, bool flipY, float centreX, float centreY);
    void drawTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                   bool blended, float alpha, bool flipX, bool flipY, float centreX, float centreY);
    void drawTiledQuad(const float source[8], const float destination[8]);
    // The blit, opaque or blended, at (dx, dy); `wholePlace` when they are
    // whole numbers below 2^21.
    void blit(bool blended, float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY,
              bool wholePlace);

    void deleteRenderTarget();

    // The journal's entry for a draw that reads this texture's picture.
    template <typename Method, typename... Args> KJournalCall drawCall(Method method, const Args &...args)
    {
        if (frameJournal().mixing())
            frameJournal().mixValue(m_stamp);
        return KJournalCall(this, method, args...);
    }
    // Whether GL textures or a framebuffer are held (a texture that only
    // decoded, perhaps on another thread, holds none).
    bool holdsGLObjects() const;
    // Kept drawing goes to the GL before the textures change, and the picture gets a new stamp.
    void beforeContentChange();

    KColorKey m_colorKey;
    bool m_oneBitAlpha = false;
    bool m_mipmapping = false;
    KImageData m_image;
    KImageData m_mask;
    const uint32_t *m_keptPixels = nullptr;
    float m_width = 0.0f;
    float m_height = 0.0f;
    bool m_highQuality = false;
    bool m_alpha = false;
    GLenum m_filter = GL_NEAREST;
    GLenum m_blendSource = GL_SRC_ALPHA;
    GLenum m_blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    GLenum m_wrap = 0x812F; // GL_CLAMP_TO_EDGE
    bool m_blitColourActive = false;
    float m_blitColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int m_textureCount = 0;
    Texture m_textures[kMaxTileTextures];
    int m_tileCount = 0;
    KTileRecord m_tiles[kMaxTileRecords];
    // Render target: the framebuffer drawing into texture 0, and its depth buffer.
    bool m_clearPending = false;
    // Whether the next beginRenderToTarget clears, as the calls come (a
    // kept markForClear sets m_clearPending only when the frame is drawn).
    bool m_clearAsCalled = false;
    uint64_t m_stamp = 0;
    GLuint m_framebuffer = 0;
    GLuint m_depthBuffer = 0;
};
