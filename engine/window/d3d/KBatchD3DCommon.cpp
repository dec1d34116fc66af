/*
 * Collects triangles in main memory and draws them through a vertex buffer used as a ring.
 * allocateVertices fixes kind and size, beginBatch opens a batch for one texture, the add methods
 * reserve space with makeRoom and write through storeVertex, and endBatch copies the collected
 * span into the buffer and draws it. A full buffer makes an add method flush, so drawing can start
 * before the caller ends the batch. Static vertices are instead written straight into the locked
 * buffer and drawn by range. Losing the buffer keeps arrays, capacity and kind, so createBuffer
 * can build it again.
 */
#include "engine/window/d3d/KBatchD3DCommon.h"

#include "engine/core/log.h"
#include "engine/texture/KGraphic.h"
#include "engine/window/d3d/colour_word.h"
#include "engine/window/d3d/static_vertex_range.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr int kVerticesPerTriangle = 3;
constexpr int kVerticesPerTwoTriangleQuad = 6;
// Destination pixels are shifted so that texel centres land on pixel centres.
constexpr float kPixelCentreShift = 0.5f;
constexpr float kRadiansPerDegree = 3.1415927f / 180.0f;

float shifted(float position)
{
    return position - kPixelCentreShift;
}

// A texture without a size yet gives coordinates in pixels rather than infinities.
float textureExtent(float size)
{
    return size > 0.0f ? size : 1.0f;
}

} // namespace

// The prefix is kept as a pointer, so its string must outlive the batch.
KBatchD3DCommon::KBatchD3DCommon(KObjectList &batches, const char *logPrefix)
    : KBatch(batches), m_logPrefix(logPrefix)
{
}

bool KBatchD3DCommon::allocateQuads(int count)
{
    // The upper bound keeps the multiplication by 6 within an int; a negative count becomes 0.
    count = std::clamp(count, 0, std::numeric_limits<int>::max() / kVerticesPerTwoTriangleQuad);
    return allocateVertices(count * kVerticesPerTwoTriangleQuad, kD3DLitKind);
}

bool KBatchD3DCommon::allocateVertices(int count, int kind)
{
    // The old contents go before the kind is checked, so an unknown kind returns false and leaves
    // the batch empty with kind -1.
    freeVertices();
    count = std::max(count, 0);
    if (kind == kD3DTransformedKind)
        m_transformed.resize(count);
    else if (kind == kD3DLitKind)
        m_lit.resize(count);
    else if (kind != kD3DStaticKind)
        return false;
    m_capacity = count;
    m_kind = kind;
    m_start = 0;
    m_count = 0;
    m_inBatch = false;
    // The result is not passed on: true means the arrays and settings are in place. Without a
    // buffer beginBatch refuses to open, and a later createBuffer can try again with the same
    // capacity and kind.
    createBuffer();
    return true;
}

// Capacity and kind go too: a buffer made again after a reset must not stand
// for arrays that no longer exist.
void KBatchD3DCommon::freeVertices()
{
    dropVertexBuffer();
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<KD3DTransformedVertex>().swap(m_transformed);
    std::vector<KD3DLitVertex>().swap(m_lit);
    m_capacity = 0;
    m_kind = -1;
    m_start = 0;
    m_count = 0;
    m_inBatch = false;
}

void KBatchD3DCommon::dropVertexBuffer()
{
    // An open static lock is closed before the buffer goes, and the pointer is cleared so that
    // setStaticVertex cannot write into released memory.
    if (m_staticWrite) {
        unlockVertexBuffer();
        m_staticWrite = nullptr;
    }
    releaseVertexBuffer();
}

void KBatchD3DCommon::loseBuffer()
{
    m_bufferLost = true;
    dropVertexBuffer();
}

void KBatchD3DCommon::loseEveryBuffer(KObjectList &batches)
{
    // The cast is unchecked, so the list must hold nothing but batches derived from this class.
    for (KObjectListable *item = batches.head; item; item = item->next())
        static_cast<KBatchD3DCommon *>(item)->loseBuffer();
}

// A batch still open here is closed without being drawn, and its vertices are dropped by the next
// beginBatch. Starting at 0 makes the next flush lock with discard.
void KBatchD3DCommon::restartFrame()
{
    m_start = 0;
    m_inBatch = false;
}

