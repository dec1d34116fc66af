/*
 * Builds the fade sequence that slots and books share when the shelf is solved.
 */
#include "game/minigames/mg24_books/shelf_flash.h"

#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"

namespace Game {

namespace {

constexpr int kFlashOnMs = 200;
constexpr int kFlashOffMs = 300;

} // namespace

QVCommon::FxSpriteActionSequence *ShelfFlash(int delay)
{
    auto *flash = new QVCommon::FxSpriteActionSequence();
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kFlashOnMs));
    // The wait follows the fade-in, so lights started together come on together and go out one
    // after another, later for a longer delay.
    flash->AddAction(new QVCommon::FxSpriteActionWait(delay));
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kFlashOffMs));
    return flash;
}

} // namespace Game
