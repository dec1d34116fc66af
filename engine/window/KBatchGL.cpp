/*
 * Collects quads and triangles of one texture in client memory and draws them with a single
 * glDrawArrays call; a separate static array holds mesh vertices that are written once and drawn
 * by range. beginBatch opens the batch, the add methods turn their arguments into corners or
 * vertices, makeRoom draws and reopens when the next shape does not fit, and endBatch binds the
 * texture and draws. Drawing methods first offer themselves to the frame journal and return at
 * once if it keeps the call. Allocation must come before beginBatch, since a batch without dynamic
 * arrays does not open. The GL draw state shared with the texture code records whose arrays GL
 * points at.
 */
#include "engine/window/KBatchGL.h"

#include "engine/texture/KGraphicGL.h"
#include "engine/texture/gl_draw_state.h"
#include "engine/window/frame_journal.h"

#include <GL/glext.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

KObjectList g_liveBatches;

// Memory is reserved at 4 floats per vertex for either kind, so one capacity in vertices holds for
// both layouts.
constexpr int kPositionFloats = 4; // 16 bytes per vertex: quads use 2 floats, triangles 4
constexpr int kStaticFloats = 8;   // position, normal, texture coordinates
constexpr int kStaticStride = kStaticFloats * sizeof(float);
constexpr int kQuadVertices = 4;
constexpr int kTriangleVertices = 3;
constexpr int kVerticesPerQuad = 6;
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

// Turns a y that grows downwards into GL's, which grows upwards: with a screen height of 600, y =
// 0 becomes 600 and y = 600 becomes 0.
float batchScreenY(float y)
{
    return glDrawState().screenHeight - y;
}

// Gives zeroed floats, or null instead of an exception when memory runs out, so callers must test
// the result. The cast to size_t comes before the multiplication so that the product is not
// computed in int.
std::unique_ptr<float[]> allocateFloats(int vertices, int floatsPerVertex)
{
    return std::unique_ptr<float[]>(new (std::nothrow) float[static_cast<size_t>(vertices) * floatsPerVertex]());
}

} // namespace

KBatchGL::KBatchGL() : KBatch(g_liveBatches) {}

KBatchGL::~KBatchGL()
{
    freeVertices();
}

KObjectList &KBatchGL::liveList()
{
    return g_liveBatches;
}

bool KBatchGL::allocateQuads(int count)
{
    // Keeps count * 6 within int. A count of 0 passes here and is refused by allocateVertices.
    if (count < 0 || count > std::numeric_limits<int>::max() / kVerticesPerQuad)
        return false;
    // Six vertices are reserved per quad but putQuad stores four, so room for 100 quads (600
    // vertices) takes 150 before a draw is forced.
    return allocateVertices(count * kVerticesPerQuad, 1);
}

bool KBatchGL::allocateVertices(int count, int mode)
{
    // Kept calls fill and draw the arrays as they are.
    frameJournal().flush();
    // The upper limit keeps the static array's byte size, count * 32, within int. The check stands
    // before freeVertices, so refused arguments leave the present arrays untouched, whereas a
    // failed allocation further down leaves the batch empty.
    if (mode < 0 || mode > 2 || count <= 0 || count > std::numeric_limits<int>::max() / kStaticStride)
        return false;
    // Dropping both kinds first means a batch holds either dynamic or static arrays, and
    // m_capacity describes whichever it is.
    freeVertices();
    if (mode == 2) {
        m_static = allocateFloats(count, kStaticFloats);
        if (!m_static)
            return false;
        // The buffer object is optional: without one m_vertexBuffer stays 0 and drawStaticVertices
        // reads the client array. Only the name is made here; endStaticVertices fills it.
        const KGLEntryPoints &gl = glEntryPoints();
        if (glDrawState().caps.vertexBuffers && gl.genBuffers)
            gl.genBuffers(1, &m_vertexBuffer);
    } else {
        m_positions = allocateFloats(count, kPositionFloats);
        m_texCoords = allocateFloats(count, 2);
        m_colours = allocateFloats(count, 4);
        // One of the three may have failed after others succeeded; freeVertices releases those, so
        // no half-allocated set remains.
        if (!m_positions || !m_texCoords || !m_colours) {
            freeVertices();
            return false;
        }
    }
    m_capacity = count;
    return true;
}

