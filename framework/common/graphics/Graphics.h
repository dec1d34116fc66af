#pragma once
// The drawing context through which all drawing goes: a drawing state that
// can be saved and restored, the render target it draws into (the screen
// when it has none), the clip rectangle, a stack of transforms, colours and
// draw modes, lines and rectangles, and batches of quads. It works in logical
// screen coordinates; the application brings its render buffer to the window.
#include "framework/common/graphics/CGraphicsBase.h"
#include "framework/common/graphics/GraphicsState.h"

#include <vector>

class KBatch;
class KGraphic;
class KTextFace;

namespace QVCommon {

class Graphics : public CGraphicsBase, protected GraphicsState {
public:
    // Over a render-target image with an engine texture, or over the screen.
    explicit Graphics(CImageBase *targetImage);
    ~Graphics() override;
    Graphics(const Graphics &) = delete;
    Graphics &operator=(const Graphics &) = delete;

    void PushState() override;
    void PopState() override;

    void SetFont(CFontBase *newFont) override { font = newFont; }
    CFontBase *GetFont() override { return font; }
    void SetColor(const Color &newColor) override { color = newColor; }
    const Color *GetColor() override { return &color; }
    void SetDrawMode(int mode) override { drawMode = mode; }
    int GetDrawMode() override { return drawMode; }
    void SetColorizeImages(bool colorize) override { colorizeImages = colorize; }
    bool GetColorizeImages() override { return colorizeImages; }
    void SetColorTagsEnabled(bool enabled) override { colorTagsEnabled = enabled; }
    bool GetColorTagsEnabled() override { return colorTagsEnabled; }
    void SetBatchSmoothing(bool smoothing) override { batchSmoothing = smoothing; }
    bool GetBatchSmoothing() override { return batchSmoothing; }

    void SetTransform(QvTransform *transform) override;
    void ClearTransforms() override;
    // On an empty stack the transform itself becomes the entry; otherwise the
    // top entry followed by it, when both are QvTransformDidor, and nothing
    // else.
    void PushTransform(QvTransform *transform) override;
    int PopTransform() override;
    QvTransform *GetTransform() override;
    void Translate(int dx, int dy) override;
    void TranslateF(float dx, float dy) override;

    void ClearClipRect() override;
    // Replaces the clip: mapped through the top transform's scale and
    // translation (unless ignored), moved by the translation, cut to the target.
    void SetClipRectR(const Rect &rect, bool ignoreTransform = false) override;
    void SetClipRect(int x, int y, int width, int height, bool ignoreTransform = false) override;
    // Narrows the clip to the translated rectangle.
    void ClipRectR(const Rect &rect) override;
    void ClipRect(int x, int y, int width, int height) override;
    Rect GetClipRect() override { return clip; }

    void DrawLine(int x1, int y1, int x2, int y2) override;
    // Edges run from x to x + width and y to y + height.
    void DrawRectR(const Rect &rect) override;
    void DrawRect(int x, int y, int width, int height) override;
    void FillRectR(const Rect &rect) override;
    void FillRect(int x, int y, int width, int height) override;
    // Fills in opaque black; the colour stays as it was.
    void ClearRectR(const Rect &rect) override;
    void ClearRect(int x, int y, int width, int height) override;

    void DrawString(const std::wstring &text, int x, int y, float scale) override;
    void DrawStringFitted(const std::wstring &text, int x, int y, int width, int align) override;
    int DrawStringColored(const std::wstring &text, int x, int y, int colour) override;
    void DrawStringClipped(const std::wstring &text, int x, int y) override;
    int WriteString(const std::wstring &text, int x, int y, int width, int justify, bool draw, int start, int length,
                    int colour, float scale) override;
    int DrawStringInRect(const std::wstring &text, int x, int y, int width, int lineSpacing, int align,
                         bool draw) override;
    int WriteWordWrapped(const Rect &rect, const std::wstring &text, int lineSpacing, int align, bool draw) override;
    int WriteWordWrappedColored(const Rect &rect, const std::wstring &text, int lineHeight, int justify, bool draw,
                                float scale, bool singleLine) override;
    int MeasureStringInRectXY(const std::wstring &text, int width, int lineSpacing, int align) override;
    int MeasureStringInRectR(const std::wstring &text, const Rect &rect, int lineSpacing, int align) override;

