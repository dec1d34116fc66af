#pragma once
// Drawing with the Direct3D texture: the draw settings, the device-state
// helpers the batches share, untextured primitives, the blit family, free
// quads, the masked two-texture blit and the tiled walk. Vertices go from the
// caller's memory; screen (x, y) becomes (x - 0.5, 0.5 - y), y up.
#include "engine/texture/d3d/KGraphicD3DCommon.h"

#include "engine/texture/tile_plan.h"
#include "engine/window/d3d/colour_word.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct D3DBlitVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(D3DBlitVertex) == 24);

struct D3DMaskedBlitVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
    float maskU, maskV;
};
static_assert(sizeof(D3DMaskedBlitVertex) == 32);

constexpr DWORD kD3DBlitVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kD3DMaskedBlitVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2;
constexpr float kD3DDegreesToRadians = 3.1415927f / 180.0f;
// The sampler stages a caller may bind.
constexpr int32_t kD3DSamplerStages = 8;

// Draws on a usable device only; otherwise the window learns it is lost. Draws
// while the window discards its pixels are dropped, into a target as well: the
// game switches the discard on for the targets whose pixels nobody sees (its
// screen buffer among them) and off for the others, as on OpenGL.
template <class Traits>
void submitD3DVertices(D3DPRIMITIVETYPE type, UINT primitives, const void *vertices, UINT stride, DWORD format)
{
    const KD3DDrawingState<Traits> &state = KD3DDrawingState<Traits>::instance();
    typename Traits::WindowLink *window = state.window;
    if (!window || !state.device)
        return;
    if (window->deviceLost || state.device->TestCooperativeLevel() != D3D_OK) {
        window->deviceLost = true;
        return;
    }
    if (window->pixelsDiscarded())
        return;
    Traits::setVertexFormat(*state.device, format);
    state.device->DrawPrimitiveUP(type, primitives, vertices, stride);
}

// Untransformed draws put back the identity world a transformed draw left.
template <class Traits> void restoreD3DIdentityWorld()
{
    KD3DDrawingState<Traits> &state = KD3DDrawingState<Traits>::instance();
    if (!state.worldMatrixChanged || !state.device)
        return;
    state.device->SetTransform(D3DTS_WORLD, &state.identity);
    state.worldMatrixChanged = false;
}

// Scaling(zoom) x RotationZ(radians) x Translation(x, y) for row vectors.
template <class Traits> void setD3DTransformedWorld(float radians, float zoom, float x, float y)
{
    KD3DDrawingState<Traits> &state = KD3DDrawingState<Traits>::instance();
    if (!state.device)
        return;
    const float c = std::cos(radians), s = std::sin(radians);
    D3DMATRIX world = state.identity;
    world.m[0][0] = zoom * c;
    world.m[0][1] = zoom * s;
    world.m[1][0] = -zoom * s;
    world.m[1][1] = zoom * c;
    world.m[3][0] = x;
    world.m[3][1] = y;
    state.device->SetTransform(D3DTS_WORLD, &world);
    state.worldMatrixChanged = true;
}

template <class Traits>
void submitD3DUntextured(D3DPRIMITIVETYPE type, UINT primitives, const float (*points)[2], int count, uint32_t colour)
{
    restoreD3DIdentityWorld<Traits>();
    D3DBlitVertex vertices[4] = {};
    for (int i = 0; i < count; ++i)
        vertices[i] = D3DBlitVertex{points[i][0], -points[i][1], 0.0f, colour, 0.0f, 0.0f};
    submitD3DVertices<Traits>(type, primitives, vertices, sizeof(D3DBlitVertex), kD3DBlitVertexFormat);
}

int d3dBlendFactorOfCode(int32_t code, int unknown)
{
    static constexpr int factors[] = {D3DBLEND_ZERO,         D3DBLEND_ONE,          D3DBLEND_DESTCOLOR,
                                      D3DBLEND_INVDESTCOLOR, D3DBLEND_SRCALPHA,     D3DBLEND_INVSRCALPHA,
                                      D3DBLEND_DESTALPHA,    D3DBLEND_INVDESTALPHA, D3DBLEND_SRCALPHASAT,
                                      D3DBLEND_SRCCOLOR,     D3DBLEND_INVSRCCOLOR};
    return code >= 0 && code < static_cast<int32_t>(std::size(factors)) ? factors[code] : unknown;
}

