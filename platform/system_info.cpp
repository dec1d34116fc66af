/*
 * Asks libc for the kernel's description and the thread's affinity, with a fixed fallback when
 * either call fails.
 */
#include "platform/system_info.h"

#include <pthread.h>
#include <sched.h>
#include <sys/utsname.h>

namespace platform {

std::string systemDescription()
{
    utsname names{};
    if (uname(&names) != 0)
        return "Linux";
    return std::string(names.sysname) + " " + names.release + " (" + names.machine + ")";
}

uint32_t threadAffinityMask()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (pthread_getaffinity_np(pthread_self(), sizeof set, &set) != 0)
        return 0;
    // Processors from 32 up are dropped, so 0 can also mean affinity only to those.
    uint32_t mask = 0;
    for (int cpu = 0; cpu < 32; ++cpu)
        if (CPU_ISSET(cpu, &set))
            mask |= 1u << cpu;
    return mask;
}

} // namespace platform
