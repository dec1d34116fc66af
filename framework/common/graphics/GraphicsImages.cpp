// The drawing context's image operations: whole images, parts and cels,
// stretched, mirrored, rotated and through a 3x3 matrix, and textured
// triangles and meshes through the context's batch.
#include "framework/common/graphics/Graphics.h"

#include "engine/texture/KGraphic.h"
#include "engine/window/KBatch.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/media/CImageBase.h"

namespace QVCommon {

namespace {

// Picks one byte of a packed colour and brings it to 0..1: with shift 16, 0xFF804020 gives 0x80,
// which is 128 / 255 or about 0.5.
float Channel(uint32_t packed, int shift)
{
    return static_cast<float>((packed >> shift) & 0xFF) / 255.0f;
}

Rect WholeImage(CImageBase *image)
{
    return Rect(0, 0, image->GetWidth(), image->GetHeight());
}

// Negative sizes count as empty too, which covers parts that lie wholly beyond the image's right
// or bottom edge after DrawImageMatrix has cut them.
bool IsEmpty(const Rect &rect)
{
    return rect.width <= 0 || rect.height <= 0;
}

// Moves the part's centre, which the matrix path puts on the origin, to the
// destination's top-left corner.
void TranslateByHalf(QvTransform &transform, const Rect &size)
{
    // The halves are whole numbers: a width of 5 moves by 2, while DrawImageMatrix puts the
    // corners at -2.5 and 2.5.
    transform.Translate(static_cast<float>(size.width / 2), static_cast<float>(size.height / 2));
}

// The source must not be empty, since its sizes are divisors; callers check that first. A source
// 50 wide shown 100 wide scales by 2, and equal sizes leave the transform alone.
void ScaleIfResized(QvTransform &transform, const Rect &dest, const Rect &src)
{
    if (dest.width != src.width || dest.height != src.height)
        transform.Scale(static_cast<float>(dest.width) / static_cast<float>(src.width),
                        static_cast<float>(dest.height) / static_cast<float>(src.height));
}

} // namespace

// The common first step of the image and triangle drawing here. The settings belong to the
// texture, which other draws may share, so they are set again for each draw.
KGraphic *Graphics::PrepareImage(CImageBase *image, bool smooth)
{
    KGraphic *texture = TextureOf(image);
    if (!texture)
        return nullptr;
    // Comes after the texture check, so a missing image does not switch the render target.
    PrepareTarget();
    const int alphaMode = EngineAlphaMode(drawMode);
    if (colorizeImages)
        texture->setBlitSettings(EngineChannel(color.r), EngineChannel(color.g), EngineChannel(color.b),
                                 EngineChannel(color.a), alphaMode, smooth);
    else
        texture->setBlitSettings(1.0f, 1.0f, 1.0f, 1.0f, alphaMode, smooth);
    return texture;
}

// Draws at whole positions with filtering always on. The sum of position and translation has to
// fit a short, so it must stay within -32768 to 32767.
void Graphics::DrawImageSrc(CImageBase *image, int x, int y, const Rect &src, bool flipX, bool flipY)
{
    KGraphic *texture = PrepareImage(image, true);
    if (!texture)
        return;
    texture->drawImageBlended(static_cast<float>(src.x), static_cast<float>(src.y),
                              static_cast<float>(src.x + src.width), static_cast<float>(src.y + src.height),
                              static_cast<short>(x + TruncateToInt(translateX)),
                              static_cast<short>(y + TruncateToInt(translateY)), flipX, flipY);
}

void Graphics::DrawImage(CImageBase *image, int x, int y, bool flipX, bool flipY)
{
    // The image is tested before PrepareImage because its filtering flag is read for the argument.
    KGraphic *texture = image ? PrepareImage(image, !image->GetNoFiltering()) : nullptr;
    if (!texture)
        return;
    texture->drawImageBlended(0.0f, 0.0f, static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight()),
                              static_cast<short>(x + TruncateToInt(translateX)),
                              static_cast<short>(y + TruncateToInt(translateY)), flipX, flipY);
}

void Graphics::DrawImageStretched(CImageBase *image, int x, int y, int w, int h)
{
    DrawImageStretchedSrc(image, x, y, w, h, nullptr);
}

// Stretches through the matrix path. A 50x20 source in a 100x40 destination scales by 2 and moves
// by (50, 20), so corners at -25 and 25 land at 0 and 100 before dest.x is added.
void Graphics::DrawImageRectScaled(CImageBase *image, const Rect &dest, const Rect &src)
{
    if (!image || IsEmpty(src))
        return;
    QvTransform transform;
    ScaleIfResized(transform, dest, src);
    TranslateByHalf(transform, dest);
    DrawImageMatrix(image, transform.GetMatrix(), src, dest, static_cast<float>(dest.x), static_cast<float>(dest.y));
}

