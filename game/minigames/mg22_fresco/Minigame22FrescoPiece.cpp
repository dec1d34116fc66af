/*
 * Carries one fresco piece through a small state machine, from the floor to its place in the wall.
 * lyingSprite is drawn on the floor and tested for hits, while carriedSprite stands for the piece
 * in every other state. The game calls PickUp, DragTo and Release; PickUp and Release ask SetState
 * for the next step, and Update ends a timed step once pieceTimer reaches 0. A piece that becomes
 * placed this way runs the unlock rules, which reach the other pieces through the owner.
 */
#include "game/minigames/mg22_fresco/Minigame22FrescoPiece.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/geometry.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/mg22_fresco/Minigame22Fresco.h"
#include "game/minigames/mg22_fresco/fresco_tables.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

QVCommon::FxSpriteActionParallel *Holding(QVCommon::IFxSpriteActionBase *action)
{
    auto *parallel = new QVCommon::FxSpriteActionParallel();
    parallel->AddAction(action);
    return parallel;
}

float DistanceFrom(const QVCommon::CFxSprite &sprite, int x, int y)
{
    float px = 0.0f, py = 0.0f;
    sprite.GetPosition(&px, &py);
    return std::hypot(px - static_cast<float>(x), py - static_cast<float>(y));
}

} // namespace

Minigame22FrescoPiece::Minigame22FrescoPiece(Minigame22Fresco *game, int pieceNumber, const std::wstring &image,
                                             int lyingX, int lyingY, int targetLeft, int targetTop, int glowX,
                                             int glowY, int thicknessX, int thicknessY)
    : lyingSprite(std::make_unique<QVCommon::CFxSprite>(image + L"_DOWN", false)),
      carriedSprite(std::make_unique<QVCommon::CFxSprite>(image, false)), number(pieceNumber), startX(lyingX),
      startY(lyingY), owner(game)
{
    lyingSprite->SetPosition(startX, startY);
    glow = new QVCommon::CFxSprite(image + L"_DOWN_ADD", true);
    glow->SetPosition(glowX, glowY);
    lyingSprite->AddChild(glow);

    const int width = carriedSprite->GetWidth();
    const int height = carriedSprite->GetHeight();
    // The sprite's position now means its middle, so the start and target are turned into centre
    // points as well. Centre and target use the same halved size, so an odd width does no harm:
    // with width 101 and a left edge of 575, the target is 575 + 50, which puts the edge at 575
    // again.
    carriedSprite->SetCenter(width / 2, height / 2);
    carriedSprite->SetPosition(startX + width / 2, startY + height / 2);
    carriedSprite->SetAlpha(0.0f);
    thickness = new QVCommon::CFxSprite(image + L"_THICKNESS", false);
    // The table measures the thickness from the picture's top-left corner, but the child is placed
    // from the parent's centre, hence the half size taken off.
    thickness->SetPosition(thicknessX - width / 2, thicknessY - height / 2);
    carriedSprite->AddChild(thickness);
    targetX = targetLeft + width / 2;
    targetY = targetTop + height / 2;
}

// The carried sprite goes first (members go in reverse order), each with its child.
Minigame22FrescoPiece::~Minigame22FrescoPiece() = default;

int Minigame22FrescoPiece::LyingX() const
{
    float x = 0.0f, y = 0.0f;
    lyingSprite->GetPosition(&x, &y);
    return QVCommon::TruncateToInt(x);
}

int Minigame22FrescoPiece::CarriedX() const
{
    float x = 0.0f, y = 0.0f;
    carriedSprite->GetPosition(&x, &y);
    return QVCommon::TruncateToInt(x);
}

void Minigame22FrescoPiece::MoveCarriedTo(int x, int y, int ms)
{
    carriedSprite->RunAction(
        Holding(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(x), static_cast<float>(y), ms, false)));
}

void Minigame22FrescoPiece::SetState(int next, int ms)
{
    const int from = pieceState;
    // Any other pair is dropped with no sound and no change to the timer, so a repeated or late
    // call cannot lift a placed piece, for instance.
    const bool listed = (from == kLying && next == kLifting) || (from == kLifting && next == kHeld) ||
                        (from == kHeld && (next == kSetting || next == kReturning)) ||
                        (from == kSetting && next == kPlaced) || (from == kReturning && next == kLying);
    if (!listed)
        return;
    // Set before the switch, because ApplyUnlockRules asks whether this very piece is placed. Set
    // afterwards, the rule {12, 7, 22} would not fire when 12 or 7 is the second of the two to go
    // in.
    pieceState = next;
    pieceTimer = pieceTimerFull = ms;
    switch (next) {
    case kLifting:
        QVGame::PlaySceneSound(L"s_22_mg_pickup", LyingX());
        break;
    case kSetting:
        MoveCarriedTo(targetX, targetY, ms);
        QVGame::PlaySceneSound(L"s_22_mg_set", CarriedX());
        break;
    case kReturning:
        MoveCarriedTo(startX + carriedSprite->GetWidth() / 2, startY + carriedSprite->GetHeight() / 2, ms);
        QVGame::PlaySceneSound(L"s_22_mg_cancel", CarriedX());
        break;
    case kPlaced:
        ApplyUnlockRules();
        break;
    case kLying:
        // The lying sprite takes over from here, and the carried one is ready to fade in from 0 at
        // the next PickUp.
        carriedSprite->SetAlpha(0.0f);
        QVGame::PlaySceneSound(L"s_22_mg_drop", LyingX());
        break;
    default:
        break;
    }
}

