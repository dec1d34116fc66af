/*
 * Answers the whole KGraphic interface with empty bodies and fixed results. Loading, making a
 * render target and grabbing pixels report failure, sizes are zero and texture coordinate scales
 * are one. The overrides keep no state, so calls may come in any order and a size reads the same
 * before and after a load. A fake built on this class gets inert behaviour for whatever it does
 * not override itself.
 */
#pragma once
// A texture that does nothing: fakes of the renderer derive from it and
// override only what their tests record.
#include "engine/texture/KGraphic.h"

// The inherited constructors let this class be built with the same arguments as KGraphic. A
// derived fake that wants them too has to repeat the using-declaration, because constructors are
// not passed on by themselves. Since each method is marked override, a changed signature in
// KGraphic stops the build here instead of leaving an unrelated overload behind.
class NullGraphic : public KGraphic {
public:
    using KGraphic::KGraphic;

    void setColorKey(bool, int32_t, int32_t, int32_t) override {}
    void setOneBitAlpha(bool) override {}
    void setMipmapping(bool) override {}
    // The loaders return false without looking at their arguments, so code that checks the result
    // takes its failure branch unless a fake overrides the loader.
    bool loadImageFile(const char *, bool, bool, bool, int, const KTileRecord *) override { return false; }
    bool loadImageMemory(const char *, const unsigned char *, int32_t, bool, bool, bool, int,
                         const KTileRecord *) override { return false; }
    bool loadImageFileWithMask(const char *, const char *, bool, bool, int, const KTileRecord *) override
    {
        return false;
    }
    bool loadImageMemoryWithMask(const char *, const unsigned char *, int32_t, const char *, const unsigned char *,
                                 int32_t, bool, bool, int, const KTileRecord *) override { return false; }
    // The pixel pointer is not read, so null or a size that does not match the data makes no
    // difference here.
    bool loadPixels(const uint32_t *, int32_t, int32_t, bool, bool, bool, const KTileRecord *) override { return false; }
    bool reloadPixels() override { return false; }
    void freeImage() override {}
    // Reports that no target was made. The begin and end calls below still do nothing, whether or
    // not they are paired.
    bool makeRenderTarget(int32_t, int32_t, bool, bool, bool) override { return false; }
    void markForClear() override {}
    void beginRenderToTarget() override {}
    void endRenderToTarget() override {}
    bool isRenderTargetLost() override { return false; }
    // The callback is never invoked, so a test that waits for pixels has to override this.
    bool grabPixels(KGrabPixelCallback, bool, const KTileRecord *) override { return false; }
    // The sizes are zero even after a load call. Code that divides by them would get infinity or
    // NaN, so a fake used there must override them.
    float getWidth() override { return 0; }
    float getHeight() override { return 0; }
    float getTextureWidth() override { return 0; }
    float getTextureHeight() override { return 0; }
    void setSmoothFiltering(bool) override {}
    void setAlphaMode(int32_t) override {}
    void setBlendFactors(int32_t, int32_t) override {}
    void setTextureWrap(int32_t) override {}
    void setBlitColor(float, float, float, float) override {}
    void plotPixel(float, float, float, float, float, float) override {}
    void drawLine(float, float, float, float, float, float, float, float) override {}
    void fillRect(float, float, float, float, float, float, float, float) override {}
    void fillQuad(float, float, float, float, float, float, float, float, float, float, float, float) override {}
    void drawImage(float, float, float, float, short, short, bool, bool) override {}
    void drawImageTransformed(float, float, float, float, short, short, float, float, bool, bool, float,
                              float) override {}
    void drawImageBlended(float, float, float, float, short, short, bool, bool) override {}
    void drawImageBlendedTransformed(float, float, float, float, short, short, float, float, float, bool, bool, float,
                                     float) override {}
    void drawImageQuad(float, float, float, float, float, float, float, float, float, float, float, float, float,
                       float, float, float) override {}
    void drawImageStretched(float, float, float, float, float, float, float, float, float, float, bool, bool, float,
                            float) override {}
    void drawImageF(float, float, float, float, float, float, bool, bool) override {}
    void drawImageTransformedF(float, float, float, float, float, float, float, float, bool, bool, float,
                               float) override {}
    void drawImageBlendedF(float, float, float, float, float, float, bool, bool) override {}
    void drawImageBlendedTransformedF(float, float, float, float, float, float, float, float, float, bool, bool,
                                      float, float) override {}
    void drawImageMasked(float, float, float, float, KGraphic *, float, float, float, float, float, float, float,
                         float, bool, bool) override {}
    // One is the neutral scale: a coordinate multiplied by it stays as it was, where zero would
    // collapse every coordinate to one point.
    float getTexCoordScaleX() override { return 1; }
    float getTexCoordScaleY() override { return 1; }
    bool isTiled() override { return false; }
    void drawTiledImage(float, float, float, float, short, short, float, float, bool, bool, float, float) override {}
    void drawTiledImageBlended(float, float, float, float, short, short, float, float, float, bool, bool, float,
                               float) override {}
    void drawTiledImageF(float, float, float, float, float, float, float, float, bool, bool, float, float) override {}
    void drawTiledImageBlendedF(float, float, float, float, float, float, float, float, float, bool, bool, float,
                                float) override {}
    void bindTexture(int32_t, bool, bool) override {}
    void *getNativeTexture(int32_t) override { return nullptr; }
};
