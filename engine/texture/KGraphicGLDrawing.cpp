// The drawing operations of the OpenGL texture: flat primitives, the blit
// family, free quads, the masked two-texture blit and tiled drawing.
#include "engine/texture/KGraphicGL.h"

#include "engine/texture/gl_draw_state.h"

#include <GL/glext.h>

#include <cmath>
#include <utility>

namespace {

// Turns drawing calls given in top-down picture coordinates into immediate-mode quads or short
// vertex strips for OpenGL, whose y runs up. A drawing call is first offered to the frame journal
// and goes no further when it is kept; otherwise a texture is bound or texturing switched off, and
// then coordinates are written and drawn. Images made of tiles take a separate path that cuts the
// source into pieces, one bind per piece. The helpers share the global draw state, whose divisors
// and screen height must be current when coordinates are computed: y = 20 becomes 580 at height
// 600, and -20 inside a render target, where the height is 0.
float screenY(float y)
{
    return glDrawState().screenHeight - y;
}

// Fills slot i of the shared vertex array, which the next drawSharedArrays or glDrawArrays reads
// from slot 0. y is already in GL coordinates here, so callers pass it through screenY first.
void setVertex(int i, float x, float y)
{
    glDrawState().vertices[2 * i] = x;
    glDrawState().vertices[2 * i + 1] = y;
}

// Takes texels and divides by the divisors in force at this moment, so the texture must be bound
// before the call. Coordinates written before a change of texture would keep the old scale.
void setTexCoord(int i, float u, float v)
{
    const KGLDrawState &state = glDrawState();
    glDrawState().texCoords[2 * i] = u / state.divisorX;
    glDrawState().texCoords[2 * i + 1] = v / state.divisorY;
}

// Texture rectangle (sx1, sy1)-(sx2, sy2) onto the rectangle left..right by
// top..bottom (GL coordinates, y up) as one immediate-mode quad: the GL joins
// a run of them into one draw while no state changes between them, where a
// draw call per blit costs the driver a validation each. The flips swap the
// sides. Nothing when no texture is bound.
void emitRect(float sx1, float sy1, float sx2, float sy2, float left, float top, float right, float bottom,
              bool flipX, bool flipY)
{
    if (glDrawState().boundTarget == 0)
        return;
    // Only the destination sides are swapped; the texture coordinates stay in order. With left 10
    // and right 42, a flip puts u1 at x = 42 and u2 at x = 10, so the picture is mirrored in the
    // same place.
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);
    const KGLDrawState &state = glDrawState();
    const float u1 = sx1 / state.divisorX, u2 = sx2 / state.divisorX;
    const float v1 = sy1 / state.divisorY, v2 = sy2 / state.divisorY;
    glBegin(GL_QUADS);
    glTexCoord2f(u1, v1);
    glVertex2f(left, top);
    glTexCoord2f(u2, v1);
    glVertex2f(right, top);
    glTexCoord2f(u2, v2);
    glVertex2f(right, bottom);
    glTexCoord2f(u1, v2);
    glVertex2f(left, bottom);
    glEnd();
}

// Source rectangle copied 1:1 with its top-left at local (x, y), y up.
void emitBlit(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX, bool flipY)
{
    // The height is subtracted because y runs up: a source of 32 by 16 at (10, 100) covers x 10 to
    // 42 and y 100 down to 84.
    emitRect(sx1, sy1, sx2, sy2, x, y, x + (sx2 - sx1), y - (sy2 - sy1), flipX, flipY);
}

