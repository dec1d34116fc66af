/*
 * Moves and draws one drop. The constructor picks a depth and derives the size and speed range
 * from it; the first Update then takes a speed from the tween and turns the birth angle into a
 * fixed velocity. Later updates move the drop along that line, lower its height and shrink it.
 * Whoever holds the drop sets entered, without which it cannot land here.
 */
#include "framework/game/effects/CRainDrop.h"

#include "framework/common/graphics/geometry.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVGame {

namespace {

float RandomUnit()
{
    return static_cast<float>(QVCommon::Random() / 2147483647.0);
}

} // namespace

CRainDrop::CRainDrop(float x, float y, QVCommon::CSpriteImage *image, float birthAngle,
                     const RainDropSettings &settings)
    : image(image), x(x), y(y), rotation(birthAngle + std::numbers::pi_v<float>), alpha(settings.alpha),
      height(static_cast<float>(settings.high)), startHeight(static_cast<float>(settings.high)),
      cutHeight(static_cast<float>(settings.cutHigh))
{
    // Near drops are rarer: the density falls linearly to a twentieth at depth 1.
    // Drops of one size still get a depth, for their speed and landing band.
    float d = 0.0f, u = 0.0f;
    // A pair is kept when u <= 1 - 0.95 * d, so a depth of 0.8 passes with a chance of 0.24.
    do {
        d = RandomUnit();
        u = RandomUnit();
    } while (100.0f - 95.0f * d < 100.0f * u);
    depth = d;
    scale = depth * (settings.scaleMax - settings.scaleMin) + settings.scaleMin;
    // With a ratio of 0.4, depth 0 gets 0.4 of the speed range and depth 1 all of it.
    const float factor = (1.0f - settings.speedScaleRatio) * depth + settings.speedScaleRatio;
    speedTween.minValue = factor * settings.speedMin;
    speedTween.maxValue = factor * settings.speedMax;
    speedTween.minDuration = settings.speedTimeMin;
    speedTween.maxDuration = settings.speedTimeMax;
}

void CRainDrop::Update(int ms)
{
    if (!entered && life > 0)
        life = life > ms ? life - ms : 0;
    if (landed)
        return;
    if (!started) {
        // A fresh tween has duration 0, so this call restarts it and value becomes a random speed.
        speedTween.Advance(ms);
        speed = speedTween.value;
        vx = speed * std::sin(rotation);
        vy = -speed * std::cos(rotation);
    }
    const float seconds = static_cast<float>(ms) / 1000.0f;
    const float dx = vx * seconds, dy = vy * seconds;
    x += dx;
    y += dy;
    height -= speed * seconds;
    // Starting at 500, a drop at height 250 is drawn at half its scale.
    drawnScale = height >= 0.0f && startHeight > 0.0f ? height / startHeight * scale : 0.0f;
    if (height < cutHeight && entered)
        landed = true;
    if (!started) {
        // Rotation has served the velocity and now becomes the picture's angle: birth angle b
        // gives -b.
        const QVCommon::Vector2 direction = QVCommon::Vector2(dx, dy).Normalized();
        rotation = dx * dx + dy * dy > 0.0f ? std::acos(std::clamp(direction.y, -1.0f, 1.0f)) : 0.0f;
        if (dx < 0.0f)
            rotation = -rotation;
        started = true;
    }
}

void CRainDrop::Draw(QVCommon::Graphics *g)
{
    if (!started || !image)
        return;
    const float degrees = rotation * 180.0f / std::numbers::pi_v<float>;
    QVCommon::Rect source(0, 0, image->GetWidth(), image->GetHeight());
    if (image->GetColumns() > 1 || image->GetRows() > 1)
        source = image->GetAnimCelRect(0);
    image->BatchAddQuad(g, static_cast<float>(source.x), static_cast<float>(source.y),
                        static_cast<float>(source.x + source.width), static_cast<float>(source.y + source.height), x, y,
                        degrees, drawnScale, alpha, false, false, 0.0f, 0.0f);
}

} // namespace QVGame
