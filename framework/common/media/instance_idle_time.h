#pragma once
// Idle accounting shared by the sound and music instances: an instance frees
// its engine sound once it has been silent for longer than this.
#include <climits>

namespace QVCommon {

constexpr int kIdleUnloadTime = 10000; // milliseconds

// An instance may stay silent for the whole run, so the sum stops at the
// largest value instead of wrapping.
inline int AddIdleTime(int idleTime, int elapsed)
{
    return elapsed > INT_MAX - idleTime ? INT_MAX : idleTime + elapsed;
}

} // namespace QVCommon
