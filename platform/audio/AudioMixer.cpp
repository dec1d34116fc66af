/*
 * Creates playback buffers over one shared core and hands rendering to it. Each AudioBuffer made
 * here holds the same core as the mixer, which lets duplicateBuffer tell its own buffers from
 * those of another mixer. A device mixer starts the audio driver before the core exists and stops
 * it after the output has closed.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/MixerCore.h"

#include <new>

namespace platform {

int AudioMixer::create(AudioOutput output, std::unique_ptr<AudioMixer> &mixer)
{
    if (output == AudioOutput::Device && !AudioDevice::startAudioDriver())
        return kAudioNoDevice;
    mixer.reset(new AudioMixer(output, std::make_shared<detail::MixerCore>(output)));
    return kAudioOk;
}

AudioMixer::AudioMixer(AudioOutput output, std::shared_ptr<detail::MixerCore> core)
    : m_output(output), m_core(std::move(core))
{
}

AudioMixer::~AudioMixer()
{
    // Buffers may still hold the core, so its own destructor cannot be relied on to close the
    // device before the driver stops.
    m_core->stopOutput();
    if (m_output == AudioOutput::Device)
        AudioDevice::stopAudioDriver();
}

int AudioMixer::createBuffer(const AudioBufferDesc &desc, std::unique_ptr<AudioBuffer> &buffer)
{
    // A primary buffer has no voice, so its format and size are ignored.
    if (desc.primary) {
        buffer.reset(new AudioBuffer(m_core, nullptr));
        return kAudioOk;
    }
    if (!desc.format.isPlayable())
        return kAudioBadFormat;
    // The format check comes first because it rules out a zero block size. A trailing partial
    // frame is not played: 10 bytes of 16-bit stereo give 2 frames.
    const uint32_t frames = desc.bytes / static_cast<uint32_t>(desc.format.blockAlign());
    if (frames == 0)
        return kAudioInvalidParam;
    auto voice = std::make_unique<detail::VoiceState>();
    voice->format = desc.format;
    voice->frameCount = frames;
    try {
        voice->bytes = std::make_shared<std::vector<uint8_t>>(desc.bytes, uint8_t{0});
    } catch (const std::bad_alloc &) {
        return kAudioOutOfMemory;
    }
    buffer.reset(new AudioBuffer(m_core, std::move(voice)));
    return kAudioOk;
}

int AudioMixer::duplicateBuffer(const AudioBuffer &source, std::unique_ptr<AudioBuffer> &buffer)
{
    if (source.isPrimary() || source.m_core != m_core)
        return kAudioInvalidCall;
    auto voice = std::make_unique<detail::VoiceState>();
    {
        // The source voice is guarded by the core's mutex, which is the right one only because the
        // cores were compared above.
        std::lock_guard<std::mutex> lock(m_core->mutex);
        const detail::VoiceState &from = *source.m_voice;
        if (from.lost)
            return kAudioBufferLost;
        voice->format = from.format;
        voice->bytes = from.bytes;
        voice->frameCount = from.frameCount;
        voice->frequency = from.frequency;
        voice->volume = from.volume;
        voice->pan = from.pan;
        // The gains are derived from the copied volume and pan.
        voice->updateGains();
    }
    buffer.reset(new AudioBuffer(m_core, std::move(voice)));
    return kAudioOk;
}

void AudioMixer::render(float *out, int frames)
{
    m_core->render(out, frames);
}

void AudioMixer::render(int16_t *out, int frames)
{
    m_core->render(out, frames);
}

void AudioMixer::loseBuffers()
{
    m_core->loseVoices();
}

} // namespace platform