// Model-view for a picture whose top-left is (dx, dy), turned and scaled about
// the point (ox, oy) inside it; the caller pops.
void pushPivot(float dx, float dy, float ox, float oy, float angle, float zoom)
{
    // GL applies the last matrix call to a vertex first, so a vertex is scaled, then turned, then
    // moved to the pivot. Callers therefore give vertices relative to the pivot, with the
    // picture's top-left at (-ox, oy). The pivot lies oy below the top edge, hence the
    // subtraction.
    glPushMatrix();
    glTranslatef(dx + ox, screenY(dy) - oy, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glScalef(zoom, zoom, 1.0f);
}

constexpr float kExactLimit = 2097152.0f; // 2^21: sums of two and their halves stay below 2^23

// A whole number below kExactLimit, so that sums and halves of such numbers
// are exact in floats.
bool wholeAndSmall(float v)
{
    // The range is tested first because converting a float beyond the range of int is undefined. A
    // NaN fails the comparison and never reaches the conversion.
    return std::fabs(v) < kExactLimit && static_cast<float>(static_cast<int>(v)) == v;
}

// For a number known to be in range.
bool whole(float v)
{
    return static_cast<float>(static_cast<int>(v)) == v;
}

// Whether the walk of a one-record plan that maps the image onto its texture
// as it is gives one piece whose blit is the plain blit of the source, to the
// bit, at a whole-number place below kExactLimit: a whole-number source
// inside the record, where every offset the walk adds it takes away again
// exactly.
bool walksAsPlainBlit(const KTileRecord &rec, float sx1, float sy1, float sx2, float sy2)
{
    // The order of the tests matters: whole() converts to int unchecked, and by then the source is
    // known to lie between 0 and a record edge below kExactLimit. The strict comparisons turn away
    // empty and reversed rectangles. The screen height is tested too, since it enters the sums for
    // y. In a record of 256 by 256, a source from 32 to 64 passes, while one from 32.5 goes to the
    // walk.
    return rec.x1 == 0.0f && rec.y1 == 0.0f && rec.tx == 0.0f && rec.ty == 0.0f && rec.x2 < kExactLimit &&
           rec.y2 < kExactLimit && 0.0f <= sx1 && sx1 < sx2 && sx2 <= rec.x2 && 0.0f <= sy1 && sy1 < sy2 &&
           sy2 <= rec.y2 && whole(sx1) && whole(sy1) && whole(sx2) && whole(sy2) &&
           wholeAndSmall(glDrawState().screenHeight);
}

} // namespace

// Most pictures are one texture, and a sprite's blit comes here every time:
// the walk is left out where it would give the plain blit.
void KGraphicGL::blit(bool blended, float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                      bool flipY, bool wholePlace)
{
    // wholePlace is the caller's word that dx and dy are whole and small. The record is looked at
    // only when there is exactly one; without tiles the plain blit below serves fractional places
    // as well.
    if (isTiled() && !(wholePlace && m_tileCount == 1 && walksAsPlainBlit(m_tiles[0], sx1, sy1, sx2, sy2))) {
        drawTiled(sx1, sy1, sx2, sy2, dx, dy, 0.0f, 1.0f, blended, 1.0f, flipX, flipY, 0.0f, 0.0f);
        return;
    }
    // A lone record may name a texture other than 0, so its index is used even when the walk is
    // left out.
    const int index = isTiled() ? m_tiles[0].textureIndex : 0;
    if (blended)
        applyBlended(1.0f, index);
    else
        bindOpaque(index);
    emitBlit(sx1, sy1, sx2, sy2, dx, screenY(dy), flipX, flipY);
}

// Shared set-up of the untextured primitives. They call it only after their alpha test, so a fully
// transparent primitive leaves the GL state as it was.
void KGraphicGL::prepareFlat(float r, float g, float b, float a)
{
    claimClientArrays();
    disableTexturing();
    setFlatBlend(m_blendSource, m_blendDestination, a);
    setDrawColour(r, g, b, a);
}

void KGraphicGL::plotPixel(float x, float y, float r, float g, float b, float a)
{
    // The call is journalled before the alpha test, so a transparent pixel is entered as well. The
    // named local lives until the method returns, and so spans the drawing below.
    const KJournalCall call(this, &KGraphicGL::plotPixel, x, y, r, g, b, a);
    if (call.kept())
        return;
    if (a <= 0.0f)
        return;
    prepareFlat(r, g, b, a);
    setVertex(0, x, screenY(y));
    drawSharedArrays(GL_POINTS, 1);
}

