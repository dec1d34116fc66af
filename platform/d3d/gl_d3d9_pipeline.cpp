/*
 * Translates Direct3D 9 state and vertices into what fixed-function OpenGL takes. `vertexSourceOf`
 * turns a vertex format into offsets, which `convertVertices` uses to rewrite vertices into the
 * draw queue's layout, while the matrix functions carry screen coordinates to clip space and clip
 * space to GL's. The other functions map single states to GL values, and `applyStageCombiner` sets
 * them on the active texture unit. No state is kept here between calls.
 */
#include "platform/d3d/gl_d3d9_pipeline.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform::d3d {

// The matrix is in GL's column order, so elements 12 to 14 are multiplied by w. At width 640,
// Direct3D's left edge x = -1 becomes -1 + 1/640, which is GL window position 0.5, the centre of
// the first pixel.
GLMatrix direct3DClipToGL(float viewportWidth, float viewportHeight)
{
    // x' = x + w / W moves GL's sample points (pixel centres at .5) onto
    // Direct3D's (at whole numbers); y' = -y + w / H does the same for rows
    // counted from the top; z' = 2z - w widens depth 0..1 to -1..1.
    GLMatrix g{};
    g.m[0] = 1.0f;
    g.m[12] = 1.0f / viewportWidth;
    g.m[5] = -1.0f;
    g.m[13] = 1.0f / viewportHeight;
    g.m[10] = 2.0f;
    g.m[14] = -1.0f;
    g.m[15] = 1.0f;
    return g;
}

// Maps the viewport's left and right edges to -1 and 1 and its top and bottom to 1 and -1, leaving
// depth alone. With X 100 and Width 200, screen x 100 gives 1 - 2 = -1 and 300 gives 3 - 2 = 1.
// Width and Height are divisors and must not be zero.
GLMatrix screenToDirect3DClip(const D3DVIEWPORT9 &viewport)
{
    const float width = static_cast<float>(viewport.Width);
    const float height = static_cast<float>(viewport.Height);
    GLMatrix g{};
    g.m[0] = 2.0f / width;
    g.m[12] = -2.0f * static_cast<float>(viewport.X) / width - 1.0f;
    g.m[5] = -2.0f / height;
    g.m[13] = 2.0f * static_cast<float>(viewport.Y) / height + 1.0f;
    g.m[10] = 1.0f;
    g.m[15] = 1.0f;
    return g;
}

// With Direct3D's row vectors the product applies `a` first, then `b`, so the operands cannot be
// swapped.
D3DMATRIX multiply(const D3DMATRIX &a, const D3DMATRIX &b)
{
    D3DMATRIX product{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                product.m[row][column] += a.m[row][k] * b.m[k][column];
    return product;
}

D3DMATRIX identityMatrix()
{
    D3DMATRIX identity{};
    for (int i = 0; i < 4; ++i)
        identity.m[i][i] = 1.0f;
    return identity;
}

// The parts follow each other as position, normal, colour, coordinates, and an absent part takes
// no room. An untransformed position with normal, colour and one set gives offsets 12, 24 and 28;
// a transformed one with colour alone has its colour at 16, after the fourth float.
GLVertexSource vertexSourceOf(DWORD fvf)
{
    GLVertexSource source;
    source.bytes = d3dVertexBytes(fvf);
    source.normals = (fvf & D3DFVF_NORMAL) != 0;
    source.diffuse = (fvf & D3DFVF_DIFFUSE) != 0;
    source.normalAt = (fvf & D3DFVF_XYZRHW) ? 16 : 12;
    source.colourAt = source.normalAt + (source.normals ? 12 : 0);
    source.textureAt = source.colourAt + (source.diffuse ? 4 : 0);
    source.textureSets = (fvf & D3DFVF_TEX2) ? 2 : (fvf & D3DFVF_TEX1) ? 1 : 0;
    return source;
}

namespace {

// The conversion for a known number of coordinate sets: most draws have one,
// and a copy of a length the compiler does not know is a call that would
// cost a sprite more than the rest of its corners' conversion.
template <int Sets>
void convertEachVertex(const GLVertexSource &source, const uint8_t *from, UINT stride, size_t count,
                       const GLVertexLayout &layout, uint8_t *to)
{
    // The layout's sets the vertices lack read zeros.
    constexpr size_t missingAt = GLVertexLayout::kTextureAt + 8 * Sets;
    const size_t normalAt = layout.normalAt();
    // Cannot wrap, as `Sets` is no more than the layout holds. One source set in a layout of two
    // leaves 32 - 24 = 8 bytes to clear.
    const size_t missingBytes = normalAt - missingAt;
    const size_t size = layout.stride();
    for (size_t i = 0; i < count; ++i, from += stride, to += size) {
        // Three floats even for a transformed position, whose fourth float has no place in the
        // layout.
        std::memcpy(to, from, 12);
        if (layout.normals)
            std::memcpy(to + normalAt, from + source.normalAt, 12);
        uint8_t *colour = to + GLVertexLayout::kColourAt;
        if (source.diffuse) {
            // A colour word: alpha in the top byte, then red, green, blue.
            uint32_t word = 0;
            std::memcpy(&word, from + source.colourAt, sizeof(word));
            // The word 0x80FF4020 becomes the bytes 255, 64, 32, 128.
            colour[0] = static_cast<uint8_t>(word >> 16);
            colour[1] = static_cast<uint8_t>(word >> 8);
            colour[2] = static_cast<uint8_t>(word);
            colour[3] = static_cast<uint8_t>(word >> 24);
        } else {
            // Vertices without a colour count as opaque white, which leaves a texture multiplied
            // by it unchanged.
            std::memset(colour, 0xFF, 4);
        }
        if constexpr (Sets > 0)
            std::memcpy(to + GLVertexLayout::kTextureAt, from + source.textureAt, 8 * Sets);
        if (missingBytes)
            std::memset(to + missingAt, 0, missingBytes);
    }
}

} // namespace

// Copies the sets that both sides have. `to` needs room for `count` times the layout's stride, as
// `GLDrawQueue::add` provides.
void convertVertices(const GLVertexSource &source, const uint8_t *from, UINT stride, size_t count,
                     const GLVertexLayout &layout, uint8_t *to)
{
    switch (std::min(source.textureSets, layout.textureSets)) {
    case 0:
        return convertEachVertex<0>(source, from, stride, count, layout, to);
    case 1:
        return convertEachVertex<1>(source, from, stride, count, layout, to);
    default:
        return convertEachVertex<2>(source, from, stride, count, layout, to);
    }
}

GLenum glBlendFactor(DWORD blend)
{
    switch (blend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_ONE:
        return GL_ONE;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    default:
        return GL_ONE;
    }
}

GLenum glWrapMode(DWORD address)
{
    switch (address) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    default:
        return GL_REPEAT;
    }
}

