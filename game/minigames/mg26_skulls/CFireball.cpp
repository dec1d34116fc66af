/*
 * Flies one fireball through a chain of sprite actions and decides at the end of each what comes
 * next. Launch sends it to a point; there Update tests the two skulls, if skullA is set, and a
 * miss may drift on behind them. A shot into an opening then flies out behind the windows, and
 * each path ends in Burst, after which finished is set. The layer changes along the way, so that
 * the shot can be drawn at the right depth.
 */
#include "game/minigames/mg26_skulls/CFireball.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg26_skulls/CFloatingSkull.h"
#include "game/minigames/mg26_skulls/Minigame26Skulls.h"

#include <cmath>

namespace Game {

namespace {

constexpr float kFireballFarDepth = 1100.0f;
constexpr float kFireballScaleReach = 3.1f;
constexpr float kFireballFarScale = 0.4f;
constexpr int kFireballPivotX = 90;
constexpr int kFireballPivotY = 88;
constexpr int kFireballBurstPivotX = 98;
constexpr int kFireballBurstPivotY = 85;
constexpr int kFireballTimeExtra = 200;
constexpr float kFireballOutScale = 0.1f;
constexpr float kFireballOutAlpha = 0.4f;

// How far a shot goes on past its point, by where it flies: far to the left
// a longer way, in the slanting band a short one.
float LeftOnward(float directionX, float plain, float farLeft)
{
    float k = plain;
    if (directionX < -0.94f)
        k = farLeft;
    if (directionX > -0.82f && directionX < -0.68f)
        k = 4.0f;
    return k;
}

} // namespace

// Shrinks linearly with depth: depth 0 gives kNearScale, and depth 1100 gives 3.1 less.
float CFireball::ScaleAtDepth(float depth)
{
    return kNearScale - depth / kFireballFarDepth * kFireballScaleReach;
}

CFireball::CFireball(Minigame26Skulls *fireballOwner) : owner(fireballOwner)
{
    fireball.reset(MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_FIREBALL", 0, 0, 1.0f));
    fireball->SetCenter(kFireballPivotX, kFireballPivotY);
    burst.reset(MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_FIREBALL_END", 0, 0, 0.0f));
    burst->SetCenter(kFireballBurstPivotX, kFireballBurstPivotY);
    // The burst's frames are run by the action that Burst starts, not by the sprite's own
    // animation.
    burst->animationRunning = false;
}

CFireball::~CFireball() = default;

// Starts a shot that stays invisible for the delay, grows to the near scale and then moves and
// shrinks towards its point. It resets kind to kUnknown, so a kind set before this call is lost.
void CFireball::Launch(float x0, float y0, float z0, float x1, float y1, float z1, int pass, int delay,
                       bool intoOpening)
{
    passDepth = pass;
    layer = kBeforeSkulls;
    kind = kUnknown;
    fireball->SetPositionF(x0, y0);
    const float dx = x1 - x0, dy = y1 - y0, dz = z1 - z0;
    // The time comes from the distance in depth as well as on screen, divided by the speed:
    // offsets of 300, 400 and 0 at speed 2 make 500 / 2 = 250 ms.
    const int flightMs = QVCommon::TruncateToInt(std::sqrt(dx * dx + dy * dy + dz * dz) / speed);
    const float endScale = ScaleAtDepth(z1);
    state = kFlying;
    fireball->SetAlpha(0.0f);
    auto *flight = new QVCommon::FxSpriteActionSequence();
    flight->AddAction(new QVCommon::FxSpriteActionWait(delay));
    flight->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, 0));
    flight->AddAction(new QVCommon::FxSpriteActionScaleTo(kNearScale, kNearScale, kGrowMs));
    auto *onward = new QVCommon::FxSpriteActionParallel();
    onward->AddAction(new QVCommon::FxSpriteActionMoveTo(x1, y1, flightMs, false));
    onward->AddAction(new QVCommon::FxSpriteActionScaleTo(endScale, endScale, flightMs));
    flight->AddAction(onward);
    fireball->RunAction(flight);
    // The direction is kept on the screen plane only, at length 1, so the later moves can multiply
    // it by a length in pixels.
    const QVCommon::Vector2 plane = QVCommon::Vector2(dx, dy).Normalized();
    direction = {plane.x, plane.y, 0.0f};
    bounce = intoOpening;
    // Covers the flight itself; the delay and the growing time are not in it.
    flightTimePlus200 = flightMs + kFireballTimeExtra;
}

bool CFireball::HitSkull(CFloatingSkull *skull, int x, int y)
{
    // A null skull counts as a miss, so Update can pass skullB without testing it.
    if (!skull || !skull->hitBox.Contains(x, y))
        return false;
    skull->Show(false, kSkullHitFadeMs);
    if (owner)
        --owner->skullsRemaining;
    // A shot that has hit a skull must not go on through the opening, so the next Update finds
    // bounce off and bursts it.
    bounce = false;
    kind = kSkull;
    QVGame::PlaySceneSound(L"s_26_skulls_hit", x);
    return true;
}

void CFireball::DriftOn(int driftMs)
{
    layer = kBehindSkulls;
    const float k = LeftOnward(direction[0], 10.0f, 20.0f);
    float m = 0.0f, unused = 0.0f;
    fireball->GetScale(&m, &unused);
    // Takes the scale towards 0.4 by the share of the full depth of 1100: from scale 1.0, a pass
    // depth of 550 gives 1.0 - 0.5 * 0.6 = 0.7.
    const float s = m - static_cast<float>(passDepth) / kFireballFarDepth * (m - kFireballFarScale);
    auto *drift = new QVCommon::FxSpriteActionParallel();
    drift->AddAction(new QVCommon::FxSpriteActionMoveTo(direction[0] * k, direction[1] * k, driftMs, true));
    drift->AddAction(new QVCommon::FxSpriteActionScaleTo(s, s, driftMs));
    fireball->RunAction(drift);
}

void CFireball::FlyOut()
{
    const float k = LeftOnward(direction[0], 15.0f, 25.0f);
    // Besides the drawing order, this layer tells Update that the shot has already flown out, so
    // its next stop is the burst and not another flight.
    layer = kBehindWindows;
    auto *out = new QVCommon::FxSpriteActionParallel();
    out->AddAction(new QVCommon::FxSpriteActionMoveTo(direction[0] * k, direction[1] * k, kOpeningMs, true));
    out->AddAction(new QVCommon::FxSpriteActionScaleTo(kFireballOutScale, kFireballOutScale, kOpeningMs));
    out->AddAction(new QVCommon::FxSpriteActionFadeTo(kFireballOutAlpha, kOpeningMs));
    fireball->RunAction(out);
}

void CFireball::Burst()
{
    state = kBursting;
    float x = 0.0f, y = 0.0f, scale = 0.0f, unused = 0.0f;
    fireball->GetPosition(&x, &y);
    fireball->GetScale(&scale, &unused);
    // The burst takes over the fireball's place, scale and alpha, so that a shot faded by FlyOut
    // bursts just as faint.
    burst->SetAlpha(fireball->GetAlpha());
    burst->SetScale(scale, scale);
    burst->SetPositionF(x, y);
    burst->animationTime = 0;
    burst->RunAction(new QVCommon::FxSpriteActionAnimTo(0, kBurstMs));
    fireball->SetAlpha(0.0f);
    // A skull hit gets no sound here because HitSkull has already played one.
    const wchar_t *sound = kind == kField ? L"s_26_skulls_hit_field"
                           : kind == kRoom ? L"s_26_skulls_hit_out"
                           : kind == kHandShot ? L"s_26_skulls_hand_hit"
                                               : nullptr;
    if (sound)
        QVGame::PlaySceneSound(sound, QVCommon::TruncateToInt(x));
}

void CFireball::Update(int ms)
{
    fireball->Update(ms);
    burst->Update(ms);
    if (state == kFlying && SpriteActionOver(*fireball)) {
        if (skullA) {
            float x = 0.0f, y = 0.0f;
            fireball->GetPosition(&x, &y);
            const int px = QVCommon::TruncateToInt(x), py = QVCommon::TruncateToInt(y);
            // The second skull is tested only if the first was missed, so one shot takes at most
            // one skull. A miss with pass depth 0 and no opening starts no drift and bursts at the
            // next Update. The drift lasts 2 ms per unit of depth behind the first skull: 500
            // against 300 gives 400 ms.
            if (!HitSkull(skullA, px, py) && !HitSkull(skullB, px, py) && (passDepth != 0 || bounce))
                DriftOn(2 * (passDepth - QVCommon::TruncateToInt(skullA->depth)));
            // Cleared so that the skulls are tested once per shot; the next finished action then
            // falls through to FlyOut or Burst.
            skullA = skullB = nullptr;
            return;
        }
        if (bounce && layer != kBehindWindows)
            FlyOut();
        else
            Burst();
        return;
    }
    if (state == kBursting && SpriteActionOver(*burst)) {
        state = kIdle;
        finished = true;
    }
}

void CFireball::Draw(QVCommon::Graphics *g, float alpha)
{
    fireball->DrawWithAlpha(g, true, alpha);
    burst->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
