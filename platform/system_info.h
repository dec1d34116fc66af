#pragma once
// What the operating system says about itself.
#include <cstdint>
#include <string>

namespace platform {

// "Linux <release> (<machine>)" from uname, for example "Linux 6.1.0-18-amd64 (x86_64)".
std::string systemDescription();
// The calling thread's processor affinity as a bit mask of the first 32 processors.
uint32_t threadAffinityMask();

} // namespace platform
