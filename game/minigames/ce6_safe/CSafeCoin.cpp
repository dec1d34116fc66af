/*
 * Moves a coin between the tray and the places and keeps its state in step with the animation.
 * MoveTo runs timed actions on the raised picture and sets a travelling state; Update waits until
 * that picture is at rest, then turns the state into kUp or kInTray, so it has to be called
 * steadily. The coin also writes the state of the place it is lifted from, set into or thrown out
 * of. A separate timer decides when the coin changes sides of the front mask.
 */
#include "game/minigames/ce6_safe/CSafeCoin.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/minigame/MinigameBase.h"
#include "game/minigames/ce6_safe/CSafePlace.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg14_rune_gate/rune_gate_actions.h"

#include <cmath>

namespace Game {

namespace {

const std::wstring kCoinImagePrefix = L"IMAGE_CE_6_AIR_BALLOON_MG_COIN_";
// The hover glow's alpha is far above the sprite scale's 1; the drawing
// layer clamps it, so the glow shows at full strength.
constexpr float kCoinHoverGlowAlpha = 1.0f;
constexpr int kCoinSetDropHeight = 70;
constexpr int kCoinSetStepMs = 100;
constexpr int kCoinJumpHeight = 100;
constexpr int kCoinJumpWaitMs = 100;
constexpr int kCoinJumpRiseMs = 200;
constexpr float kCoinJumpSpeed = 1.5f;
constexpr int kCoinThrowHomeMs = 500;
constexpr float kCoinThrowSwell = 1.2f;
constexpr int kCoinThrowSwellMs = 200;
constexpr int kCoinThrowShrinkMs = 300;
constexpr float kCoinReturnSpeed = 1.7f;

using QVCommon::FxSpriteActionMoveTo;
using QVCommon::FxSpriteActionSequence;
using QVCommon::FxSpriteActionWait;

// Milliseconds for the way from the picture's position to the point.
int CoinTravelMs(const QVCommon::Point &from, const QVCommon::Point &to, float speed)
{
    const double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y;
    // Speed is in pixels per millisecond and the result is cut to whole milliseconds: 300 across
    // and 400 down is 500 pixels, which at 1.5 takes 333 ms.
    return static_cast<int>(std::sqrt(dx * dx + dy * dy) / speed);
}

FxSpriteActionMoveTo *CoinMoveTo(const QVCommon::Point &to, int ms)
{
    return new FxSpriteActionMoveTo(static_cast<float>(to.x), static_cast<float>(to.y), ms, false);
}

FxSpriteActionMoveTo *CoinMoveBy(int dx, int dy, int ms)
{
    // The last argument makes the move relative to wherever the picture is when this step begins;
    // CoinMoveTo passes false for an absolute point.
    return new FxSpriteActionMoveTo(static_cast<float>(dx), static_cast<float>(dy), ms, true);
}

QVCommon::CFxSprite *AddCoinGlow(QVCommon::CFxSprite &picture, const std::wstring &image, int pivot)
{
    QVCommon::CFxSprite *glow = MakeMinigameSprite(image, 0, 0, 0.0f, true);
    // The glow shares its picture's pivot so that the two stay aligned when the picture turns or
    // swells. It starts at alpha 0 and is shown only through SetHover.
    glow->SetCenter(pivot, pivot);
    picture.AddChild(glow);
    return glow;
}

} // namespace

CSafeCoin::CSafeCoin(QVGame::MinigameBase *minigame, int coinIndex, int coinValue, int x, int y)
    : owner(minigame), index(coinIndex), value(coinValue), trayX(x), trayY(y),
      jumpSound(L"ce_6_mg_jump_" + std::to_wstring(coinIndex + 1)),
      dropSound(L"ce_6_mg_drop_" + std::to_wstring(coinIndex + 1))
{
    // Pictures are numbered from 0 and sounds from 1: coin 0 uses the pictures ending in 0 and 0_S
    // but the sounds ending in 1.
    const std::wstring raised = kCoinImagePrefix + std::to_wstring(coinIndex);
    const std::wstring flat = raised + L"_S";
    trayImage.reset(MakeMinigameSprite(flat, x, y, 1.0f));
    trayGlow = AddCoinGlow(*trayImage, flat, 0);
    // Home reads the tray picture's size, so the tray picture must exist before this call.
    const QVCommon::Point home = Home();
    raisedImage.reset(MakeMinigameSprite(raised, home.x, home.y, 1.0f));
    raisedImage->SetCenter(kRaisedPivot, kRaisedPivot);
    raisedGlow = AddCoinGlow(*raisedImage, raised, kRaisedPivot);
}

// Defined here, where CFxSprite is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete their sprites.
CSafeCoin::~CSafeCoin() = default;

QVCommon::Point CSafeCoin::Home() const
{
    return {trayX + trayImage->GetWidth() / 2, trayY + trayImage->GetHeight() / 2};
}

QVCommon::Point CSafeCoin::RaisedPosition() const
{
    float x = 0.0f, y = 0.0f;
    raisedImage->GetPosition(&x, &y);
    return {QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y)};
}

