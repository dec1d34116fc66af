// One run through a real SDL output: the disk driver writes what the device
// plays into a file, at the pace of a sound card.
#include "engine/tests/SoundFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace soundtest;

TEST(SoundDevice, DiskDriverReceivesSamplesAndStreamFromTheMixer)
{
    testsupport::TempDir dir;
    const std::string output = (dir / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    KSound::setPullOutput(false);
    {
        KSound sample, stream;
        ASSERT_TRUE(KSound::isSoundSystemAvailable());
        LoaderBytes click(gameFile("sfx/sound/global_button_click.wav"));
        ASSERT_TRUE(click.give([&](unsigned char *d, size_t n) {
            return sample.loadSampleFromMemory(d, n, KSound::kTypeWav, 100, true, 1);
        }));
        LoaderBytes music(gameFile("sfx/sound/test_loop.ogg"));
        ASSERT_TRUE(music.give([&](unsigned char *d, size_t n) { return stream.loadStreamFromMemory(d, n); }));
        sample.playSample();
        stream.playStream(true);
        // Long enough for the streaming thread to refill past the end of the
        // one-second loop, at the device's pace.
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
        EXPECT_TRUE(stream.isPlaying());
        EXPECT_TRUE(stream.hasWrapped());
        KSound::shutdownSoundSystem();
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::string raw = testsupport::readFile(output);
    ASSERT_GT(raw.size(), 44100u); // well over a tenth of a second of stereo 16-bit frames
    const auto *frames = reinterpret_cast<const int16_t *>(raw.data());
    int loud = 0;
    for (size_t i = 0; i < raw.size() / 2; ++i)
        loud += std::abs(frames[i]) > 1000;
    EXPECT_GT(loud, 1000);
}
