#pragma once
// What the Direct3D vertex batches of both versions share: the vertex arrays
// in main memory, the add operations (gates, geometry, colours, texture
// coordinates), the ring bookkeeping of the dynamic buffer and the static
// buffer's slots. Each renderer's batch supplies its vertex buffer, its device
// calls and its texture class.
//
// A batch holds one kind of vertex, chosen by allocateVertices: kind 0
// pre-transformed vertices in window pixels, kind 1 lit vertices (y negated,
// placed by the device's transforms), kind 2 a static buffer of 3D triangles.
// Vertex i of the array belongs at vertex i of the buffer; a batch occupies
// start .. start + count - 1, never past the capacity.
#include "engine/window/KBatch.h"
#include "engine/window/d3d/d3d_window_link.h"
#include "engine/window/d3d/d3d_batch_vertex.h"

#include <vector>

struct KD3DBlitColour {
    float red, green, blue, alpha;
};

class KBatchD3DCommon : public KBatch {
public:
    // The renderer's class list, and the prefix of its log lines ("D3D9").
    KBatchD3DCommon(KObjectList &batches, const char *logPrefix);

    bool allocateQuads(int count) override;
    bool allocateVertices(int count, int kind) override;
    void freeVertices() override;
    void beginBatch(KGraphic *graphic) override;
    void endBatch() override;
    void addFilledTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                           float a) override;
    void addFilledRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void addImage(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY) override;
    void addImageTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                             float alpha, bool flipX, bool flipY, float centreX, float centreY) override;
    void addImageScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom, float alpha,
                        float centreX, float centreY) override;
    void addImageQuad(float sx0, float sy0, float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                      float dx0, float dy0, float dx1, float dy1, float dx2, float dy2, float dx3,
                      float dy3) override;
    void addTriangle3D(float su0, float sv0, float su1, float sv1, float su2, float sv2, float x0, float y0, float z0,
                       float w0, float x1, float y1, float z1, float w1, float x2, float y2, float z2,
                       float w2) override;
    void addTriangle3DShaded(float su0, float sv0, float su1, float sv1, float su2, float sv2, float x0, float y0,
                             float z0, float w0, float shade0, float x1, float y1, float z1, float w1, float shade1,
                             float x2, float y2, float z2, float w2, float shade2) override;
    void addTriangle3DColored(float su0, float sv0, float su1, float sv1, float su2, float sv2, float x0, float y0,
                              float z0, float w0, float r0, float g0, float b0, float x1, float y1, float z1,
                              float w1, float r1, float g1, float b1, float x2, float y2, float z2, float w2,
                              float r2, float g2, float b2) override;
    void beginStaticVertices() override;
    void setStaticVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                         float v) override;
    void endStaticVertices() override;
    void drawStaticVertices(int first, int count, KGraphic *graphic) override;
    bool checkBufferLost() override;

    // (Re)creates the vertex buffer for the capacity and kind; the window
    // calls it on every batch after a reset.
    bool createBuffer();
    // At every frame's flip: the next draw starts the ring again at 0.
    void restartFrame();

protected:
    // Before every reset and when the window closes: every batch of the list
    // lets go of its vertex buffer and learns it was lost.
    static void loseEveryBuffer(KObjectList &batches);
    // The device let go of the buffer: the static lock is closed, the buffer
    // released, and the client learns it through checkBufferLost.
    void loseBuffer();
    // Closes the static lock and releases the buffer; arrays and counts stay.
    void dropVertexBuffer();

    virtual bool hasDevice() const = 0;
    // Makes the buffer of that length and layout in the device's default pool;
    // none is held after a failure.
    virtual HRESULT createVertexBuffer(UINT length, const KD3DVertexKind &layout) = 0;
    virtual bool hasVertexBuffer() const = 0;
    // The whole buffer locked with these flags; null when it cannot be.
    virtual void *lockVertexBuffer(DWORD flags) = 0;
    virtual void unlockVertexBuffer() = 0;
    virtual void releaseVertexBuffer() = 0;
    // Takes the texture a batch collects for; false for a texture of another renderer.
    virtual bool adoptGraphic(KGraphic *graphic) = 0;
    virtual KD3DBlitColour blitColour() const = 0;
    virtual KD3DScreenMapping screenMapping() const = 0;
    // Nothing reaches the device while it is lost or being reset.
    virtual bool deviceLost() const = 0;
    // Draws while the window discards its pixels, whatever they aim at, are not submitted.
    virtual bool drawsDiscarded() const = 0;
    // Before a dynamic batch is copied: the world put back to identity when
    // something changed it, the adopted texture bound with blending.
    virtual void prepareBatchDraw() = 0;
    // Binds that texture with blending; false when it is not this renderer's.
    virtual bool prepareStaticDraw(KGraphic *graphic) = 0;
    virtual void drawTriangles(DWORD fvf, int stride, int first, int triangles) = 0;

private:
    // A position before the kind's mapping, with its texture coordinates.
    struct Point {
        float x, y;
        float u, v;
    };
    struct Corner3D {
        float x, y, z, w;
        float su, sv;
        uint32_t colour;
    };

    // Whether n more vertices fit, after flushing the batch and restarting at
    // 0 when they do not fit behind it; false when the batch is closed (or
    // closes on the flush) or they do not fit even the restarted buffer.
    bool makeRoom(int n);
    // Writes one vertex at the end of the batch, mapped for its kind.
    void storeVertex(float x, float y, float z, float rhw, uint32_t colour, float u, float v);
    // Corners in the order top-left, top-right, bottom-left, bottom-right.
    void storeQuad(const Point corners[4], uint32_t colour);
    void storeTriangle3D(const Corner3D corners[3]);
    // The zoomed (and, with an angle, turned) source rectangle.
    void addZoomedImage(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                        float alpha, bool flipX, bool flipY, float centreX, float centreY);
    void imageCorners(float left, float top, float right, float bottom, float sx1, float sy1, float sx2, float sy2,
                      bool flipX, bool flipY, Point corners[4]) const;
    uint32_t blitColourWord(float alphaFactor) const;
    int vertexSize() const;
    const void *arrayAt(int index) const;

    const char *m_logPrefix;
    int m_capacity = 0;
    int m_kind = -1;
    std::vector<KD3DTransformedVertex> m_transformed;
    std::vector<KD3DLitVertex> m_lit;
    KD3DStaticVertex *m_staticWrite = nullptr;
    bool m_inBatch = false;
    KGraphic *m_graphic = nullptr;
    float m_textureWidth = 1.0f;
    float m_textureHeight = 1.0f;
    int m_start = 0;
    int m_count = 0;
    bool m_bufferLost = false;
};