bool CSafeCoin::RaisedAtRest() const
{
    return SpriteActionOver(*raisedImage);
}

void CSafeCoin::PlayHere(const std::wstring &sound) const
{
    if (owner)
        owner->PlaySoundAt(sound, RaisedPosition().x);
}

bool CSafeCoin::HitTest(int x, int y) const
{
    if (state == kInTray)
        return trayImage->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
    if (state == kUp)
        return raisedImage->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
    // Settling, jumping and returning coins give no hit, so a coin cannot be caught in the middle
    // of a move.
    return false;
}

void CSafeCoin::GlowsOff()
{
    hover = false;
    trayGlow->SetAlpha(0.0f);
    raisedGlow->SetAlpha(0.0f);
}

void CSafeCoin::SetHover(bool on)
{
    if (!on) {
        GlowsOff();
        return;
    }
    hover = true;
    trayGlow->SetAlpha(kCoinHoverGlowAlpha);
    raisedGlow->SetAlpha(kCoinHoverGlowAlpha);
}

void CSafeCoin::SetPicked()
{
    // No action is started here, so with the raised picture already at rest the next Update turns
    // this state into kUp.
    state = kSettling;
    onTop = true;
    // A coin lifted out of a place offers that place again. The place pointer itself stays until
    // MoveTo replaces it.
    if (place)
        place->state = CSafePlace::kOffered;
    PlayHere(L"ce_6_mg_pickup");
}

