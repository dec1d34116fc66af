/*
 * Reads the POSIX monotonic and process CPU clocks.
 */
#include "platform/clock.h"

#include <ctime>

namespace platform {

int64_t monotonicMicroseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Integer division drops part microseconds: 2 s and 1999 ns give 2000001.
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int64_t monotonicMilliseconds()
{
    return monotonicMicroseconds() / 1000;
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

} // namespace platform
