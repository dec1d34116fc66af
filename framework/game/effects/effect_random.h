#pragma once
// The random draws the effects share: a fraction from 0 to 1, an integer in
// a half-open range, and the depth of a particle seen in perspective.
#include "framework/common/util/random_and_platform.h"

namespace QVGame {

// Random() / 2147483647, a fresh value from 0 to 1.
inline float RandomUnit()
{
    return static_cast<float>(QVCommon::Random() / 2147483647.0);
}

// low + Random() mod (high - low): from low up to high, high excluded; low
// when the two are equal. The span is taken in 64 bits, so far-apart or
// reversed bounds neither overflow nor divide by 0.
inline int RandomBetween(int low, int high)
{
    if (low == high)
        return low;
    const long long span = static_cast<long long>(high) - low;
    return static_cast<int>(low + QVCommon::Random() % span);
}

// A depth from 0 (far) to 1 (near) by rejection sampling: the density falls
// linearly to a twentieth at depth 1, so near particles are rarer.
inline float RandomDepth()
{
    float d = 0.0f, u = 0.0f;
    do {
        d = RandomUnit();
        u = RandomUnit();
    } while (100.0f - 95.0f * d < 100.0f * u);
    return d;
}

} // namespace QVGame
