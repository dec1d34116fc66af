/*
 * Moves one arrow with two clocks side by side: the sprite's own action carries the motion, while
 * arrowTimer decides when the state changes. SetState starts a swap and settles the result of a
 * move, Update counts down and takes a swap over its midpoint, and ComeToRest ends a move early.
 * The home place and angle describe the slot the arrow belongs to, which can differ from where its
 * sprite stands. The targets must be written before a swap is started.
 */
#include "game/minigames/mg23_arrows/Minigame23ArrowsArrow.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/geometry.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg23_arrows/Minigame23Arrows.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Arrows pulled out of the frame disappear behind its edge.
const QVCommon::Rect kArrowsFrame(87, 2, 475, 474);

} // namespace

// The parameter is empty once moved from, so the angle is read from the member sprite, which is
// declared first and therefore already set.
Minigame23ArrowsArrow::Minigame23ArrowsArrow(Minigame23Arrows *game, std::unique_ptr<QVCommon::CFxSprite> arrowSprite,
                                             int arrowId, float solved, int ownX, int ownY, int centreX, int centreY,
                                             int solvedSlotX, int solvedSlotY)
    : sprite(std::move(arrowSprite)), id(arrowId), angle(sprite->GetAngle()), setX(ownX), setY(ownY),
      anchorX(centreX), anchorY(centreY), solvedX(solvedSlotX), solvedY(solvedSlotY), solvedAngle(solved), owner(game)
{
    // Home starts as the pulled-back place and becomes the slot only when the setting move ends.
    const QVCommon::Point home = TruncatedPosition(*sprite);
    homeX = home.x;
    homeY = home.y;
    if (sprite->children.size() > 2)
        highlight = *std::next(sprite->children.begin(), 2);
}

// Defined here because the unique_ptr needs the complete CFxSprite, which the header only
// declares.
Minigame23ArrowsArrow::~Minigame23ArrowsArrow() = default;

int Minigame23ArrowsArrow::SpriteX() const
{
    return TruncatedPosition(*sprite).x;
}

void Minigame23ArrowsArrow::PlayInWindow(const wchar_t *sound)
{
    owner->PlaySoundAt(sound, SpriteX());
}

void Minigame23ArrowsArrow::OutwardFromAnchor(float &ux, float &uy) const
{
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    const float length = std::hypot(x - static_cast<float>(anchorX), y - static_cast<float>(anchorY));
    // Zeroed before the early return, so that MoveOut then aims at the place where the sprite
    // already stands.
    ux = uy = 0.0f;
    // An arrow on the anchor itself has no way out.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    // Gives a length of about 1, as only the upper part is truncated. With the anchor at (300,
    // 300) and the arrow at (300, 100) the result is (0, -1), and a move of 50 ends at (300, 50).
    ux = static_cast<float>(QVCommon::TruncateToInt(x) - anchorX) / length;
    uy = static_cast<float>(QVCommon::TruncateToInt(y) - anchorY) / length;
}

void Minigame23ArrowsArrow::MoveOut(float distance, int ms)
{
    float x = 0.0f, y = 0.0f, ux = 0.0f, uy = 0.0f;
    sprite->GetPosition(&x, &y);
    OutwardFromAnchor(ux, uy);
    sprite->RunAction(new QVCommon::FxSpriteActionMoveTo(x + ux * distance, y + uy * distance, ms, false));
}

void Minigame23ArrowsArrow::SetState(int next, int ms)
{
    const int from = arrowState;
    // A pair outside these four changes nothing, not even the timer.
    const bool listed = (from == kWaiting && next == kSetting) || (from == kSetting && next == kResting) ||
                        (from == kResting && next == kSwapping) || (from == kSwapping && next == kResting);
    if (!listed)
        return;
    arrowState = next;
    arrowTimer = arrowTimerFull = ms;
    if (from == kSetting) {
        homeX = setX;
        homeY = setY;
    } else if (next == kSwapping) {
        jumpPending = true;
        // A raised arrow already stands 50 pixels out, so 100 more bring it to the same 150 as one
        // that starts in its slot. The flag must be read before it is cleared.
        MoveOut(raised ? kSwapPullRaised : kSwapPull, ms / 2);
        raised = false;
        PlayInWindow(secondOfSwap ? L"s_23_arrows_in_2" : L"s_23_arrows_in_1");
    } else if (from == kSwapping) {
        // The target becomes the arrow's own slot only now. secondOfSwap lasts until here because
        // Update still chooses the second sound by it.
        homeX = targetX;
        homeY = targetY;
        angle = targetAngle;
        secondOfSwap = false;
    }
}