void KGraphicGL::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    const KJournalCall call(this, &KGraphicGL::drawLine, x1, y1, x2, y2, r, g, b, a);
    if (call.kept())
        return;
    if (a <= 0.0f)
        return;
    prepareFlat(r, g, b, a);
    setVertex(0, x1, screenY(y1));
    setVertex(1, x2, screenY(y2));
    drawSharedArrays(GL_LINES, 2);
}

void KGraphicGL::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    const KJournalCall call(this, &KGraphicGL::fillRect, x1, y1, x2, y2, r, g, b, a);
    if (call.kept())
        return;
    if (a <= 0.0f)
        return;
    prepareFlat(r, g, b, a);
    // Strip order is top-left, top-right, bottom-left, bottom-right, giving triangles (0, 1, 2)
    // and (1, 2, 3). Going round the outline instead would leave part of the rectangle uncovered
    // and overlap another.
    setVertex(0, x1, screenY(y1));
    setVertex(1, x2, screenY(y1));
    setVertex(2, x1, screenY(y2));
    setVertex(3, x2, screenY(y2));
    drawSharedArrays(GL_TRIANGLE_STRIP, 4);
}

void KGraphicGL::fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                          float g, float b, float a)
{
    const KJournalCall call(this, &KGraphicGL::fillQuad, x1, y1, x2, y2, x3, y3, x4, y4, r, g, b, a);
    if (call.kept())
        return;
    if (a <= 0.0f)
        return;
    prepareFlat(r, g, b, a);
    setVertex(0, x1, screenY(y1));
    setVertex(1, x2, screenY(y2));
    // The points arrive in order round the outline, so the fourth goes before the third to make a
    // strip. The two triangles share the edge from point 2 to point 4.
    setVertex(2, x4, screenY(y4));
    setVertex(3, x3, screenY(y3));
    drawSharedArrays(GL_TRIANGLE_STRIP, 4);
}

// The walk of the tiles is part of each blit: no second entry of the journal.
void KGraphicGL::drawImage(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX, bool flipY)
{
    const KJournalCall call = drawCall(&KGraphicGL::drawImage, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
    if (call.kept())
        return;
    // A short converts to float exactly and is at most 32768 in size, well below kExactLimit, so
    // the place needs no test.
    blit(false, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, true);
}

void KGraphicGL::drawImageF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY)
{
    const KJournalCall call = drawCall(&KGraphicGL::drawImageF, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
    if (call.kept())
        return;
    // The place is tested here because a float may be fractional: at dx = 10.5 a tiled image takes
    // the full walk, even with a single tile.
    blit(false, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, wholeAndSmall(dx) && wholeAndSmall(dy));
}

void KGraphicGL::drawImageBlended(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                                  bool flipY)
{
    const KJournalCall call = drawCall(&KGraphicGL::drawImageBlended, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
    if (call.kept())
        return;
    // Blended at full alpha; these entry points have no alpha argument. The short place is whole
    // by its type, as in drawImage.
    blit(true, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, true);
}

void KGraphicGL::drawImageBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                   bool flipY)
{
    const KJournalCall call = drawCall(&KGraphicGL::drawImageBlendedF, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
    if (call.kept())
        return;
    blit(true, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, wholeAndSmall(dx) && wholeAndSmall(dy));
}

void KGraphicGL::drawImageTransformed(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                      float zoom, bool flipX, bool flipY, float centreX, float centreY)
{
    // Only widens the place to float, which loses nothing. The call is journalled in the float
    // version, so there is one entry and not two.
    drawImageTransformedF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, centreX, centreY);
}

void KGraphicGL::drawImageTransformedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                       float zoom, bool flipX, bool flipY, float centreX, float centreY)
{
    const KJournalCall call = drawCall(&KGraphicGL::drawImageTransformedF, sx1, sy1, sx2, sy2, dx, dy, angle, zoom,
                                       flipX, flipY, centreX, centreY);
    if (call.kept())
        return;
    // The opaque version passes an alpha of 1, which drawTransformed does not look at unless it is
    // blending.
    drawTransformed(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, false, 1.0f, flipX, flipY, centreX, centreY);
}