void KBatchGL::freeVertices()
{
    // Kept calls refer to this batch and its arrays, so they must run before the memory goes. The
    // destructor relies on this too.
    frameJournal().flush();
    KGLDrawState &state = glDrawState();
    // GL may still point into these arrays, so ownership is given up before they are released.
    if (state.arrayOwner == this)
        claimClientArrays();
    if (m_vertexBuffer) {
        glEntryPoints().deleteBuffers(1, &m_vertexBuffer);
        m_vertexBuffer = 0;
    }
    m_positions.reset();
    m_texCoords.reset();
    m_colours.reset();
    m_static.reset();
    m_capacity = 0;
    // Closes without drawing: vertices still pending are dropped, not flushed.
    m_open = false;
    m_staticWriting = false;
    m_pendingQuads = 0;
    m_pendingTriangles = 0;
}

void KBatchGL::beginBatch(KGraphic *texture)
{
    // The journal gets the member and its arguments so that it can run the call later. When it
    // keeps the call, nothing in the batch may change now, or the state would get ahead of the
    // calls kept earlier.
    const KJournalCall call(this, &KBatchGL::beginBatch, texture);
    if (call.kept())
        return;
    if (!texture || !m_positions)
        return;
    m_texture = texture;
    // Null for a texture of another class; the batch then draws untextured and tint() falls back
    // to white.
    m_textureGL = dynamic_cast<KGraphicGL *>(texture);
    // Texture pixels are divided by these to get texture coordinates: pixel 128 with a divisor of
    // 512 gives 0.25. They are read again each time the batch opens.
    m_divisorX = texture->getTexCoordScaleX();
    m_divisorY = texture->getTexCoordScaleY();
    // Opening a batch that is already open discards its pending vertices, so endBatch has to come
    // first if they are to be drawn.
    m_pendingQuads = 0;
    m_pendingTriangles = 0;
    m_open = true;
}

// A null texture also ends in the untextured branch, because dynamic_cast of null gives null;
// drawStaticVertices can therefore be called without a texture.
void KBatchGL::bindBatchTexture(KGraphic *texture)
{
    if (KGraphicGL *graphic = dynamic_cast<KGraphicGL *>(texture))
        graphic->bindBlended(1.0f, 0);
    else
        disableTexturing();
}

void KBatchGL::endBatch()
{
    const KJournalCall call(this, &KBatchGL::endBatch);
    if (call.kept())
        return;
    if (!m_open)
        return;
    // Closed before the early returns below, so an empty or discarded batch ends up closed as
    // well.
    m_open = false;
    if (m_pendingQuads == 0 && m_pendingTriangles == 0)
        return;
    if (drawsDiscarded()) {
        m_pendingQuads = 0;
        m_pendingTriangles = 0;
        return;
    }
    // The texture binds first: binding hands the client arrays back to the texture layer.
    bindBatchTexture(m_texture);
    KGLDrawState &state = glDrawState();
    // Lets freeVertices know that GL's pointers lead into this batch.
    state.arrayOwner = this;
    glEnableClientState(GL_COLOR_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, m_texCoords.get());
    glColorPointer(4, GL_FLOAT, 0, m_colours.get());
    // At most one of the two counts is above zero, because makeRoom draws before the kind changes.
    // Both count vertices, not shapes: 3 quads are 12.
    if (m_pendingQuads > 0) {
        glVertexPointer(2, GL_FLOAT, 0, m_positions.get());
        glDrawArrays(GL_QUADS, 0, m_pendingQuads);
    } else {
        glVertexPointer(4, GL_FLOAT, 0, m_positions.get());
        glDrawArrays(GL_TRIANGLES, 0, m_pendingTriangles);
    }
    // Drawing from a colour array leaves the current colour undefined.
    state.colourNotWhite = true;
    m_pendingQuads = 0;
    m_pendingTriangles = 0;
}

// Makes sure the next shape fits, and must return true before putQuad or putTriangle, which check
// no bounds. Quads and triangles lay out positions differently, so a change of kind forces a draw
// just as a full array does, which also keeps the drawing order. With a capacity of 6 and one quad
// pending, 4 + 4 exceeds 6, so that quad is drawn and the batch reopened.
bool KBatchGL::makeRoom(bool quad)
{
    if (!m_open)
        return false;
    const bool fits = quad ? m_pendingTriangles == 0 && m_pendingQuads + kQuadVertices <= m_capacity
                           : m_pendingQuads == 0 && m_pendingTriangles + kTriangleVertices <= m_capacity;
    if (!fits) {
        KGraphic *texture = m_texture;
        endBatch();
        beginBatch(texture);
    }
    // Even an empty batch may be too small: a capacity of 3 takes a triangle but not a quad.
    return quad ? kQuadVertices <= m_capacity : kTriangleVertices <= m_capacity;
}

