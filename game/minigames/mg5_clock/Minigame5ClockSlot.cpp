/*
 * Shows one ring slot with its highlight and the piece in it. The highlight is a child of the slot
 * picture and follows the hovered flag on each draw, while the piece is a separate sprite that the
 * slot merely refers to.
 */
#include "game/minigames/mg5_clock/Minigame5ClockSlot.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "game/minigames/mg5_clock/Minigame5ClockPiece.h"

namespace Game {

std::wstring Minigame5ClockImageId(const wchar_t *prefix, int number, const wchar_t *suffix)
{
    return std::wstring(prefix) + std::to_wstring(number) + suffix;
}

// The initialisers read the parameters, not the members of the same name. This matters for index,
// whose member is declared after sprite and has no value yet when the picture id is built.
Minigame5ClockSlot::Minigame5ClockSlot(int index, float angle, int x, int y)
    : x(x), y(y), sprite(std::make_unique<QVCommon::CFxSprite>(Minigame5ClockImageId(L"IMAGE_5_TOWER_MG2_P", index),
                                                               false)),
      highlight(new QVCommon::CFxSprite(Minigame5ClockImageId(L"IMAGE_5_TOWER_MG2_P", index), true)), index(index),
      angle(angle)
{
    sprite->SetPosition(x, y);
    highlight->SetAlpha(0.0f);
    sprite->AddChild(highlight);
}

Minigame5ClockSlot::~Minigame5ClockSlot() = default;

void Minigame5ClockSlot::SetShown(bool shown, int ms)
{
    hovered = false;
    const float target = shown ? 1.0f : 0.0f;
    if (ms == 0) {
        sprite->SetAlpha(target);
        return;
    }
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionWait(0));
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(target, ms));
    sprite->RunAction(sequence);
}

// Fades out and back in, 600 ms in all. It ends fully visible, even for a slot that was hidden
// before.
void Minigame5ClockSlot::Blink()
{
    hovered = false;
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kBlinkHalfMs));
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kBlinkHalfMs));
    sprite->RunAction(sequence);
}

void Minigame5ClockSlot::Draw(QVCommon::Graphics *g, float alpha)
{
    highlight->SetAlpha(hovered ? 1.0f : 0.0f);
    sprite->DrawWithAlpha(g, true, alpha);
    // The piece is drawn with the caller's alpha alone, so hiding the slot picture does not hide
    // the piece.
    if (piece)
        piece->sprite->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
