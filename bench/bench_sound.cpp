// Mixing cost of the sound system: 16 sample voices and 2 Ogg Vorbis streams
// rendered for 10 s of 44.1 kHz audio through the pull interface, the streams
// refilled between blocks as the streaming thread would. The counter
// core_percent is the CPU time per second of audio, in percent of one core.
#include "engine/sound/KSound.h"
#include "platform/audio/AudioMixer.h"

#include <benchmark/benchmark.h>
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

std::string readGameFile(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

unsigned char *copyOf(const std::string &bytes)
{
    auto *data = new unsigned char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    return data;
}

void BM_MixVoicesAndStreams(benchmark::State &state)
{
    // Run from the game folder, where the generated sounds are: a 22,050 Hz
    // click, so that the voices resample, and a 44.1 kHz stereo loop.
    const std::string wav = readGameFile("sfx/sound/global_button_click.wav");
    const std::string ogg = readGameFile("sfx/sound/test_loop.ogg");
    if (wav.empty() || ogg.empty()) {
        state.SkipWithError("generated sounds not found; run from the game folder");
        return;
    }
    KSound::setPullOutput(true);
    {
        KSound sample, streams[2];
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
