/*
 * Ties a ring piece to a slot and brings its picture there, at once or by fading out, jumping and
 * fading in.
 */
#include "game/minigames/mg5_clock/Minigame5ClockPiece.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "game/minigames/mg5_clock/Minigame5ClockSlot.h"

namespace Game {

Minigame5ClockPiece::Minigame5ClockPiece(int index)
    : index(index),
      sprite(std::make_unique<QVCommon::CFxSprite>(Minigame5ClockImageId(L"IMAGE_5_TOWER_MG2_D", index), false))
{
    sprite->SetCenter(sprite->GetWidth() / 2, sprite->GetHeight() / 2);
}

Minigame5ClockPiece::~Minigame5ClockPiece() = default;

void Minigame5ClockPiece::AttachTo(Minigame5ClockSlot *target, bool animated)
{
    if (target) {
        // The target is the middle of the slot picture: a slot at x 100 and 60 wide gives 130. The
        // piece's own centre was set to its middle, so the two sizes need not match.
        const int tx = target->x + target->sprite->GetWidth() / 2;
        const int ty = target->y + target->sprite->GetHeight() / 2;
        if (animated) {
            auto *sequence = new QVCommon::FxSpriteActionSequence();
            sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kFadeMs));
            sequence->AddAction(
                new QVCommon::FxSpriteActionMoveTo(static_cast<float>(tx), static_cast<float>(ty), 0, false));
            sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kFadeMs));
            sprite->RunAction(sequence);
        } else {
            sprite->SetPosition(tx, ty);
        }
        // The slot draws whatever piece it refers to, so from here the target slot draws this one,
        // even while the picture is still fading out at its old place.
        target->piece = this;
    }
    slot = target;
}

} // namespace Game
