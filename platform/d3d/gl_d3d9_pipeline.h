#pragma once
// How the GL device turns Direct3D drawing state into fixed-function GL: the
// matrices that give Direct3D's pixel centres and clip depth, the vertex
// layouts, and the blend, texture-stage and sampler codes.
#include "platform/d3d/gl_d3d9_draw_queue.h"
#include "platform/d3d/gl_d3d9_objects.h"

#include <cstdint>
#include <vector>

namespace platform::d3d {

// Column-major, as GL loads it.
struct GLMatrix {
    float m[16];
};

// Direct3D's clip space (depth 0 to 1, pixel centres at integer window
// coordinates) to GL's, for a viewport of that size on a surface whose row 0
// is at the top.
GLMatrix direct3DClipToGL(float viewportWidth, float viewportHeight);
// Pre-transformed (screen) coordinates to Direct3D clip space for that viewport.
GLMatrix screenToDirect3DClip(const D3DVIEWPORT9 &viewport);
// a × b of Direct3D's row-major matrices (a applied first to a row vector).
D3DMATRIX multiply(const D3DMATRIX &a, const D3DMATRIX &b);
D3DMATRIX identityMatrix();

// Where a vertex format keeps its parts, worked out once when the format is
// set rather than at every draw.
struct GLVertexSource {
    // 0 for a format the device does not draw.
    UINT bytes = 0;
    size_t normalAt = 0;
    size_t colourAt = 0;
    size_t textureAt = 0;
    int textureSets = 0;
    bool normals = false;
    bool diffuse = false;
    // Whether it draws vertices that far apart.
    bool drawable(UINT stride) const { return bytes != 0 && stride >= bytes; }
};
GLVertexSource vertexSourceOf(DWORD fvf);
// `count` drawable vertices of that source and stride, as GL vertices of that layout.
void convertVertices(const GLVertexSource &source, const uint8_t *from, UINT stride, size_t count,
                     const GLVertexLayout &layout, uint8_t *to);

GLenum glBlendFactor(DWORD blend);
GLenum glWrapMode(DWORD address);
GLint glMinFilter(DWORD minFilter, DWORD mipFilter);
GLint glMagFilter(DWORD magFilter);
// What a draw's vertices go to GL as: a strip as its triangles.
GLenum glPrimitive(D3DPRIMITIVETYPE type);

struct GLStageStates {
    DWORD colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2, texCoordIndex;
};
// Sets the current texture unit's combiner for that stage.
void applyStageCombiner(const GLStageStates &stage, int index);

} // namespace platform::d3d
