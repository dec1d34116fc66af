// One run of the real manager and controller through an SDL output: the disk
// driver writes what the device plays into a file, at the pace of a sound card.
#include "framework/media/sound/CSoundController.h"

#include "engine/sound/KSound.h"
#include "engine/tests/LogCapture.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/media/sound/CSoundManager.h"
#include "platform/tests/ScopedEnv.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace QVCommon;

namespace {

constexpr int kRate = 44100;

// Runs the application's ticks for a while in real time: the manager every
// 20 ms, the controller every 100 ms.
void RunFor(CSoundManager &manager, CSoundController &controller, int milliseconds)
{
    for (int elapsed = 0; elapsed < milliseconds; elapsed += 20) {
        manager.Update();
        if (elapsed % 100 == 0)
            controller.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Samples of the stereo output between two times that are clearly audible.
int LoudSamples(const std::string &raw, double from, double to)
{
    const auto *samples = reinterpret_cast<const int16_t *>(raw.data());
    const size_t end = std::min(raw.size() / 2, static_cast<size_t>(to * kRate) * 2);
    int loud = 0;
    for (size_t i = static_cast<size_t>(from * kRate) * 2; i < end; ++i)
        loud += std::abs(samples[i]) > 300;
    return loud;
}

} // namespace

TEST(SoundSmoke, EventAndMusicReachTheDevice)
{
    LogCapture log;
    DataFolder data;
    const std::string game = ADVENTURE_GAME_DIR;
    data.writeText("sfx/sound/pluck.ogg", testsupport::readFile(game + "/sfx/sound/test_short.ogg"));
    data.writeText("sfx/music/menu.ogg", testsupport::readFile(game + "/sfx/sound/test_loop.ogg"));
    data.writeText("sfx/sound_design.xml", "<Sound_Design><Sounds><Default_Parameters volume=\"1\" path=\"sfx/sound/\"/>"
                                           "<Events><pluck><file file1=\"pluck\"/></pluck></Events></Sounds>"
                                           "</Sound_Design>");
    data.writeText("sfx/music.xml", "<Events><Event Name=\"menu\"><Operation Type=\"PLAY\" "
                                    "Parameter=\"sfx/music/menu\"/><Operation Type=\"LOOP\"/></Event></Events>");
    const std::string output = (data.root() / "out.raw").string();
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output);
    KSound::setPullOutput(false);
    {
        CSoundManager manager;
        CSoundController controller(manager, 1366, L"sfx/sound_design.xml");
        ASSERT_TRUE(controller.IsAudioAvailable());
        controller.SetSoundVolume(100.0);
        controller.SetMusicVolume(100);
        // The device opens with the first sound: the event alone, then the music.
        controller.PlaySound(L"pluck", g_soundCentreX);
        RunFor(manager, controller, 400);
        controller.ToMenu();
        RunFor(manager, controller, 1000);
        EXPECT_EQ(controller.GetMusicState(), L"menu");
    }
    const std::string raw = testsupport::readFile(output);
    ASSERT_GT(raw.size(), static_cast<size_t>(kRate) * 4); // over a second of stereo 16-bit frames
    // The music cannot start before 0.4 s of output; the event is long over
    // when the second ends.
    EXPECT_GT(LoudSamples(raw, 0.0, 0.4), 100) << "the event";
    EXPECT_GT(LoudSamples(raw, 1.0, 1.3), 1000) << "the music";
}