bool KBatchD3DCommon::createBuffer()
{
    // Nothing has been allocated, so having no buffer counts as success.
    if (m_capacity == 0)
        return true;
    dropVertexBuffer();
    const KD3DVertexKind *layout = d3dVertexKind(m_kind);
    if (!layout || !hasDevice())
        return false;
    // The length is computed in 64 bits because a large capacity times the vertex size can pass 32
    // bits. Such a length is reported as out of video memory without asking the device.
    const uint64_t length = static_cast<uint64_t>(m_capacity) * static_cast<uint64_t>(layout->size);
    const HRESULT result = length > std::numeric_limits<UINT>::max()
                               ? D3DERR_OUTOFVIDEOMEMORY
                               : createVertexBuffer(static_cast<UINT>(length), *layout);
    if (result == D3D_OK && hasVertexBuffer())
        return true;
    logMessage("%s: CreateVertexBuffer returned 0x%X for %d %s vertices, error", m_logPrefix,
               static_cast<unsigned>(result), m_capacity, layout->label);
    return false;
}

bool KBatchD3DCommon::checkBufferLost()
{
    // Reading clears the flag, so each loss is reported once. Recreating the buffer does not clear
    // it, and the client still learns that static contents must be written again.
    return std::exchange(m_bufferLost, false);
}

// A static batch has no array to collect into: it never opens.
void KBatchD3DCommon::beginBatch(KGraphic *graphic)
{
    // adoptGraphic comes last, so a batch refused for another reason does not take over the
    // texture.
    if (!graphic || !hasVertexBuffer() || (m_kind != kD3DTransformedKind && m_kind != kD3DLitKind) ||
        !adoptGraphic(graphic))
        return;
    m_graphic = graphic;
    m_textureWidth = textureExtent(graphic->getTextureWidth());
    m_textureHeight = textureExtent(graphic->getTextureHeight());
    // Vertices not yet flushed are dropped, while m_start stays, so the new batch continues in the
    // ring behind the last one drawn.
    m_count = 0;
    m_inBatch = true;
}

int KBatchD3DCommon::vertexSize() const
{
    return m_kind == kD3DTransformedKind ? static_cast<int>(sizeof(KD3DTransformedVertex))
                                         : static_cast<int>(sizeof(KD3DLitVertex));
}

const void *KBatchD3DCommon::arrayAt(int index) const
{
    if (m_kind == kD3DTransformedKind)
        return m_transformed.data() + index;
    return m_lit.data() + index;
}

// A batch that was not copied keeps its start and count; its vertices are
// dropped by the next beginBatch.
void KBatchD3DCommon::endBatch()
{
    // A batch without vertices returns still open and touches no device state.
    if (!m_inBatch || m_count <= 0)
        return;
    prepareBatchDraw();
    // Past 0 the lock promises not to touch vertices the device may still be reading, which holds
    // because the copy begins behind them. At 0 the old contents are given up, so the driver can
    // supply fresh memory instead of waiting.
    const DWORD flags = m_start != 0 ? D3DLOCK_NOOVERWRITE : D3DLOCK_DISCARD;
    if (hasVertexBuffer() && !deviceLost()) {
        if (auto *memory = static_cast<unsigned char *>(lockVertexBuffer(flags))) {
            const size_t size = static_cast<size_t>(vertexSize());
            // Array and buffer use the same index, so m_start offsets both sides of the copy.
            std::memcpy(memory + static_cast<size_t>(m_start) * size, arrayAt(m_start),
                        static_cast<size_t>(m_count) * size);
            unlockVertexBuffer();
            // The count divides evenly by 3, since the add methods store 3 or 6 vertices at a
            // time.
            if (!deviceLost() && !drawsDiscarded())
                drawTriangles(d3dVertexKind(m_kind)->fvf, vertexSize(), m_start, m_count / kVerticesPerTriangle);
            // The ring advances even when the draw was skipped. Ending exactly at the capacity
            // wraps to 0: with capacity 600, start 594 and count 6 the next start is 0, and the
            // next lock discards.
            m_start = (m_start + m_count) % m_capacity;
            m_count = 0;
        }
    }
    m_inBatch = false;
}

bool KBatchD3DCommon::makeRoom(int n)
{
    if (!m_inBatch)
        return false;
    // With capacity 12, start 0 and count 9, a quad finds 3 free places and needs 6. The 9
    // vertices are drawn, the last 3 places stay unused, and the batch reopens at 0 with room for
    // 12.
    if (m_capacity - m_start - m_count < n) {
        KGraphic *graphic = m_graphic;
        endBatch();
        m_start = 0;
        beginBatch(graphic);
    }
    // Checked again because reopening can fail, and because n can exceed the whole capacity.
    return m_inBatch && m_capacity - m_start - m_count >= n;
}

