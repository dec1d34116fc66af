#pragma once
// Stand-ins for the renderer objects the text faces draw through: a batch that
// records the glyph quads and a texture that records the style it is given.
#include "engine/texture/KGraphic.h"
#include "engine/window/KBatch.h"

#include <vector>

struct RecordedQuad {
    KGraphic *page;
    float sx1, sy1, sx2, sy2, dx, dy, zoom, alpha, centreX, centreY;
};

class RecordingBatch : public KBatch {
public:
    RecordingBatch();

    std::vector<RecordedQuad> quads;
    // A real batch ignores a null texture; faces without a renderer have only null pages.
    bool recordWithoutTexture = false;
    int begins = 0;
    int ends = 0;
    bool open = false;
    // Pages in the order batches were begun with them.
    std::vector<KGraphic *> pagesBegun;

    bool allocateQuads(int) override { return true; }
    bool allocateVertices(int, int) override { return true; }
    void freeVertices() override {}
    void beginBatch(KGraphic *texture) override;
    void endBatch() override;
    void addFilledTriangle(float, float, float, float, float, float, float, float, float, float) override {}
    void addFilledRect(float, float, float, float, float, float, float, float) override {}
    void addImage(float, float, float, float, float, float, bool, bool) override {}
    void addImageTransformed(float, float, float, float, float, float, float, float, float, bool, bool, float,
                             float) override {}
    void addImageScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom, float alpha,
                        float centreX, float centreY) override;
    void addImageQuad(float, float, float, float, float, float, float, float, float, float, float, float, float, float,
                      float, float) override {}
    void addTriangle3D(float, float, float, float, float, float, float, float, float, float, float, float, float,
                       float, float, float, float, float) override {}
    void addTriangle3DShaded(float, float, float, float, float, float, float, float, float, float, float, float, float,
                             float, float, float, float, float, float, float, float) override {}
    void addTriangle3DColored(float, float, float, float, float, float, float, float, float, float, float, float,
                              float, float, float, float, float, float, float, float, float, float, float, float,
                              float, float, float) override {}
    void beginStaticVertices() override {}
    void setStaticVertex(int, float, float, float, float, float, float, float, float) override {}
    void endStaticVertices() override {}
    void drawStaticVertices(int, int, KGraphic *) override {}
    bool checkBufferLost() override { return false; }

private:
    KGraphic *m_page = nullptr;
};

class StyleRecordingGraphic : public KGraphic {
public:
    StyleRecordingGraphic();

    float blitColor[4] = {-1, -1, -1, -1};
    int alphaMode = -1;

    void setColorKey(bool, int32_t, int32_t, int32_t) override {}
    void setOneBitAlpha(bool) override {}
    void setMipmapping(bool) override {}
    bool loadImageFile(const char *, bool, bool, bool, int, const KTileRecord *) override { return false; }
    bool loadImageMemory(const char *, const unsigned char *, int32_t, bool, bool, bool, int,
                         const KTileRecord *) override { return false; }
    bool loadImageFileWithMask(const char *, const char *, bool, bool, int, const KTileRecord *) override
    {
        return false;
    }
    bool loadImageMemoryWithMask(const char *, const unsigned char *, int32_t, const char *, const unsigned char *,
                                 int32_t, bool, bool, int, const KTileRecord *) override { return false; }
    bool loadPixels(const uint32_t *, int32_t, int32_t, bool, bool, bool, const KTileRecord *) override { return false; }
    bool reloadPixels() override { return false; }
    void freeImage() override {}
    bool makeRenderTarget(int32_t, int32_t, bool, bool, bool) override { return false; }
    void markForClear() override {}
    void beginRenderToTarget() override {}
    void endRenderToTarget() override {}
    bool isRenderTargetLost() override { return false; }
    bool grabPixels(KGrabPixelCallback, bool, const KTileRecord *) override { return false; }
    float getWidth() override { return 0; }
    float getHeight() override { return 0; }
    float getTextureWidth() override { return 0; }
    float getTextureHeight() override { return 0; }
    void setSmoothFiltering(bool) override {}
    void setAlphaMode(int32_t mode) override { alphaMode = mode; }
    void setBlendFactors(int32_t, int32_t) override {}
    void setTextureWrap(int32_t) override {}
    void setBlitColor(float r, float g, float b, float a) override;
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

// Installs a recording batch as the faces' shared batch for one test.
class SharedBatchScope {
public:
    SharedBatchScope();
    ~SharedBatchScope();
    RecordingBatch batch;

private:
    KBatch *m_previous;
};
