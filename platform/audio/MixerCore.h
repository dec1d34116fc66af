#pragma once
// State shared by the mixer and its buffers. Buffers keep the core alive, so
// a buffer may outlive the AudioMixer that made it.
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioFormat.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

enum class AudioOutput;

namespace detail {

// One secondary buffer as the mixer sees it; guarded by MixerCore::mutex.
struct VoiceState {
    AudioFormat format;
    std::shared_ptr<std::vector<uint8_t>> bytes; // shared with duplicates
    uint32_t frameCount = 0;
    uint64_t position = 0;  // frames, 32.32 fixed point
    uint32_t frequency = 0; // 0: the format's own rate
    int32_t volume = 0;
    int32_t pan = 0;
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    bool playing = false;
    bool looping = false;
    bool lost = false;

    void updateGains();
};

class MixerCore {
public:
    explicit MixerCore(AudioOutput mode) : mode(mode) {}
    ~MixerCore() { stopOutput(); }
    MixerCore(const MixerCore &) = delete;
    MixerCore &operator=(const MixerCore &) = delete;

    const AudioOutput mode;

    // Guards the voices, the output format and every VoiceState. The device
    // callback takes it, so it is never held while the device opens or closes.
    std::mutex mutex;
    AudioFormat output; // 16-bit; channels and rate set through the primary buffer
    bool outputRunning = false;
    std::vector<VoiceState *> voices;

    // Device opening and closing happen under deviceMutex only.
    std::mutex deviceMutex;
    std::unique_ptr<AudioDevice> device;

    void render(float *out, int frames);
    void render(int16_t *out, int frames);

    int startOutput();
    void stopOutput();
    void restartOutput();
    // A device that stopped by itself loses every buffer and is opened again.
    void checkDevice();
    void loseVoices();

private:
    // Mixes into the stereo scratch buffer; the caller holds mutex.
    void mixLocked(int frames);
    std::vector<float> m_scratch;
};

} // namespace detail
} // namespace platform
