#pragma once
// The drawing context's interface, in slot order. Graphics implements it over
// the engine's textures, batch and window; the text and image operations go
// between ClearRect and BatchAddQuad.
#include "framework/common/graphics/geometry.h"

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
