#pragma once
// The image sprite: one picture, an image resource by id or a picture file,
// loaded on first use. Every image drawing operation of Graphics has a
// wrapper here that loads the picture, draws it and marks the sprite used;
// sizes are cached (from the resource manifest when it gives them) so that
// layout code can ask for them without loading the texture. A picture that
// cannot load draws nothing and reports sizes 0, zero rectangles, no hits and
// opaque black pixels; nothing is logged.
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/graphics/geometry.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/ISprite.h"

#include <cstdint>
#include <string>

namespace QVCommon {

class CImageBase;
class Graphics;
class QvTransform;
struct Matrix3;

class CSpriteImage : public ISprite {
public:
    // Hit-test modes.
    enum HitMode { HitAnyAlpha = 0, HitBounds = 1, HitOpaque = 2 };

    // A resource takes its quality from its manifest entry instead of hq.
    CSpriteImage(bool hq, const std::wstring &name, bool withAlpha, bool isResourceId);
    ~CSpriteImage() override;
    CSpriteImage(const CSpriteImage &) = delete;
    CSpriteImage &operator=(const CSpriteImage &) = delete;

    int GetType() override { return TypeImage; }
    void Unload() override;
    void Load() override;
    void Purge() override { Unload(); }
    int GetMemorySize() override;
    bool IsLoaded() override { return m_image != nullptr; }
    std::wstring GetName() override { return m_name; }

    // After a load: caches the sizes and applies the filtering.
    virtual void ReadImageMetrics();

    void DrawSrc(Graphics *g, int x, int y, const Rect &src, bool flipX, bool flipY);
    void Draw(Graphics *g, int x, int y, bool flipX, bool flipY);
    void DrawStretched(Graphics *g, int x, int y, int width, int height);
    void DrawRectScaled(Graphics *g, const Rect &dest, const Rect &src);
    void DrawSrcXY(Graphics *g, int x, int y, const Rect &src);
    void DrawXY(Graphics *g, int x, int y);
    void DrawF(Graphics *g, float x, float y, const Rect &src);
    void DrawWhole(Graphics *g, float x, float y);
    void DrawCel(Graphics *g, int x, int y, int cel);
    void DrawCelRect(Graphics *g, const Rect &dest, int column, int row);
    void DrawCelF(Graphics *g, float x, float y, int column, int row);
    void DrawAnimF(Graphics *g, float x, float y, int timeMs);
    void DrawMirrorRect(Graphics *g, const Rect &dest, const Rect &src, bool mirror);
    void DrawMirrorSrc(Graphics *g, int x, int y, const Rect &src, bool mirror);
    void DrawMirror(Graphics *g, int x, int y, bool mirror);
    void DrawRotatedI(Graphics *g, int x, int y, float angle, int centreX, int centreY, const Rect *src);
    void DrawRotatedF(Graphics *g, int x, int y, float angle, const Rect *src);
    void DrawRotated(Graphics *g, float x, float y, float angle, float centreX, float centreY, const Rect *src);
    void DrawRotatedSrc(Graphics *g, float x, float y, float angle, const Rect *src);
    void DrawTransformedXY(Graphics *g, QvTransform *transform, const Rect &src, float x, float y);
    // The whole picture centred on (x, y) through the transform; a transform
    // that only translates draws pixel-exact at whole pixels.
    void DrawTransform(Graphics *g, QvTransform *transform, float x, float y);
    // The cel the picture shows at timeMs (the caller's clock).
    virtual void DrawAnimTransformed(Graphics *g, QvTransform *transform, int timeMs, float x, float y);
    void DrawTriangleTex(Graphics *g, const TexturedVertex &a, const TexturedVertex &b, const TexturedVertex &c,
                         bool inBatch);
    // vertexCount is not needed by the drawing context.
    void DrawTrianglesTex(Graphics *g, const TexturedVertex *vertices, int triangleCount, int vertexCount,
                          const int *indexTriples, bool inBatch);
    void DrawTrianglesTexStrip(Graphics *g, const TexturedTriangle *triangles, int count, bool inBatch);
    void DrawPolyTex(Graphics *g, const TexturedTriangle *triangles, int count, bool inBatch);
    void DrawMesh(Graphics *g, const TexturedVertex *vertices, int columns, int rows, bool inBatch);
    void DrawMatrix(Graphics *g, const Matrix3 &matrix, const Rect &src, const Rect &dest, float x, float y);
    void DrawMatrixSrc(Graphics *g, const Matrix3 &matrix, const Rect &src, float x, float y);
    void DrawMatrixWhole(Graphics *g, const Matrix3 &matrix, float x, float y);
    void BeginBatch(Graphics *g);
    void BatchAddQuad(Graphics *g, float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                      float zoom, float alpha, bool flipX, bool flipY, float centreX, float centreY);
    // Neither loads nor counts as a use.
    void EndBatch(Graphics *g);

    // The next idle accounting step unloads the sprite unless it is drawn first.
    virtual void MarkIdle() { m_idleTime = 1000000; }
    virtual void ClearIdleTime() { m_idleTime = 0; }
    // Cached, else from the manifest, else after loading; 0 for a file that
    // cannot load.
    virtual int GetWidth();
    virtual int GetHeight();
    virtual int GetColumns();
    virtual int GetRows();
    // Either pointer may be null.
    void GetCellSize(int *outWidth, int *outHeight);
    int GetAnimDuration();
    virtual void SetFiltering(bool smooth);
    virtual Rect GetAnimCelRect(int timeMs);
    virtual Rect GetCelRect(int index);
    virtual Rect GetCellRectAt(int column, int row);
    // x, y in image pixels; mode 1 the bounds, 0 any alpha, 2 opaque only.
    virtual bool HitTest(int x, int y, int mode);
    // A random point that passes the hit test; with retry the picture is
    // searched until one is found (false when none passes).
    virtual bool GetRandomPoint(int *outX, int *outY, int mode, bool retry);
    // r, g, b, a; opaque black outside the picture or when it cannot load.
    virtual Color GetPixel(int x, int y);
    uint32_t *GetPixels();
    CImageBase *GetImage();

    bool IsResource() const { return m_isResourceId; }
    const ImageResourceInfo &GetResourceInfo() const { return m_resourceInfo; }

protected:
    int IdleLimit() override;
    // The picture hit tests, random points and pixels work on.
    virtual CImageBase *PixelSource();
    // That picture after a load, counted as a use; null when it cannot load.
    CImageBase *LoadedPixelSource();
    // Loaded, then the drawing through the picture and a use counted.
    template <typename DrawCall> void DrawLoaded(Graphics *g, DrawCall draw);
    bool LevelAllowed() const;
    // The cached value, else the manifest's, else the value after a load.
    int CachedMetric(int &cached, int fromManifest);

    bool m_isResourceId;
    std::wstring m_name;
    CImageBase *m_image = nullptr;
    ImageResourceInfo m_resourceInfo;
    bool m_withAlpha;
    bool m_highQuality;
    bool m_smooth = true;
    int m_width = -1;
    int m_height = -1;
    int m_columns = -1;
    int m_rows = -1;
};

} // namespace QVCommon
