/*
 * Wraps the sprite manager's image sprites in plain functions that fetch, unload, measure,
 * hit-test and draw them. The drawing functions and the alpha part of the hit test first turn the
 * sprite into its loaded picture, which is null when the sprite is null or not ready. Nothing is
 * cached here, so a result follows the sprite's load state from call to call.
 */
#include "framework/common/ui/ControlImages.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"

namespace QVCommon {

namespace {

// The picture of a loaded sprite: its resource's image, held by the resource
// record while the sprite holds it too.
CImageBase *pictureOf(CSpriteImage *sprite)
{
    return sprite && sprite->IsReady() ? sprite->GetImage() : nullptr;
}

} // namespace

CSpriteImage *GetControlImage(const std::wstring &resourceId)
{
    return g_spriteManager ? g_spriteManager->GetImageSprite(resourceId, true, true) : nullptr;
}

void UnloadControlImage(CSpriteImage *sprite)
{
    // Sprites go with the sprite manager: without one there is nothing to unload.
    if (sprite && g_spriteManager)
        sprite->Unload();
}

bool IsControlImageReady(CSpriteImage *sprite)
{
    return sprite && sprite->IsReady();
}

int ControlImageWidth(CSpriteImage *sprite)
{
    return sprite ? sprite->GetWidth() : 0;
}

int ControlImageHeight(CSpriteImage *sprite)
{
    return sprite ? sprite->GetHeight() : 0;
}

bool HitTestControlImage(CSpriteImage *sprite, int x, int y, int mode)
{
    const int width = ControlImageWidth(sprite);
    const int height = ControlImageHeight(sprite);
    // The upper bounds are exclusive. A null sprite measures 0 by 0, so every point is rejected
    // here, before any alpha byte is indexed.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    if (mode == 1)
        return true;
    CImageBase *picture = pictureOf(sprite);
    const uint8_t *alpha = picture ? picture->GetAlphaBits() : nullptr;
    if (!alpha)
        return false;
    // The alpha bytes lie row by row, one per pixel: in a picture 10 wide, point (3, 2) reads byte
    // 2 * 10 + 3 = 23.
    const uint8_t value = alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    if (mode == 0)
        return value != 0;
    // A value of 128 hits in mode 0 but not in mode 2; a mode other than 0, 1 or 2 hits nothing.
    return mode == 2 && value == 255;
}

void DrawControlImageXY(Graphics *g, CSpriteImage *sprite, int x, int y)
{
    g->DrawImageXY(pictureOf(sprite), x, y);
}

void DrawControlImageStretched(Graphics *g, CSpriteImage *sprite, int x, int y, int width, int height)
{
    g->DrawImageStretched(pictureOf(sprite), x, y, width, height);
}

void DrawControlImageSrcXY(Graphics *g, CSpriteImage *sprite, int x, int y, const Rect &source)
{
    g->DrawImageSrcXY(pictureOf(sprite), x, y, source);
}

void DrawControlImageWhole(Graphics *g, CSpriteImage *sprite, float x, float y)
{
    g->DrawImageWhole(pictureOf(sprite), x, y);
}

void DrawControlImageTransform(Graphics *g, CSpriteImage *sprite, QvTransform &transform, float x, float y)
{
    CImageBase *picture = pictureOf(sprite);
    if (!picture)
        return;
    // Both paths set the filtering before they draw, because the setting is made on the picture
    // itself and an earlier draw may have left the other one.
    if (transform.HasRotationOrScale()) {
        picture->SetNoFiltering(false);
        g->DrawImageTransformedWhole(picture, &transform, x, y);
        return;
    }
    float originX = 0.0f, originY = 0.0f;
    transform.GetMatrix().Apply(0.0f, 0.0f, originX, originY);
    picture->SetNoFiltering(true);
    // The position is cut to a whole pixel before half the size is taken off: a sum of 120.6 with
    // a picture 65 wide gives 120 - 32 = 88.
    g->DrawImageXY(picture, static_cast<int>(originX + x) - picture->GetWidth() / 2,
                   static_cast<int>(originY + y) - picture->GetHeight() / 2);
}

} // namespace QVCommon
