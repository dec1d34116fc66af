#pragma once
// Formats and result codes of the mixer layer that stands in for the system
// sound service: integer PCM buffers mixed into one stereo output.
#include <cstdint>

namespace platform {

// Integer PCM: 8-bit unsigned or 16-bit signed little-endian, interleaved.
struct AudioFormat {
    int channels = 2;
    int samplesPerSecond = 44100;
    int bitsPerSample = 16;

    int blockAlign() const { return channels * bitsPerSample / 8; }
    // The mixer plays mono and stereo at 8 or 16 bits from 100 Hz to 200 kHz.
    bool isPlayable() const;
};

// Results of the mixer calls; callers log them as numbers.
enum AudioResult : int {
    kAudioOk = 0,
    kAudioInvalidCall = 0x10,   // the call does not apply to this buffer or state
    kAudioInvalidParam = 0x11,  // an argument is out of range
    kAudioBadFormat = 0x12,     // a format the mixer does not play
    kAudioBufferLost = 0x13,    // the output device went away; restore or re-create the buffer
    kAudioNoDevice = 0x14,      // no output device could be opened
    kAudioOutOfMemory = 0x15,
};

// Status bits of AudioBuffer::getStatus.
constexpr uint32_t kAudioStatusPlaying = 1;
constexpr uint32_t kAudioStatusLost = 2;
constexpr uint32_t kAudioStatusLooping = 4;

// Volume in hundredths of a decibel (0 full, -10000 silent) and pan in the same
// unit (-10000 right channel silent, 10000 left channel silent).
constexpr int32_t kAudioVolumeMin = -10000;
constexpr int32_t kAudioVolumeMax = 0;
constexpr int32_t kAudioPanLeft = -10000;
constexpr int32_t kAudioPanRight = 10000;
constexpr uint32_t kAudioFrequencyMin = 100;
constexpr uint32_t kAudioFrequencyMax = 200000;

// Linear gain of an attenuation in hundredths of a decibel; -10000 and below is silence.
float audioGainOf(int32_t hundredthsOfDecibel);

} // namespace platform
