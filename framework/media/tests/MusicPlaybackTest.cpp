// The game's own music table and files played by the real sound manager
// through the engine's pull mixer, tick by tick in game time: what a player
// hears, without a device and without waiting for one.
#include "engine/tests/SoundFixture.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/media/sound/CMusicSystem.h"
#include "framework/media/sound/CSoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace QVCommon;

namespace {

constexpr int kPlaybackTickFrames = 882; // 20 ms at 44100 Hz
constexpr int kAudible = 300;

class MusicPlayback : public soundtest::SoundTest {
protected:
    // The application's sound ticks over a stretch of game time: the manager
    // every 20 ms, the music system every 100 ms, the mixer rendered in
    // between as the device would. The loudest sample of each 100 ms.
    std::vector<int> Run(CSoundManager &manager, CMusicSystem &music, int milliseconds)
    {
        std::vector<int> peaks;
        for (int tick = 0; tick < milliseconds / 20; ++tick) {
            manager.Update();
            if (tick % 5 == 0) {
                music.Update();
                peaks.push_back(0);
            }
            for (int16_t sample : render(kPlaybackTickFrames))
                peaks.back() = std::max(peaks.back(), std::abs(static_cast<int>(sample)));
        }
        return peaks;
    }
};

// The longest run of tenths of a second without an audible sample, after the
// first tenth (the music starts on the first tick).
int LongestSilence(const std::vector<int> &peaks)
{
    int longest = 0, run = 0;
    for (size_t i = 1; i < peaks.size(); ++i) {
        run = peaks[i] < kAudible ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

// The barn's event opens with a two-second file and loops a second one from
// its START mark: the second must follow the first at once, not when the
// music instance happens to look at the engine again seconds later.
TEST_F(MusicPlayback, TheLoopFollowsTheOpeningWithoutASilence)
{
    DataFolder game(ADVENTURE_GAME_DIR);
    CSoundManager manager;
    CMusicSystem music(L"sfx/music.xml", manager);
    music.SetVolume(100);
    music.ToMenu();
    music.FromMenu(true);
    music.PlayMusic(L"music_s01");

    const std::vector<int> peaks = Run(manager, music, 4000);
    EXPECT_EQ(music.GetStateString(), L"music_s01:2") << "the looped file plays";
    EXPECT_GT(*std::max_element(peaks.begin(), peaks.end()), 3000);
    EXPECT_LE(LongestSilence(peaks), 5) << "tenths of a second without music";
}
