/*
 * Controls one voice of the mixer, or the output itself when m_voice is null. A voice stays in the
 * core's list for as long as its buffer lives, and its cursor, settings and flags are touched
 * under the core's mutex. On the primary buffer, play, stop and setFormat act on the output, while
 * calls that need a cursor, gains or sample bytes return kAudioInvalidCall. A lost voice refuses
 * lock and play until restore clears the mark.
 */
#include "platform/audio/AudioBuffer.h"

#include "platform/audio/MixerCore.h"

#include <algorithm>

namespace platform {

using Guard = std::lock_guard<std::mutex>;

AudioBuffer::AudioBuffer(std::shared_ptr<detail::MixerCore> core, std::unique_ptr<detail::VoiceState> voice)
    : m_core(std::move(core)), m_voice(std::move(voice))
{
    if (m_voice) {
        Guard lock(m_core->mutex);
        // The list holds a bare pointer; m_voice remains the owner.
        m_core->voices.push_back(m_voice.get());
    }
}

AudioBuffer::~AudioBuffer()
{
    if (m_voice) {
        Guard lock(m_core->mutex);
        auto &voices = m_core->voices;
        // The entry must go before m_voice is destroyed, which happens after this body, or the
        // list would keep a dangling pointer. The erase relies on the constructor's entry still
        // being there.
        voices.erase(std::find(voices.begin(), voices.end(), m_voice.get()));
    }
}

uint32_t AudioBuffer::size() const
{
    return m_voice ? static_cast<uint32_t>(m_voice->bytes->size()) : 0;
}

int AudioBuffer::lock(uint32_t offset, uint32_t bytes, void **region1, uint32_t *size1, void **region2,
                      uint32_t *size2, bool entireBuffer)
{
    if (!m_voice)
        return kAudioInvalidCall;
    if (!region1 || !size1)
        return kAudioInvalidParam;
    // The mutex is held only until this call returns, so the caller fills the regions without it.
    Guard lock(m_core->mutex);
    if (m_voice->lost)
        return kAudioBufferLost;
    const uint32_t total = static_cast<uint32_t>(m_voice->bytes->size());
    if (entireBuffer) {
        offset = 0;
        bytes = total;
    }
    if (offset >= total || bytes == 0 || bytes > total)
        return kAudioInvalidParam;
    uint8_t *base = m_voice->bytes->data();
    // With 1000 bytes in the buffer, offset 900 and 300 bytes asked, the first region gets 100
    // bytes and the other 200 start again at base. If the caller passes no region2, size1 alone
    // tells that the range was cut short.
    const uint32_t first = std::min(bytes, total - offset);
    *region1 = base + offset;
    *size1 = first;
    const uint32_t rest = bytes - first;
    if (region2)
        *region2 = rest ? base : nullptr;
    if (size2)
        *size2 = region2 ? rest : 0;
    return kAudioOk;
}

// Only checks the regions, since the caller has already written straight into the voice's bytes.
int AudioBuffer::unlock(void *region1, uint32_t size1, void *region2, uint32_t size2)
{
    if (!m_voice)
        return kAudioInvalidCall;
    const uint8_t *begin = m_voice->bytes->data();
    const uint8_t *end = begin + m_voice->bytes->size();
    auto inside = [&](void *region, uint32_t length) {
        const auto *p = static_cast<const uint8_t *>(region);
        // A null region passes with length 0, which is what lock hands out when nothing wraps.
        // Comparing the length with the bytes left avoids forming a pointer past the end.
        return !p ? length == 0 : p >= begin && p <= end && length <= static_cast<size_t>(end - p);
    };
    return inside(region1, size1) && inside(region2, size2) ? kAudioOk : kAudioInvalidParam;
}

int AudioBuffer::play(bool looping)
{
    if (!m_voice)
        return m_core->startOutput();
    // Called before the guard is taken: the mutex is not recursive, so it must not be held across
    // a call that might lock it.
    m_core->checkDevice();
    Guard lock(m_core->mutex);
    if (m_voice->lost)
        return kAudioBufferLost;
    // The cursor is left alone, so a stopped voice resumes where it was, and on a playing one only
    // the looping flag can change.
    m_voice->playing = true;
    m_voice->looping = looping;
    return kAudioOk;
}

int AudioBuffer::stop()
{
    if (!m_voice) {
        m_core->stopOutput();
        return kAudioOk;
    }
    Guard lock(m_core->mutex);
    m_voice->playing = false;
    return kAudioOk;
}

int AudioBuffer::setCurrentPosition(uint32_t playCursor)
{
    if (!m_voice)
        return kAudioInvalidCall;
    Guard lock(m_core->mutex);
    const uint32_t frame = playCursor / static_cast<uint32_t>(m_voice->format.blockAlign());
    if (frame >= m_voice->frameCount)
        return kAudioInvalidParam;
    // The upper 32 bits count whole frames and the lower 32 hold the fraction between frames,
    // cleared here. With 4-byte frames, cursor 10 rounds down to frame 2, which getCurrentPosition
    // reports as byte 8.
    m_voice->position = static_cast<uint64_t>(frame) << 32;
    return kAudioOk;
}

int AudioBuffer::getCurrentPosition(uint32_t *playCursor, uint32_t *writeCursor) const
{
    if (!m_voice)
        return kAudioInvalidCall;
    Guard lock(m_core->mutex);
    const uint32_t block = static_cast<uint32_t>(m_voice->format.blockAlign());
    const uint32_t frame = static_cast<uint32_t>(m_voice->position >> 32);
    if (playCursor)
        *playCursor = frame * block;
    // The frame after the cursor may still be read for interpolation.
    if (writeCursor)
        *writeCursor = (frame + 1) % m_voice->frameCount * block;
    return kAudioOk;
}

int AudioBuffer::setVolume(int32_t hundredthsOfDecibel)
{
    if (!m_voice)
        return kAudioInvalidCall;
    if (hundredthsOfDecibel < kAudioVolumeMin || hundredthsOfDecibel > kAudioVolumeMax)
        return kAudioInvalidParam;
    Guard lock(m_core->mutex);
    m_voice->volume = hundredthsOfDecibel;
    // The gains depend on both volume and pan, so each setter refreshes them before the mixer can
    // take the mutex.
    m_voice->updateGains();
    return kAudioOk;
}

int AudioBuffer::getVolume(int32_t *hundredthsOfDecibel) const
{
    if (!m_voice)
        return kAudioInvalidCall;
    if (!hundredthsOfDecibel)
        return kAudioInvalidParam;
    Guard lock(m_core->mutex);
    *hundredthsOfDecibel = m_voice->volume;
    return kAudioOk;
}

int AudioBuffer::setPan(int32_t pan)
{
    if (!m_voice)
        return kAudioInvalidCall;
    if (pan < kAudioPanLeft || pan > kAudioPanRight)
        return kAudioInvalidParam;
    Guard lock(m_core->mutex);
    m_voice->pan = pan;
    m_voice->updateGains();
    return kAudioOk;
}

int AudioBuffer::getPan(int32_t *pan) const
{
    if (!m_voice)
        return kAudioInvalidCall;
    if (!pan)
        return kAudioInvalidParam;
    Guard lock(m_core->mutex);
    *pan = m_voice->pan;
    return kAudioOk;
}

int AudioBuffer::setFrequency(uint32_t samplesPerSecond)
{
    if (!m_voice)
        return kAudioInvalidCall;
    if (samplesPerSecond != 0 && (samplesPerSecond < kAudioFrequencyMin || samplesPerSecond > kAudioFrequencyMax))
        return kAudioInvalidParam;
    Guard lock(m_core->mutex);
    // Zero is stored as it is; getFrequency turns it into the format's rate when asked.
    m_voice->frequency = samplesPerSecond;
    return kAudioOk;
}

int AudioBuffer::getFrequency(uint32_t *samplesPerSecond) const
{
    if (!m_voice)
        return kAudioInvalidCall;
    if (!samplesPerSecond)
        return kAudioInvalidParam;
    Guard lock(m_core->mutex);
    *samplesPerSecond =
        m_voice->frequency ? m_voice->frequency : static_cast<uint32_t>(m_voice->format.samplesPerSecond);
    return kAudioOk;
}

int AudioBuffer::getStatus(uint32_t *status) const
{
    if (!status)
        return kAudioInvalidParam;
    Guard lock(m_core->mutex);
    if (!m_voice) {
        *status = m_core->outputRunning ? kAudioStatusPlaying | kAudioStatusLooping : 0;
        return kAudioOk;
    }
    *status = (m_voice->playing ? kAudioStatusPlaying : 0) |
              (m_voice->playing && m_voice->looping ? kAudioStatusLooping : 0) |
              (m_voice->lost ? kAudioStatusLost : 0);
    return kAudioOk;
}

int AudioBuffer::restore()
{
    if (!m_voice)
        return kAudioInvalidCall;
    Guard lock(m_core->mutex);
    // Only the mark is cleared; cursor, settings and the playing flag keep their values.
    m_voice->lost = false;
    return kAudioOk;
}

int AudioBuffer::setFormat(const AudioFormat &format)
{
    if (m_voice)
        return kAudioInvalidCall;
    if (!format.isPlayable())
        return kAudioBadFormat;
    {
        Guard lock(m_core->mutex);
        m_core->output.channels = format.channels;
        m_core->output.samplesPerSecond = format.samplesPerSecond;
    }
    // The inner scope has released the mutex by now, so the restart may lock it itself.
    m_core->restartOutput();
    return kAudioOk;
}

int AudioBuffer::getFormat(AudioFormat *format) const
{
    if (!format)
        return kAudioInvalidParam;
    Guard lock(m_core->mutex);
    *format = m_voice ? m_voice->format : m_core->output;
    return kAudioOk;
}

} // namespace platform
