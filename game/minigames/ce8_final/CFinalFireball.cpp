/*
 * Flies one shot from the staff to the monster and then shows its burst, with two sprites that
 * take turns at being visible. Launch queues the swell and the flight as actions on the shot;
 * Update runs both sprites and moves the state on when the action of the visible one is over.
 * Where the flight ends, the burst takes over the shot's place, size and alpha, and the owner
 * hears of the hit. Until Launch is called, Update only runs the sprites and returns false.
 */
#include "game/minigames/ce8_final/CFinalFireball.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "game/minigames/ce8_final/MinigameCE8Final.h"
#include "game/minigames/common/minigame_sprites.h"

#include <cmath>

namespace Game {

namespace {

const wchar_t *const kFireballShotImage = L"IMAGE_CE_8_PENTHOUSE_MG_FIREBALL_FIRE";
const wchar_t *const kFireballBurstImage = L"IMAGE_CE_8_PENTHOUSE_MG_FIREBALL_FIRE_END";
constexpr int kFireballShotPivotX = 90;
constexpr int kFireballShotPivotY = 88;
constexpr int kFireballBurstPivotX = 98;
constexpr int kFireballBurstPivotY = 85;
constexpr float kFireballDepth = 1100.0f;
constexpr float kFireballDepthShrink = 3.1f;

} // namespace

CFinalFireball::CFinalFireball(MinigameCE8Final *owner)
    : owner(owner), shot(std::make_unique<QVCommon::CFxSprite>(kFireballShotImage, false)),
      burst(std::make_unique<QVCommon::CFxSprite>(kFireballBurstImage, false))
{
    shot->SetCenter(kFireballShotPivotX, kFireballShotPivotY);
    burst->SetCenter(kFireballBurstPivotX, kFireballBurstPivotY);
    burst->SetAlpha(0.0f);
    burst->animationRunning = false;
}

CFinalFireball::~CFinalFireball() = default;

// The battle's shot covers -164, -35 and 1000, a length of about 1014, so it flies for 337 ms
// after truncation. The 150 ms swell comes on top.
int CFinalFireball::FlightTime(float dx, float dy, float dz)
{
    return static_cast<int>(std::sqrt(dx * dx + dy * dy + dz * dz) / kSpeed);
}

// The scale falls in a straight line from 3.5 at depth 0: a target at 1000 gives 3.5 - 1000 / 1100
// * 3.1, about 0.68. It would reach zero near 1242, so targets have to lie nearer than that.
float CFinalFireball::EndScale(float toZ)
{
    return kSwellScale - (toZ / kFireballDepth) * kFireballDepthShrink;
}

void CFinalFireball::Launch(float fromX, float fromY, float fromZ, float toX, float toY, float toZ)
{
    shot->SetPositionF(fromX, fromY);
    const float dx = toX - fromX, dy = toY - fromY, dz = toZ - fromZ;
    const int flight = FlightTime(dx, dy, dz);
    state = kFlying;
    const float endScale = EndScale(toZ);
    shot->SetAlpha(0.0f);
    auto *sequence = new QVCommon::FxSpriteActionSequence;
    sequence->AddAction(new QVCommon::FxSpriteActionWait(0));
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, 0));
    sequence->AddAction(new QVCommon::FxSpriteActionScaleTo(kSwellScale, kSwellScale, kSwellMs));
    auto *flightAction = new QVCommon::FxSpriteActionParallel;
    flightAction->AddAction(new QVCommon::FxSpriteActionMoveTo(toX, toY, flight, false));
    flightAction->AddAction(new QVCommon::FxSpriteActionScaleTo(endScale, endScale, flight));
    sequence->AddAction(flightAction);
    shot->RunAction(sequence);
    const float length = std::sqrt(dx * dx + dy * dy);
    // A shot straight into depth has no direction on the screen: the old one stays and nothing is
    // divided by zero.
    if (length > 0.0f) {
        direction[0] = dx / length;
        direction[1] = dy / length;
        direction[2] = 0.0f;
    }
}

bool CFinalFireball::Update(int ms)
{
    shot->Update(ms);
    burst->Update(ms);
    if (state == kFlying && SpriteActionOver(*shot)) {
        state = kBursting;
        float x = 0.0f, y = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
        shot->GetPosition(&x, &y);
        shot->GetScale(&scaleX, &scaleY);
        burst->SetAlpha(shot->GetAlpha());
        burst->SetScale(scaleX, scaleX);
        burst->SetPositionF(x, y);
        burst->animationTime = 0;
        burst->RunAction(new QVCommon::FxSpriteActionAnimTo(0, kBurstMs));
        shot->SetAlpha(0.0f);
        if (owner)
            owner->OnFireballHit();
        // The burst got its action after its own update above, so its time starts with the next
        // call.
        return false;
    }
    if (state == kBursting && SpriteActionOver(*burst)) {
        state = kIdle;
        return true;
    }
    return false;
}

} // namespace Game