void KGraphicGL::drawImageBlendedTransformed(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                             float angle, float zoom, float alpha, bool flipX, bool flipY,
                                             float centreX, float centreY)
{
    drawImageBlendedTransformedF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, centreX, centreY);
}

void KGraphicGL::drawImageBlendedTransformedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                              float angle, float zoom, float alpha, bool flipX, bool flipY,
                                              float centreX, float centreY)
{
    const KJournalCall call = drawCall(&KGraphicGL::drawImageBlendedTransformedF, sx1, sy1, sx2, sy2, dx, dy, angle,
                                       zoom, alpha, flipX, flipY, centreX, centreY);
    if (call.kept())
        return;
    drawTransformed(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, true, alpha, flipX, flipY, centreX, centreY);
}

void KGraphicGL::drawTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                 float zoom, bool blended, float alpha, bool flipX, bool flipY, float centreX,
                                 float centreY)
{
    // A zoom of zero or less draws nothing rather than a collapsed or mirrored picture; mirroring
    // is left to the flips. Alpha counts only for blended drawing.
    if (zoom <= 0.0f || (blended && alpha <= 0.0f))
        return;
    if (isTiled()) {
        drawTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blended, alpha, flipX, flipY, centreX, centreY);
        return;
    }
    // The pivot is the middle of the source rectangle moved by the centre offsets. A source of 64
    // by 32 with no offset gives (32, 16); drawn at (100, 50), it turns about x = 132, 16 below
    // its top edge.
    const float ox = (sx2 - sx1) / 2.0f + centreX;
    const float oy = (sy2 - sy1) / 2.0f + centreY;
    if (blended)
        applyBlended(alpha, 0);
    else
        bindOpaque(0);
    pushPivot(dx, dy, ox, oy, angle, zoom);
    // Vertices are relative to the pivot, so the top-left is (-ox, oy). When no texture is bound
    // this emits nothing, yet the matrix is still popped, which keeps the stack level.
    emitBlit(sx1, sy1, sx2, sy2, -ox, oy, flipX, flipY);
    glPopMatrix();
}

void KGraphicGL::drawImageStretched(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                    float dy2, float alpha, float angle, bool flipX, bool flipY, float centreX,
                                    float centreY)
{
    const KJournalCall call = drawCall(&KGraphicGL::drawImageStretched, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, alpha,
                                       angle, flipX, flipY, centreX, centreY);
    if (call.kept())
        return;
    if (alpha <= 0.0f)
        return;
    const float width = dx2 - dx1, height = dy2 - dy1;
    // The pivot comes from the destination size, unlike in drawTransformed, because the stretch
    // lies in the rectangle itself and the matrix keeps a zoom of 1.
    const float ox = width / 2.0f + centreX;
    const float oy = height / 2.0f + centreY;
    applyBlended(alpha, 0);
    pushPivot(dx1, dy1, ox, oy, angle, 1.0f);
    // The far sides are measured from the pivot too. A width of 100 with centreX = 10 gives ox =
    // 60, so the picture runs from -60 to 40 and, before turning, still starts at dx1.
    emitRect(sx1, sy1, sx2, sy2, -ox, oy, width - ox, oy - height, flipX, flipY);
    glPopMatrix();
}

void KGraphicGL::drawImageQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                               float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                               float dy4)
{
    const KJournalCall call = drawCall(&KGraphicGL::drawImageQuad, sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4, dx1, dy1,
                                       dx2, dy2, dx3, dy3, dx4, dy4);
    if (call.kept())
        return;
    const float source[8] = {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4};
    const float destination[8] = {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4};
    if (isTiled()) {
        drawTiledQuad(source, destination);
        return;
    }
    applyBlended(1.0f, 0);
    // Tested after the bind, which is what sets the target, and before setTexCoord, which divides
    // by the divisors of the bound texture.
    if (glDrawState().boundTarget == 0)
        return;
    // A strip through points 1, 2, 4, 3.
    static constexpr int order[4] = {0, 1, 3, 2};
    // i is the slot in the strip and p the point it takes. Slot 2 takes point 4, read from entries
    // 6 and 7 of both arrays, so texture and place stay paired.
    for (int i = 0; i < 4; ++i) {
        const int p = order[i];
        setTexCoord(i, source[2 * p], source[2 * p + 1]);
        setVertex(i, destination[2 * p], screenY(destination[2 * p + 1]));
    }
    drawSharedArrays(GL_TRIANGLE_STRIP, 4);
}