// Read for each shape as it is added, so the blit colour may change within a batch. Its alpha
// multiplies the given one: 0.5 and 0.5 give 0.25.
KBatchGL::Colour KBatchGL::tint(float alpha) const
{
    if (m_textureGL && m_textureGL->isBlitColorActive()) {
        const float *c = m_textureGL->getBlitColor();
        return Colour{c[0], c[1], c[2], c[3] * alpha};
    }
    return Colour{1.0f, 1.0f, 1.0f, alpha};
}

// Corners must already be in GL screen coordinates, with u and v in texture pixels. Positions are
// packed 2 floats per vertex, matching the pointer endBatch sets for quads.
void KBatchGL::putQuad(const Corner corners[4], const Colour &colour)
{
    for (int i = 0; i < kQuadVertices; ++i) {
        const int v = m_pendingQuads + i;
        m_positions[2 * v] = corners[i].x;
        m_positions[2 * v + 1] = corners[i].y;
        m_texCoords[2 * v] = corners[i].u / m_divisorX;
        m_texCoords[2 * v + 1] = corners[i].v / m_divisorY;
        // Relies on Colour being exactly four packed floats in r, g, b, a order.
        std::memcpy(&m_colours[4 * v], &colour, sizeof(Colour));
    }
    m_pendingQuads += kQuadVertices;
}

void KBatchGL::putTriangle(const Vertex3D vertices[3])
{
    for (int i = 0; i < kTriangleVertices; ++i) {
        const int v = m_pendingTriangles + i;
        const Vertex3D &in = vertices[i];
        // Multiplying the position by w cancels GL's later division by w, so the point stays put
        // while texture coordinates are interpolated with perspective. For x = 100 and w = 0.5 the
        // array gets 50 and 0.5, and 50 / 0.5 is 100 again. The absolute value keeps the stored w
        // from being negative.
        const float w = std::fabs(in.w);
        m_positions[4 * v] = in.x * w;
        m_positions[4 * v + 1] = batchScreenY(in.y) * w;
        // Reverses depth: an input z of 1 is stored as 0, and 0 as w.
        m_positions[4 * v + 2] = (1.0f - in.z) * w;
        m_positions[4 * v + 3] = w;
        m_texCoords[2 * v] = in.u / m_divisorX;
        m_texCoords[2 * v + 1] = in.v / m_divisorY;
        std::memcpy(&m_colours[4 * v], &in.colour, sizeof(Colour));
    }
    m_pendingTriangles += kTriangleVertices;
}

void KBatchGL::addFilledTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                                 float b, float a)
{
    const KJournalCall call(this, &KBatchGL::addFilledTriangle, x1, y1, x2, y2, x3, y3, r, g, b, a);
    if (call.kept())
        return;
    if (!makeRoom(false))
        return;
    // Filled shapes use the given colour as it is, without the texture's blit colour. With z and w
    // both 1, the vertices land at depth 0 and undergo no perspective.
    const Colour colour{r, g, b, a};
    const Vertex3D vertices[3] = {{0, 0, x1, y1, 1.0f, 1.0f, colour},
                                  {0, 0, x2, y2, 1.0f, 1.0f, colour},
                                  {0, 0, x3, y3, 1.0f, 1.0f, colour}};
    putTriangle(vertices);
}

void KBatchGL::addFilledRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    const KJournalCall call(this, &KBatchGL::addFilledRect, x1, y1, x2, y2, r, g, b, a);
    if (call.kept())
        return;
    if (!makeRoom(true))
        return;
    const Corner corners[4] = {{x1, batchScreenY(y1), 0, 0},
                               {x2, batchScreenY(y1), 0, 0},
                               {x2, batchScreenY(y2), 0, 0},
                               {x1, batchScreenY(y2), 0, 0}};
    putQuad(corners, Colour{r, g, b, a});
}

void KBatchGL::addImage(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY)
{
    const KJournalCall call(this, &KBatchGL::addImage, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
    if (call.kept())
        return;
    if (!makeRoom(true))
        return;
    // A flip swaps only the source edges, not the position: for a source from 10 to 42, flipX
    // makes the left corner sample 42 and the right one 10.
    float left = sx1, right = sx2, top = sy1, bottom = sy2;
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);
    const float x2 = dx + (sx2 - sx1), y2 = dy + (sy2 - sy1);
    const Corner corners[4] = {{dx, batchScreenY(dy), left, top},
                               {x2, batchScreenY(dy), right, top},
                               {x2, batchScreenY(y2), right, bottom},
                               {dx, batchScreenY(y2), left, bottom}};
    putQuad(corners, tint(1.0f));
}