// There is no bounds check here: the caller must have had makeRoom succeed for all the vertices it
// stores.
void KBatchD3DCommon::storeVertex(float x, float y, float z, float rhw, uint32_t colour, float u, float v)
{
    const int index = m_start + m_count++;
    if (m_kind == kD3DLitKind) {
        // A lit vertex has no place for rhw, so that value is dropped.
        m_lit[index] = {x, -y, z, colour, u, v};
        return;
    }
    const KD3DScreenMapping mapping = screenMapping();
    // Scaling comes before the offset: with scale 2 and offsetX 10, x 100 becomes 210. Callers
    // have already taken off the half pixel, so that shift is scaled as well.
    if (mapping.scaling) {
        x = mapping.scale * x + mapping.offsetX;
        y = mapping.scale * y + mapping.offsetY;
    }
    m_transformed[index] = {x, y, z, rhw, colour, u, v};
}

void KBatchD3DCommon::storeQuad(const Point corners[4], uint32_t colour)
{
    // Two triangles: top-left, top-right, bottom-left, then top-right, bottom-right, bottom-left.
    static constexpr int kOrder[kVerticesPerTwoTriangleQuad] = {0, 1, 2, 1, 3, 2};
    for (int i : kOrder)
        storeVertex(corners[i].x, corners[i].y, 0.0f, 1.0f, colour, corners[i].u, corners[i].v);
}

void KBatchD3DCommon::storeTriangle3D(const Corner3D corners[3])
{
    for (int i = 0; i < kVerticesPerTriangle; ++i) {
        const Corner3D &c = corners[i];
        // rhw is the reciprocal of w without its sign, so w 2 and w -2 both give 0.5; w must not
        // be 0. Source coordinates arrive in texels and are divided by the texture size.
        storeVertex(shifted(c.x), shifted(c.y), c.z, std::fabs(1.0f / c.w), c.colour, c.su / m_textureWidth,
                    c.sv / m_textureHeight);
    }
}

uint32_t KBatchD3DCommon::blitColourWord(float alphaFactor) const
{
    const KD3DBlitColour blit = blitColour();
    return d3dColourWord(blit.red, blit.green, blit.blue, blit.alpha * alphaFactor);
}

void KBatchD3DCommon::imageCorners(float left, float top, float right, float bottom, float sx1, float sy1, float sx2,
                                   float sy2, bool flipX, bool flipY, Point corners[4]) const
{
    float u1 = sx1 / m_textureWidth, u2 = sx2 / m_textureWidth;
    float v1 = sy1 / m_textureHeight, v2 = sy2 / m_textureHeight;
    // Flipping exchanges texture coordinates and leaves the positions alone. For texels 0 to 16 of
    // a texture 64 wide, the left edge gets u 0.25 and the right edge 0.
    if (flipX)
        std::swap(u1, u2);
    if (flipY)
        std::swap(v1, v2);
    corners[0] = {left, top, u1, v1};
    corners[1] = {right, top, u2, v1};
    corners[2] = {left, bottom, u1, v2};
    corners[3] = {right, bottom, u2, v2};
}

void KBatchD3DCommon::addFilledTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                                        float b, float a)
{
    // Alpha is tested first, so an invisible shape cannot cause a flush.
    if (a <= 0.0f || !makeRoom(kVerticesPerTriangle))
        return;
    const uint32_t colour = d3dColourWord(r, g, b, a);
    // All corners share texture coordinate (0, 0), so the shape samples a single point of the
    // batch's texture.
    storeVertex(shifted(x1), shifted(y1), 0.0f, 1.0f, colour, 0.0f, 0.0f);
    storeVertex(shifted(x2), shifted(y2), 0.0f, 1.0f, colour, 0.0f, 0.0f);
    storeVertex(shifted(x3), shifted(y3), 0.0f, 1.0f, colour, 0.0f, 0.0f);
}

void KBatchD3DCommon::addFilledRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    if (a <= 0.0f || !makeRoom(kVerticesPerTwoTriangleQuad))
        return;
    // x2 and y2 are the edges just past the last pixel: unscaled, a span from 0 to 10 becomes -0.5
    // to 9.5 and covers pixels 0 to 9.
    const float left = shifted(x1), top = shifted(y1), right = shifted(x2), bottom = shifted(y2);
    const Point corners[4] = {{left, top, 0, 0}, {right, top, 0, 0}, {left, bottom, 0, 0}, {right, bottom, 0, 0}};
    storeQuad(corners, d3dColourWord(r, g, b, a));
}

