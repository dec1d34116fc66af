// The drawing wrappers of the image sprite: each loads the picture, hands it
// to the drawing context's operation of the same name and counts as a use.
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/media/CImageBase.h"
#include "framework/common/sprites/CSpriteImage.h"

namespace QVCommon {

// The common path of the wrappers below: check the context, load, draw, then reset the idle time,
// so a sprite in use is not unloaded as idle. The call runs before this returns, which is why the
// lambdas may capture their arguments by reference. The template is defined in this source file,
// so code elsewhere cannot instantiate it without moving the definition to the header.
template <typename DrawCall> void CSpriteImage::DrawLoaded(Graphics *g, DrawCall draw)
{
    // A frame animation has no base picture: these draw nothing for it.
    if (!g || !EnsureLoaded() || !m_image)
        return;
    draw(m_image);
    ResetIdleTime();
}

// Coordinates, rectangles and flips go on unchanged in this and the following wrappers; neither
// the source rectangle nor a cel number is checked against the picture here.
void CSpriteImage::DrawSrc(Graphics *g, int x, int y, const Rect &src, bool flipX, bool flipY)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageSrc(image, x, y, src, flipX, flipY); });
}

void CSpriteImage::Draw(Graphics *g, int x, int y, bool flipX, bool flipY)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImage(image, x, y, flipX, flipY); });
}

void CSpriteImage::DrawStretched(Graphics *g, int x, int y, int width, int height)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageStretched(image, x, y, width, height); });
}

void CSpriteImage::DrawRectScaled(Graphics *g, const Rect &dest, const Rect &src)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageRectScaled(image, dest, src); });
}

void CSpriteImage::DrawSrcXY(Graphics *g, int x, int y, const Rect &src)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageSrcXY(image, x, y, src); });
}

void CSpriteImage::DrawXY(Graphics *g, int x, int y)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageXY(image, x, y); });
}

void CSpriteImage::DrawF(Graphics *g, float x, float y, const Rect &src)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageF(image, x, y, src); });
}

void CSpriteImage::DrawWhole(Graphics *g, float x, float y)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageWhole(image, x, y); });
}

void CSpriteImage::DrawCel(Graphics *g, int x, int y, int cel)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageCel(image, x, y, cel); });
}

void CSpriteImage::DrawCelRect(Graphics *g, const Rect &dest, int column, int row)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageCelRect(image, dest, column, row); });
}

void CSpriteImage::DrawCelF(Graphics *g, float x, float y, int column, int row)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageCelF(image, x, y, column, row); });
}

// Hands the time itself to the context, unlike DrawAnimTransformed, which first turns it into a
// cel rectangle.
void CSpriteImage::DrawAnimF(Graphics *g, float x, float y, int timeMs)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageAnimF(image, x, y, timeMs); });
}

void CSpriteImage::DrawMirrorRect(Graphics *g, const Rect &dest, const Rect &src, bool mirror)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageMirrorRect(image, dest, src, mirror); });
}

void CSpriteImage::DrawMirrorSrc(Graphics *g, int x, int y, const Rect &src, bool mirror)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageMirrorSrc(image, x, y, src, mirror); });
}

void CSpriteImage::DrawMirror(Graphics *g, int x, int y, bool mirror)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageMirror(image, x, y, mirror); });
}

// In the rotating wrappers src is a pointer and is passed on even when null, so its handling is
// left to the context.
void CSpriteImage::DrawRotatedI(Graphics *g, int x, int y, float angle, int centreX, int centreY, const Rect *src)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageRotatedI(image, x, y, angle, centreX, centreY, src); });
}

void CSpriteImage::DrawRotatedF(Graphics *g, int x, int y, float angle, const Rect *src)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageRotatedF(image, x, y, angle, src); });
}

void CSpriteImage::DrawRotated(Graphics *g, float x, float y, float angle, float centreX, float centreY,
                               const Rect *src)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageRotated(image, x, y, angle, centreX, centreY, src); });
}

void CSpriteImage::DrawRotatedSrc(Graphics *g, float x, float y, float angle, const Rect *src)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageRotatedSrc(image, x, y, angle, src); });
}

void CSpriteImage::DrawTransformedXY(Graphics *g, QvTransform *transform, const Rect &src, float x, float y)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageTransformedXY(image, transform, src, x, y); });
}

