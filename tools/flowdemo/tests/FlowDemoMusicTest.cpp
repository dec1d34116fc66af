// A new game heard through SDL's disk audio driver: the first scene's music
// event (asked for while the game loads behind the menu) is the music
// system's state once the game is on the screen, and the device plays it.
// The effects and the ambience are muted first, and the device falls silent
// once the music is muted too, so what is heard is the music.
#include "tools/flowdemo/tests/ScriptedDemo.h"

#include "engine/sound/KSound.h"
#include "framework/game/dialogs/MainMenuBase.h"
#include "framework/game/flow/CController.h"
#include "framework/media/sound/CSoundController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace QVGame;

namespace {

class FlowDemoMusic : public flowdemo::testing::FlowDemoTest {};

QVCommon::CSoundController *SoundController()
{
    return dynamic_cast<QVCommon::CSoundController *>(QVCommon::g_soundController);
}

// Two buffers of the device's 1024 stereo 16-bit frames.
constexpr uintmax_t kDeviceBufferBytes = 2 * 1024 * 4;

// Where a stretch of the recording begins and ends, in bytes.
struct Stretch {
    uintmax_t from = 0;
    uintmax_t to = 0;
};

// Stereo 16-bit samples between two byte offsets of the recording that are
// clearly audible.
int LoudSamplesBetween(const std::string &raw, uintmax_t from, uintmax_t to)
{
    const auto *samples = reinterpret_cast<const int16_t *>(raw.data());
    int loud = 0;
    for (uintmax_t i = from / 2; i < to / 2 && i < raw.size() / 2; ++i)
        loud += std::abs(samples[i]) > 300;
    return loud;
}

} // namespace

TEST_F(FlowDemoMusic, TheFirstScenePlaysItsMusic)
{
    using flowdemo::testing::Fading;
    using flowdemo::testing::ScriptedDemo;
    using flowdemo::testing::ShownDialog;
    using flowdemo::testing::TopIs;

    const std::string output = (m_home / "music.raw").string();
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output);
    KSound::setPullOutput(false);
    ScriptedDemo *app = nullptr;
    int gameTicks = 0;
    Stretch music, muted;
    std::wstring state;
    std::vector<ScriptedDemo::Step> steps = {
        {[] { return ShownDialog(L"CreateProfile") != nullptr; }, [&] { app->Type(L"Anna"); }},
        {[] {
             CGameDialogBase *entry = ShownDialog(L"CreateProfile");
             return entry && entry->GetButtons()[0]->state != QVCommon::UIButton::kDisabled && !Fading();
         },
         [&] { app->ClickButton(*ShownDialog(L"CreateProfile")->GetButtons()[0]); }},
        {[] { return TopIs(L"MainMenu") && !Fading(); },
         [&] { app->ClickButton(*GetController()->GetMainMenu()->GetButtons()[0]); }},
        {[] { return ShownDialog(L"GameModeMenu") != nullptr && !Fading(); },
         [&] { app->ClickButton(*ShownDialog(L"GameModeMenu")->GetButtons()[4]); }},
        {[] { return ShownDialog(L"TutorialAsk") != nullptr && !Fading(); },
         [&] { app->ClickButton(*ShownDialog(L"TutorialAsk")->GetButtons()[0]); }},
        // Half a second into the barn, one and a half seconds of the music
        // alone are recorded, then half a second with the music muted too.
        {[&] { return TopIs(L"Game") && !Fading() && ++gameTicks == 50; },
         [&] {
             QVCommon::CSoundController *sound = SoundController();
             sound->SetSoundVolume(0.0);
             sound->SetAmbientVolume(0.0);
             sound->StopAllSounds();
             music.from = fs::file_size(output);
         }},
        {[&] { return ++gameTicks == 200; },
         [&] {
             music.to = fs::file_size(output);
             state = SoundController()->GetMusicState();
             SoundController()->SetMusicVolume(0);
             // The device may have mixed its next buffer before the change.
             muted.from = fs::file_size(output) + kDeviceBufferBytes;
         }},
        {[&] { return ++gameTicks == 250; },
         [&] {
             muted.to = fs::file_size(output);
             app->Quit(true);
         }},
    };
    ScriptedDemo demo(steps);
    demo.RunInRealTime();
    app = &demo;
    ASSERT_TRUE(demo.Init());
    demo.Run();
    ASSERT_TRUE(demo.Finished());
    EXPECT_EQ(state.substr(0, state.find(L':')), L"music_s01");
    // Over a quarter and a tenth of a second of stereo 16-bit frames.
    ASSERT_GT(music.to, music.from + 44100);
    ASSERT_GT(muted.to, muted.from + 17640);
    const std::string raw = testsupport::readFile(output);
    EXPECT_GT(LoudSamplesBetween(raw, music.from, music.to), 10000) << "the output is silent while the music plays";
    EXPECT_EQ(LoudSamplesBetween(raw, muted.from, muted.to), 0) << "something else than the music is heard";
}
