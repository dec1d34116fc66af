#pragma once
// One buffer of the mixer. A secondary buffer holds PCM bytes that the mixer
// plays from its play cursor, once or looping, at its own volume, pan and
// frequency; duplicates share those bytes but have their own cursor and
// settings. The primary buffer stands for the output itself: its format is
// the mixing format and playing it keeps the output device running.
#include "platform/audio/AudioFormat.h"

#include <cstdint>
#include <memory>

namespace platform {

namespace detail {
class MixerCore;
struct VoiceState;
} // namespace detail

class AudioBuffer {
public:
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer &) = delete;
    AudioBuffer &operator=(const AudioBuffer &) = delete;

    bool isPrimary() const { return m_voice == nullptr; }
    uint32_t size() const;

    // Hands out the bytes [offset, offset + bytes) of the circular buffer as one
    // or two regions: the second one, from the start of the buffer, when the
    // range wraps past the end (null and 0 otherwise). entireBuffer ignores
    // offset and bytes.
    int lock(uint32_t offset, uint32_t bytes, void **region1, uint32_t *size1, void **region2, uint32_t *size2,
             bool entireBuffer = false);
    // Takes back the regions of lock; they must lie inside the buffer.
    int unlock(void *region1, uint32_t size1, void *region2, uint32_t size2);

    int play(bool looping);
    int stop();
    // Positions are byte offsets; the play cursor is where the mixer reads
    // next, the write cursor the first byte that is safe to overwrite.
    int setCurrentPosition(uint32_t playCursor);
    int getCurrentPosition(uint32_t *playCursor, uint32_t *writeCursor) const;
    int setVolume(int32_t hundredthsOfDecibel);
    int getVolume(int32_t *hundredthsOfDecibel) const;
    int setPan(int32_t pan);
    int getPan(int32_t *pan) const;
    // Playback rate in samples per second; 0 restores the format's own rate.
    int setFrequency(uint32_t samplesPerSecond);
    int getFrequency(uint32_t *samplesPerSecond) const;
    int getStatus(uint32_t *status) const;
    // Makes a lost buffer usable again; its bytes must be written anew.
    int restore();

    // Primary buffer only: the mixing format (channels and rate of the output).
    int setFormat(const AudioFormat &format);
    int getFormat(AudioFormat *format) const;

private:
    friend class AudioMixer;
    AudioBuffer(std::shared_ptr<detail::MixerCore> core, std::unique_ptr<detail::VoiceState> voice);

    std::shared_ptr<detail::MixerCore> m_core;
    std::unique_ptr<detail::VoiceState> m_voice; // null for the primary buffer
};

} // namespace platform
