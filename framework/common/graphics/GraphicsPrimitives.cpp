// Lines, rectangles and batches of the drawing context.
#include "framework/common/graphics/Graphics.h"

#include "engine/texture/KGraphic.h"
#include "engine/window/KBatch.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/line_clipping.h"
#include "framework/common/media/QvImageDidor.h"

namespace QVCommon {

// Both ends are moved by the translation first, because ClipLine works against a clip kept in
// screen coordinates. With translateX 10, a line from x 0 to 5 is clipped and drawn as 10 to 15.
void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!drawImage || color.a <= 0)
        return;
    PrepareTarget();
    KGraphic *texture = drawImage->GetGraphic();
    float fx1 = static_cast<float>(x1) + translateX, fy1 = static_cast<float>(y1) + translateY;
    float fx2 = static_cast<float>(x2) + translateX, fy2 = static_cast<float>(y2) + translateY;
    if (!texture || !ClipLine(clip, fx1, fy1, fx2, fy2))
        return;
    texture->setSmoothFiltering(true);
    texture->drawLine(fx1, fy1, fx2, fy2, EngineChannel(color.r), EngineChannel(color.g), EngineChannel(color.b),
                      EngineChannel(color.a));
}

void Graphics::DrawRectR(const Rect &rect)
{
    DrawRect(rect.x, rect.y, rect.width, rect.height);
}

// The sides run through x + width and y + height themselves, so a rectangle at x 0 with width 10
// has its vertical sides at 0 and 10. Each side is translated and clipped on its own by DrawLine.
void Graphics::DrawRect(int x, int y, int width, int height)
{
    DrawLine(x, y, x + width, y);
    DrawLine(x + width, y, x + width, y + height);
    DrawLine(x + width, y + height, x, y + height);
    DrawLine(x, y + height, x, y);
}

void Graphics::FillRectR(const Rect &rect)
{
    FillRect(rect.x, rect.y, rect.width, rect.height);
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    if (!drawImage || color.a <= 0)
        return;
    PrepareTarget();
    KGraphic *texture = drawImage->GetGraphic();
    // The clip lies on the screen, the rectangle in the transform's space:
    // under a transform only the window's scissor can cut one by the other.
    const Rect placed(x + TruncateToInt(translateX), y + TruncateToInt(translateY), width, height);
    // With no transform, a clip of 0 to 100 cuts a rectangle at x 90 and width 20 down to width
    // 10.
    const Rect area = transforms.empty() ? Rect::Intersect(placed, clip) : placed;
    if (!texture)
        return;
    // The engine takes two corners, not a corner and a size.
    texture->fillRect(static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.x + area.width),
                      static_cast<float>(area.y + area.height), EngineChannel(color.r), EngineChannel(color.g),
                      EngineChannel(color.b), EngineChannel(color.a));
}

void Graphics::ClearRectR(const Rect &rect)
{
    ClearRect(rect.x, rect.y, rect.width, rect.height);
}

void Graphics::ClearRect(int x, int y, int width, int height)
{
    Color kept = color;
    // FillRect reads the shared colour, so opaque black is swapped in and the old colour put back
    // afterwards. Alpha 255 also gets the call past FillRect's test for a transparent colour.
    color = Color(0, 0, 0, 255);
    FillRect(x, y, width, height);
    color = kept;
}

void Graphics::BeginBatch(CImageBase *image)
{
    m_batchOpen = true;
    PrepareTarget();
    KGraphic *texture = TextureOf(image);
    if (!texture || !m_batch)
        return;
    // Batches are never colourised.
    texture->setBlitColor(1.0f, 1.0f, 1.0f, 1.0f);
    texture->setAlphaMode(EngineAlphaMode(drawMode));
    // Smoothing needs both the context's switch and an image that has not turned filtering off.
    texture->setSmoothFiltering(batchSmoothing && !image->GetNoFiltering());
    m_batch->beginBatch(texture);
}

// Quads given outside a BeginBatch and EndBatch pair are dropped. The values go on as they are:
// neither translation nor clip is applied here.
void Graphics::BatchAddQuad(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                            float alpha, bool flipX, bool flipY, float centreX, float centreY)
{
    if (m_batchOpen && m_batch)
        m_batch->addImageTransformed(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, centreX, centreY);
}

void Graphics::EndBatch()
{
    // The flag is cleared even when there is no engine batch, so later quads are ignored until the
    // next BeginBatch.
    m_batchOpen = false;
    if (m_batch)
        m_batch->endBatch();
}

} // namespace QVCommon
