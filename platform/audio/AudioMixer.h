#pragma once
// The mixer: creates buffers and mixes every playing secondary buffer into the
// output. With AudioOutput::Device the output is the SDL audio device, opened
// when the primary buffer plays; with AudioOutput::Pull there is no device and
// the owner calls render() to take the mixed audio, which makes it
// deterministic for tests and benchmarks.
#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioFormat.h"

#include <cstdint>
#include <memory>

namespace platform {

enum class AudioOutput { Device, Pull };

struct AudioBufferDesc {
    bool primary = false;
    AudioFormat format;  // secondary buffers: the format of their bytes
    uint32_t bytes = 0;  // secondary buffers: the size, a whole number of frames
};

class AudioMixer {
public:
    // kAudioNoDevice when the device output has no audio driver.
    static int create(AudioOutput output, std::unique_ptr<AudioMixer> &mixer);
    ~AudioMixer();
    AudioMixer(const AudioMixer &) = delete;
    AudioMixer &operator=(const AudioMixer &) = delete;

    AudioOutput output() const { return m_output; }

    // A new secondary buffer is silent, stopped, at volume 0 and pan 0.
    int createBuffer(const AudioBufferDesc &desc, std::unique_ptr<AudioBuffer> &buffer);
    // A buffer that plays the same bytes as source, stopped, with source's
    // volume, pan and frequency.
    int duplicateBuffer(const AudioBuffer &source, std::unique_ptr<AudioBuffer> &buffer);

    // Mixes the next frames of every playing buffer into out, in the primary
    // format's channel count (interleaved), advancing their play cursors.
    void render(float *out, int frames);
    void render(int16_t *out, int frames);

    // The output went away: every buffer stops and reports itself lost.
    void loseBuffers();

private:
    AudioMixer(AudioOutput output, std::shared_ptr<detail::MixerCore> core);

    AudioOutput m_output;
    std::shared_ptr<detail::MixerCore> m_core;
};

} // namespace platform