void CSafeCoin::MoveTo(CSafePlace *target, int kind)
{
    GlowsOff();
    // A set or a jump needs a place to go to.
    if (!target && (kind == kSetInto || kind == kJumpInto))
        kind = -1;
    switch (kind) {
    case kSetInto: {
        target->state = CSafePlace::kTaken;
        // The coin glides to a point 70 above the target, then drops straight onto it, 100 ms
        // each. The 200 ms match kOnTopAfterSetMs, so it sinks behind the mask just as it lands.
        const QVCommon::Point to = target->Target();
        auto *drop = new FxSpriteActionSequence();
        drop->AddAction(CoinMoveTo({to.x, to.y - kCoinSetDropHeight}, kCoinSetStepMs));
        drop->AddAction(CoinMoveBy(0, kCoinSetDropHeight, kCoinSetStepMs));
        raisedImage->RunAction(drop);
        state = kSettling;
        onTop = true;
        timer = kOnTopAfterSetMs;
        break;
    }
    case kJumpInto: {
        const QVCommon::Point to = target->Target();
        // The crossing runs 100 above both ends, so its length equals the direct way measured
        // here. With a crossing of 333 ms the whole jump lasts 100 + 200 + 333 + 200 = 833 ms.
        const int acrossMs = CoinTravelMs(RaisedPosition(), to, kCoinJumpSpeed);
        auto *jump = new FxSpriteActionSequence();
        jump->AddAction(new FxSpriteActionWait(kCoinJumpWaitMs));
        jump->AddAction(CoinMoveBy(0, -kCoinJumpHeight, kCoinJumpRiseMs));
        jump->AddAction(CoinMoveTo({to.x, to.y - kCoinJumpHeight}, acrossMs));
        jump->AddAction(CoinMoveBy(0, kCoinJumpHeight, kCoinJumpRiseMs));
        raisedImage->RunAction(jump);
        state = kJumping;
        target->state = CSafePlace::kTaken;
        break;
    }
    case kThrowOut: {
        PlayHere(jumpSound);
        state = kReturning;
        onTop = false;
        // The rise takes 200 ms and the swell another 200, so at 400 ms the coin is at its largest
        // and Update brings it in front of the mask.
        timer = kUnderMaskAfterThrowMs;
        if (place)
            place->state = CSafePlace::kFree;
        auto *swell = new FxSpriteActionSequence();
        swell->AddAction(new QVCommon::FxSpriteActionScaleTo(kCoinThrowSwell, kCoinThrowSwell, kCoinThrowSwellMs));
        swell->AddAction(new QVCommon::FxSpriteActionScaleTo(1.0f, 1.0f, kCoinThrowShrinkMs));
        // The flight and the swell run side by side and both last 500 ms (200 + 300 for the
        // swell), so the coin is back at scale 1 when it reaches the tray.
        auto *home = new QVCommon::FxSpriteActionParallel();
        home->AddAction(CoinMoveTo(Home(), kCoinThrowHomeMs));
        home->AddAction(swell);
        auto *throwOut = new FxSpriteActionSequence();
        throwOut->AddAction(new FxSpriteActionWait(0));
        throwOut->AddAction(CoinMoveBy(0, -kCoinJumpHeight, kCoinJumpRiseMs));
        throwOut->AddAction(home);
        raisedImage->RunAction(throwOut);
        break;
    }
    case kReturnHome: {
        state = kReturning;
        onTop = true;
        timer = kOnTopAfterSetMs;
        auto *back = new FxSpriteActionSequence();
        back->AddAction(new FxSpriteActionWait(0));
        back->AddAction(CoinMoveTo(Home(), CoinTravelMs(RaisedPosition(), Home(), kCoinReturnSpeed)));
        raisedImage->RunAction(back);
        break;
    }
    default:
        break;
    }
    // Assigned last because a throw has to free the old place first. A throw or return passes
    // null, which leaves the coin without a place.
    place = target;
}

void CSafeCoin::Update(int ms)
{
    trayImage->Update(ms);
    raisedImage->Update(ms);
    // The state tells what the finished animation was. This test comes before the timer so that a
    // coin landing in this step is judged below by its new state.
    if (RaisedAtRest()) {
        if (state == kSettling) {
            state = kUp;
        } else if (state == kReturning) {
            state = kInTray;
            onTop = false;
            PlayHere(dropSound);
        } else if (state == kJumping) {
            state = kUp;
            PlayHere(L"ce_6_mg_set_auto");
        }
    }
    if (timer > 0) {
        timer -= ms;
        if (timer <= 0) {
            timer = 0;
            // One rule serves every move: a coin still flying home stays or comes in front, while
            // one that has been set or has already reached the tray goes behind.
            onTop = state == kReturning;
        }
    }
}

void CSafeCoin::Push()
{
    // The state stays kUp, and pushed is set at once rather than when the 200 ms movement ends.
    raisedImage->RunAction(CoinMoveBy(0, kPushDepth, kPushMs));
    pushed = true;
    PlayHere(L"ce_6_mg_coin_push");
}

void CSafeCoin::FadeOut(int fadeMs, int delayMs)
{
    // Only the picture that stands for the present state is faded, so the state must not change
    // between tray and raised during the fade.
    GlowsOff();
    (state == kInTray ? trayImage : raisedImage)
        ->RunAction(AfterWait(delayMs, new QVCommon::FxSpriteActionFadeTo(0.0f, fadeMs)));
}

void CSafeCoin::Draw(QVCommon::Graphics *g, float alpha) const
{
    (state == kInTray ? trayImage : raisedImage)->DrawWithAlpha(g, true, alpha);
}

void CSafeCoin::DrawRaised(QVCommon::Graphics *g, float alpha) const
{
    raisedImage->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