// Each half of the quad is cut against each tile in source coordinates, and the cut corners are
// then carried over to the destination. Cutting in the source keeps the tile edges straight and
// upright whatever the shape of the destination.
void KGraphicGL::drawTiledQuad(const float source[8], const float destination[8])
{
    KTileRecord pieces[kMaxTileRecords];
    const int pieceCount =
        splitIntoTiles(m_tileCount, m_tiles, static_cast<int>(m_width), static_cast<int>(m_height), pieces);
    const KPoint2 s[4] = {{source[0], source[1]}, {source[2], source[3]}, {source[4], source[5]},
                          {source[6], source[7]}};
    const KPoint2 d[4] = {{destination[0], destination[1]}, {destination[2], destination[3]},
                          {destination[4], destination[5]}, {destination[6], destination[7]}};
    // The quad as triangles (1, 2, 3) and (1, 3, 4).
    const KPoint2 from[2][3] = {{s[0], s[1], s[2]}, {s[0], s[2], s[3]}};
    const KPoint2 to[2][3] = {{d[0], d[1], d[2]}, {d[0], d[2], d[3]}};

    for (int p = 0; p < pieceCount; ++p) {
        const KTileRecord &piece = pieces[p];
        // Pieces at most one texel wide or high are skipped: one from 256 to 257 is left out, one
        // from 256 to 258 is drawn.
        if (piece.x1 + 1.0f >= piece.x2 || piece.y1 + 1.0f >= piece.y2)
            continue;
        for (int half = 0; half < 2; ++half) {
            KTriangle2 clipped[kMaxClippedTriangles];
            // A triangle cut by a rectangle can have more than three corners, so the result comes
            // back as several triangles, with their count. A count of zero means this half does
            // not touch the tile, and the bind is saved.
            const int count = clipQuadToTiles(KTriangle2{{from[half][0], from[half][1], from[half][2]}}, piece.x1,
                                              piece.y1, piece.x2, piece.y2, clipped);
            if (count == 0)
                continue;
            applyBlended(1.0f, piece.textureIndex);
            // Moves on rather than returning, since another piece may name a texture that does
            // bind.
            if (glDrawState().boundTarget == 0)
                continue;
            for (int t = 0; t < count; ++t) {
                for (int corner = 0; corner < 3; ++corner) {
                    const KPoint2 &uv = clipped[t].p[corner];
                    // Maps by the whole half triangle and not by the clipped one, so corners on a
                    // shared tile edge land on the same place from both sides and the mapping does
                    // not depend on the cut.
                    const KPoint2 xy = mapTrianglePoint(from[half], to[half], uv);
                    // Moves from image coordinates to those of the tile's texture. At uv.x = 300
                    // in a piece with x1 = 256 and tx = 1, the texel is 45.
                    setTexCoord(corner, uv.x - piece.x1 + piece.tx, uv.y - piece.y1 + piece.ty);
                    setVertex(corner, xy.x, screenY(xy.y));
                }
                // Drawn one triangle at a time, because the next one reuses slots 0 to 2.
                drawSharedArrays(GL_TRIANGLES, 3);
            }
        }
    }
}