// Takes one of two paths. A transform that rotates or scales is left to the context, with the
// sprite's own filtering; a null transform or a pure translation is worked out here as a
// whole-pixel position.
void CSpriteImage::DrawTransform(Graphics *g, QvTransform *transform, float x, float y)
{
    DrawLoaded(g, [&](CImageBase *image) {
        if (transform && transform->HasRotationOrScale()) {
            // The translating path below leaves filtering switched off on the picture, so it is
            // set from m_smooth again before each rotated or scaled drawing.
            image->SetNoFiltering(!m_smooth);
            g->DrawImageTransformedWhole(image, transform, x, y);
            return;
        }
        float tx = 0.0f, ty = 0.0f;
        // Sending the origin through the matrix yields just the translation; without a transform
        // the offset stays 0.
        if (transform)
            transform->GetMatrix().Apply(0.0f, 0.0f, tx, ty);
        // Only moved: drawn pixel-exact at whole pixels.
        image->SetNoFiltering(true);
        // The sum is truncated, not its parts: an offset of 10.4 and x of 100.3 give 110, and a
        // picture 64 wide then starts at 78. The size fields can be read directly because the load
        // has filled them. Half of an odd size is rounded down, so a width of 65 moves the picture
        // by 32.
        g->DrawImageXY(image, TruncateToInt(tx + x) - m_width / 2, TruncateToInt(ty + y) - m_height / 2);
    });
}

// Finding the cel already loads the picture, even with a null context. If that fails, the
// rectangle is a default one and DrawTransformedXY draws nothing. A sprite whose frames are
// separate pictures has to override this, since here the cel is a part of one picture.
void CSpriteImage::DrawAnimTransformed(Graphics *g, QvTransform *transform, int timeMs, float x, float y)
{
    const Rect cel = GetAnimCelRect(timeMs);
    DrawTransformedXY(g, transform, cel, x, y);
}

void CSpriteImage::DrawTriangleTex(Graphics *g, const TexturedVertex &a, const TexturedVertex &b,
                                   const TexturedVertex &c, bool inBatch)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawTriangleTex(image, a, b, c, inBatch); });
}

// The unnamed parameter is the vertex count. It is not passed on, so the caller must make sure
// that the index triples stay within the vertex array.
void CSpriteImage::DrawTrianglesTex(Graphics *g, const TexturedVertex *vertices, int triangleCount, int,
                                    const int *indexTriples, bool inBatch)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawTrianglesTex(image, vertices, triangleCount, indexTriples, inBatch); });
}

void CSpriteImage::DrawTrianglesTexStrip(Graphics *g, const TexturedTriangle *triangles, int count, bool inBatch)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawTrianglesTexStrip(image, triangles, count, inBatch); });
}

void CSpriteImage::DrawPolyTex(Graphics *g, const TexturedTriangle *triangles, int count, bool inBatch)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawPolyTex(image, triangles, count, inBatch); });
}

void CSpriteImage::DrawMesh(Graphics *g, const TexturedVertex *vertices, int columns, int rows, bool inBatch)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawMesh(image, vertices, columns, rows, inBatch); });
}

// Of the three matrix wrappers this one takes both a source and a destination rectangle;
// DrawMatrixSrc takes the source alone and DrawMatrixWhole neither.
void CSpriteImage::DrawMatrix(Graphics *g, const Matrix3 &matrix, const Rect &src, const Rect &dest, float x, float y)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageMatrix(image, matrix, src, dest, x, y); });
}

void CSpriteImage::DrawMatrixSrc(Graphics *g, const Matrix3 &matrix, const Rect &src, float x, float y)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageMatrixSrc(image, matrix, src, x, y); });
}

void CSpriteImage::DrawMatrixWhole(Graphics *g, const Matrix3 &matrix, float x, float y)
{
    DrawLoaded(g, [&](CImageBase *image) { g->DrawImageMatrixWhole(image, matrix, x, y); });
}

// Gives the picture to the context, which then holds the open batch; the sprite itself keeps no
// record of it. Call it before BatchAddQuad, and EndBatch after the last quad.
void CSpriteImage::BeginBatch(Graphics *g)
{
    DrawLoaded(g, [&](CImageBase *image) { g->BeginBatch(image); });
}

void CSpriteImage::BatchAddQuad(Graphics *g, float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                float angle, float zoom, float alpha, bool flipX, bool flipY, float centreX,
                                float centreY)
{
    // The picture is not passed on, because BeginBatch has already named it. DrawLoaded is still
    // used, so that quads of a sprite that cannot load are dropped and each quad counts as a use.
    DrawLoaded(g, [&](CImageBase *) {
        g->BatchAddQuad(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, centreX, centreY);
    });
}

// Reaches the context even when the picture could not load and BeginBatch therefore did nothing.
void CSpriteImage::EndBatch(Graphics *g)
{
    if (g)
        g->EndBatch();
}

} // namespace QVCommon