void KBatchD3DCommon::addImage(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY)
{
    if (!makeRoom(kVerticesPerTwoTriangleQuad))
        return;
    Point corners[4];
    // The destination takes its size from the source rectangle, one pixel per texel before any
    // mapping.
    imageCorners(shifted(dx), shifted(dy), shifted(dx + (sx2 - sx1)), shifted(dy + (sy2 - sy1)), sx1, sy1, sx2, sy2,
                 flipX, flipY, corners);
    storeQuad(corners, blitColourWord(1.0f));
}

void KBatchD3DCommon::addZoomedImage(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                     float zoom, float alpha, bool flipX, bool flipY, float centreX, float centreY)
{
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(alpha > 0.0f) || !(zoom > 0.0f) || !makeRoom(kVerticesPerTwoTriangleQuad))
        return;
    const float w = sx2 - sx1, h = sy2 - sy1;
    // The zoom keeps the point (dx + cx, dy + cy) in its place.
    const float cx = w * 0.5f + centreX, cy = h * 0.5f + centreY;
    // With dx 100, a source 32 wide, zoom 2 and centreX 0, left is 99.5 + 16 - 32 = 83.5 and right
    // is 147.5. The middle stays at 115.5, where it was without the zoom.
    const float left = shifted(dx) + cx - cx * zoom;
    const float right = left + w * zoom;
    const float top = shifted(dy) + cy - cy * zoom;
    const float bottom = top + h * zoom;
    Point corners[4];
    imageCorners(left, top, right, bottom, sx1, sy1, sx2, sy2, flipX, flipY, corners);
    if (angle != 0.0f) {
        // About the zoomed rectangle's own centre; a positive angle turns
        // counter-clockwise on a screen whose y runs down.
        const float theta = angle * kRadiansPerDegree;
        const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
        const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
        const float centreOfX = (left + right) / 2.0f, centreOfY = (top + bottom) / 2.0f;
        for (Point &corner : corners) {
            const float ex = corner.x - centreOfX, ey = corner.y - centreOfY;
            // At 90 degrees c is about 0 and s is 1, so a point 10 to the right of the centre
            // lands 10 above it. Texture coordinates are untouched and the image turns with its
            // corners.
            corner.x = centreOfX + ex * c + ey * s;
            corner.y = centreOfY - ex * s + ey * c;
        }
    }
    storeQuad(corners, blitColourWord(alpha));
}

void KBatchD3DCommon::addImageTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                          float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                          float centreY)
{
    addZoomedImage(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, centreX, centreY);
}

void KBatchD3DCommon::addImageScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                                     float alpha, float centreX, float centreY)
{
    // Angle 0 skips the rotation step.
    addZoomedImage(sx1, sy1, sx2, sy2, dx, dy, 0.0f, zoom, alpha, false, false, centreX, centreY);
}

// The destination runs clockwise from its top-left corner; its points 0, 1,
// 3, 2 are the quad's top-left, top-right, bottom-left and bottom-right.
void KBatchD3DCommon::addImageQuad(float sx0, float sy0, float sx1, float sy1, float sx2, float sy2, float sx3,
                                   float sy3, float dx0, float dy0, float dx1, float dy1, float dx2, float dy2,
                                   float dx3, float dy3)
{
    if (!makeRoom(kVerticesPerTwoTriangleQuad))
        return;
    const float tw = m_textureWidth, th = m_textureHeight;
    // Source points 2 and 3 change places together with their destinations, so each corner keeps
    // its own texel. The source may be any four points, not just an upright rectangle.
    const Point corners[4] = {{shifted(dx0), shifted(dy0), sx0 / tw, sy0 / th},
                              {shifted(dx1), shifted(dy1), sx1 / tw, sy1 / th},
                              {shifted(dx3), shifted(dy3), sx3 / tw, sy3 / th},
                              {shifted(dx2), shifted(dy2), sx2 / tw, sy2 / th}};
    storeQuad(corners, blitColourWord(1.0f));
}

