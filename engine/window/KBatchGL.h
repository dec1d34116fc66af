/*
 * Queues 2D quads and 3D triangles under separate pending counts. Two private writers take the
 * geometry: putQuad gets four screen corners with one colour for the whole quad, and putTriangle
 * gets three vertices that carry a colour each. makeRoom belongs before a write, since it flushes
 * when the primitive does not fit and reports whether anything can be added at all. Static
 * vertices have their own begin, set, end and draw calls and their own storage, apart from the
 * queued arrays.
 */
#pragma once
// The OpenGL batch: client arrays of positions, texture coordinates and
// colours drawn with one call, and a static array of 3D vertices (in a vertex
// buffer object when the window has them).
#include "engine/window/KBatch.h"

#include <GL/gl.h>

#include <memory>

class KGraphicGL;

class KBatchGL : public KBatch {
public:
    KBatchGL();
    ~KBatchGL() override;

    // The live OpenGL batches, in construction order.
    static KObjectList &liveList();

    bool allocateQuads(int count) override;
    bool allocateVertices(int count, int mode) override;
    void freeVertices() override;
    void beginBatch(KGraphic *texture) override;
    void endBatch() override;
    void addFilledTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                           float a) override;
    void addFilledRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void addImage(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY) override;
    void addImageTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                             float alpha, bool flipX, bool flipY, float centreX, float centreY) override;
    void addImageScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom, float alpha,
                        float centreX, float centreY) override;
    void addImageQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                      float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                      float dy4) override;
    void addTriangle3D(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1, float z1,
                       float w1, float x2, float y2, float z2, float w2, float x3, float y3, float z3,
                       float w3) override;
    void addTriangle3DShaded(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1, float z1,
                             float w1, float light1, float x2, float y2, float z2, float w2, float light2, float x3,
                             float y3, float z3, float w3, float light3) override;
    // The texture pairs of all three vertices come first, so u2, v2 belong with x2, y2, z2, w2 and
    // r2, g2, b2. A vertex brings no alpha here, although a Colour has four components.
    void addTriangle3DColored(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                              float z1, float w1, float r1, float g1, float b1, float x2, float y2, float z2,
                              float w2, float r2, float g2, float b2, float x3, float y3, float z3, float w3,
                              float r3, float g3, float b3) override;
    void beginStaticVertices() override;
    void setStaticVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                         float v) override;
    void endStaticVertices() override;
    void drawStaticVertices(int first, int count, KGraphic *texture) override;
    // Constant false, so a caller that polls for a lost buffer never gets a reason to fill the
    // static vertices again.
    bool checkBufferLost() override { return false; }

    int getCapacity() const { return m_capacity; }
    int getPendingQuadVertices() const { return m_pendingQuads; }
    int getPendingTriangleVertices() const { return m_pendingTriangles; }

private:
    struct Colour {
        float r, g, b, a;
    };
    struct Corner {
        float x, y; // screen position, y up
        float u, v; // texture pixels
    };
    // A brace initialiser has to list u, v before x, y, z, w, with the colour last.
    struct Vertex3D {
        float u, v;
        float x, y, z, w;
        Colour colour;
    };

    // Flushes when the primitive does not fit; false when nothing can be added.
    bool makeRoom(bool quad);
    void putQuad(const Corner corners[4], const Colour &colour);
    void putTriangle(const Vertex3D vertices[3]);
    // The texture's blit colour (alpha times `alpha`), or white at `alpha`.
    Colour tint(float alpha) const;
    void transformedQuad(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                         float alpha, bool flipX, bool flipY, float centreX, float centreY);
    void bindBatchTexture(KGraphic *texture);
    void writingStaticVertices();

    int m_capacity = 0;
    // Flat floats, so a vertex index has to be multiplied by the components per vertex before use.
    // As unique_ptr members the arrays are freed with the batch, and they rule out copying it,
    // which keeps a copy from holding the same m_vertexBuffer name.
    std::unique_ptr<float[]> m_positions;
    std::unique_ptr<float[]> m_texCoords;
    std::unique_ptr<float[]> m_colours;
    std::unique_ptr<float[]> m_static;
    bool m_open = false;
    bool m_staticWriting = false;
    // A plain OpenGL name: unlike the arrays above, it is not released by a member destructor and
    // needs an explicit delete call.
    GLuint m_vertexBuffer = 0;
    KGraphic *m_texture = nullptr;
    KGraphicGL *m_textureGL = nullptr;
    // 1 is the neutral start: dividing by it changes nothing, whereas dividing by 0 would give no
    // usable coordinate.
    float m_divisorX = 1.0f;
    float m_divisorY = 1.0f;
    int m_pendingQuads = 0;
    int m_pendingTriangles = 0;
};
