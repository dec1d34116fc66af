/*
 * Uses the glow picture as the measure of a place, for hits and for the coin's resting point,
 * whether or not it is lit.
 */
#include "game/minigames/ce6_safe/CSafePlace.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "game/minigames/common/minigame_sprites.h"

namespace Game {

namespace {

// A coin stands a little right of and above the glow's middle.
constexpr int kPlaceTargetShiftX = 5;
constexpr int kPlaceTargetShiftY = -15;

} // namespace

CSafePlace::CSafePlace(int placeX, int placeY)
    : glow(MakeMinigameSprite(kGlowImage, placeX, placeY, 1.0f, true)), x(placeX), y(placeY)
{
}

CSafePlace::~CSafePlace() = default;

QVCommon::Point CSafePlace::Target() const
{
    // For a place at 100, 200 with a glow 80 by 80, the coin's centre comes to 145, 225.
    return {x + glow->GetWidth() / 2 + kPlaceTargetShiftX, y + glow->GetHeight() / 2 + kPlaceTargetShiftY};
}

bool CSafePlace::HitTest(int px, int py) const
{
    return glow->HitTest(px, py, QVCommon::CSpriteImage::HitAnyAlpha);
}

void CSafePlace::DrawIfLit(QVCommon::Graphics *g, float alpha) const
{
    if (lit)
        glow->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
