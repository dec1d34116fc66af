#pragma once
#include <cstdint>

namespace platform {

// Milliseconds of a monotonic clock with an arbitrary origin; never goes backwards.
int64_t monotonicMilliseconds();
// Same clock in microseconds, for frame pacing and benchmarks.
int64_t monotonicMicroseconds();
// CPU time the whole process has used, all its threads together, in seconds.
double processCpuSeconds();

} // namespace platform