void KBatchD3DCommon::addTriangle3D(float su0, float sv0, float su1, float sv1, float su2, float sv2, float x0,
                                    float y0, float z0, float w0, float x1, float y1, float z1, float w1, float x2,
                                    float y2, float z2, float w2)
{
    // Limited to pre-transformed vertices, the kind that stores the rhw derived from w.
    if (m_kind != kD3DTransformedKind || !makeRoom(kVerticesPerTriangle))
        return;
    const uint32_t colour = blitColourWord(1.0f);
    const Corner3D corners[3] = {{x0, y0, z0, w0, su0, sv0, colour},
                                 {x1, y1, z1, w1, su1, sv1, colour},
                                 {x2, y2, z2, w2, su2, sv2, colour}};
    storeTriangle3D(corners);
}

void KBatchD3DCommon::addTriangle3DShaded(float su0, float sv0, float su1, float sv1, float su2, float sv2, float x0,
                                          float y0, float z0, float w0, float shade0, float x1, float y1, float z1,
                                          float w1, float shade1, float x2, float y2, float z2, float w2,
                                          float shade2)
{
    // The kind is tested here because addTriangle3DColored does not test it. Each shade then
    // serves as equal red, green and blue factors.
    if (m_kind != kD3DTransformedKind)
        return;
    addTriangle3DColored(su0, sv0, su1, sv1, su2, sv2, x0, y0, z0, w0, shade0, shade0, shade0, x1, y1, z1, w1,
                         shade1, shade1, shade1, x2, y2, z2, w2, shade2, shade2, shade2);
}

void KBatchD3DCommon::addTriangle3DColored(float su0, float sv0, float su1, float sv1, float su2, float sv2,
                                           float x0, float y0, float z0, float w0, float r0, float g0, float b0,
                                           float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                                           float x2, float y2, float z2, float w2, float r2, float g2, float b2)
{
    // A lit batch is accepted as well; there storeVertex negates y and drops the value derived
    // from w.
    if (!makeRoom(kVerticesPerTriangle))
        return;
    const KD3DBlitColour blit = blitColour();
    const auto tinted = [&blit](float r, float g, float b) {
        // Corner colours multiply the current blit colour, so red 0.5 under a blit red of 0.8
        // gives 0.4. Alpha comes from the blit colour alone.
        return d3dColourWord(blit.red * r, blit.green * g, blit.blue * b, blit.alpha);
    };
    const Corner3D corners[3] = {{x0, y0, z0, w0, su0, sv0, tinted(r0, g0, b0)},
                                 {x1, y1, z1, w1, su1, sv1, tinted(r1, g1, b1)},
                                 {x2, y2, z2, w2, su2, sv2, tinted(r2, g2, b2)}};
    storeTriangle3D(corners);
}

void KBatchD3DCommon::beginStaticVertices()
{
    // A second begin while the lock is open is ignored, which keeps locks and unlocks paired.
    if (m_kind != kD3DStaticKind || m_staticWrite || !hasVertexBuffer())
        return;
    // A failed lock leaves the pointer null, and setStaticVertex and endStaticVertices then do
    // nothing.
    m_staticWrite = static_cast<KD3DStaticVertex *>(lockVertexBuffer(0));
}

void KBatchD3DCommon::setStaticVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                                      float v)
{
    const int slot = staticVertexSlot(index, m_capacity);
    // Outside a begin and end pair, or with an index that has no slot, the vertex is silently
    // ignored.
    if (!m_staticWrite || slot < 0)
        return;
    m_staticWrite[slot] = {x, y, z, nx, ny, nz, u, v};
}

// Must run before drawing: drawStaticVertices refuses while the lock is open.
void KBatchD3DCommon::endStaticVertices()
{
    if (!m_staticWrite)
        return;
    unlockVertexBuffer();
    m_staticWrite = nullptr;
}

// Only a static buffer holds vertices of the static layout: any other would be
// read past its end.
void KBatchD3DCommon::drawStaticVertices(int first, int count, KGraphic *graphic)
{
    const KStaticRange range = clampStaticRange(first, count, m_capacity);
    // Vertices that do not complete a triangle are left out: a range of 8 draws 2 triangles.
    const int triangles = range.count / kVerticesPerTriangle;
    if (m_kind != kD3DStaticKind || !graphic || !hasVertexBuffer() || deviceLost() || m_staticWrite ||
        triangles <= 0 || drawsDiscarded())
        return;
    // Binding waits until the other checks have passed, so a draw refused by them leaves the
    // device's state alone.
    if (!prepareStaticDraw(graphic))
        return;
    const KD3DVertexKind *layout = d3dVertexKind(kD3DStaticKind);
    drawTriangles(layout->fvf, layout->size, range.first, triangles);
}
