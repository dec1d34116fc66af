/*
 * Slides one sword between slots and plays its leaving and arriving sounds. MoveTo stores the
 * target and hands over to SetState(1), which builds the sprite's path and pulse and sets the move
 * timer. From that moment current already holds the destination, while the sprite is still on its
 * way. The move lasts until SetState(0), which puts the sprite exactly on current.
 */
#include "game/minigames/mg5_swords/Minigame5SwordsItem.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/minigame/MinigameBase.h"

#include <cmath>
#include <cstdlib>

namespace Game {

Minigame5SwordsItem::Minigame5SwordsItem(QVGame::MinigameBase *minigame, int swordIndex, const std::wstring &spriteId,
                                         const std::wstring &selectionId, const QVCommon::Point &start,
                                         const QVCommon::Point &homeCorner)
    : owner(minigame), index(swordIndex), highlight(QVGame::GetEffectImage(selectionId)), highlightId(selectionId),
      sprite(std::make_unique<QVCommon::CFxSprite>(spriteId, false))
{
    // Corners become centres here, since the sprite is placed by its centre: a 100 by 40 sprite
    // with its corner at 10, 20 stands at 60, 40.
    const int halfWidth = sprite->GetWidth() / 2, halfHeight = sprite->GetHeight() / 2;
    sprite->SetCenter(halfWidth, halfHeight);
    home = {homeCorner.x + halfWidth, homeCorner.y + halfHeight};
    current = target = {start.x + halfWidth, start.y + halfHeight};
    sprite->SetPosition(current.x, current.y);
}

Minigame5SwordsItem::~Minigame5SwordsItem()
{
    QVGame::ReleaseEffectImage(highlightId);
}

void Minigame5SwordsItem::PlaySound(const wchar_t *kindOne, const wchar_t *other)
{
    if (owner)
        owner->PlaySoundAt(soundKind == 1 ? kindOne : other, current.x);
}

// Meant for a resting sword: during a move SetState(1) does nothing, yet the target and the sound
// kind would already be replaced.
void Minigame5SwordsItem::MoveTo(const QVCommon::Point &point, int kind)
{
    soundKind = kind;
    target = point;
    SetState(1);
}

void Minigame5SwordsItem::SetState(int request)
{
    if (request == 1 && moveState == 0) {
        // Played before current is overwritten, so the sound comes from the slot being left.
        PlaySound(L"s_5_mg_out_1", L"s_5_mg_out_2");
        hovered = false;
        auto *legs = new QVCommon::FxSpriteActionSequence();
        const int dx = target.x - current.x, dy = target.y - current.y;
        int total = 0;
        // Two legs are needed only when both axes change. 100 pixels across and 30 down take 200 +
        // 60 = 260 ms, and the timer gets 300 with the margin.
        if (dx != 0 && dy != 0) {
            const int horizontal = kMsPerPixel * std::abs(dx), vertical = kMsPerPixel * std::abs(dy);
            legs->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(target.x),
                                                              static_cast<float>(current.y), horizontal, false));
            legs->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(target.x),
                                                              static_cast<float>(target.y), vertical, false));
            total = horizontal + vertical;
        } else {
            total = QVCommon::TruncateToInt(kMsPerPixel * std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
            legs->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(target.x),
                                                              static_cast<float>(target.y), total, false));
        }
        // Runs beside the path and fills the same time: in a 260 ms move it swells for 50, holds
        // for 160 and shrinks for 50.
        auto *pulse = new QVCommon::FxSpriteActionSequence();
        pulse->AddAction(new QVCommon::FxSpriteActionScaleTo(kPulseScale, kPulseScale, kPulseMs));
        pulse->AddAction(new QVCommon::FxSpriteActionWait(total - 2 * kPulseMs));
        pulse->AddAction(new QVCommon::FxSpriteActionScaleTo(1.0f, 1.0f, kPulseMs));
        auto *parallel = new QVCommon::FxSpriteActionParallel();
        parallel->AddAction(legs);
        parallel->AddAction(pulse);
        sprite->RunAction(parallel);
        moveTimer = moveTimerFull = total + kMoveMarginMs;
        // The sprite catches up later; until then the arrival sound and the final placing rely on
        // this value.
        current = target;
        moveState = 1;
    } else if (request == 0 && moveState != 0) {
        moveState = moveTimer = moveTimerFull = 0;
        PlaySound(L"s_5_mg_in_1", L"s_5_mg_in_2");
        // Ends on the exact spot even if the action has not finished.
        SetPosition(current);
    }
}

void Minigame5SwordsItem::SetPosition(const QVCommon::Point &point)
{
    // The action is stopped first so that it cannot carry the sprite away from the new place.
    // moveState and target stay as they are.
    sprite->StopAction();
    sprite->SetPosition(point.x, point.y);
    // A cut pulse would leave the sword swollen.
    sprite->SetScale(1.0f, 1.0f);
    current = point;
}

void Minigame5SwordsItem::Draw(QVCommon::Graphics *g, float alpha)
{
    sprite->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
