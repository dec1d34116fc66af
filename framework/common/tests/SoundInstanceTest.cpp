/*
 * Checks one sound instance at a time: how it finds its file, plays, loops, pans, pauses, frees
 * itself and fails. The tests write small files into the temporary data folder, drive an instance,
 * and judge it by its own flags and by the mixer output they render. Time moves in two separate
 * ways: render() advances the sound, Update() the instance's own bookkeeping. Where nothing can be
 * heard, the log tells what the engine and the resource layer did.
 */
#include "framework/common/tests/SoundInstanceFixture.h"

#include "engine/resource/KResource.h"
#include "framework/common/util/string_helpers.h"
#include "platform/tests/ScopedEnv.h"

using namespace soundinstancetest;

namespace {

// Counts the resource layer's lines, which it writes for every file it is
// asked for while verbose.
size_t countOf(const std::string &text, const std::string &part)
{
    size_t count = 0;
    // The search goes on one character after each hit, so overlapping hits would count too; the
    // parts sought here cannot overlap themselves.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

// Files are told apart by their rate: plain WAV 11025, override WAV 16000,
// Ogg Vorbis 22050.
TEST_F(SoundInstanceTest, CandidateSearchTriesTheOverrideFolderThenWavThenOggThenTheNameAsWritten)
{
    const std::string ogg = soundtest::gameFile("sfx/sound/test_short.ogg");
    const struct {
        std::vector<std::string> files;
        const char *path;
        uint32_t rate;
    } cases[] = {
        {{"sfx/a.ogg"}, "sfx/a", 22050},
        {{"sfx/a.wav", "sfx/a.ogg"}, "sfx/a", 11025},
        {{"sfx/a.wav", "_win/sfx/a.wav"}, "sfx/a", 16000},
        {{"sfx/a.wav", "_win/sfx/a.ogg"}, "sfx/a", 22050}, // the override folder first, whatever the extension
        {{"sfx/a.wav"}, "SFX\\A.WAV", 11025},
        {{"sfx/a.Ogg"}, "sfx//a", 22050},
    };
    int index = 0;
    for (const auto &c : cases) {
        // Every case gets a folder of its own, as a file left by an earlier case could otherwise
        // win the search.
        const std::string folder = "case" + std::to_string(index++);
        for (std::string file : c.files) {
            const bool override = file.rfind("_win/", 0) == 0;
            // The case folder goes below _win, not above it: in the third case _win/sfx/a.wav
            // becomes _win/case2/sfx/a.wav, the counterpart of case2/sfx/a.wav.
            const std::string relative = override ? "_win/" + folder + "/" + file.substr(5) : folder + "/" + file;
            put(relative, file.find(".wav") == std::string::npos ? ogg : toneWav(100, override ? 16000 : 11025));
        }
        SoundProbe sound(1, L"a", QVCommon::StringToWString(folder + "/" + c.path), 100, false, 1);
        ASSERT_TRUE(sound.Load()) << c.path;
        EXPECT_FALSE(sound.HasLoadFailed());
        EXPECT_EQ(sound.GetEngineSound()->getFormat().samplesPerSecond, c.rate) << folder;
    }
}

TEST_F(SoundInstanceTest, PlaysOnceOrInALoopUntilStopped)
{
    put("sfx/tone.wav", toneWav(1000)); // about 4000 output frames

    SoundProbe once(1, L"once", L"sfx/tone", 100, false, 0);
    EXPECT_FALSE(once.IsLoaded());
    once.Play();
    ASSERT_TRUE(once.IsLoaded());
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_EQ(once.GetEngineSound()->getVoiceCount(), 4); // 0 voices mean 4
    EXPECT_GT(peak(render(2000)), 0);
    // With the 2000 frames before, this passes the tone's 4000, so the next block must be silent.
    render(4000);
    EXPECT_EQ(peak(render(1000)), 0);

    SoundProbe looped(1, L"looped", L"sfx/tone", 100, true, 1);
    looped.Play();
    // Two full lengths of the tone; whatever sounds after them comes from the loop.
    render(8000);
    EXPECT_GT(peak(render(1000)), 0);
    looped.Stop();
    EXPECT_EQ(peak(render(1000)), 0);
}

TEST_F(SoundInstanceTest, PanIsLimitedAtTheEngineAndVolumeAppliesAtOnce)
{
    put("sfx/tone.wav", toneWav(20000));
    SoundProbe sound(1, L"tone", L"sfx/tone", 50, true, 1);
    sound.SetPan(250); // stored before the load, applied by it
    sound.Play();
    EXPECT_EQ(sound.GetPan(), 250);
    EXPECT_EQ(sound.GetEngineSound()->getPan(), 100);
    EXPECT_EQ(sound.GetEngineSound()->getVolume(), 50);
    // At full right the left channel gets nothing, while the instance itself still reports the 250
    // it was given.
    const auto out = render(500);
    EXPECT_EQ(peak(out, 0), 0);
    EXPECT_GT(peak(out, 1), 0);

    sound.SetPan(-130);
    EXPECT_EQ(sound.GetEngineSound()->getPan(), -100);
    sound.SetVolume(0);
    EXPECT_EQ(sound.GetVolume(), 0);
    EXPECT_EQ(peak(render(500)), 0);
}

TEST_F(SoundInstanceTest, PauseHoldsAPlayingSoundAndResumeDoesNotRestartAStoppedOne)
{
    put("sfx/tone.wav", toneWav(20000));
    SoundProbe sound(1, L"tone", L"sfx/tone", 100, true, 1);
    sound.Pause();
    EXPECT_FALSE(sound.IsPaused()); // nothing plays yet

    sound.Play();
    render(100);
    sound.Pause();
    EXPECT_TRUE(sound.IsPaused());
    EXPECT_EQ(peak(render(500)), 0);
    sound.Resume();
    EXPECT_FALSE(sound.IsPaused());
    EXPECT_GT(peak(render(500)), 0);

    // Stop and Unload come while the pause is still on; Resume must then neither reload the file
    // nor start it.
    sound.Pause();
    sound.Stop();
    sound.Unload();
    sound.Resume();
    EXPECT_FALSE(sound.IsPaused());
    EXPECT_FALSE(sound.IsLoaded());
    EXPECT_EQ(peak(render(500)), 0);
}

// With 200 ms updates the playing flag is refreshed on every tenth one; the
// sound is freed by the update that first sees more than 10 s of silence.
TEST_F(SoundInstanceTest, SilentSoundIsFreedAfterTenSecondsAndLoadsTheSameFileAgain)
{
    put("sfx/click.wav", toneWav(100));
    SoundProbe sound(1, L"click", L"sfx/click", 100, false, 1);
    sound.Play();
    // The click's 100 frames make about 400 of output, so it has ended before the first update.
    render(1000);
    // Runs 59 updates. The tenth is the first to notice the end; from it to the 59th are 50
    // updates of 200 ms, exactly 10 s, which is not yet more than the limit.
    for (int update = 1; update < 60; ++update)
        sound.Update(200);
    EXPECT_TRUE(sound.IsLoaded());
    sound.Update(200);
    EXPECT_FALSE(sound.IsLoaded());
    EXPECT_FALSE(sound.IsPlaying());

    // The file found first is read again; the candidates are not searched.
    put("_win/sfx/click.wav", toneWav(100, 16000));
    sound.Play();
    ASSERT_TRUE(sound.IsLoaded());
    EXPECT_EQ(sound.GetEngineSound()->getFormat().samplesPerSecond, 11025u);
    EXPECT_GT(peak(render(100)), 0);

    put("sfx/tone.wav", toneWav(20000));
    SoundProbe held(1, L"held", L"sfx/tone", 100, true, 1);
    held.Play();
    held.Pause();
    // 200 updates are 40 s, far past the limit: a paused sound does not count as a silent one and
    // keeps its data.
    for (int update = 0; update < 200; ++update)
        held.Update(200);
    EXPECT_TRUE(held.IsLoaded());
}

TEST_F(SoundInstanceTest, MissingOrDamagedFilesAreLoggedAndStaySilent)
{
    const std::string ogg = soundtest::gameFile("sfx/sound/test_short.ogg");
    // The length 36 must be given, since the literal would otherwise end at its first zero byte.
    // The size field 0x1c is 28, the 36 bytes less the 8 of the RIFF header, so the size itself is
    // right.
    put("sfx/bad.wav", std::string("RIFF\x1c\0\0\0WAVEjunk\x10\0\0\0junkjunkjunkjunk", 36)); // no "fmt " chunk
    put("sfx/cut.ogg", ogg.substr(0, 200));
    put("sfx/odd.mp3", toneWav(100));
    const struct {
        const wchar_t *path;
        const char *engineLine;
    } cases[] = {
        {L"sfx/none", nullptr},
        {L"sfx/bad", "Sound: WAV data damaged or truncated, ERROR"},
        {L"sfx/cut", "Sound: Ogg Vorbis data not readable"},
        {L"sfx/odd.mp3", nullptr}, // no type from the name
    };
    for (const auto &c : cases) {
        SoundProbe sound(1, L"x", c.path, 100, false, 1);
        sound.Play();
        EXPECT_FALSE(sound.IsLoaded()) << c.path;
        EXPECT_TRUE(sound.HasLoadFailed()) << c.path;
        EXPECT_FALSE(sound.IsPlaying()) << c.path;
        sound.Pause();
        sound.Stop();
        EXPECT_EQ(peak(render(200)), 0);
        EXPECT_TRUE(logHas("[CSoundInstanceDidor::Load] !!! Unable to load sound '" +
                           QVCommon::WStringToString(c.path) + "'."))
            << c.path;
        if (c.engineLine) {
            EXPECT_TRUE(logHas(c.engineLine)) << c.path;
        }
    }
}

// Bytes the engine refused are not offered to it again in this run, by any
// instance: some damaged Ogg Vorbis files leak inside the library at every
// open.
TEST_F(SoundInstanceTest, RefusedFileIsNotOfferedToTheEngineAgain)
{
    put("sfx/cut.ogg", soundtest::gameFile("sfx/sound/test_short.ogg").substr(0, 200));
    SoundProbe first(1, L"first", L"sfx/cut", 100, false, 1);
    // Reaches the same file as the first instance but names its extension, so the refusal has to
    // be remembered for what was found, not for the path as written.
    SoundProbe second(2, L"second", L"sfx/cut.ogg", 100, true, 1);
    first.Play();
    second.Play();
    EXPECT_FALSE(second.Load());
    EXPECT_TRUE(first.HasLoadFailed() && second.HasLoadFailed());
    EXPECT_EQ(countOf(logText(), "Sound: Ogg Vorbis data not readable"), 1u);

    // A good file of another name still plays.
    put("sfx/tone.wav", toneWav(100));
    SoundProbe good(1, L"good", L"sfx/tone", 100, false, 1);
    EXPECT_TRUE(good.Load());
}

TEST_F(SoundInstanceTest, FailedFileIsNotSearchedAgainByPlayButByLoad)
{
    KResource::setVerbose(true);
    SoundProbe sound(1, L"late", L"sfx/late", 100, false, 1);
    sound.Play();
    ASSERT_TRUE(sound.HasLoadFailed());

    put("sfx/late.wav", toneWav(100));
    // Taken after the first failed search, so that an equal count later proves that Play asked for
    // no file at all.
    const size_t reads = countOf(logText(), "Resource: ");
    sound.Play();
    EXPECT_FALSE(sound.IsLoaded());
    EXPECT_EQ(countOf(logText(), "Resource: "), reads);

    // An explicit load searches anew, finds the file written meanwhile and clears the failure,
    // after which Play works again.
    EXPECT_TRUE(sound.Load());
    EXPECT_FALSE(sound.HasLoadFailed());
    sound.Play();
    EXPECT_GT(peak(render(100)), 0);
    KResource::setVerbose(false);
}

TEST_F(SoundInstanceTest, WithoutASoundSystemEveryLoadFailsWithoutReading)
{
    put("sfx/tone.wav", toneWav(100));
    put("music/theme.ogg", soundtest::gameFile("sfx/sound/test_loop.ogg"));
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // Pull output needs no device, so it is turned off to make the engine open one, which the
    // unknown driver name prevents.
    KSound::setPullOutput(false);
    KResource::setVerbose(true);

    SoundProbe sound(1, L"tone", L"sfx/tone", 100, false, 1);
    MusicProbe music(1, L"music/theme", 100, true);
    sound.Play();
    music.Play(0.0f);
    EXPECT_TRUE(sound.HasLoadFailed());
    EXPECT_TRUE(music.HasLoadFailed());
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(logHas("Sound: DirectSoundCreate returned"));
    // Verbose is on, so the absence of these lines means that no file was asked for; both files
    // exist and cannot be the cause of the failure.
    EXPECT_FALSE(logHas("Resource: "));
    KResource::setVerbose(false);
}
