#pragma once
// How many audio output devices the machine has: the sound controller asks
// before every operation and stays silent without one, so a device that comes
// or goes while the game runs is noticed at the next call.
#include <functional>

namespace platform {

using OutputDeviceCounter = std::function<int()>;

// Replaces the count (tests); an empty function restores SDL's.
void setOutputDeviceCounter(OutputDeviceCounter counter);

// The output devices of SDL's audio driver. Drivers without a device list
// (dummy, disk) offer their one default device, which SDL counts. 0 when no
// driver can be started; the start is tried only once, since every failed
// try probes all the drivers again.
int countOutputDevices();

} // namespace platform
