/*
 * Wraps the sprite and video calls that object states need, so that those states need not know the
 * sprite classes. The drawing and hit-test helpers choose between whole image and single cell
 * through IsStateImageMultiCell. The image helpers from StateImageName to DrawStateImage expect a
 * loaded, non-null image, as LoadStateImage returns on success.
 */
#include "framework/game/scene/object_state_media.h"

#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/game/flow/CVideoPlayerBase.h"

namespace QVGame {

using QVCommon::CSpriteImage;

CSpriteImage *LoadStateImage(const std::wstring &resourceId)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    CSpriteImage *sprite = sprites ? sprites->GetImageSprite(resourceId, true, true) : nullptr;
    // A sprite that is found but fails to load counts as no image, so callers have one null test
    // to make.
    return sprite && sprite->EnsureLoaded() ? sprite : nullptr;
}

void ReleaseStateImage(CSpriteImage *image)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    if (!image || !sprites)
        return;
    if (QVCommon::ISprite *sprite = sprites->FindSprite(StateImageName(image)))
        sprite->Unload();
}

std::wstring StateImageName(CSpriteImage *image)
{
    return image->GetName();
}

void StateImageCellSize(CSpriteImage *image, int &width, int &height)
{
    width = image->GetWidth();
    height = image->GetHeight();
    // Dividing only from two columns or rows up also avoids a division by zero. An image of 400 by
    // 300 with 4 columns and 1 row has cells of 100 by 300.
    if (image->GetColumns() >= 2)
        width /= image->GetColumns();
    if (image->GetRows() >= 2)
        height /= image->GetRows();
}

bool IsStateImageMultiCell(CSpriteImage *image)
{
    return image->GetColumns() > 1 || image->GetRows() > 1;
}

bool StateImageHitTest(CSpriteImage *image, int x, int y, int mode, int time)
{
    if (!IsStateImageMultiCell(image))
        return image->HitTest(x, y, mode);
    const QVCommon::Rect cell = image->GetAnimCelRect(time);
    if (!QVCommon::IsPointInRect(x, y, cell.x, cell.y, cell.width, cell.height))
        return false;
    return image->HitTest(x - cell.x, y - cell.y, mode);
}

bool StateImageRandomPoint(CSpriteImage *image, int &x, int &y, int mode)
{
    return image->GetRandomPoint(&x, &y, mode, true);
}

// time picks the cell and has no effect on a single-cell image.
void DrawStateImage(CSpriteImage *image, QVCommon::Graphics *g, QVCommon::QvTransform *transform, int time)
{
    if (IsStateImageMultiCell(image))
        image->DrawAnimTransformed(g, transform, time, 0.0f, 0.0f);
    else
        image->DrawTransform(g, transform, 0.0f, 0.0f);
}

void MarkStateMediaIdle(CSpriteImage *image, CVideoPlayerBase *player)
{
    if (image)
        image->MarkIdle();
    if (QVCommon::ISprite *video = player ? player->GetSprite() : nullptr)
        video->AddIdleTime(1000000);
}

// A missing player or sprite counts as not ready.
bool IsStateVideoReady(CVideoPlayerBase *player)
{
    QVCommon::ISprite *sprite = player ? player->GetSprite() : nullptr;
    return sprite && sprite->IsReady();
}

// Unlike IsStateVideoReady, this needs a non-null player.
bool StateVideoHitTest(CVideoPlayerBase *player, int x, int y, int mode)
{
    return player->HitTest(x, y, mode);
}

} // namespace QVGame