void Graphics::DrawImageSrcXY(CImageBase *image, int x, int y, const Rect &src)
{
    DrawImageSrc(image, x, y, src, false, false);
}

void Graphics::DrawImageXY(CImageBase *image, int x, int y)
{
    DrawImage(image, x, y, false, false);
}

// Goes through the matrix path even without scaling, because that path keeps fractions of x and y,
// which DrawImageSrc cannot take.
void Graphics::DrawImageF(CImageBase *image, float x, float y, const Rect &src)
{
    if (!image)
        return;
    QvTransform transform;
    TranslateByHalf(transform, src);
    DrawImageMatrix(image, transform.GetMatrix(), src, src, x, y);
}

void Graphics::DrawImageWhole(CImageBase *image, float x, float y)
{
    if (image)
        DrawImageF(image, x, y, WholeImage(image));
}

// An image without cels has nothing to show.
void Graphics::DrawImageCel(CImageBase *image, int x, int y, int cel)
{
    if (!image || image->GetCelCount() <= 0)
        return;
    // Numbers past the end wrap round: cel 10 of 8 shows cel 2. The count check above also keeps
    // the remainder from dividing by zero.
    DrawImageSrcXY(image, x, y, image->GetCelRectByIndex(cel % image->GetCelCount()));
}

void Graphics::DrawImageCelRect(CImageBase *image, const Rect &dest, int column, int row)
{
    if (image)
        DrawImageRectScaled(image, dest, image->GetCelRect(column, row));
}

void Graphics::DrawImageCelF(CImageBase *image, float x, float y, int column, int row)
{
    if (image)
        DrawImageF(image, x, y, image->GetCelRect(column, row));
}

void Graphics::DrawImageAnimF(CImageBase *image, float x, float y, int timeMs)
{
    if (image)
        DrawImageF(image, x, y, image->GetAnimCelRect(timeMs));
}

void Graphics::DrawImageMirrorRect(CImageBase *image, const Rect &dest, const Rect &src, bool mirror)
{
    if (!mirror) {
        DrawImageRectScaled(image, dest, src);
        return;
    }
    // The unmirrored path has these checks in DrawImageRectScaled; the mirrored one needs its own
    // before the scale divides by the source size.
    if (!image || IsEmpty(src))
        return;
    QvTransform transform;
    // Flips while the part is still centred on the origin, so it turns over in place. After the
    // move by half the destination, the flip would carry it to the other side of the origin.
    transform.Scale(-1.0f, 1.0f);
    ScaleIfResized(transform, dest, src);
    TranslateByHalf(transform, dest);
    DrawImageMatrix(image, transform.GetMatrix(), src, dest, static_cast<float>(dest.x), static_cast<float>(dest.y));
}

void Graphics::DrawImageMirrorSrc(CImageBase *image, int x, int y, const Rect &src, bool mirror)
{
    // The destination has the whole image's size, not the part's, so a part 32 wide from an image
    // 64 wide is drawn twice as wide.
    if (image)
        DrawImageMirrorRect(image, Rect(x, y, image->GetWidth(), image->GetHeight()), src, mirror);
}

void Graphics::DrawImageMirror(CImageBase *image, int x, int y, bool mirror)
{
    if (image)
        DrawImageMirrorRect(image, Rect(x, y, image->GetWidth(), image->GetHeight()), WholeImage(image), mirror);
}

void Graphics::DrawImageRotatedI(CImageBase *image, int x, int y, float angle, int centreX, int centreY,
                                 const Rect *src)
{
    DrawImageRotated(image, static_cast<float>(x), static_cast<float>(y), angle, static_cast<float>(centreX),
                     static_cast<float>(centreY), src);
}

void Graphics::DrawImageRotatedF(CImageBase *image, int x, int y, float angle, const Rect *src)
{
    DrawImageRotatedSrc(image, static_cast<float>(x), static_cast<float>(y), angle, src);
}

// The image always turns about the centre of the part drawn; the centre
// arguments are kept for the callers that pass them.
void Graphics::DrawImageRotated(CImageBase *image, float x, float y, float angle, float, float, const Rect *src)
{
    if (!image)
        return;
    const Rect part = src ? *src : WholeImage(image);
    QvTransform transform;
    // Turning comes before the move, so the part spins about its own centre, and x and y name the
    // top-left corner it would have unturned.
    transform.RotateRad(angle);
    TranslateByHalf(transform, part);
    DrawImageMatrix(image, transform.GetMatrix(), part, part, x, y);
}

