/*
 * Drives streamed music through loading, fading, pausing and freeing, and checks it by the engine
 * volume, the rendered samples and the log. The fixture puts a loop into the test folder, and each
 * test plays it through a MusicProbe. Fades and the idle time advance only through Update, so the
 * tests count updates instead of waiting. The sound itself moves on through render.
 */
#include "framework/common/tests/SoundInstanceFixture.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/tests/TestWindow.h"
#include "framework/common/util/string_helpers.h"

#include <filesystem>

using namespace soundinstancetest;

namespace {

// The one-second stereo loop; the one-second mono tone tells an override
// copy apart by its channels.
class MusicInstanceTest : public SoundInstanceTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since put needs the test folder.
        SoundInstanceTest::SetUp();
        put("music/theme.ogg", soundtest::gameFile("sfx/sound/test_loop.ogg"));
    }

    // The engine stream's volume after each of count updates.
    std::vector<int> volumesOver(MusicProbe &music, int count)
    {
        // The music must be loaded and stay loaded for all the updates, because the engine stream
        // is read after each one.
        std::vector<int> volumes;
        for (int update = 0; update < count; ++update) {
            music.Update(200);
            volumes.push_back(music.GetEngineSound()->getVolume());
        }
        return volumes;
    }
};

class FocusWindow : public TestWindow {
public:
    bool hasFocus() override { return focused; }
    bool focused = false;
};

// An application object whose window has the focus or not.
class FocusApp : public QVCommon::QvAppBaseDidor {
public:
    explicit FocusApp(FocusWindow *window) { m_window = window; }
};

} // namespace

// Names are found with or without the extension, with either slash and in a different letter case.
TEST_F(MusicInstanceTest, FindsTheOggFileWithTheOverrideCopyFirst)
{
    const struct {
        const char *overrideFile;
        const wchar_t *name;
        int channels;
    } cases[] = {
        {nullptr, L"music/theme", 2},
        {nullptr, L"Music\\Theme.ogg", 2},
        {"_win/music/theme.ogg", L"music/theme", 1},
    };
    // The override case has to come last: its file stays in the folder and would also be picked
    // for the cases after it.
    for (const auto &c : cases) {
        if (c.overrideFile)
            put(c.overrideFile, soundtest::gameFile("sfx/sound/test_sound.ogg"));
        MusicProbe music(1, c.name, 100, true);
        EXPECT_EQ(music.GetPosition(), 0.0f);
        ASSERT_TRUE(music.Load()) << c.name;
        EXPECT_TRUE(music.GetEngineSound()->isStream());
        EXPECT_EQ(music.GetEngineSound()->getFormat().channels, c.channels) << c.name;
    }
}

TEST_F(MusicInstanceTest, PlayWithoutFadeStartsAtTheTargetVolume)
{
    MusicProbe music(1, L"music/theme", 80, true);
    music.Play(0.0f);
    ASSERT_TRUE(music.IsLoaded());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.GetEngineSound()->getVolume(), 80);
    EXPECT_GT(peak(render(4000)), 0);
    EXPECT_GT(music.GetPosition(), 0.0f);
}

TEST_F(MusicInstanceTest, FadeInRisesByTheStepUntilTheTargetVolume)
{
    MusicProbe music(1, L"music/theme", 80, true);
    music.Play(2.0f);
    EXPECT_EQ(music.GetEngineSound()->getVolume(), 0);
    std::vector<int> expected;
    // The argument of Play is the volume added per update: steps of 2 reach 80 after 40 updates,
    // and the two extra updates show that it stays there.
    for (int volume = 2; volume <= 80; volume += 2)
        expected.push_back(volume);
    expected.insert(expected.end(), {80, 80});
    EXPECT_EQ(volumesOver(music, static_cast<int>(expected.size())), expected);

    music.SetVolume(30); // a new target is heard only once applied
    music.Update(200);
    EXPECT_EQ(music.GetEngineSound()->getVolume(), 80);
    // The fade has ended, so Update no longer moves the volume; only this call hands the new
    // target to the engine.
    music.ApplyVolume(music.GetVolume());
    EXPECT_EQ(music.GetEngineSound()->getVolume(), 30);
}

// The music system fades out by 1.16 per update: from 100 the level falls
// below 0 on the 87th update, which stops the stream.
TEST_F(MusicInstanceTest, FadeOutStopsTheStreamOnceTheLevelFallsBelowZero)
{
    MusicProbe music(1, L"music/theme", 100, true);
    music.Play(0.0f);
    // A negative step only starts the fade; the volume is still 100 until the first Update.
    music.Stop(-1.16f);
    EXPECT_EQ(music.GetEngineSound()->getVolume(), 100);
    const std::vector<int> volumes = volumesOver(music, 86);
    // The level keeps its fraction and the engine gets it cut to an integer: 98.84 becomes 98, and
    // after 86 updates 100 - 99.76 = 0.24 becomes 0.
    EXPECT_EQ(volumes.front(), 98);
    EXPECT_EQ(volumes.back(), 0);
    // Sorted when read backwards means that the volume never rises during the fade.
    EXPECT_TRUE(std::is_sorted(volumes.rbegin(), volumes.rend()));
    EXPECT_TRUE(music.GetEngineSound()->isPlaying());
    music.Update(200);
    EXPECT_FALSE(music.GetEngineSound()->isPlaying());
    EXPECT_TRUE(music.IsLoaded()); // until the idle time runs out

    // A level of exactly 0 still plays.
    music.Play(0.0f);
    // The level runs 100, 50, 0 and then -50, so the third update is the one that stops the
    // stream.
    music.Stop(-50.0f);
    EXPECT_EQ(volumesOver(music, 2), (std::vector<int>{50, 0}));
    EXPECT_TRUE(music.GetEngineSound()->isPlaying());
    music.Update(200);
    EXPECT_FALSE(music.GetEngineSound()->isPlaying());

    music.Play(0.0f);
    EXPECT_TRUE(music.GetEngineSound()->isPlaying());
    // A step of 0 stops at once, without waiting for an Update.
    music.Stop(0.0f);
    EXPECT_FALSE(music.GetEngineSound()->isPlaying());
    EXPECT_EQ(music.GetEngineSound()->getVolume(), 0);
    EXPECT_EQ(peak(render(1000)), 0);
}