void KGraphicGL::drawImageMasked(float sx1, float sy1, float sx2, float sy2, KGraphic *mask, float mx1, float my1,
                                 float mx2, float my2, float dx1, float dy1, float dx2, float dy2, bool flipX,
                                 bool flipY)
{
    const KJournalCall call = drawCall(&KGraphicGL::drawImageMasked, sx1, sy1, sx2, sy2, mask, mx1, my1, mx2, my2, dx1,
                                       dy1, dx2, dy2, flipX, flipY);
    if (call.kept())
        return;
    KGraphicGL *maskGL = dynamic_cast<KGraphicGL *>(mask);
    KGLDrawState &state = glDrawState();
    const KGLEntryPoints &gl = glEntryPoints();
    // The cast gives null for a null mask as well as for a mask of another kind, so both end here.
    // The entry points are tested apart from the capability, since they are called through
    // pointers. Only texture 0 of each image takes part.
    if (!maskGL || !state.caps.multitexture || !gl.activeTexture || !gl.clientActiveTexture ||
        maskGL->m_textureCount == 0 || m_textureCount == 0 || drawsDiscarded())
        return;
    const Texture &maskTexture = maskGL->m_textures[0];

    // Unit 0: this texture, blended, in the blit colour.
    gl.activeTexture(GL_TEXTURE0);
    // GL keeps two selections: activeTexture directs binds and texture environment calls,
    // clientActiveTexture directs the coordinate array calls. Both must be moved together when
    // changing units.
    gl.clientActiveTexture(GL_TEXTURE0);
    bindIndex(0);
    setBlendPair(m_blendSource, m_blendDestination);
    setDrawColour(m_blitColour[0], m_blitColour[1], m_blitColour[2], m_blitColour[3]);
    // Written in strip order and after bindIndex, whose texture the divisors belong to. The mask
    // is bound below with plain GL calls, and its coordinates are scaled separately.
    setTexCoord(0, sx1, sy1);
    setTexCoord(1, sx2, sy1);
    setTexCoord(2, sx1, sy2);
    setTexCoord(3, sx2, sy2);

    // Unit 1: the mask's alpha times the colour so far.
    const bool maskPlain = maskTexture.target == GL_TEXTURE_2D;
    // A GL_TEXTURE_2D is addressed from 0 to 1, a rectangle texture in texels. With a mask 256
    // wide, mx2 = 64 becomes 0.25 for the first and stays 64 for the second.
    const float mdx = maskPlain ? maskTexture.width : 1.0f, mdy = maskPlain ? maskTexture.height : 1.0f;
    const GLfloat maskCoords[8] = {mx1 / mdx, my1 / mdy, mx2 / mdx, my1 / mdy,
                                   mx1 / mdx, my2 / mdy, mx2 / mdx, my2 / mdy};
    gl.activeTexture(GL_TEXTURE1);
    glEnable(maskTexture.target);
    glBindTexture(maskTexture.target, maskTexture.name);
    glTexParameteri(maskTexture.target, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(maskGL->m_filter));
    glTexParameteri(maskTexture.target, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magnificationOf(maskGL->m_filter)));
    glTexParameteri(maskTexture.target, GL_TEXTURE_WRAP_S, static_cast<GLint>(maskGL->m_wrap));
    glTexParameteri(maskTexture.target, GL_TEXTURE_WRAP_T, static_cast<GLint>(maskGL->m_wrap));
    // Colour passes through unit 1 unchanged and only alpha is multiplied: a picture alpha of 0.8
    // under a mask alpha of 0.5 gives 0.4. The mask's own colours have no effect.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    gl.clientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // GL keeps the pointer and reads the array only at the draw, so maskCoords must stay alive
    // until glDrawArrays. The array is disabled again before the method returns and the storage
    // goes.
    glTexCoordPointer(2, GL_FLOAT, 0, maskCoords);

    // Flipping moves the corners while both sets of texture coordinates stay put, so the mask is
    // mirrored together with the picture.
    float left = dx1, right = dx2, top = screenY(dy1), bottom = screenY(dy2);
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);
    setVertex(0, left, top);
    setVertex(1, right, top);
    setVertex(2, left, bottom);
    setVertex(3, right, bottom);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // Undone while unit 1 is still selected on both sides, before the switch back. Otherwise the
    // mask would stay enabled and go on scaling the alpha of later draws.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(maskTexture.target);
    gl.clientActiveTexture(GL_TEXTURE0);
    gl.activeTexture(GL_TEXTURE0);
    // Unit 0 reads from the shared array that setTexCoord fills, which later draws rely on.
    glTexCoordPointer(2, GL_FLOAT, 0, state.texCoords);
    resetDrawColour();
}