void KBatchGL::transformedQuad(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                               float zoom, float alpha, bool flipX, bool flipY, float centreX, float centreY)
{
    // The alpha and zoom tests come before makeRoom, so an image that would not show cannot force
    // a draw.
    if (alpha <= 0.0f || zoom <= 0.0f || !makeRoom(true))
        return;
    const float w = sx2 - sx1, h = sy2 - sy1;
    // The scaling pivot relative to (dx, dy); the point dx + px stays fixed. With w = 100, dx = 20
    // and zoom 2, a centreX of 0 gives px = 50 and spans -30 to 170, with 70 fixed; a centreX of
    // 50 gives px = 100 and spans -80 to 120, with 120 fixed.
    const float px = w / 2.0f + centreX, py = h / 2.0f + centreY;
    const float left = dx + px - px * zoom;
    const float right = left + w * zoom;
    const float top = batchScreenY(dy + py - py * zoom);
    // The y axis already points up here, so the bottom lies below the top by subtraction.
    const float bottom = top - h * zoom;
    float u1 = sx1, u2 = sx2, v1 = sy1, v2 = sy2;
    if (flipX)
        std::swap(u1, u2);
    if (flipY)
        std::swap(v1, v2);
    Corner corners[4] = {{left, top, u1, v1}, {right, top, u2, v1}, {right, bottom, u2, v2}, {left, bottom, u1, v2}};
    // Turns about the middle of the scaled quad, not the scaling pivot. As y points up, a positive
    // angle is counter-clockwise: at 90 degrees an offset of (10, 0) becomes (0, 10).
    if (angle != 0.0f) {
        const float radians = angle * kDegreesToRadians;
        const float c = std::cos(radians), s = std::sin(radians);
        const float cx = (left + right) / 2.0f, cy = (top + bottom) / 2.0f;
        for (Corner &corner : corners) {
            const float x = corner.x - cx, y = corner.y - cy;
            corner.x = cx + x * c - y * s;
            corner.y = cy + x * s + y * c;
        }
    }
    putQuad(corners, tint(alpha));
}

void KBatchGL::addImageTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                   float zoom, float alpha, bool flipX, bool flipY, float centreX, float centreY)
{
    const KJournalCall call(this, &KBatchGL::addImageTransformed, sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX,
                            flipY, centreX, centreY);
    if (call.kept())
        return;
    transformedQuad(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, centreX, centreY);
}

void KBatchGL::addImageScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                              float alpha, float centreX, float centreY)
{
    const KJournalCall call(this, &KBatchGL::addImageScaled, sx1, sy1, sx2, sy2, dx, dy, zoom, alpha, centreX, centreY);
    if (call.kept())
        return;
    transformedQuad(sx1, sy1, sx2, sy2, dx, dy, 0.0f, zoom, alpha, false, false, centreX, centreY);
}

void KBatchGL::addImageQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                            float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4, float dy4)
{
    const KJournalCall call(this, &KBatchGL::addImageQuad, sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4, dx1, dy1, dx2, dy2,
                            dx3, dy3, dx4, dy4);
    if (call.kept())
        return;
    if (!makeRoom(true))
        return;
    // Corners are stored as given, so the caller must pass them in order around the outline, as
    // GL_QUADS expects.
    const Corner corners[4] = {{dx1, batchScreenY(dy1), sx1, sy1},
                               {dx2, batchScreenY(dy2), sx2, sy2},
                               {dx3, batchScreenY(dy3), sx3, sy3},
                               {dx4, batchScreenY(dy4), sx4, sy4}};
    putQuad(corners, tint(1.0f));
}

// Makes no journal call of its own: addTriangle3DColored does that, so the triangle is kept once.
// Factors of 1 leave the tint unchanged.
void KBatchGL::addTriangle3D(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                             float z1, float w1, float x2, float y2, float z2, float w2, float x3, float y3, float z3,
                             float w3)
{
    addTriangle3DColored(u1, v1, u2, v2, u3, v3, x1, y1, z1, w1, 1, 1, 1, x2, y2, z2, w2, 1, 1, 1, x3, y3, z3, w3, 1,
                         1, 1);
}

void KBatchGL::addTriangle3DShaded(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                                   float z1, float w1, float light1, float x2, float y2, float z2, float w2,
                                   float light2, float x3, float y3, float z3, float w3, float light3)
{
    addTriangle3DColored(u1, v1, u2, v2, u3, v3, x1, y1, z1, w1, light1, light1, light1, x2, y2, z2, w2, light2,
                         light2, light2, x3, y3, z3, w3, light3, light3, light3);
}

