#pragma once
// The render-target sprite: an off-screen image with a drawing context of
// its own. The owner draws into it between BeginRender and EndRender and
// draws it later, stretched or through a transform. Unloading (idle time,
// purge, device loss) loses the content: IsLoaded tells the owner to render
// again. A creation the device refuses is logged and, after purging idle
// sprites, tried again up to three times; then the sprite stays unloaded
// (its owner draws without it) until it is unloaded from outside. A size the
// device cannot hold is refused once, before any texture is asked for.
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/sprites/ISprite.h"

#include <string>

namespace QVCommon {

class CImageBase;
class Graphics;
struct PixelShaderEntry;

class CSpriteRenderTarget : public ISprite {
public:
    CSpriteRenderTarget(const std::wstring &name, int width, int height, bool withAlpha);
    ~CSpriteRenderTarget() override;
    CSpriteRenderTarget(const CSpriteRenderTarget &) = delete;
    CSpriteRenderTarget &operator=(const CSpriteRenderTarget &) = delete;

    int GetType() override { return TypeRenderTarget; }
    void Unload() override;
    void Load() override;
    void Purge() override { Unload(); }
    int GetMemorySize() override { return m_width * m_height * 4; }
    // The image, not lost by the device, and its context.
    bool IsLoaded() override;
    std::wstring GetName() override { return m_name; }

    // The context drawing into the image, which starts transparent; null
    // when the target cannot be made.
    Graphics *BeginRender();
    void EndRender();

    // These draw only while loaded; they never load.
    void Draw(Graphics *g, int x, int y);
    void DrawStretched(Graphics *g, int x, int y, int width, int height);
    void DrawWithTransform(Graphics *g, QvTransform *transform, float x, float y);
    // Through a mesh of columns x rows vertices, with the target's pixel
    // shader around it when it has one; only while loaded.
    void DrawRotated(Graphics *g, const TexturedVertex *mesh, int columns, int rows);
    // Loads when needed.
    void DrawMesh(Graphics *g, const TexturedVertex *vertices, int columns, int rows);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetFailureCount() const { return m_failures; }
    // The longest side any render target may have, whatever the driver allows.
    static constexpr int kLargestSide = 8192;
    CImageBase *GetImage() const { return m_image; }

    // Drawn through by DrawRotated when set (the shader cache owns it).
    PixelShaderEntry *pixelShader = nullptr;
    // When set, the draw operations place the image through the transform.
    QvTransform transform;
    bool useTransform = false;
    // Applied to the image at every EndRender (cached labels turn it off).
    bool highQualityAfterRender = true;

protected:
    int IdleLimit() override;

private:
    // One creation of the target; false when the device refused it.
    bool CreateTarget();
    // Whether the size fits the driver's textures; logs the first refusal.
    bool SizeFits();
    void ReleaseTarget();
    // Drawing goes back to the screen when it went into the image.
    void EndDrawingInto();

    int m_width;
    int m_height;
    std::wstring m_name;
    bool m_withAlpha;
    bool m_rendering = false;
    int m_failures = 0;
    bool m_gaveUp = false;
    bool m_sizeRefused = false;
    CImageBase *m_image = nullptr;
    Graphics *m_graphics = nullptr;
};

} // namespace QVCommon
