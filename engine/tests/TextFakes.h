#pragma once
// Stand-ins for the renderer objects the text faces draw through: a batch that
// records the glyph quads and a texture that records the style it is given.
#include "engine/tests/NullGraphic.h"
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

class StyleRecordingGraphic : public NullGraphic {
public:
    StyleRecordingGraphic();

    float blitColor[4] = {-1, -1, -1, -1};
    int alphaMode = -1;

    void setAlphaMode(int32_t mode) override { alphaMode = mode; }
    void setBlitColor(float r, float g, float b, float a) override;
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
