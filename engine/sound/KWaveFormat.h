#pragma once
// The PCM format record of a sound: integer PCM, interleaved channels.
#include <cstdint>

struct KWaveFormat {
    static constexpr uint16_t kFormatPcm = 1;

    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;

    // PCM with these fields; block align and byte rate follow from them.
    void setPcm(uint16_t channelCount, uint32_t rate, uint16_t bits)
    {
        formatTag = kFormatPcm;
        channels = channelCount;
        samplesPerSecond = rate;
        bitsPerSample = bits;
        blockAlign = static_cast<uint16_t>(channelCount * bits / 8);
        averageBytesPerSecond = rate * blockAlign;
        extraSize = 18;
    }
};
