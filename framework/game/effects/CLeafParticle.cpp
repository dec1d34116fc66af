/*
 * Moves and draws a single leaf through its stages: waiting to enter the life area, flying, then
 * landed and fading. The constructor derives size and speed limits from a random depth, the first
 * Update fixes the velocity, and Land switches the stage from the inside test its caller made. The
 * caller also decides when the leaf is removed, from fading, alpha, entered and life.
 */
#include "framework/game/effects/CLeafParticle.h"

#include "framework/common/graphics/geometry.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/effects/effect_random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVGame {

CLeafParticle::CLeafParticle(float x, float y, QVCommon::CSpriteImage *image, const LeafSettings &settings)
    : speedScaleRatio(settings.speedScaleRatio), image(image), x(x), y(y)
{
    // Leaves of one size still get a depth: it sets their speed and landing line.
    depth = RandomDepth();
    // Depth blends between the limits: depth 0.5 with scales 0.4 to 1.0 gives 0.7. The speed
    // factor works alike, so a ratio of 0.4 at depth 0.5 gives 0.6 x 0.5 + 0.4 = 0.7.
    scale = depth * (settings.scaleMax - settings.scaleMin) + settings.scaleMin;
    const float factor = SpeedFactor();
    angleTween.minValue = settings.angleMin;
    angleTween.maxValue = settings.angleMax;
    angleTween.minDuration = settings.angleTimeMin;
    angleTween.maxDuration = settings.angleTimeMax;
    speedTween.minValue = factor * settings.speedMin;
    speedTween.maxValue = factor * settings.speedMax;
    speedTween.minDuration = settings.speedTimeMin;
    speedTween.maxDuration = settings.speedTimeMax;
}

void CLeafParticle::Update(float windStrength, int ms)
{
    // Life runs down only until the leaf enters, so a leaf that has entered is never removed for
    // age.
    if (!entered && life > 0)
        life = life > ms ? life - ms : 0;
    if (fading) {
        fade.Advance(ms);
        alpha = fade.value;
        rotation = 0.0f;
    }
    const float factor = SpeedFactor();
    const float seconds = static_cast<float>(ms) / 1000.0f;
    if (landed) {
        ++ticks;
        if (driftX != 0.0f || driftY != 0.0f) {
            x += driftX * factor * seconds;
            y += driftY * factor * seconds;
        }
        return;
    }
    if (!started) {
        // The first advance restarts both tweens, which draws their values.
        angleTween.Advance(ms);
        speedTween.Advance(ms);
        // Angle 0 points towards smaller y and pi towards larger y. The tweens are not advanced
        // after the first update, so vx and vy then stay fixed.
        vx = speedTween.value * std::sin(angleTween.value);
        vy = -speedTween.value * std::cos(angleTween.value);
    }
    const float dx = (factor * windStrength + vx) * seconds, dy = vy * seconds;
    x += dx;
    y += dy;
    if (!started) {
        // The turn is the angle between the first step, wind included, and the y axis, signed by
        // dx: a step of (3, 4) gives acos(0.8), about 37 degrees. A zero step has no direction and
        // gives 0.
        const QVCommon::Vector2 direction = QVCommon::Vector2(dx, dy).Normalized();
        rotation = dx * dx + dy * dy > 0.0f ? std::acos(std::clamp(direction.y, -1.0f, 1.0f)) : 0.0f;
        if (dx < 0.0f)
            rotation = -rotation;
    }
    ++ticks;
    started = true;
}

bool CLeafParticle::Land(bool inside)
{
    if (!entered) {
        if (inside)
            entered = true;
        return false;
    }
    if (inside)
        return false;
    // A landed leaf that is tested again while outside returns true once more, but its running
    // fade is not restarted.
    if (!fading) {
        fading = true;
        fade.Start(1.0f, -1.0f, kFadeMs);
    }
    landed = true;
    ticks = 0;
    started = false;
    return true;
}

void CLeafParticle::Draw(QVCommon::Graphics *g)
{
    if (!image)
        return;
    const float shown = fading ? alpha : 1.0f;
    const float degrees = rotation * 180.0f / std::numbers::pi_v<float>;
    QVCommon::Rect source(0, 0, image->GetWidth(), image->GetHeight());
    // The cel follows the number of updates, not the milliseconds passed.
    if (image->GetColumns() > 1 || image->GetRows() > 1)
        source = image->GetAnimCelRect(ticks * 10);
    image->BatchAddQuad(g, static_cast<float>(source.x), static_cast<float>(source.y),
                        static_cast<float>(source.x + source.width), static_cast<float>(source.y + source.height), x, y,
                        degrees, scale, shown, false, false, 0.0f, 0.0f);
}

} // namespace QVGame
