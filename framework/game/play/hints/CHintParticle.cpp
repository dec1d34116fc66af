/*
 * Builds a sparkle's whole motion as a keyed track in the constructor and plays it back at draw
 * time. Update, in the header, adds up the elapsed time; Draw has ApplyTrack set the transform for
 * that time, then adds the distance the followed object has moved since FollowTarget stored its
 * hint point. That offset goes into the drawing matrix alone, so the transform stays on the
 * track's path and the shift doesn't build up from frame to frame.
 */
#include "framework/game/play/hints/CHintParticle.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/play/hints/object_hint_point.h"
#include "framework/game/scene/CTrajectory.h"

#include <cmath>
#include <numbers>

namespace QVGame {

namespace {

// Returns true only when the value was stored; the setters here ignore the result.
bool TakeValue(float &field, float value)
{
    if (value == field || !IsTransformValueInRange(value))
        return false;
    field = value;
    return true;
}

} // namespace

CHintParticle::CHintParticle(QVCommon::CSpriteImage *sprite, int startX, int startY, int centreX, int centreY,
                             float radius, int delay)
    : sprite(sprite), track(std::make_unique<CTrajectory>(L"hint_track", nullptr, nullptr))
{
    const int a = startX, b = startY, c = centreX, d = centreY;
    const int r = static_cast<int>(radius);
    CTrajectory &t = *track;
    t.AddPoint(0, kChannelAngle, 0);
    t.AddPoint(255, kChannelAlpha, 0);
    // Four keys from k = 0 to 3 lead to (c, d + r), the bottom of the circle. The sine term lifts
    // the two middle keys by 86 pixels (sin 60° × 100) and is zero at both ends, so start and
    // arrival stay exact.
    for (int k = 0; k <= 3; ++k) {
        const double h = k / 3.0;
        const int time = delay + kArcStepMs * k;
        t.AddPoint(static_cast<int>(c * h + a * (1 - h)), kChannelX, time);
        t.AddPoint(static_cast<int>((d + r) * h + b * (1 - h)) -
                       static_cast<int>(std::sin(std::numbers::pi * h) * kArcHeight),
                   kChannelY, time);
    }
    const int circleStart = delay + kArcStepMs * 3;
    t.AddPoint(255, kChannelAlpha, circleStart);
    // Angle zero is the bottom of the circle, where the arc ended, so the path joins up without a
    // jump. Each step is a sixteenth of a turn, clockwise on screen, so 45 steps make about 2.8
    // turns.
    float theta = 0.0f;
    for (int i = 1; i <= kCircleSteps; ++i) {
        theta -= std::numbers::pi_v<float> / 8.0f;
        const int time = circleStart + kCircleStepMs * i;
        t.AddPoint(c + static_cast<int>(std::sin(theta) * radius), kChannelX, time);
        t.AddPoint(d + static_cast<int>(std::cos(theta) * radius), kChannelY, time);
        // Steps 1 to 36 stay opaque; after that the alpha drops by 25 a step, from 200 at step 37
        // to 0 at step 45.
        t.AddPoint(i <= kOpaqueCircleSteps ? 255 : static_cast<int>((kCircleSteps - i) * 0.1 * 250), kChannelAlpha,
                   time);
    }
    // kTrackMs must equal the three arc steps plus the circle, 3 × 350 + 45 × 100 = 5550, or the
    // turning would end apart from the path.
    t.AddPoint(360, kChannelAngle, delay + kTrackMs);
    t.Finish(false, false);
}

// Defined here because the header only declares CTrajectory, and unique_ptr needs the full type to
// delete it.
CHintParticle::~CHintParticle() = default;

// Needs SetTarget first. When the object yields no hint point the old anchor stays.
void CHintParticle::FollowTarget()
{
    float x = 0, y = 0;
    if (GetObjectHintPoint(target, x, y)) {
        anchorX = x;
        anchorY = y;
    }
}

void CHintParticle::GetFollowOffset(float &dx, float &dy) const
{
    dx = dy = 0.0f;
    if (!target)
        return;
    float x = 0, y = 0;
    if (!GetObjectHintPoint(target, x, y))
        return;
    dx = x - anchorX;
    dy = y - anchorY;
}

void CHintParticle::ApplyTrack()
{
    track->Apply(this, elapsed, 0);
}

void CHintParticle::Draw(QVCommon::Graphics *g, float alpha)
{
    float dx = 0, dy = 0;
    GetFollowOffset(dx, dy);
    // Runs before the null check, so the transform keeps up with the time even when nothing can be
    // drawn.
    ApplyTrack();
    if (!g || !sprite)
        return;
    // The cel is drawn centred on the origin, so it turns and scales about its middle.
    QVCommon::QvTransform draw;
    draw.Scale(transform.scaleX, transform.scaleY);
    draw.RotateRad(transform.angle * std::numbers::pi_v<float> / 180.0f);
    draw.Translate(transform.x + dx, transform.y + dy);
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(transform.r, transform.g, transform.b, static_cast<int>(transform.a * alpha)));
    sprite->DrawAnimTransformed(g, &draw, elapsed, 0.0f, 0.0f);
    // Switched off again so that the tint doesn't carry over to whatever is drawn next with the
    // same graphics.
    g->SetColorizeImages(false);
}

void CHintParticle::SetPosition(float x, float y)
{
    TakeValue(transform.x, x);
    TakeValue(transform.y, y);
}

void CHintParticle::SetCenter(float x, float y)
{
    TakeValue(transform.centerX, x);
    TakeValue(transform.centerY, y);
}

void CHintParticle::SetScale(float x, float y)
{
    transform.SetScale(x, y);
}

void CHintParticle::SetAngle(float angle)
{
    TakeValue(transform.angle, angle);
}

void CHintParticle::SetColor(int r, int g, int b, int a)
{
    transform.SetColor(r, g, b, a);
}

} // namespace QVGame
