#pragma once
// A sound system rendered through the pull interface, with the engine log
// going to a temporary file, and helpers to make sound data in memory.
#include "engine/core/log.h"
#include "engine/sound/KOggDecoder.h"
#include "engine/sound/KSound.h"
#include "platform/audio/AudioMixer.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace soundtest {

inline std::string gameFile(const std::string &relative)
{
    return testsupport::readFile(std::string(ADVENTURE_GAME_DIR) + "/" + relative);
}

// A 16-bit PCM WAV file.
inline std::string makeWav(const std::vector<int16_t> &samples, int channels, int rate)
{
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>(v >> (8 * i) & 0xFF);
        return s;
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(channels, 2) +
                      le(rate, 4) + le(rate * channels * 2, 4) + le(channels * 2, 2) + le(16, 2) + "data" +
                      le(dataBytes, 4);
    out.append(reinterpret_cast<const char *>(samples.data()), dataBytes);
    return out;
}

// Bytes in an array from new[], as the loaders take them.
struct LoaderBytes {
    explicit LoaderBytes(const std::string &text) : data(new unsigned char[text.size() + 1]), size(text.size())
    {
        std::memcpy(data.get(), text.data(), text.size());
    }
    // Hands the bytes to a loader; they come back when it refuses them.
    template <typename Load> bool give(Load load)
    {
        if (!load(data.get(), size))
            return false;
        data.release();
        return true;
    }
    std::unique_ptr<unsigned char[]> data;
    size_t size;
};

// The whole PCM of an Ogg Vorbis file, as 16-bit samples.
inline std::vector<int16_t> decodeOgg(const std::string &file)
{
    KOggDecoder decoder;
    std::vector<int16_t> pcm;
    EXPECT_EQ(decoder.open(reinterpret_cast<const uint8_t *>(file.data()), file.size()), 0);
    int16_t piece[2048];
    for (long got; (got = decoder.read(reinterpret_cast<uint8_t *>(piece), sizeof piece)) > 0;)
        pcm.insert(pcm.end(), piece, piece + got / 2);
    return pcm;
}

// A sample at the gain of volume 100 (-12 hundredths of a decibel), as the mixer renders it.
inline int16_t atFullVolume(int16_t sample)
{
    return static_cast<int16_t>(std::lrint(sample * std::pow(10.0, -12 / 2000.0)));
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        openLogFile(logPath().c_str(), "sound", "test");
        KSound::setPullOutput(true);
    }

    void TearDown() override
    {
        KSound::shutdownSoundSystem();
        KSound::setSoundVolumes(100, 100);
        closeLogFile();
    }

    std::string logPath() const { return (m_dir / "log.txt").string(); }
    std::string logText() const { return testsupport::readFile(logPath()); }

    // Stereo output frames; with refill, the streams are updated after every
    // 512 frames as the streaming thread would between mixes.
    std::vector<int16_t> render(int frames, bool refill = true)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        for (int done = 0; done < frames;) {
            const int n = std::min(512, frames - done);
            KSound::getMixer()->render(out.data() + 2 * done, n);
            if (refill)
                KSound::updateStreams();
            done += n;
        }
        return out;
    }

    testsupport::TempDir m_dir;
};

} // namespace soundtest
