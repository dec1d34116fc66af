// The sparkle flight of a hint: its state machine and the launch of sparkles
// at a rectangle or an object.
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintParticle.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/common/util/random_and_platform.h"

#include <algorithm>

namespace QVGame {

namespace {

constexpr float kMinRadius = 30.0f;
constexpr float kMaxRadius = 100.0f;
constexpr float kTouchPanelRadius = 45.0f;

bool IsTouchPlatform()
{
    const int code = QVCommon::GetPlatformCode();
    return code == QVCommon::kPlatformIOS || code == QVCommon::kPlatformAndroid;
}

} // namespace

// Three quarters of the longer side, within limits: 60 by 40 gives 45, while a longer side of 20
// gives 30 and one of 200 gives 100.
float HintSparkleRadius(float w, float h)
{
    return std::clamp(0.75f * std::max(w, h), kMinRadius, kMaxRadius);
}

// Returns false and changes nothing when the current state doesn't allow the request. From idle
// only flying is possible; flying can restart, end or stop at once; ending can go to idle or back
// to flying. Flags are reset on the way to ending or idle but kept when a flight starts, as
// FlyToRect adds to them separately.
bool CHint::SetFlightState(int request, int ms)
{
    const auto start = [&](int state) {
        flightRemaining = flightTotal = ms;
        flightState = state;
    };
    switch (flightState) {
    case kFlightIdle:
        if (request != kFlightFlying)
            return false;
        start(kFlightFlying);
        return true;
    case kFlightFlying:
        if (request == kFlightIdle) {
            flightRemaining = flightTotal = 0;
            flightState = kFlightIdle;
            flightFlags = kFlightReset;
        } else if (request == kFlightFlying) {
            start(kFlightFlying);
        } else if (request == kFlightEnding) {
            start(kFlightEnding);
            flightFlags = kFlightReset;
        } else {
            return false;
        }
        return true;
    case kFlightEnding:
        if (request == kFlightIdle) {
            start(kFlightIdle);
            flightFlags = kFlightReset;
        } else if (request == kFlightFlying) {
            start(kFlightFlying);
        } else {
            return false;
        }
        return true;
    default:
        return false;
    }
}

void CHint::EndFlight()
{
    // The refusal from idle or ending is ignored on purpose of the state table: a repeated call
    // neither starts a fade from idle nor prolongs one that is running.
    SetFlightState(kFlightEnding, kEndFlightMs);
}

bool CHint::IsFlightEarly() const
{
    // True during the first three quarters: in a flight of 4000 ms, while more than 1000 ms
    // remain.
    return flightState == kFlightFlying && flightRemaining > flightTotal / 4;
}

bool CHint::IsPanelFlightEarly() const
{
    return IsFlightEarly() && (flightFlags & kFlightPanelItem) != 0;
}

// The particles are owned through raw pointers, so they are deleted here, and the list is emptied
// to leave no dangling ones.
void CHint::ClearParticles()
{
    for (CHintParticle *particle : particles)
        delete particle;
    particles.clear();
}

// Takes the rectangle's top left corner and size. Particles and flags are added to those already
// present, so several targets can share one flight.
void CHint::FlyToRect(float fromX, float fromY, float x, float y, float w, float h, int delay, int flags,
                      CObject *target)
{
    flightFlags |= flags;
    float radius = HintSparkleRadius(w, h);
    int centreX = static_cast<int>(x + w * 0.5f);
    int centreY = static_cast<int>(y + h * 0.5f);
    // On touch screens the strip that leads back from a close-up is replaced by the panel's button.
    if (IsTouchPlatform() && flags == kFlightArea && centreY > 640 && centreX > touchPanelX - 40 &&
        centreX < touchPanelX + 40) {
        centreX = touchPanelX;
        centreY = touchPanelY;
        radius = kTouchPanelRadius;
    }
    // Each sparkle gets a start delay kSparkleSpacingMs longer than the one before, which draws
    // them out into a trail along the same path.
    for (int k = 0; k < kSparkleCount; ++k) {
        auto *particle = new CHintParticle(glint, static_cast<int>(fromX), static_cast<int>(fromY), centreX, centreY,
                                           radius, delay + kSparkleSpacingMs * k);
        if (target) {
            // The target must be set before FollowTarget, which reads the hint point from it.
            particle->SetTarget(target);
            particle->FollowTarget();
        }
        particles.push_back(particle);
    }
}

void CHint::FlyToObjectState(CObject *object, int delay, float fromX, float fromY)
{
    if (!object)
        return;
    // Without a current state all four values stay zero, so the sparkles circle (0, 10) at the
    // smallest radius, 30.
    float cx = 0, cy = 0, w = 0, h = 0;
    if (CObjectState *state = object->GetCurrentState())
        state->GetHintBounds(cx, cy, w, h, true);
    // A hint area centred on the origin is taken as unset and moved off the corner.
    if (cx == 0.0f && cy == 0.0f)
        cy = 10.0f;
    // GetHintBounds gives a centre, while FlyToRect expects a corner and works the centre out
    // again.
    FlyToRect(fromX, fromY, cx - w / 2, cy - h / 2, w, h, delay, kFlightArea, object);
}

void CHint::Draw(QVCommon::Graphics *g)
{
    if (flightState != kFlightFlying && flightState != kFlightEnding)
        return;
    // While ending, the sparkles fade with the time left: 150 of 600 ms gives 0.25. The check on
    // the total avoids a division by zero and draws at full strength instead.
    const float alpha = flightState == kFlightEnding && flightTotal > 0
                            ? static_cast<float>(flightRemaining) / static_cast<float>(flightTotal)
                            : 1.0f;
    for (CHintParticle *particle : particles)
        particle->Draw(g, alpha);
}

} // namespace QVGame
