#pragma once
// The drawing context's interface, in slot order. Graphics implements it over
// the engine's textures, batch and window; the text and image operations go
// between ClearRect and BatchAddQuad.
#include "framework/common/graphics/Matrix3.h"
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVCommon {

class CFontBase;
class CImageBase;
class QvTransform;

class CGraphicsBase {
public:
    virtual ~CGraphicsBase() = default;

    // Saves the whole drawing state; PopState brings the last one back.
    virtual void PushState() = 0;
    virtual void PopState() = 0;

    virtual void SetFont(CFontBase *font) = 0;
    virtual CFontBase *GetFont() = 0;
    virtual void SetColor(const Color &color) = 0;
    virtual const Color *GetColor() = 0;
    // 0 normal, 1 additive, 2 premultiplied, 3 erase by alpha, 4 multiply;
    // other values blend as 0.
    virtual void SetDrawMode(int mode) = 0;
    virtual int GetDrawMode() = 0;
    virtual void SetColorizeImages(bool colorize) = 0;
    virtual bool GetColorizeImages() = 0;
    virtual void SetColorTagsEnabled(bool enabled) = 0;
    virtual bool GetColorTagsEnabled() = 0;
    virtual void SetBatchSmoothing(bool smoothing) = 0;
    virtual bool GetBatchSmoothing() = 0;

    // The transform stack. Only QvTransformDidor entries reach the window.
    virtual void SetTransform(QvTransform *transform) = 0;
    virtual void ClearTransforms() = 0;
    virtual void PushTransform(QvTransform *transform) = 0;
    // Returns the depth left.
    virtual int PopTransform() = 0;
    virtual QvTransform *GetTransform() = 0;
    virtual void Translate(int dx, int dy) = 0;
    virtual void TranslateF(float dx, float dy) = 0;

    // Clip rectangles are in target coordinates.
    virtual void ClearClipRect() = 0;
    virtual void SetClipRectR(const Rect &rect, bool ignoreTransform = false) = 0;
    virtual void SetClipRect(int x, int y, int width, int height, bool ignoreTransform = false) = 0;
    virtual void ClipRectR(const Rect &rect) = 0;
    virtual void ClipRect(int x, int y, int width, int height) = 0;
    virtual Rect GetClipRect() = 0;

    // Primitives in the current colour.
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawRectR(const Rect &rect) = 0;
    virtual void DrawRect(int x, int y, int width, int height) = 0;
    virtual void FillRectR(const Rect &rect) = 0;
    virtual void FillRect(int x, int y, int width, int height) = 0;
    virtual void ClearRectR(const Rect &rect) = 0;
    virtual void ClearRect(int x, int y, int width, int height) = 0;

    // Text in the current font and colour. Colour arguments are 0xAARRGGBB,
    // -1 for the current colour. In colour-tagged text "^RRGGBB^" switches
    // the colour (when tags are enabled), "^oldclr^" goes back to the colour
    // the text began with and "^^" is a caret. Alignments: 0 centred, 1
    // right, anything else left. Widths and heights are returned in pixels.
    virtual void DrawString(const std::wstring &text, int x, int y, float scale) = 0;
    // Shrinks the line to fit width when it is wider.
    virtual void DrawStringFitted(const std::wstring &text, int x, int y, int width, int align) = 0;
    virtual int DrawStringColored(const std::wstring &text, int x, int y, int colour) = 0;
    // Glyphs starting at or past the clip's right edge are left out.
    virtual void DrawStringClipped(const std::wstring &text, int x, int y) = 0;
    // Characters [start, start + length) (to the end for a negative length),
    // placed in width by justify when drawn.
    virtual int WriteString(const std::wstring &text, int x, int y, int width, int justify, bool draw, int start,
                            int length, int colour, float scale) = 0;
    // Lines laid out by the font's face; lineSpacing -1 is the font's ascent.
    virtual int DrawStringInRect(const std::wstring &text, int x, int y, int width, int lineSpacing, int align,
                                 bool draw) = 0;
    // DrawStringInRect in the rectangle, dropping trailing words to fit its height.
    virtual int WriteWordWrapped(const Rect &rect, const std::wstring &text, int lineSpacing, int align, bool draw) = 0;
    // Wrapped at spaces and newlines with colour tags; lineHeight -1 is the
    // font's line spacing.
    virtual int WriteWordWrappedColored(const Rect &rect, const std::wstring &text, int lineHeight, int justify,
                                        bool draw, float scale, bool singleLine) = 0;
    virtual int MeasureStringInRectXY(const std::wstring &text, int width, int lineSpacing, int align) = 0;
    virtual int MeasureStringInRectR(const std::wstring &text, const Rect &rect, int lineSpacing, int align) = 0;

    // Images. Null images, images without texture and empty parts draw
    // nothing. Positions are the top-left corner of the part drawn; the
    // matrix forms centre the part on the origin, map it and move it to (x, y).
    virtual void DrawImageSrc(CImageBase *image, int x, int y, const Rect &src, bool flipX, bool flipY) = 0;
    virtual void DrawImage(CImageBase *image, int x, int y, bool flipX, bool flipY) = 0;
    virtual void DrawImageStretched(CImageBase *image, int x, int y, int width, int height) = 0;
    virtual void DrawImageRectScaled(CImageBase *image, const Rect &dest, const Rect &src) = 0;
    virtual void DrawImageSrcXY(CImageBase *image, int x, int y, const Rect &src) = 0;
    virtual void DrawImageXY(CImageBase *image, int x, int y) = 0;
    virtual void DrawImageF(CImageBase *image, float x, float y, const Rect &src) = 0;
    virtual void DrawImageWhole(CImageBase *image, float x, float y) = 0;
    // Cel number cel, counted modulo the image's cel count.
    virtual void DrawImageCel(CImageBase *image, int x, int y, int cel) = 0;
    virtual void DrawImageCelRect(CImageBase *image, const Rect &dest, int column, int row) = 0;
    virtual void DrawImageCelF(CImageBase *image, float x, float y, int column, int row) = 0;
    virtual void DrawImageAnimF(CImageBase *image, float x, float y, int timeMs) = 0;
    virtual void DrawImageMirrorRect(CImageBase *image, const Rect &dest, const Rect &src, bool mirror) = 0;
    virtual void DrawImageMirrorSrc(CImageBase *image, int x, int y, const Rect &src, bool mirror) = 0;
    virtual void DrawImageMirror(CImageBase *image, int x, int y, bool mirror) = 0;
    // The rotated forms turn the part (the whole image for a null src) by
    // angle radians about its own centre, whatever centre they are given.
    virtual void DrawImageRotatedI(CImageBase *image, int x, int y, float angle, int centreX, int centreY,
                                   const Rect *src) = 0;
    virtual void DrawImageRotatedF(CImageBase *image, int x, int y, float angle, const Rect *src) = 0;
    virtual void DrawImageRotated(CImageBase *image, float x, float y, float angle, float centreX, float centreY,
                                  const Rect *src) = 0;
    virtual void DrawImageRotatedSrc(CImageBase *image, float x, float y, float angle, const Rect *src) = 0;
    virtual void DrawImageTransformedXY(CImageBase *image, QvTransform *transform, const Rect &src, float x,
                                        float y) = 0;
    virtual void DrawImageTransformedWhole(CImageBase *image, QvTransform *transform, float x, float y) = 0;
    // Textured triangles, positions as given (the translation is not added);
    // with inBatch they go into the batch opened by BeginBatch.
    virtual void DrawTriangleTex(CImageBase *image, const TexturedVertex &a, const TexturedVertex &b,
                                 const TexturedVertex &c, bool inBatch) = 0;
    virtual void DrawTrianglesTex(CImageBase *image, const TexturedVertex *vertices, int count, const int *indexTriples,
                                  bool inBatch) = 0;
    virtual void DrawTrianglesTexStrip(CImageBase *image, const TexturedTriangle *triangles, int count,
                                       bool inBatch) = 0;
    virtual void DrawPolyTex(CImageBase *image, const TexturedTriangle *triangles, int count, bool inBatch) = 0;
    // columns x rows vertices, row by row, drawn as quads of two triangles.
    virtual void DrawMesh(CImageBase *image, const TexturedVertex *vertices, int columns, int rows, bool inBatch) = 0;
    virtual void DrawImageStretchedSrc(CImageBase *image, int x, int y, int width, int height, const Rect *src) = 0;
    // dest is not used: the matrix places the part.
    virtual void DrawImageMatrix(CImageBase *image, const Matrix3 &matrix, const Rect &src, const Rect &dest, float x,
                                 float y) = 0;
    virtual void DrawImageMatrixSrc(CImageBase *image, const Matrix3 &matrix, const Rect &src, float x, float y) = 0;
    virtual void DrawImageMatrixWhole(CImageBase *image, const Matrix3 &matrix, float x, float y) = 0;

    // Many quads of one image: source corners, destination, angle in degrees,
    // zoom, alpha, flips and centre offset, as the engine batch takes them.
    virtual void BatchAddQuad(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                              float alpha, bool flipX, bool flipY, float centreX, float centreY) = 0;
    virtual void BeginBatch(CImageBase *image) = 0;
    virtual void EndBatch() = 0;
    // Makes the engine ready to draw for this context; every drawing
    // operation calls it first.
    virtual void PrepareTarget() = 0;
};

} // namespace QVCommon