template <class Traits> void switchD3DAlphaBlending(bool enabled)
{
    KD3DDrawingState<Traits> &state = KD3DDrawingState<Traits>::instance();
    if (state.alphaBlending == enabled)
        return;
    state.device->SetRenderState(D3DRS_ALPHABLENDENABLE, enabled ? 1 : 0);
    state.alphaBlending = enabled;
}

template <class Traits> void setD3DBlendPair(int source, int destination)
{
    KD3DDrawingState<Traits> &state = KD3DDrawingState<Traits>::instance();
    if (state.sourceBlend == source && state.destinationBlend == destination)
        return;
    state.device->SetRenderState(D3DRS_SRCBLEND, static_cast<DWORD>(source));
    state.device->SetRenderState(D3DRS_DESTBLEND, static_cast<DWORD>(destination));
    state.sourceBlend = source;
    state.destinationBlend = destination;
}

template <class Traits> void unbindD3DStageZero()
{
    KD3DDrawingState<Traits> &state = KD3DDrawingState<Traits>::instance();
    if (!state.boundTexture)
        return;
    state.device->SetTexture(0, nullptr);
    state.boundTexture = nullptr;
    state.boundWidth = 1.0f;
    state.boundHeight = 1.0f;
}

template <class Traits> void forgetD3DBlendPair()
{
    KD3DDrawingState<Traits> &state = KD3DDrawingState<Traits>::instance();
    state.sourceBlend = -1;
    state.destinationBlend = -1;
}

} // namespace

// --- Settings.

template <class Traits> void KGraphicD3DCommon<Traits>::setSmoothFiltering(bool smooth)
{
    m_filter = smooth ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    drawingState().filter = -1;
}