TEST_F(MusicInstanceTest, WithoutFocusAFadeInGivesTheEngineNoVolume)
{
    auto *window = new FocusWindow;
    FocusApp app(window); // enters the program's folder
    // This has to follow the construction of app, which changes the current folder; before it, the
    // change would be undone and the test's music not found.
    std::filesystem::current_path(m_dir.path());

    MusicProbe music(1, L"music/theme", 80, true);
    music.Play(10.0f);
    EXPECT_EQ(volumesOver(music, 3), (std::vector<int>{0, 0, 0}));
    window->focused = true;
    // The level went on rising unheard, 10 per update through 10, 20 and 30, so the first update
    // with focus gives 40 and not 10.
    EXPECT_EQ(volumesOver(music, 1), (std::vector<int>{40}));
    window->focused = false;
    music.Stop(0.0f); // silence is always given
    EXPECT_EQ(music.GetEngineSound()->getVolume(), 0);
}

TEST_F(MusicInstanceTest, PauseAndResumeHoldTheStreamUnlessItWasStopped)
{
    MusicProbe music(1, L"music/theme", 100, true);
    // Nothing is playing yet, so this Pause must leave no paused state behind.
    music.Pause();
    EXPECT_FALSE(music.IsPaused());
    music.Play(0.0f);
    render(2000);
    music.Pause();
    EXPECT_TRUE(music.IsPaused());
    EXPECT_EQ(peak(render(2000)), 0);
    music.Resume();
    EXPECT_FALSE(music.IsPaused());
    EXPECT_GT(peak(render(2000)), 0);

    // A fade-out held by a pause stays silent: the stream counts as stopped.
    music.Stop(-1.16f);
    music.Pause();
    music.Resume();
    EXPECT_FALSE(music.IsPaused());
    EXPECT_EQ(peak(render(2000)), 0);
}

// The playing flag is refreshed on every 30th update; after that the idle
// time grows by 200 per update and passes 10000 on the 80th.
TEST_F(MusicInstanceTest, StoppedMusicIsFreedAfterTenSecondsAndPlaysAgain)
{
    MusicProbe music(1, L"music/theme", 100, true);
    music.Play(0.0f);
    music.Stop(0.0f);
    // Counting 200 from the 30th update on, the 79th brings the idle time to 50 * 200 = 10000,
    // which is not yet over the limit; the 80th makes it 10200.
    for (int update = 1; update < 80; ++update)
        music.Update(200);
    EXPECT_TRUE(music.IsLoaded());
    music.Update(200);
    EXPECT_FALSE(music.IsLoaded());
    EXPECT_FALSE(music.IsPlaying());

    // Play loads the file again after it was freed.
    music.Play(0.0f);
    ASSERT_TRUE(music.IsLoaded());
    EXPECT_GT(peak(render(4000)), 0);

    music.Pause(); // paused music is never freed
    // 200 updates are well past the 80 that free stopped music.
    for (int update = 0; update < 200; ++update)
        music.Update(200);
    EXPECT_TRUE(music.IsLoaded());
}

TEST_F(MusicInstanceTest, MissingOrDamagedMusicIsLoggedAndNotTriedAgainByPlay)
{
    // The first 300 bytes of a good file stand for a damaged one.
    put("music/cut.ogg", soundtest::gameFile("sfx/sound/test_loop.ogg").substr(0, 300));
    put("music/click.ogg", soundtest::gameFile("sfx/sound/global_button_click.wav")); // not Ogg Vorbis
    for (const wchar_t *name : {L"music/none", L"music/cut", L"music/click"}) {
        MusicProbe music(1, name, 100, true);
        music.Play(0.0f);
        EXPECT_TRUE(music.HasLoadFailed()) << name;
        EXPECT_FALSE(music.IsPlaying()) << name;
        // Stop and Update also have to cope with an instance that has nothing loaded.
        music.Stop(-1.16f);
        music.Update(200);
        EXPECT_TRUE(logHas("[CMusicInstanceDidor::Load] !!! Unable to load music '" +
                           QVCommon::WStringToString(name) + "'."))
            << name;
    }
    EXPECT_TRUE(logHas("Sound: Ogg Vorbis data not readable"));

    MusicProbe late(1, L"music/late", 100, true);
    late.Play(0.0f);
    put("music/late.ogg", soundtest::gameFile("sfx/sound/test_loop.ogg"));
    // The file exists by now, but the failure of the first Play is remembered, so this one does
    // not load it. Only an explicit Load tries again, and its success clears the failure.
    late.Play(0.0f);
    EXPECT_FALSE(late.IsLoaded());
    EXPECT_TRUE(late.Load());
    EXPECT_FALSE(late.HasLoadFailed());
}