void KGraphicGL::drawTiledImage(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                float zoom, bool flipX, bool flipY, float centreX, float centreY)
{
    drawTiledImageF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, centreX, centreY);
}

void KGraphicGL::drawTiledImageBlended(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                       float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                       float centreY)
{
    drawTiledImageBlendedF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, centreX, centreY);
}

void KGraphicGL::drawTiledImageF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                 float zoom, bool flipX, bool flipY, float centreX, float centreY)
{
    const KJournalCall call =
        drawCall(&KGraphicGL::drawTiledImageF, sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, centreX, centreY);
    if (call.kept())
        return;
    // Goes straight to the walk, so an image without tiles draws nothing here, whereas
    // drawImageTransformedF falls back to a single blit.
    drawTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, false, 1.0f, flipX, flipY, centreX, centreY);
}

void KGraphicGL::drawTiledImageBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                        float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                        float centreY)
{
    const KJournalCall call = drawCall(&KGraphicGL::drawTiledImageBlendedF, sx1, sy1, sx2, sy2, dx, dy, angle, zoom,
                                       alpha, flipX, flipY, centreX, centreY);
    if (call.kept())
        return;
    drawTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, true, alpha, flipX, flipY, centreX, centreY);
}

void KGraphicGL::drawTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                           bool blended, float alpha, bool flipX, bool flipY, float centreX, float centreY)
{
    if (!isTiled() || zoom <= 0.0f)
        return;
    // Taken from the rectangle as asked for, before negative starts are cut off below, so cutting
    // does not shift the point the picture turns about.
    const float ox = (sx2 - sx1) / 2.0f + centreX;
    const float oy = (sy2 - sy1) / 2.0f + centreY;
    // Unturned and unscaled, the pivot is a plain offset: the pieces are
    // moved by it here rather than through the GL's matrix stack.
    const bool pivoted = angle != 0.0f || zoom != 1.0f;
    // Stays at zero when pivoted, because the matrix already moves the pieces. Setting it in both
    // cases would move them twice.
    float originX = 0.0f, originY = 0.0f;
    if (pivoted) {
        pushPivot(dx, dy, ox, oy, angle, zoom);
    } else {
        originX = dx + ox;
        originY = screenY(dy) - oy;
    }
    // A source rectangle that starts left of or above the image draws the
    // image that much further right or down, and nothing for the missing part.
    float bx = -2.0f * ox, by = -2.0f * oy;
    if (sx1 < 0.0f) {
        // Must come before sx1 is zeroed. A start of -8 raises bx by 8, so in the example above
        // the piece lands at 108.
        bx -= sx1;
        sx1 = 0.0f;
    }
    if (sy1 < 0.0f) {
        by -= sy1;
        sy1 = 0.0f;
    }
    KTilePiece pieces[kMaxTileRecords];
    // Gives at most one piece per record, each with its texel place, its size and its offset in
    // the picture. The flips are passed in because mirroring the whole also changes where the
    // pieces go, not only how each is drawn.
    const int count = walkTiles(m_tiles, m_tileCount, sx1, sy1, sx2, sy2, flipX, flipY, pieces);
    for (int i = 0; i < count; ++i) {
        const KTilePiece &piece = pieces[i];
        // A piece names its record, and the record names the texture. The bind must precede the
        // blit, which divides by the divisors of the bound texture.
        const int index = m_tiles[piece.record].textureIndex;
        if (blended)
            applyBlended(alpha, index);
        else
            bindOpaque(index);
        // Pieces are emitted at their own size; any zoom or turn comes from the matrix. The y
        // offset is subtracted because it is counted downwards, and the same flips mirror the
        // inside of each piece.
        emitBlit(piece.texX, piece.texY, piece.texX + piece.width, piece.texY + piece.height,
                 originX + (piece.offsetX + bx + ox), originY - (piece.offsetY + by + oy), flipX, flipY);
    }
    // Uses the same flag as the push, and nothing between them returns, so the matrix stack ends
    // as it began.
    if (pivoted)
        glPopMatrix();
}