void Minigame23ArrowsArrow::Update(int ms)
{
    if (arrowTimer > 0)
        arrowTimer = std::max(0, arrowTimer - ms);
    if (arrowTimer == 0 && (arrowState == kSetting || arrowState == kSwapping))
        SetState(kResting, 0);
    // At 500 of the 1000 ms the arrow changes slots and spends the other half sliding in.
    // jumpPending lets this happen once per swap.
    if (arrowState == kSwapping && jumpPending && arrowTimer <= arrowTimerFull / 2) {
        jumpPending = false;
        // The sprite goes onto the target first, because OutwardFromAnchor measures from where it
        // stands and the pull must point away from the new slot.
        sprite->SetPosition(targetX, targetY);
        sprite->SetAngle(targetAngle);
        float ux = 0.0f, uy = 0.0f;
        OutwardFromAnchor(ux, uy);
        sprite->SetPositionF(static_cast<float>(targetX) + ux * kSwapPull, static_cast<float>(targetY) + uy * kSwapPull);
        sprite->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(targetX), static_cast<float>(targetY),
                                                             arrowTimerFull / 2, false));
        PlayInWindow(secondOfSwap ? L"s_23_arrows_out_2" : L"s_23_arrows_out_1");
    }
    sprite->Update(ms);
}

void Minigame23ArrowsArrow::ComeToRest()
{
    if (arrowState == kSetting) {
        // Without the stop, the running move would carry the sprite on from the slot.
        sprite->StopAction();
        sprite->SetPosition(setX, setY);
    } else if (arrowState == kSwapping) {
        sprite->StopAction();
        sprite->SetPosition(targetX, targetY);
        sprite->SetAngle(targetAngle);
        jumpPending = false;
    } else {
        return;
    }
    // Lets SetState copy the slot into home, so that it agrees with the sprite again.
    SetState(kResting, 0);
}

void Minigame23ArrowsArrow::MoveToSetPosition()
{
    sprite->RunAction(
        new QVCommon::FxSpriteActionMoveTo(static_cast<float>(setX), static_cast<float>(setY), kSetMs, false));
    if (arrowState == kWaiting)
        SetState(kSetting, kSetMs);
}

bool Minigame23ArrowsArrow::IsIdle() const
{
    // Not the same as resting: a rising or nudging arrow is in kResting while its sprite still
    // moves.
    return SpriteActionOver(*sprite);
}

void Minigame23ArrowsArrow::SetRaised(bool on)
{
    if (!IsIdle())
        return;
    if (!raised && on) {
        MoveOut(kRaise, kRaiseMs);
        PlayInWindow(L"s_23_arrows_in");
    } else if (raised && !on) {
        // The negative distance runs back along the same line, undoing the 50 pixels of the raise.
        MoveOut(-kRaise, kRaiseMs);
        PlayInWindow(L"s_23_arrows_out");
    }
    raised = on;
}

void Minigame23ArrowsArrow::SetHover(bool on)
{
    // Sounds only when the hover begins, not on each mouse move over the arrow.
    if (on && !hovered)
        PlayInWindow(L"s_23_arrows_toggle");
    hovered = on;
}

void Minigame23ArrowsArrow::Nudge()
{
    hovered = false;
    float x = 0.0f, y = 0.0f, ux = 0.0f, uy = 0.0f;
    sprite->GetPosition(&x, &y);
    OutwardFromAnchor(ux, uy);
    auto *nudge = new QVCommon::FxSpriteActionSequence();
    nudge->AddAction(new QVCommon::FxSpriteActionMoveTo(x + ux * kNudge, y + uy * kNudge, kNudgeMs, false));
    // Ends on the place read before the nudge, so 500 ms out and 500 ms back leave the arrow where
    // it was, with its state and home untouched.
    nudge->AddAction(new QVCommon::FxSpriteActionMoveTo(x, y, kNudgeMs, false));
    sprite->RunAction(nudge);
    QVGame::PlaySceneSound(L"s_23_arrows_top", SpriteX());
}

bool Minigame23ArrowsArrow::HitBounds(int x, int y) const
{
    return sprite->HitTest(x, y, QVCommon::CSpriteImage::HitBounds);
}

void Minigame23ArrowsArrow::Draw(QVCommon::Graphics *g, float alpha)
{
    if (!active || !g)
        return;
    g->SetClipRectR(kArrowsFrame);
    size_t index = 0;
    for (QVCommon::CFxSprite *child : sprite->children) {
        // Null children are counted too, so the highlight keeps index 2.
        if (child && (index < 2 || hovered || raised))
            child->DrawWithAlpha(g, true, alpha);
        ++index;
    }
    g->ClearClipRect();
}

} // namespace Game