void KBatchGL::addTriangle3DColored(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                                    float z1, float w1, float r1, float g1, float b1, float x2, float y2, float z2,
                                    float w2, float r2, float g2, float b2, float x3, float y3, float z3, float w3,
                                    float r3, float g3, float b3)
{
    const KJournalCall call(this, &KBatchGL::addTriangle3DColored, u1, v1, u2, v2, u3, v3, x1, y1, z1, w1, r1, g1, b1,
                            x2, y2, z2, w2, r2, g2, b2, x3, y3, z3, w3, r3, g3, b3);
    if (call.kept())
        return;
    if (!makeRoom(false))
        return;
    // The blit colour, or white, is multiplied by each vertex's factors; alpha comes from the tint
    // alone.
    const Colour t = tint(1.0f);
    const Vertex3D vertices[3] = {{u1, v1, x1, y1, z1, w1, {t.r * r1, t.g * g1, t.b * b1, t.a}},
                                  {u2, v2, x2, y2, z2, w2, {t.r * r2, t.g * g2, t.b * b2, t.a}},
                                  {u3, v3, x3, y3, z3, w3, {t.r * r3, t.g * g3, t.b * b3, t.a}}};
    putTriangle(vertices);
}

// The static array is drawn from as it stands: kept draws go first, and
// frames that draw it from now on are presented.
void KBatchGL::writingStaticVertices()
{
    frameJournal().flush();
    frameJournal().invalidate();
}

void KBatchGL::beginStaticVertices()
{
    writingStaticVertices();
    // A batch with only dynamic arrays never enters writing mode, so setStaticVertex ignores its
    // writes.
    if (m_static)
        m_staticWriting = true;
}

void KBatchGL::setStaticVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u, float v)
{
    // Runs before the range check, so even an ignored write flushes the journal.
    writingStaticVertices();
    if (!m_staticWriting || index < 0 || index >= m_capacity)
        return;
    // The order must match the pointers set in drawStaticVertices. The values go to client memory;
    // with a buffer object, draws see them only after endStaticVertices uploads them.
    const float values[kStaticFloats] = {x, y, z, nx, ny, nz, u, v};
    std::memcpy(&m_static[static_cast<size_t>(index) * kStaticFloats], values, sizeof(values));
}

void KBatchGL::endStaticVertices()
{
    writingStaticVertices();
    if (m_vertexBuffer) {
        const KGLEntryPoints &gl = glEntryPoints();
        gl.bindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        // Uploads the whole capacity, so vertices not written this time go along with their
        // earlier values, or zeros if never set.
        gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity) * kStaticStride, m_static.get(),
                      GL_STATIC_DRAW);
        // While a buffer is bound, GL takes array pointers as offsets into it, so leaving it bound
        // would break the client arrays set elsewhere.
        gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    }
    m_staticWriting = false;
}

void KBatchGL::drawStaticVertices(int first, int count, KGraphic *texture)
{
    const KJournalCall call(this, &KBatchGL::drawStaticVertices, first, count, texture);
    if (call.kept())
        return;
    // Written as a subtraction because first + count could overflow. With a capacity of 300 and a
    // count of 120, first may be at most 180; a count above the capacity makes the difference
    // negative and refuses every first.
    if (!m_static || first < 0 || count <= 0 || first > m_capacity - count || drawsDiscarded())
        return;
    bindBatchTexture(texture);
    KGLDrawState &state = glDrawState();
    state.arrayOwner = this;
    const KGLEntryPoints &gl = glEntryPoints();
    // From the buffer object the pointers are offsets into it.
    uintptr_t base = reinterpret_cast<uintptr_t>(m_static.get());
    if (m_vertexBuffer) {
        gl.bindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        base = 0;
    }
    // Position, normal and texture coordinates start at bytes 0, 12 and 24 of each 32-byte vertex.
    glVertexPointer(3, GL_FLOAT, kStaticStride, reinterpret_cast<const void *>(base));
    glNormalPointer(GL_FLOAT, kStaticStride, reinterpret_cast<const void *>(base + 3 * sizeof(float)));
    glTexCoordPointer(2, GL_FLOAT, kStaticStride, reinterpret_cast<const void *>(base + 6 * sizeof(float)));
    // The static layout has normals but no colours, so the colour array is off for this draw only;
    // afterwards both switches return to what the dynamic batches use.
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_TRIANGLES, first, count);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (m_vertexBuffer)
        gl.bindBuffer(GL_ARRAY_BUFFER, 0);
}
