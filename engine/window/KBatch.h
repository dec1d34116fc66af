#pragma once
// Many textured quads or triangles of one texture drawn with one call, and a
// static vertex buffer for 3D meshes. createKBatch builds the class of the
// renderer in use. Positions are game coordinates (y down); source rectangles
// and points are texture pixels. The add operations do nothing unless the
// batch is open; a full batch is drawn and reopened on its own.
#include "engine/core/KObjectListable.h"

class KGraphic;

class KBatch : public KObjectListable {
public:
    using KObjectListable::KObjectListable;
    ~KBatch() override = default;

    // Room for count quads (6 vertices each).
    virtual bool allocateQuads(int count) = 0;
    // OpenGL: mode 0 or 1 the dynamic arrays for quads and triangles, mode 2
    // the static array (in a vertex buffer object when the window has them).
    // Direct3D: mode 0 pre-transformed vertices in window pixels, 1 lit
    // vertices placed by the device's transforms, 2 the static buffer.
    virtual bool allocateVertices(int count, int mode) = 0;
    virtual void freeVertices() = 0;

    // Opens the batch for that texture; nothing when it is null or no dynamic arrays exist.
    virtual void beginBatch(KGraphic *texture) = 0;
    // Draws what is pending and closes the batch.
    virtual void endBatch() = 0;

    virtual void addFilledTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                                   float b, float a) = 0;
    virtual void addFilledRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    // The source rectangle unscaled with its top-left corner at (dx, dy).
    virtual void addImage(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                          bool flipY) = 0;
    // Scaled about the rectangle's centre moved by (centreX, centreY), rotated
    // by angle degrees counter-clockwise about the rectangle's centre.
    virtual void addImageTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                     float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                     float centreY) = 0;
    virtual void addImageScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                                float alpha, float centreX, float centreY) = 0;
    // Four source points onto four destination points, drawn in the given order.
    virtual void addImageQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                              float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                              float dy4) = 0;
    // Perspective-correct triangles: texture coordinates (u, v) of the three
    // vertices, then x, y, z, w of each.
    virtual void addTriangle3D(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                               float z1, float w1, float x2, float y2, float z2, float w2, float x3, float y3,
                               float z3, float w3) = 0;
    // With a brightness factor after each vertex's w.
    virtual void addTriangle3DShaded(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                                     float z1, float w1, float light1, float x2, float y2, float z2, float w2,
                                     float light2, float x3, float y3, float z3, float w3, float light3) = 0;
    // With r, g, b factors after each vertex's w.
    virtual void addTriangle3DColored(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                                      float z1, float w1, float r1, float g1, float b1, float x2, float y2, float z2,
                                      float w2, float r2, float g2, float b2, float x3, float y3, float z3, float w3,
                                      float r3, float g3, float b3) = 0;

    virtual void beginStaticVertices() = 0;
    // Ignored unless writing and 0 <= index < capacity.
    virtual void setStaticVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                                 float v) = 0;
    virtual void endStaticVertices() = 0;
    // Triangles of `count` static vertices from `first`, with that texture.
    virtual void drawStaticVertices(int first, int count, KGraphic *texture) = 0;
    // Direct3D: whether the device lost the buffers (cleared by asking); OpenGL: always false.
    virtual bool checkBufferLost() = 0;
};