    void DrawImageSrc(CImageBase *image, int x, int y, const Rect &src, bool flipX, bool flipY) override;
    void DrawImage(CImageBase *image, int x, int y, bool flipX, bool flipY) override;
    void DrawImageStretched(CImageBase *image, int x, int y, int width, int height) override;
    void DrawImageRectScaled(CImageBase *image, const Rect &dest, const Rect &src) override;
    void DrawImageSrcXY(CImageBase *image, int x, int y, const Rect &src) override;
    void DrawImageXY(CImageBase *image, int x, int y) override;
    void DrawImageF(CImageBase *image, float x, float y, const Rect &src) override;
    void DrawImageWhole(CImageBase *image, float x, float y) override;
    void DrawImageCel(CImageBase *image, int x, int y, int cel) override;
    void DrawImageCelRect(CImageBase *image, const Rect &dest, int column, int row) override;
    void DrawImageCelF(CImageBase *image, float x, float y, int column, int row) override;
    void DrawImageAnimF(CImageBase *image, float x, float y, int timeMs) override;
    void DrawImageMirrorRect(CImageBase *image, const Rect &dest, const Rect &src, bool mirror) override;
    void DrawImageMirrorSrc(CImageBase *image, int x, int y, const Rect &src, bool mirror) override;
    void DrawImageMirror(CImageBase *image, int x, int y, bool mirror) override;
    void DrawImageRotatedI(CImageBase *image, int x, int y, float angle, int centreX, int centreY,
                           const Rect *src) override;
    void DrawImageRotatedF(CImageBase *image, int x, int y, float angle, const Rect *src) override;
    void DrawImageRotated(CImageBase *image, float x, float y, float angle, float centreX, float centreY,
                          const Rect *src) override;
    void DrawImageRotatedSrc(CImageBase *image, float x, float y, float angle, const Rect *src) override;
    void DrawImageTransformedXY(CImageBase *image, QvTransform *transform, const Rect &src, float x, float y) override;
    void DrawImageTransformedWhole(CImageBase *image, QvTransform *transform, float x, float y) override;
    void DrawTriangleTex(CImageBase *image, const TexturedVertex &a, const TexturedVertex &b, const TexturedVertex &c,
                         bool inBatch) override;
    void DrawTrianglesTex(CImageBase *image, const TexturedVertex *vertices, int count, const int *indexTriples,
                          bool inBatch) override;
    void DrawTrianglesTexStrip(CImageBase *image, const TexturedTriangle *triangles, int count, bool inBatch) override;
    void DrawPolyTex(CImageBase *image, const TexturedTriangle *triangles, int count, bool inBatch) override;
    void DrawMesh(CImageBase *image, const TexturedVertex *vertices, int columns, int rows, bool inBatch) override;
    void DrawImageStretchedSrc(CImageBase *image, int x, int y, int width, int height, const Rect *src) override;
    void DrawImageMatrix(CImageBase *image, const Matrix3 &matrix, const Rect &src, const Rect &dest, float x,
                         float y) override;
    void DrawImageMatrixSrc(CImageBase *image, const Matrix3 &matrix, const Rect &src, float x, float y) override;
    void DrawImageMatrixWhole(CImageBase *image, const Matrix3 &matrix, float x, float y) override;

    // Adds nothing outside BeginBatch and EndBatch.
    void BatchAddQuad(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                      float alpha, bool flipX, bool flipY, float centreX, float centreY) override;
    void BeginBatch(CImageBase *image) override;
    void EndBatch() override;
    void PrepareTarget() override;

    CImageBase *GetTarget() const { return target; }
    // Whether anything drawn between the columns left and right (drawing
    // coordinates) can land inside the clip: always under a transform,
    // which may carry it anywhere.
    bool ColumnsMayShow(float left, float right) const;

    // The render target the engine is drawing into, shared by all contexts;
    // null while drawing goes to the screen.
    static CImageBase *GetCurrentRenderTarget();
    // Ends the drawing into that target, so that drawing goes to the screen.
    static void EndCurrentTarget();
    // While set, drawing onto the screen (no target, or the application's
    // render buffer) writes no pixels, where the renderer can leave them
    // out; drawing into other targets, such as a scene's picture that later
    // frames show again, goes on. For frames that only move the game on.
    static void SetScreenPixelsSkipped(bool skipped);

protected:
    // The engine texture's alpha mode for a draw mode.
    static int EngineAlphaMode(int mode);
    // Colour channels 0..255 as the engine's 0..1.
    static float EngineChannel(int channel);
    // The target's engine size, or the logical screen's without a target.
    Rect TargetBounds();
    // The image's engine texture; null for none or for an image of another kind.
    static KGraphic *TextureOf(CImageBase *image);
    // The current colour as 0xAARRGGBB.
    int PackedColor() const;
    // The font's face given the context's colour and blending, after
    // PrepareTarget; null (and nothing prepared) without one.
    KTextFace *PrepareText();
    // The image's texture given the context's colour, blending and the
    // filtering, after PrepareTarget; null (and nothing prepared) without one.
    KGraphic *PrepareImage(CImageBase *image, bool smooth);

    KBatch *m_batch = nullptr;
    bool m_batchOpen = false;

private:
    // A character's width for wrapping: the font's, or the face's measure
    // when the font has none for single characters.
    int WrappedCharWidth(wchar_t c);
    void AddTriangle(CImageBase *image, const TexturedVertex &a, const TexturedVertex &b, const TexturedVertex &c);
    // Runs addAll between the image's preparation and, unless inBatch, the
    // opening and closing of the context's batch.
    template <typename AddAll> void DrawTriangles(CImageBase *image, bool inBatch, AddAll addAll);

    std::vector<GraphicsState> m_savedStates;
    bool m_ownsDrawImage = false;
};

// The image's engine texture, uploaded when needed; null for none or for an
// image of another kind.
KGraphic *EngineTextureOf(CImageBase *image);

// A new drawing context over a render target, or over the screen for null.
Graphics *CreateGraphics(CImageBase *target);

} // namespace QVCommon
