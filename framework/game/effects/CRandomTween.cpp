/*
 * Interpolates between random targets. Advance adds up the time and calls Restart once a stretch
 * is over; time beyond its end is dropped.
 */
#include "framework/game/effects/CRandomTween.h"

#include "framework/common/util/random_and_platform.h"

namespace QVGame {

namespace {

float RandomInRange(float low, float high)
{
    if (low == high)
        return low;
    return low + static_cast<float>(QVCommon::Random() / 2147483647.0) * (high - low);
}

} // namespace

void CRandomTween::Restart()
{
    duration = minDuration;
    if (maxDuration != minDuration) {
        // The span in 64 bits: durations far apart must not overflow.
        const long long span = static_cast<long long>(maxDuration) - minDuration;
        // The remainder stays below the span: 1000 and 3000 give at most 2999.
        duration = static_cast<int>(minDuration + QVCommon::Random() % span);
    }
    elapsed = 0;
    // Starting from the old target keeps the value continuous. A target of exactly 0 counts as
    // fresh.
    from = to == 0.0f ? RandomInRange(minValue, maxValue) : to;
    to = RandomInRange(minValue, maxValue);
    value = from;
}

void CRandomTween::Advance(int ms)
{
    elapsed += ms;
    if (elapsed >= duration) {
        Restart();
    } else if (duration != 0) {
        const float t = static_cast<float>(elapsed) / static_cast<float>(duration);
        value = (1.0f - t) * from + t * to;
    }
}

} // namespace QVGame
