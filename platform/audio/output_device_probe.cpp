/*
 * Counts output devices with an installed function or, when that is empty, with SDL. The SDL path
 * starts the audio subsystem on demand and remembers a failed start.
 */
#include "platform/audio/output_device_probe.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

OutputDeviceCounter &installedCounter()
{
    static OutputDeviceCounter counter;
    return counter;
}

// Consulted only while SDL audio is not running, so a start made elsewhere makes counting work
// again.
bool g_driverStartFailed = false;

int countSdlOutputDevices()
{
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        // The driver stays started: the count is asked for many times a second.
        if (g_driverStartFailed || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            g_driverStartFailed = true;
            return 0;
        }
    }
    // SDL returns a negative number when it cannot tell.
    return std::max(SDL_GetNumAudioDevices(0), 0);
}

} // namespace

void setOutputDeviceCounter(OutputDeviceCounter counter)
{
    installedCounter() = std::move(counter);
}

int countOutputDevices()
{
    const OutputDeviceCounter &counter = installedCounter();
    return counter ? counter() : countSdlOutputDevices();
}

} // namespace platform