void Graphics::DrawImageRotatedSrc(CImageBase *image, float x, float y, float angle, const Rect *src)
{
    if (!image)
        return;
    const Rect part = src ? *src : WholeImage(image);
    // src is passed on as it came, so a null still means the whole image there.
    DrawImageRotated(image, x, y, angle, static_cast<float>(part.width) * 0.5f, static_cast<float>(part.height) * 0.5f,
                     src);
}

// Uses the caller's matrix without the usual move by half the size. With a transform that does not
// translate, x and y therefore mark the part's centre rather than its corner. A null transform
// draws nothing.
void Graphics::DrawImageTransformedXY(CImageBase *image, QvTransform *transform, const Rect &src, float x, float y)
{
    if (transform)
        DrawImageMatrixSrc(image, transform->GetMatrix(), src, x, y);
}

void Graphics::DrawImageTransformedWhole(CImageBase *image, QvTransform *transform, float x, float y)
{
    if (image)
        DrawImageTransformedXY(image, transform, WholeImage(image), x, y);
}

// Texture coordinates are fractions of the image and become pixels here: u = 0.5 on an image 128
// wide gives 64. Vertex positions are handed over as they are, without the context's translation,
// and the top byte of the vertex colour is not read.
void Graphics::AddTriangle(CImageBase *image, const TexturedVertex &a, const TexturedVertex &b, const TexturedVertex &c)
{
    const float w = static_cast<float>(image->GetWidth());
    const float h = static_cast<float>(image->GetHeight());
    m_batch->addTriangle3DColored(a.u * w, a.v * h, b.u * w, b.v * h, c.u * w, c.v * h, a.x, a.y, 0.0f, 1.0f,
                                  Channel(a.color, 16), Channel(a.color, 8), Channel(a.color, 0), b.x, b.y, 0.0f, 1.0f,
                                  Channel(b.color, 16), Channel(b.color, 8), Channel(b.color, 0), c.x, c.y, 0.0f, 1.0f,
                                  Channel(c.color, 16), Channel(c.color, 8), Channel(c.color, 0));
}

// With inBatch set, the caller must already have opened the context's batch and must close it
// later; the image is still prepared each time. addAll runs only once a texture was found, so
// AddTriangle can read the image's size without a check.
template <typename AddAll> void Graphics::DrawTriangles(CImageBase *image, bool inBatch, AddAll addAll)
{
    KGraphic *texture = m_batch ? PrepareImage(image, true) : nullptr;
    if (!texture)
        return;
    if (!inBatch)
        m_batch->beginBatch(texture);
    addAll();
    if (!inBatch)
        m_batch->endBatch();
}

void Graphics::DrawTriangleTex(CImageBase *image, const TexturedVertex &a, const TexturedVertex &b,
                               const TexturedVertex &c, bool inBatch)
{
    DrawTriangles(image, inBatch, [&] { AddTriangle(image, a, b, c); });
}

// count is the number of triangles, so indexTriples must hold three times as many entries. The
// indices are not checked against the vertex array.
void Graphics::DrawTrianglesTex(CImageBase *image, const TexturedVertex *vertices, int count, const int *indexTriples,
                                bool inBatch)
{
    if (!vertices || !indexTriples)
        return;
    DrawTriangles(image, inBatch, [&] {
        for (int i = 0; i < count; ++i) {
            // Triangle 2 starts at entry 6 and uses entries 6, 7 and 8.
            const int *triple = indexTriples + 3 * i;
            AddTriangle(image, vertices[triple[0]], vertices[triple[1]], vertices[triple[2]]);
        }
    });
}

// Each triangle brings its own three vertices; neighbours share none, so count triangles add
// exactly count triangles to the batch.
void Graphics::DrawTrianglesTexStrip(CImageBase *image, const TexturedTriangle *triangles, int count, bool inBatch)
{
    if (!triangles)
        return;
    DrawTriangles(image, inBatch, [&] {
        for (int i = 0; i < count; ++i)
            AddTriangle(image, triangles[i].vertices[0], triangles[i].vertices[1], triangles[i].vertices[2]);
    });
}

void Graphics::DrawPolyTex(CImageBase *image, const TexturedTriangle *triangles, int count, bool inBatch)
{
    DrawTrianglesTexStrip(image, triangles, count, inBatch);
}