// Direct3D sets the filter within a level and the one between levels apart, while GL takes both in
// one value. Without a mip filter the result names no mipmaps, so GL samples the base level alone.
GLint glMinFilter(DWORD minFilter, DWORD mipFilter)
{
    const bool linear = minFilter == D3DTEXF_LINEAR;
    switch (mipFilter) {
    case D3DTEXF_POINT:
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case D3DTEXF_LINEAR:
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default:
        return linear ? GL_LINEAR : GL_NEAREST;
    }
}

GLint glMagFilter(DWORD magFilter)
{
    return magFilter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
}

// A triangle strip gives GL_TRIANGLES too, since the draw queue breaks strips into separate
// triangles.
GLenum glPrimitive(D3DPRIMITIVETYPE type)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    default:
        return GL_TRIANGLES;
    }
}

namespace {

GLint combinerSource(DWORD argument, int stage)
{
    switch (argument) {
    case D3DTA_TEXTURE:
        return GL_TEXTURE;
    case D3DTA_DIFFUSE:
        return GL_PRIMARY_COLOR;
    default:
        // The current colour of the first stage is the vertex colour.
        return stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS;
    }
}

// Sets either the colour or the alpha half of a unit, as the first three arguments choose. The
// replacing cases leave `source1` as it was, because GL_REPLACE reads only the first source.
void setCombiner(GLenum combine, GLenum source0, GLenum source1, DWORD op, DWORD arg1, DWORD arg2, int stage)
{
    switch (op) {
    case D3DTOP_SELECTARG1:
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, source0, combinerSource(arg1, stage));
        break;
    case D3DTOP_SELECTARG2:
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, source0, combinerSource(arg2, stage));
        break;
    case D3DTOP_DISABLE:
        // The alpha of a stage that only colours passes through.
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, source0, stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS);
        break;
    default:
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, source0, combinerSource(arg1, stage));
        glTexEnvi(GL_TEXTURE_ENV, source1, combinerSource(arg2, stage));
        break;
    }
}

} // namespace

// Works on the active texture unit, which the caller selects; `index` only tells whether this is
// the first stage, where no previous result exists.
void applyStageCombiner(const GLStageStates &stage, int index)
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    setCombiner(GL_COMBINE_RGB, GL_SOURCE0_RGB, GL_SOURCE1_RGB, stage.colourOp, stage.colourArg1, stage.colourArg2,
                index);
    setCombiner(GL_COMBINE_ALPHA, GL_SOURCE0_ALPHA, GL_SOURCE1_ALPHA, stage.alphaOp, stage.alphaArg1,
                stage.alphaArg2, index);
    // Operands are part of the unit's state, so they are set as well: each source gives its plain
    // colour to the colour half and its plain alpha to the alpha half.
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
}

} // namespace platform::d3d