template <class Traits> void KGraphicD3DCommon<Traits>::setAlphaMode(int32_t mode)
{
    static constexpr int pairs[][2] = {
        {D3DBLEND_SRCALPHA, D3DBLEND_ONE},    {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
        {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA}, {D3DBLEND_ZERO, D3DBLEND_INVSRCALPHA},
        {D3DBLEND_SRCALPHA, D3DBLEND_ONE},    {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
    };
    if (mode >= 0 && mode < static_cast<int32_t>(std::size(pairs))) {
        m_sourceBlend = pairs[mode][0];
        m_destinationBlend = pairs[mode][1];
    }
    forgetD3DBlendPair<Traits>();
}

template <class Traits> void KGraphicD3DCommon<Traits>::setBlendFactors(int32_t sourceCode, int32_t destinationCode)
{
    m_sourceBlend = d3dBlendFactorOfCode(sourceCode, D3DBLEND_SRCALPHA);
    m_destinationBlend = d3dBlendFactorOfCode(destinationCode, D3DBLEND_ONE);
    forgetD3DBlendPair<Traits>();
}

template <class Traits> void KGraphicD3DCommon<Traits>::setTextureWrap(int32_t mode)
{
    static constexpr int modes[] = {D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR};
    if (mode >= 0 && mode < static_cast<int32_t>(std::size(modes)))
        m_addressMode = modes[mode];
}

template <class Traits> void KGraphicD3DCommon<Traits>::setBlitColor(float r, float g, float b, float a)
{
    m_blitRed = std::clamp(r, 0.0f, 1.0f);
    m_blitGreen = std::clamp(g, 0.0f, 1.0f);
    m_blitBlue = std::clamp(b, 0.0f, 1.0f);
    m_blitAlpha = std::clamp(a, 0.0f, 1.0f);
    m_blitColour = d3dColourWord(m_blitRed, m_blitGreen, m_blitBlue, m_blitAlpha);
}

template <class Traits> uint32_t KGraphicD3DCommon<Traits>::blitColourWord(float alpha) const
{
    return alpha == 1.0f ? m_blitColour : d3dColourWord(m_blitRed, m_blitGreen, m_blitBlue, m_blitAlpha * alpha);
}

// --- Device-state helpers.

template <class Traits> void KGraphicD3DCommon<Traits>::applyTextureState(int textureIndex)
{
    DrawingState &state = drawingState();
    const bool known = textureIndex >= 0 && textureIndex < kD3DTextureSlots;
    Texture *texture = known ? m_textures[textureIndex] : nullptr;
    if (state.boundTexture != texture) {
        state.device->SetTexture(0, texture);
        state.boundTexture = texture;
        state.boundWidth = texture ? m_textureWidths[textureIndex] : 1.0f;
        state.boundHeight = texture ? m_textureHeights[textureIndex] : 1.0f;
    }
    if (state.filter != m_filter) {
        Traits::setFilter(*state.device, 0, static_cast<DWORD>(m_filter), true);
        state.filter = m_filter;
    }
    if (state.addressMode != m_addressMode) {
        Traits::setAddress(*state.device, 0, static_cast<DWORD>(m_addressMode));
        state.addressMode = m_addressMode;
    }
}

template <class Traits> void KGraphicD3DCommon<Traits>::applyBlendFactors()
{
    setD3DBlendPair<Traits>(m_sourceBlend, m_destinationBlend);
}

template <class Traits> void KGraphicD3DCommon<Traits>::applyUntexturedState()
{
    if (!drawingState().device)
        return;
    unbindD3DStageZero<Traits>();
    switchD3DAlphaBlending<Traits>(true);
    applyBlendFactors();
}

template <class Traits> void KGraphicD3DCommon<Traits>::applyOpaqueState(int textureIndex)
{
    if (!drawingState().device)
        return;
    applyTextureState(textureIndex);
    switchD3DAlphaBlending<Traits>(false);
}

template <class Traits> void KGraphicD3DCommon<Traits>::applyBlendedState(int textureIndex)
{
    if (!drawingState().device)
        return;
    applyTextureState(textureIndex);
    switchD3DAlphaBlending<Traits>(true);
    applyBlendFactors();
}

// --- Untextured primitives.

template <class Traits>
void KGraphicD3DCommon<Traits>::drawUntextured(D3DPRIMITIVETYPE type, UINT primitives, const float (*points)[2],
                                               int count, float r, float g, float b, float a)
{
    applyUntexturedState();
    submitD3DUntextured<Traits>(type, primitives, points, count, d3dColourWord(r, g, b, a));
}

template <class Traits> void KGraphicD3DCommon<Traits>::plotPixel(float x, float y, float r, float g, float b, float a)
{
    const float points[1][2] = {{x, y}};
    drawUntextured(D3DPT_POINTLIST, 1, points, 1, r, g, b, a);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    const float points[2][2] = {{x1, y1}, {x2, y2}};
    drawUntextured(D3DPT_LINELIST, 1, points, 2, r, g, b, a);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    const float points[4][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
    drawUntextured(D3DPT_TRIANGLESTRIP, 2, points, 4, r, g, b, a);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                         float r, float g, float b, float a)
{
    const float points[4][2] = {{x1, y1}, {x2, y2}, {x4, y4}, {x3, y3}};
    drawUntextured(D3DPT_TRIANGLESTRIP, 2, points, 4, r, g, b, a);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::fillScreenRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                                               float a)
{
    if (a <= 0.0f || !drawingState().device)
        return;
    unbindD3DStageZero<Traits>();
    switchD3DAlphaBlending<Traits>(true);
    setD3DBlendPair<Traits>(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    const float points[4][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
    submitD3DUntextured<Traits>(D3DPT_TRIANGLESTRIP, 2, points, 4, d3dColourWord(r, g, b, a));
}

// --- Blits.

template <class Traits>
void KGraphicD3DCommon<Traits>::blitQuad(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX,
                                         bool flipY, float alpha)
{
    blitStretchedQuad(sx1, sy1, sx2, sy2, x, y, x + (sx2 - sx1), y - (sy2 - sy1), flipX, flipY, alpha);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::blitStretchedQuad(float sx1, float sy1, float sx2, float sy2, float x1, float y1,
                                                  float x2, float y2, bool flipX, bool flipY, float alpha)
{
    const DrawingState &state = drawingState();
    if (!state.boundTexture)
        return;
    float left = x1, right = x2, top = y1, bottom = y2;
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);
    const uint32_t colour = blitColourWord(alpha);
    const float u1 = sx1 / state.boundWidth, u2 = sx2 / state.boundWidth;
    const float v1 = sy1 / state.boundHeight, v2 = sy2 / state.boundHeight;
    const D3DBlitVertex vertices[4] = {{left, top, 0.0f, colour, u1, v1},
                                       {right, top, 0.0f, colour, u2, v1},
                                       {left, bottom, 0.0f, colour, u1, v2},
                                       {right, bottom, 0.0f, colour, u2, v2}};
    submitD3DVertices<Traits>(D3DPT_TRIANGLESTRIP, 2, vertices, sizeof(D3DBlitVertex), kD3DBlitVertexFormat);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawImage(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                                          bool flipY)
{
    drawImageF(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawImageF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                           bool flipY)
{
    if (isTiled()) {
        drawTiledImageF(sx1, sy1, sx2, sy2, dx, dy, 0.0f, 1.0f, flipX, flipY, 0.0f, 0.0f);
        return;
    }
    applyOpaqueState(0);
    restoreD3DIdentityWorld<Traits>();
    blitQuad(sx1, sy1, sx2, sy2, dx - 0.5f, 0.5f - dy, flipX, flipY, 1.0f);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawImageBlended(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                                 bool flipX, bool flipY)
{
    drawImageBlendedF(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawImageBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                                  bool flipX, bool flipY)
{
    if (isTiled()) {
        drawTiledImageBlendedF(sx1, sy1, sx2, sy2, dx, dy, 0.0f, 1.0f, 1.0f, flipX, flipY, 0.0f, 0.0f);
        return;
    }
    applyBlendedState(0);
    restoreD3DIdentityWorld<Traits>();
    blitQuad(sx1, sy1, sx2, sy2, dx - 0.5f, 0.5f - dy, flipX, flipY, 1.0f);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawImageTransformed(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                                     float angle, float zoom, bool flipX, bool flipY, float centreX,
                                                     float centreY)
{
    drawImageTransformedF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, centreX, centreY);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawImageTransformedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                                      float angle, float zoom, bool flipX, bool flipY, float centreX,
                                                      float centreY)
{
    drawTransformed(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, false, 1.0f, flipX, flipY, centreX, centreY);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawImageBlendedTransformed(float sx1, float sy1, float sx2, float sy2, short dx,
                                                            short dy, float angle, float zoom, float alpha, bool flipX,
                                                            bool flipY, float centreX, float centreY)
{
    drawImageBlendedTransformedF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, centreX, centreY);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawImageBlendedTransformedF(float sx1, float sy1, float sx2, float sy2, float dx,
                                                             float dy, float angle, float zoom, float alpha, bool flipX,
                                                             bool flipY, float centreX, float centreY)
{
    drawTransformed(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, true, alpha, flipX, flipY, centreX, centreY);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                                float angle, float zoom, bool blended, float alpha, bool flipX,
                                                bool flipY, float centreX, float centreY)
{
    if (zoom <= 0.0f || (blended && alpha <= 0.0f))
        return;
    if (isTiled()) {
        drawTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blended, alpha, flipX, flipY, centreX, centreY);
        return;
    }
    const float hw = (sx2 - sx1) * 0.5f + centreX;
    const float hh = (sy2 - sy1) * 0.5f + centreY;
    if (blended)
        applyBlendedState(0);
    else
        applyOpaqueState(0);
    setD3DTransformedWorld<Traits>(angle * kD3DDegreesToRadians, zoom, dx + hw - 0.5f, 0.5f - (dy + hh));
    blitQuad(sx1, sy1, sx2, sy2, -hw, hh, flipX, flipY, blended ? alpha : 1.0f);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawImageStretched(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                                                   float dx2, float dy2, float alpha, float angle, bool flipX,
                                                   bool flipY, float centreX, float centreY)
{
    applyBlendedState(0);
    const float w = dx2 - dx1, h = dy2 - dy1;
    const float hw = w * 0.5f + centreX, hh = h * 0.5f + centreY;
    // Angles are degrees here as in every other draw.
    setD3DTransformedWorld<Traits>(angle * kD3DDegreesToRadians, 1.0f, dx1 + hw - 0.5f, 0.5f - (dy1 + hh));
    blitStretchedQuad(sx1, sy1, sx2, sy2, -hw, hh, w - hw, hh - h, flipX, flipY, alpha);
}

// --- Free quads.

template <class Traits>
void KGraphicD3DCommon<Traits>::drawImageQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                              float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                              float dx3, float dy3, float dx4, float dy4)
{
    const float source[8] = {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4};
    const float destination[8] = {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4};
    if (isTiled()) {
        drawTiledQuad(source, destination);
        return;
    }
    applyBlendedState(0);
    restoreD3DIdentityWorld<Traits>();
    const DrawingState &state = drawingState();
    if (!state.boundTexture)
        return;
    const uint32_t colour = m_blitColour;
    // A strip through corners 1, 2, 4, 3.
    static constexpr int order[4] = {0, 1, 3, 2};
    D3DBlitVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const int k = order[i];
        vertices[i] =
            D3DBlitVertex{destination[2 * k] - 0.5f,        0.5f - destination[2 * k + 1],        0.0f, colour,
                          source[2 * k] / state.boundWidth, source[2 * k + 1] / state.boundHeight};
    }
    submitD3DVertices<Traits>(D3DPT_TRIANGLESTRIP, 2, vertices, sizeof(D3DBlitVertex), kD3DBlitVertexFormat);
}

template <class Traits> void KGraphicD3DCommon<Traits>::drawTiledQuad(const float source[8], const float destination[8])
{
    const DrawingState &state = drawingState();
    const auto lost = [&state] { return !state.window || state.window->deviceLost; };
    if (lost())
        return;
    KTileRecord pieces[kMaxTileRecords];
    const int pieceCount =
        splitIntoTiles(m_tileCount, m_tiles, static_cast<int>(m_width), static_cast<int>(m_height), pieces);
    const KPoint2 s[4] = {
        {source[0], source[1]}, {source[2], source[3]}, {source[4], source[5]}, {source[6], source[7]}};
    const KPoint2 d[4] = {{destination[0], destination[1]},
                          {destination[2], destination[3]},
                          {destination[4], destination[5]},
                          {destination[6], destination[7]}};
    // The quad as triangles (1, 2, 3) and (1, 3, 4).
    const KPoint2 from[2][3] = {{s[0], s[1], s[2]}, {s[0], s[2], s[3]}};
    const KPoint2 to[2][3] = {{d[0], d[1], d[2]}, {d[0], d[2], d[3]}};
    const uint32_t colour = m_blitColour;
    for (int p = 0; p < pieceCount && !lost(); ++p) {
        const KTileRecord &piece = pieces[p];
        if (piece.x2 <= piece.x1 + 1.0f || piece.y2 <= piece.y1 + 1.0f)
            continue;
        for (int half = 0; half < 2 && !lost(); ++half) {
            KTriangle2 clipped[kMaxClippedTriangles];
            const int count = clipQuadToTiles(KTriangle2{{from[half][0], from[half][1], from[half][2]}}, piece.x1,
                                              piece.y1, piece.x2, piece.y2, clipped);
            if (count == 0)
                continue;
            applyBlendedState(piece.textureIndex);
            restoreD3DIdentityWorld<Traits>();
            if (!state.boundTexture)
                continue;
            for (int t = 0; t < count && !lost(); ++t) {
                D3DBlitVertex vertices[3];
                for (int corner = 0; corner < 3; ++corner) {
                    const KPoint2 &uv = clipped[t].p[corner];
                    const KPoint2 xy = mapTrianglePoint(from[half], to[half], uv);
                    vertices[corner] = D3DBlitVertex{xy.x - 0.5f,
                                                     0.5f - xy.y,
                                                     0.0f,
                                                     colour,
                                                     (uv.x - piece.x1 + piece.tx) / state.boundWidth,
                                                     (uv.y - piece.y1 + piece.ty) / state.boundHeight};
                }
                submitD3DVertices<Traits>(D3DPT_TRIANGLELIST, 1, vertices, sizeof(D3DBlitVertex), kD3DBlitVertexFormat);
            }
        }
    }
}

// --- The masked blit.

template <class Traits>
void KGraphicD3DCommon<Traits>::drawImageMasked(float sx1, float sy1, float sx2, float sy2, KGraphic *mask, float mx1,
                                                float my1, float mx2, float my2, float dx1, float dy1, float dx2,
                                                float dy2, bool flipX, bool flipY)
{
    auto *maskTexture = dynamic_cast<KGraphicD3DCommon *>(mask);
    const DrawingState &state = drawingState();
    if (!maskTexture || !state.device)
        return;
    applyBlendedState(0);
    restoreD3DIdentityWorld<Traits>();
    Texture *maskLevels = maskTexture->m_textures[0];
    if (!state.boundTexture || !maskLevels)
        return;
    Device *device = state.device;
    device->SetTexture(1, maskLevels);
    Traits::setFilter(*device, 1, static_cast<DWORD>(maskTexture->m_filter), false);
    Traits::setAddress(*device, 1, static_cast<DWORD>(maskTexture->m_addressMode));
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);

    float left = dx1 - 0.5f, right = dx2 - 0.5f, top = 0.5f - dy1, bottom = 0.5f - dy2;
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);
    const float w = state.boundWidth, h = state.boundHeight;
    const float mw = maskTexture->m_textureWidths[0], mh = maskTexture->m_textureHeights[0];
    const uint32_t colour = m_blitColour;
    const D3DMaskedBlitVertex vertices[4] = {
        {left, top, 0.0f, colour, sx1 / w, sy1 / h, mx1 / mw, my1 / mh},
        {right, top, 0.0f, colour, sx2 / w, sy1 / h, mx2 / mw, my1 / mh},
        {left, bottom, 0.0f, colour, sx1 / w, sy2 / h, mx1 / mw, my2 / mh},
        {right, bottom, 0.0f, colour, sx2 / w, sy2 / h, mx2 / mw, my2 / mh},
    };
    submitD3DVertices<Traits>(D3DPT_TRIANGLESTRIP, 2, vertices, sizeof(D3DMaskedBlitVertex),
                              kD3DMaskedBlitVertexFormat);

    device->SetTexture(1, nullptr);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

// --- Tiled images.

template <class Traits>
void KGraphicD3DCommon<Traits>::drawTiledImage(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                               float angle, float zoom, bool flipX, bool flipY, float centreX,
                                               float centreY)
{
    drawTiledImageF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, centreX, centreY);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawTiledImageBlended(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                                      float angle, float zoom, float alpha, bool flipX, bool flipY,
                                                      float centreX, float centreY)
{
    drawTiledImageBlendedF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, centreX, centreY);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawTiledImageF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                                float angle, float zoom, bool flipX, bool flipY, float centreX,
                                                float centreY)
{
    drawTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, false, 1.0f, flipX, flipY, centreX, centreY);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawTiledImageBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                                       float angle, float zoom, float alpha, bool flipX, bool flipY,
                                                       float centreX, float centreY)
{
    drawTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, true, alpha, flipX, flipY, centreX, centreY);
}

template <class Traits>
void KGraphicD3DCommon<Traits>::drawTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                          float zoom, bool blended, float alpha, bool flipX, bool flipY, float centreX,
                                          float centreY)
{
    if (!isTiled() || zoom <= 0.0f || !drawingState().device)
        return;
    const float hw = (sx2 - sx1) * 0.5f + centreX;
    const float hh = (sy2 - sy1) * 0.5f + centreY;
    setD3DTransformedWorld<Traits>(angle * kD3DDegreesToRadians, zoom, dx + hw - 0.5f, 0.5f - (dy + hh));
    // A source rectangle that starts left of or above the image draws the
    // image that much further right or down, and nothing for the missing part.
    float offX = -2.0f * hw, offY = -2.0f * hh;
    if (sx1 < 0.0f) {
        offX -= sx1;
        sx1 = 0.0f;
    }
    if (sy1 < 0.0f) {
        offY -= sy1;
        sy1 = 0.0f;
    }
    KTilePiece pieces[kMaxTileRecords];
    const int count = walkTiles(m_tiles, m_tileCount, sx1, sy1, sx2, sy2, flipX, flipY, pieces);
    for (int i = 0; i < count; ++i) {
        const KTilePiece &piece = pieces[i];
        const int index = m_tiles[piece.record].textureIndex;
        if (blended)
            applyBlendedState(index);
        else
            applyOpaqueState(index);
        blitQuad(piece.texX, piece.texY, piece.texX + piece.width, piece.texY + piece.height, offX + piece.offsetX + hw,
                 -(offY + piece.offsetY + hh), flipX, flipY, blended ? alpha : 1.0f);
    }
}

// --- Binding for other users of the device.

template <class Traits> void KGraphicD3DCommon<Traits>::bindTexture(int32_t stage, bool enable, bool clear)
{
    Device *device = drawingState().device;
    if (!device || stage < 0 || stage >= kD3DSamplerStages)
        return;
    const DWORD sampler = static_cast<DWORD>(stage);
    if (!enable) {
        device->SetTexture(sampler, nullptr);
        return;
    }
    if (clear)
        device->Present();
    device->SetTexture(sampler, m_textures[0]);
    Traits::setFilter(*device, sampler, static_cast<DWORD>(m_filter), false);
    Traits::setAddress(*device, sampler, static_cast<DWORD>(m_addressMode));
}
