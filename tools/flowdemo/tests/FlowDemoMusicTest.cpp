// A new game heard through SDL's disk audio driver: the first scene's music
// event (asked for while the game loads behind the menu) is the music
// system's state once the game is on the screen, and the device plays sound.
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
    uintmax_t from = 0, to = 0;
    std::wstring music;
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
        // Half a second into the barn, one and a half seconds are recorded.
        {[&] { return TopIs(L"Game") && !Fading() && ++gameTicks == 50; }, [&] { from = fs::file_size(output); }},
        {[&] { return ++gameTicks == 200; },
         [&] {
             to = fs::file_size(output);
             music = SoundController()->GetMusicState();
             app->Quit(true);
         }},
    };
    ScriptedDemo demo(steps);
    app = &demo;
    ASSERT_TRUE(demo.Init());
    demo.Run();
    ASSERT_TRUE(demo.Finished());
    EXPECT_EQ(music.substr(0, music.find(L':')), L"music_s01");
    ASSERT_GT(to, from + 44100); // over a quarter second of stereo 16-bit frames
    EXPECT_GT(LoudSamplesBetween(testsupport::readFile(output), from, to), 10000) << "the output is silent while the music plays";
}
