#pragma once
// The SDL audio device that pulls mixed 16-bit frames from a callback.
#include "platform/audio/AudioFormat.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class AudioDevice {
public:
    using Source = std::function<void(int16_t *out, int frames)>;

    // Starts SDL's audio subsystem; false when no driver is available.
    static bool startAudioDriver();
    static void stopAudioDriver();

    // Opens the default device in format (16-bit, its channels and rate) and
    // starts pulling from source; kAudioNoDevice when it cannot be opened.
    static int open(const AudioFormat &format, Source source, std::unique_ptr<AudioDevice> &device);
    ~AudioDevice();
    AudioDevice(const AudioDevice &) = delete;
    AudioDevice &operator=(const AudioDevice &) = delete;

    // The device stopped by itself (unplugged, or the sound server went away).
    bool isDisconnected() const;
    const AudioFormat &format() const { return m_format; }

private:
    AudioDevice() = default;
    static void callback(void *user, uint8_t *stream, int length);

    uint32_t m_id = 0;
    AudioFormat m_format;
    Source m_source;
};

} // namespace platform