void Minigame22FrescoPiece::ApplyUnlockRules()
{
    auto placed = [this](int pieceNumber) {
        const Minigame22FrescoPiece *piece = owner->FindPieceByNumber(pieceNumber);
        return piece && piece->pieceState == kPlaced;
    };
    for (const FrescoUnlockRule &rule : kFrescoUnlockRules) {
        // A rule with one piece fires only for the piece just set. A rule with two is checked
        // after every placement, so 7 and 15 free 26 in either order. It can fire again later,
        // which changes nothing, as firing only clears locked.
        const bool fires =
            rule.alsoPlaced == 0 ? rule.placed == number : placed(rule.placed) && placed(rule.alsoPlaced);
        if (!fires)
            continue;
        if (Minigame22FrescoPiece *freed = owner->FindPieceByNumber(rule.freed))
            freed->locked = false;
    }
}

void Minigame22FrescoPiece::Update(int ms)
{
    if (pieceTimer > 0)
        pieceTimer = std::max(0, pieceTimer - ms);
    // At most one step is taken per call. The sprites are updated afterwards with the same ms, so
    // a slide still gets its last stretch in the call that changes the state.
    if (pieceTimer == 0) {
        if (pieceState == kReturning) {
            SetState(kLying, 0);
        } else if (pieceState == kLifting) {
            SetState(kHeld, 0);
        } else if (pieceState == kSetting) {
            SetState(kPlaced, 0);
        }
    }
    carriedSprite->Update(ms);
    lyingSprite->Update(ms);
}

// Expects a liftable piece, because the sprite is moved before SetState could refuse. The middle
// of the picture jumps to the pointer, and hovered is cleared so that the glow is not already on
// when the piece lands again.
void Minigame22FrescoPiece::PickUp(int x, int y)
{
    hovered = false;
    carriedSprite->SetPosition(x, y);
    carriedSprite->RunAction(Holding(new QVCommon::FxSpriteActionFadeTo(1.0f, kLiftMs)));
    SetState(kLifting, kLiftMs);
}

void Minigame22FrescoPiece::DragTo(int x, int y)
{
    // A piece sliding into the wall or flying back is left to its own move.
    if (pieceState == kLifting || pieceState == kHeld)
        carriedSprite->SetPosition(x, y);
}

void Minigame22FrescoPiece::Release()
{
    // The limit itself is outside: 21 px across and 28 px down make exactly 35, and the piece
    // returns, while 20 and 28 make about 34.4, and it is set.
    if (DistanceFrom(*carriedSprite, targetX, targetY) < kSnapDistance) {
        SetState(kSetting, kSetMs);
        return;
    }
    // One millisecond per pixel, with the fraction cut off. A result of 0 is fine, as the next
    // Update ends the step.
    SetState(kReturning, QVCommon::TruncateToInt(DistanceFrom(*carriedSprite, startX, startY)));
}

void Minigame22FrescoPiece::SetHover(bool on)
{
    if (on && !hovered)
        QVGame::PlaySceneSound(L"s_22_mg_toggle", LyingX());
    hovered = on;
}

void Minigame22FrescoPiece::PlaceAtTarget()
{
    // A move still running would carry the piece on after it was set.
    carriedSprite->StopAction();
    // Written directly, since SetState has no pair from kLying to kPlaced. A timer still running
    // leads to nothing, because Update has no step that starts from kPlaced.
    pieceState = kPlaced;
    carriedSprite->SetAlpha(1.0f);
    carriedSprite->SetPosition(targetX, targetY);
}

void Minigame22FrescoPiece::Draw(QVCommon::Graphics *g, float alpha)
{
    if (!visible)
        return;
    if (pieceState == kLying) {
        lyingSprite->DrawWithAlpha(g, false, alpha);
        if (hovered)
            glow->DrawWithAlpha(g, true, alpha);
        return;
    }
    carriedSprite->DrawWithAlpha(g, false, alpha);
}

void Minigame22FrescoPiece::DrawThickness(QVCommon::Graphics *g, float alpha)
{
    if (visible)
        thickness->DrawWithAlpha(g, true, alpha);
}

// The thickness's position is relative to the carried sprite, so the sum gives its corner on the
// screen. For piece 4, with the offset (-6, 4), the rectangle starts 6 px left of the picture's
// corner and 4 px below it.
QVCommon::Rect Minigame22FrescoPiece::GetBounds() const
{
    float x = 0.0f, y = 0.0f, tx = 0.0f, ty = 0.0f;
    carriedSprite->GetPosition(&x, &y);
    thickness->GetPosition(&tx, &ty);
    return {QVCommon::TruncateToInt(x + tx), QVCommon::TruncateToInt(y + ty),
            std::max(carriedSprite->GetWidth(), thickness->GetWidth()),
            std::max(carriedSprite->GetHeight(), thickness->GetHeight())};
}

// Looks at the picture alone. The lying sprite keeps its place while the piece is carried or set,
// so callers have to test IsLiftable as well.
bool Minigame22FrescoPiece::HitLying(int x, int y) const
{
    return lyingSprite->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
}

} // namespace Game