// Expects columns * rows vertices stored row by row. Each cell between four neighbouring vertices
// becomes two triangles, so a mesh of 3 columns and 2 rows gives 4 triangles. Fewer than two rows
// or columns add nothing.
void Graphics::DrawMesh(CImageBase *image, const TexturedVertex *vertices, int columns, int rows, bool inBatch)
{
    if (!vertices)
        return;
    DrawTriangles(image, inBatch, [&] {
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < columns; ++c) {
                // In a mesh 3 columns wide, the cell at row 0, column 1 uses vertices 1 and 2
                // above and 4 and 5 below.
                const TexturedVertex &a = vertices[r * columns + c];
                const TexturedVertex &b = vertices[r * columns + c + 1];
                const TexturedVertex &lowerA = vertices[(r + 1) * columns + c];
                const TexturedVertex &lowerB = vertices[(r + 1) * columns + c + 1];
                // Both triangles share the diagonal from b to lowerA, so together they cover the
                // cell without a gap or an overlap.
                AddTriangle(image, a, b, lowerA);
                AddTriangle(image, lowerA, b, lowerB);
            }
    });
}

// Stretches without the matrix path and without filtering. The translation is cut to whole
// numbers, and the part is not limited to the image's size as it is in DrawImageMatrix.
void Graphics::DrawImageStretchedSrc(CImageBase *image, int x, int y, int w, int h, const Rect *src)
{
    KGraphic *texture = PrepareImage(image, false);
    if (!texture)
        return;
    // Reading the image's size needs no null test here, because PrepareImage has already returned
    // null for a missing image.
    const Rect part = src ? *src : WholeImage(image);
    const float left = static_cast<float>(x + TruncateToInt(translateX));
    const float top = static_cast<float>(y + TruncateToInt(translateY));
    texture->drawImageStretched(static_cast<float>(part.x), static_cast<float>(part.y),
                                static_cast<float>(part.x + part.width), static_cast<float>(part.y + part.height), left,
                                top, left + static_cast<float>(w), top + static_cast<float>(h), 1.0f, 0.0f, false,
                                false, 0.0f, 0.0f);
}

// Draws the part as a quad centred on the origin, sends its corners through the matrix and then
// moves them by x, y and the translation. The destination rectangle is not read; any resizing must
// already be in the matrix.
void Graphics::DrawImageMatrix(CImageBase *image, const Matrix3 &matrix, const Rect &src, const Rect &, float x,
                               float y)
{
    if (!image)
        return;
    // Trims the part at the image's right and bottom edges: in an image 64 wide, a part at x = 48
    // with width 32 keeps 16. The quad is then built from the trimmed size.
    Rect part = src;
    if (part.x + part.width > image->GetWidth())
        part.width = image->GetWidth() - part.x;
    if (part.y + part.height > image->GetHeight())
        part.height = image->GetHeight() - part.y;
    if (IsEmpty(part))
        return;
    KGraphic *texture = PrepareImage(image, !image->GetNoFiltering());
    if (!texture)
        return;
    const float hw = static_cast<float>(part.width) * 0.5f;
    const float hh = static_cast<float>(part.height) * 0.5f;
    // The corners run from top left to top right, bottom right and bottom left. The texture
    // corners passed to drawImageQuad follow the same order, and changing just one of the two
    // would twist the picture.
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    float mapped[4][2];
    for (int i = 0; i < 4; ++i) {
        matrix.Apply(corners[i][0], corners[i][1], mapped[i][0], mapped[i][1]);
        // Added after the matrix, so neither the position nor the translation is scaled or turned,
        // and their fractions are kept.
        mapped[i][0] += x + translateX;
        mapped[i][1] += y + translateY;
    }
    const float left = static_cast<float>(part.x);
    const float top = static_cast<float>(part.y);
    const float right = static_cast<float>(part.x + part.width);
    const float bottom = static_cast<float>(part.y + part.height);
    texture->drawImageQuad(left, top, right, top, right, bottom, left, bottom, mapped[0][0], mapped[0][1], mapped[1][0],
                           mapped[1][1], mapped[2][0], mapped[2][1], mapped[3][0], mapped[3][1]);
}

void Graphics::DrawImageMatrixSrc(CImageBase *image, const Matrix3 &matrix, const Rect &src, float x, float y)
{
    // The rectangle only fills the unused destination parameter; the position comes from the
    // untruncated x and y.
    DrawImageMatrix(image, matrix, src, Rect(TruncateToInt(x), TruncateToInt(y), src.width, src.height), x, y);
}

// As with DrawImageMatrixSrc, the image's centre is what the matrix turns and scales about, and x
// and y are added afterwards.
void Graphics::DrawImageMatrixWhole(CImageBase *image, const Matrix3 &matrix, float x, float y)
{
    if (image)
        DrawImageMatrix(image, matrix, WholeImage(image), WholeImage(image), x, y);
}

} // namespace QVCommon
