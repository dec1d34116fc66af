#include "framework/game/scene/object_state_media.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/game/flow/CVideoPlayerBase.h"

#include <cstdint>

namespace QVGame {

using QVCommon::CSpriteImage;

CSpriteImage *LoadStateImage(const std::wstring &resourceId)
{
    if (!QVCommon::g_spriteManager)
        return nullptr;
    CSpriteImage *sprite = QVCommon::g_spriteManager->GetImageSprite(resourceId, true, true);
    return sprite && sprite->Load() ? sprite : nullptr;
}

void ReleaseStateImage(CSpriteImage *image)
{
    (void)image;
}

std::wstring StateImageName(CSpriteImage *image)
{
    return image->GetName();
}

void StateImageCellSize(CSpriteImage *image, int &width, int &height)
{
    width = image->GetWidth();
    height = image->GetHeight();
}

bool IsStateImageMultiCell(CSpriteImage *image)
{
    (void)image;
    return false;
}

bool StateImageHitTest(CSpriteImage *image, int x, int y, int mode, int time)
{
    (void)time;
    const int width = image->GetWidth(), height = image->GetHeight();
    const uint32_t *pixels = image->GetPixels();
    if (!pixels || x < 0 || y < 0 || x >= width || y >= height)
        return false;
    const uint32_t alpha = pixels[y * width + x] >> 24;
    return mode == 2 ? alpha == 255 : alpha > 0;
}

bool StateImageRandomPoint(CSpriteImage *image, int &x, int &y, int mode)
{
    (void)image;
    (void)mode;
    x = y = 0;
    return false;
}

void DrawStateImage(CSpriteImage *image, QVCommon::Graphics *g, QVCommon::QvTransform *transform, int time)
{
    (void)image, (void)g, (void)transform, (void)time;
}

void MarkStateMediaIdle(CSpriteImage *image, CVideoPlayerBase *player)
{
    (void)image, (void)player;
}

bool IsStateVideoReady(CVideoPlayerBase *player)
{
    return player && player->GetSprite() != nullptr;
}

bool StateVideoHitTest(CVideoPlayerBase *player, int x, int y, int mode)
{
    (void)player, (void)x, (void)y, (void)mode;
    return false;
}

} // namespace QVGame
