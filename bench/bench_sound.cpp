// Mixing cost of the sound system: 16 sample voices and 2 Ogg Vorbis streams
// rendered for 10 s of 44.1 kHz audio through the pull interface, the streams
// refilled between blocks as the streaming thread would. The counter
// core_percent is the CPU time per second of audio, in percent of one core.
#include "engine/sound/KSound.h"
#include "platform/audio/AudioMixer.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 10;
constexpr int kBlock = 1024;

// One second of a mono 22,050 Hz tone as a WAV file, so that voices resample.
std::string toneWav()
{
    const int rate = 22050;
    std::vector<int16_t> samples(rate);
    for (int i = 0; i < rate; ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>(v >> (8 * i) & 0xFF);
        return s;
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    return "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
           le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4) +
           std::string(reinterpret_cast<const char *>(samples.data()), dataBytes);
}

unsigned char *copyOf(const std::string &bytes)
{
    auto *data = new unsigned char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    return data;
}

void BM_MixVoicesAndStreams(benchmark::State &state)
{
    // Run from the game folder, where the generated sounds are.
    std::ifstream in("sfx/sound/test_loop.ogg", std::ios::binary);
    const std::string ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (ogg.empty()) {
        state.SkipWithError("sfx/sound/test_loop.ogg not found; run from the game folder");
        return;
    }
    KSound::setPullOutput(true);
    {
        KSound sample, streams[2];
        const std::string wav = toneWav();
        unsigned char *wavBytes = copyOf(wav);
        if (!sample.loadSampleFromMemory(wavBytes, wav.size(), KSound::kTypeWav, 80, true, KSound::kMaxVoices)) {
            delete[] wavBytes;
            state.SkipWithError("sample not loaded");
            return;
        }
        for (KSound &stream : streams) {
            unsigned char *oggBytes = copyOf(ogg);
            if (!stream.loadStreamFromMemory(oggBytes, ogg.size())) {
                delete[] oggBytes;
                state.SkipWithError("stream not loaded");
                return;
            }
            stream.playStream(true);
        }
        platform::AudioMixer &mixer = *KSound::getMixer();
        std::vector<int16_t> out(2 * kBlock);
        for (int v = 0; v < KSound::kMaxVoices; ++v) {
            sample.playSample();
            mixer.render(out.data(), 300); // staggered voices
        }

        double cpuSeconds = 0;
        for (auto _ : state) {
            const std::clock_t start = std::clock();
            for (int done = 0; done < kRate * kSeconds; done += kBlock) {
                mixer.render(out.data(), kBlock);
                KSound::updateStreams();
            }
            cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
            benchmark::DoNotOptimize(out.data());
        }
        state.counters["core_percent"] = 100.0 * cpuSeconds / (static_cast<double>(state.iterations()) * kSeconds);
    }
    KSound::shutdownSoundSystem();
}
BENCHMARK(BM_MixVoicesAndStreams)->Unit(benchmark::kMillisecond);

} // namespace
