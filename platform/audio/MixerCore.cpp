/*
 * Mixes the playing voices into a stereo float scratch buffer, resampling each to the output rate,
 * then converts the sum to the output's channel count and sample type. An SDL device pulls audio
 * through the 16-bit render, while a pull owner calls either render itself. Voice state and output
 * format are read under mutex, and the device is opened and closed under deviceMutex. Code that
 * needs both takes deviceMutex first.
 */
#include "platform/audio/MixerCore.h"

#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool AudioFormat::isPlayable() const
{
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
           samplesPerSecond >= static_cast<int>(kAudioFrequencyMin) &&
           samplesPerSecond <= static_cast<int>(kAudioFrequencyMax);
}

float audioGainOf(int32_t hundredthsOfDecibel)
{
    // The floor is exact silence, where the formula would still give 0.00001.
    if (hundredthsOfDecibel <= kAudioVolumeMin)
        return 0.0f;
    // Amplitude falls tenfold per 20 dB, which is 2000 units: -2000 gives 0.1 and -600 about 0.5.
    return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}

namespace detail {

// Must run after volume or pan changes, since mixing reads only the two gains. Volume -2000 with
// pan 2000 gives left 0.1 * 0.1 = 0.01 and right 0.1.
void VoiceState::updateGains()
{
    float gain = audioGainOf(volume);
    // Pan attenuates the far side only, as a balance control does.
    gainLeft = gain * (pan > 0 ? audioGainOf(-pan) : 1.0f);
    gainRight = gain * (pan < 0 ? audioGainOf(pan) : 1.0f);
}

namespace {

template <int Bits, int Channels>
inline void readFrame(const uint8_t *p, float &left, float &right)
{
    if constexpr (Bits == 16) {
        // The cast to int16_t restores the sign: bytes 00 80 become -32768, which scales to -1.0.
        left = static_cast<int16_t>(p[0] | p[1] << 8) * (1.0f / 32768.0f);
        right = Channels == 2 ? static_cast<int16_t>(p[2] | p[3] << 8) * (1.0f / 32768.0f) : left;
    } else {
        // Unsigned 8-bit samples are centred on 128, so 128 gives 0 and 0 gives -1.0.
        left = (p[0] - 128) * (1.0f / 128.0f);
        right = Channels == 2 ? (p[1] - 128) * (1.0f / 128.0f) : left;
    }
}

// Adds frames of one voice to the stereo accumulator, resampling linearly.
template <int Bits, int Channels>
void mixVoice(VoiceState &v, float *acc, int frames, uint32_t outputRate)
{
    constexpr size_t block = Bits / 8 * Channels;
    const uint8_t *data = v.bytes->data();
    const uint64_t end = static_cast<uint64_t>(v.frameCount) << 32;
    const uint32_t rate = v.frequency ? v.frequency : static_cast<uint32_t>(v.format.samplesPerSecond);
    // Source frames per output frame in 32.32 fixed point: 22050 Hz into 44100 Hz gives
    // 0x80000000, half a frame. The output rate must not be zero.
    const uint64_t step = (static_cast<uint64_t>(rate) << 32) / outputRate;
    const float gainLeft = v.gainLeft, gainRight = v.gainRight;
    uint64_t pos = v.position;
    for (int i = 0; i < frames; ++i) {
        uint32_t frame = static_cast<uint32_t>(pos >> 32);
        uint32_t fraction = static_cast<uint32_t>(pos);
        float left, right;
        readFrame<Bits, Channels>(data + frame * block, left, right);
        if (fraction != 0) {
            // The next frame is only read when it weighs in, so that a writer
            // may fill the bytes right behind the play cursor.
            uint32_t next = frame + 1;
            float nextLeft = 0.0f, nextRight = 0.0f; // a one-shot buffer ends in silence
            if (next < v.frameCount)
                readFrame<Bits, Channels>(data + next * block, nextLeft, nextRight);
            else if (v.looping)
                readFrame<Bits, Channels>(data, nextLeft, nextRight);
            float t = fraction * (1.0f / 4294967296.0f);
            left += (nextLeft - left) * t;
            right += (nextRight - right) * t;
        }
        acc[2 * i] += left * gainLeft;
        acc[2 * i + 1] += right * gainRight;
        pos += step;
        if (pos >= end) {
            // A finished one-shot voice rewinds and leaves the rest of the accumulator to the
            // other voices.
            if (!v.looping) {
                v.playing = false;
                pos = 0;
                break;
            }
            // The remainder keeps the overshoot, so a loop stays in phase: in a 4-frame buffer,
            // 4.5 becomes 0.5. It also covers a step longer than the whole buffer.
            pos %= end;
        }
    }
    v.position = pos;
}

// Chooses the sample layout once per call, keeping format tests out of the frame loop. Whatever is
// not 16-bit or stereo is read as 8-bit or mono, so formats must have passed isPlayable.
void mixAny(VoiceState &v, float *acc, int frames, uint32_t outputRate)
{
    if (v.format.bitsPerSample == 16)
        v.format.channels == 2 ? mixVoice<16, 2>(v, acc, frames, outputRate)
                               : mixVoice<16, 1>(v, acc, frames, outputRate);
    else
        v.format.channels == 2 ? mixVoice<8, 2>(v, acc, frames, outputRate)
                               : mixVoice<8, 1>(v, acc, frames, outputRate);
}

} // namespace

void MixerCore::mixLocked(int frames)
{
    // Voices add to the buffer, so it starts at zero, and it is stereo even for mono output.
    m_scratch.assign(static_cast<size_t>(frames) * 2, 0.0f);
    for (VoiceState *v : voices)
        if (v->playing)
            mixAny(*v, m_scratch.data(), frames, static_cast<uint32_t>(output.samplesPerSecond));
}

void MixerCore::render(float *out, int frames)
{
    if (frames <= 0)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    mixLocked(frames);
    if (output.channels == 2) {
        std::copy(m_scratch.begin(), m_scratch.end(), out);
        return;
    }
    // Averaging keeps the level of a sound that is equal on both sides. Float output is not
    // clamped, so loud sums may pass 1.0.
    for (int i = 0; i < frames; ++i)
        out[i] = 0.5f * (m_scratch[2 * i] + m_scratch[2 * i + 1]);
}

void MixerCore::render(int16_t *out, int frames)
{
    if (frames <= 0)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    mixLocked(frames);
    auto toS16 = [](float x) {
        // Full scale 1.0 scales to 32768, one more than int16_t holds, so it is clamped to 32767.
        return static_cast<int16_t>(std::clamp(std::lrint(x * 32768.0f), -32768L, 32767L));
    };
    if (output.channels == 2) {
        for (size_t i = 0; i < m_scratch.size(); ++i)
            out[i] = toS16(m_scratch[i]);
        return;
    }
    for (int i = 0; i < frames; ++i)
        out[i] = toS16(0.5f * (m_scratch[2 * i] + m_scratch[2 * i + 1]));
}

// Calling this again with a device open only sets the flag. If opening fails, outputRunning keeps
// its earlier value.
int MixerCore::startOutput()
{
    std::lock_guard<std::mutex> deviceLock(deviceMutex);
    if (mode == AudioOutput::Device && !device) {
        AudioFormat format;
        {
            std::lock_guard<std::mutex> lock(mutex);
            format = output;
        }
        int result = AudioDevice::open(format, [this](int16_t *out, int frames) { render(out, frames); }, device);
        if (result != kAudioOk)
            return result;
    }
    std::lock_guard<std::mutex> lock(mutex);
    outputRunning = true;
    return kAudioOk;
}

void MixerCore::stopOutput()
{
    std::lock_guard<std::mutex> deviceLock(deviceMutex);
    device.reset();
    std::lock_guard<std::mutex> lock(mutex);
    outputRunning = false;
}

// Reopens a running device with the current output format and leaves a stopped output alone. The
// flag is read in its own scope because stopOutput and startOutput lock the same non-recursive
// mutex.
void MixerCore::restartOutput()
{
    bool running;
    {
        std::lock_guard<std::mutex> lock(mutex);
        running = outputRunning;
    }
    if (running) {
        stopOutput();
        startOutput();
    }
}

void MixerCore::checkDevice()
{
    {
        // This lock must end before restartOutput, which takes deviceMutex again.
        std::lock_guard<std::mutex> deviceLock(deviceMutex);
        if (!device || !device->isDisconnected())
            return;
    }
    loseVoices();
    restartOutput();
}

void MixerCore::loseVoices()
{
    std::lock_guard<std::mutex> lock(mutex);
    // Positions are kept, and restarting the output does not clear the lost flag.
    for (VoiceState *v : voices) {
        v->playing = false;
        v->lost = true;
    }
}

} // namespace detail
} // namespace platform
