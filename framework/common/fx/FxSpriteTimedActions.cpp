/*
 * Drives sprite changes that run over a number of milliseconds. Update counts the remaining time
 * down first, turns it into a progress from 0 to 1 and hands that to the concrete Apply, which
 * writes the interpolated value to the sprite. A started flag makes the first Apply capture the
 * sprite's current value where the action needs one, and Reset clears it so that the next run
 * captures again.
 */
#include "framework/common/fx/FxSpriteTimedActions.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace QVCommon {

namespace {

// The weighted sum gives exactly the target at t = 1; start + (target - start) * t could miss it
// by rounding.
float Lerp(float start, float target, float t)
{
    return start * (1.0f - t) + target * t;
}

// The interpolated value truncated toward zero; values from data can be
// beyond what an int holds, so it saturates.
int LerpTruncated(int start, int target, float t)
{
    return TruncateToInt((1.0f - t) * static_cast<float>(start) + t * static_cast<float>(target));
}

} // namespace

int FrameDistance(int start, int end)
{
    // Widened before subtracting: from -2000000000 to 2000000000 is 4000000000, which is then
    // capped to 2147483647.
    const long long distance = std::llabs(static_cast<long long>(end) - start);
    return static_cast<int>(std::min<long long>(distance, std::numeric_limits<int>::max()));
}

float CountDown(int duration, int &remaining, int ms)
{
    if (remaining > 0) {
        // In 64 bits: a huge step must not wrap around.
        const long long left = static_cast<long long>(remaining) - ms;
        // The upper bound matters for a negative ms, which makes the remaining time grow.
        remaining = static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
    }
    // Avoids dividing by zero: an action without length is at its target in its first Update.
    if (duration <= 0)
        return 1.0f;
    // With duration 200 and 150 remaining the progress is 0.25.
    return std::clamp(1.0f - static_cast<float>(remaining) / static_cast<float>(duration), 0.0f, 1.0f);
}

void FxSpriteTimedAction::Update(CFxSprite *sprite, int ms)
{
    if (!sprite)
        return;
    // Counting comes before Apply, so the first step already moves the sprite: 25 ms of 100 gives
    // t = 0.25 in the same call that captures the start.
    const float t = CountDown(m_duration, m_remaining, ms);
    const bool firstStep = !m_started;
    m_started = true;
    Apply(*sprite, t, firstStep);
}

void FxSpriteTimedAction::Reset()
{
    m_remaining = m_duration;
    m_started = false;
}

FxSpriteActionMoveTo::FxSpriteActionMoveTo(float x, float y, int duration, bool relative)
    : FxSpriteTimedAction(duration), m_target(x, y), m_offset(x, y), m_relative(relative)
{
}

void FxSpriteActionMoveTo::Apply(CFxSprite &sprite, float t, bool firstStep)
{
    if (firstStep) {
        sprite.GetPosition(&m_start.x, &m_start.y);
        // Recomputed in each run, so a relative move by 10 that is reset and run again ends 20
        // from the first start.
        if (m_relative)
            m_target = Vector2(m_start.x + m_offset.x, m_start.y + m_offset.y);
    }
    sprite.SetPositionF(Lerp(m_start.x, m_target.x, t), Lerp(m_start.y, m_target.y, t));
}

FxSpriteActionRotateTo::FxSpriteActionRotateTo(float angle, bool clockwise, int duration)
    : FxSpriteTimedAction(duration), m_target(angle), m_clockwise(clockwise)
{
}

void FxSpriteActionRotateTo::Apply(CFxSprite &sprite, float t, bool firstStep)
{
    if (firstStep)
        m_start = sprite.GetAngle();
    // One full turn is added or taken off to force the direction: clockwise from 350 to 10
    // interpolates up to 370, counter-clockwise from 10 to 350 goes down to -10.
    float target = m_target;
    if (m_clockwise && m_start > target)
        target += 360.0f;
    else if (!m_clockwise && m_start < target)
        target -= 360.0f;
    sprite.SetAngle(Lerp(m_start, target, t));
}

FxSpriteActionScaleTo::FxSpriteActionScaleTo(float scaleX, float scaleY, int duration)
    : FxSpriteTimedAction(duration), m_target(scaleX, scaleY)
{
}

void FxSpriteActionScaleTo::Apply(CFxSprite &sprite, float t, bool firstStep)
{
    if (firstStep)
        sprite.GetScale(&m_start.x, &m_start.y);
    sprite.SetScale(Lerp(m_start.x, m_target.x, t), Lerp(m_start.y, m_target.y, t));
}

FxSpriteActionFadeTo::FxSpriteActionFadeTo(float alpha, int duration) : FxSpriteTimedAction(duration), m_target(alpha)
{
}

void FxSpriteActionFadeTo::Apply(CFxSprite &sprite, float t, bool firstStep)
{
    if (firstStep)
        m_start = sprite.GetAlpha();
    sprite.SetAlpha(Lerp(m_start, m_target, t));
}

FxSpriteActionColorTo::FxSpriteActionColorTo(const Color &colour, int duration)
    : FxSpriteTimedAction(duration), m_target(colour)
{
}

void FxSpriteActionColorTo::Apply(CFxSprite &sprite, float t, bool firstStep)
{
    // A reference into the sprite: writing through it marks nothing, hence the explicit SetDirty
    // when the colour differs.
    Color &colour = sprite.GetColor();
    if (firstStep)
        m_start = colour;
    const Color next(LerpTruncated(m_start.r, m_target.r, t), LerpTruncated(m_start.g, m_target.g, t),
                     LerpTruncated(m_start.b, m_target.b, t), LerpTruncated(m_start.a, m_target.a, t));
    if (next != colour)
        sprite.SetDirty(true);
    colour = next;
}

FxSpriteActionAnimTo::FxSpriteActionAnimTo(int start, int end)
    : FxSpriteTimedAction(FrameDistance(start, end)), m_startFrame(start), m_endFrame(end)
{
}

void FxSpriteActionAnimTo::Apply(CFxSprite &sprite, float t, bool)
{
    // The start frame is fixed at construction, so firstStep is not needed. From 100 to 40 the
    // action lasts 60 ms and counts backwards.
    const int frame = LerpTruncated(m_startFrame, m_endFrame, t);
    if (frame != sprite.animationTime)
        sprite.SetDirty(true);
    sprite.animationTime = frame;
}

} // namespace QVCommon
