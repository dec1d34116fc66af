/*
 * Plays short samples of known values and checks both the mixed output from render and the state
 * of single voice buffers. A loaded sample owns a set of voices that playSample takes in turn, and
 * the tests look at them one by one through getVoiceBuffer. The cursor checks count on playback
 * advancing by exactly the frames that render asks for. Other tests cover loading: damaged data,
 * buffers lost by the mixer, a restart of the sound system, and files found by path.
 */
#include "engine/tests/SoundFixture.h"

#include <filesystem>

using namespace soundtest;

namespace {

// The cursor is a byte offset. The samples made here are mono and 16-bit, so ten rendered frames
// move it by 20.
uint32_t playCursor(const KSound &sound, int voice)
{
    uint32_t cursor = 0;
    sound.getVoiceBuffer(voice)->getCurrentPosition(&cursor, nullptr);
    return cursor;
}

bool voicePlaying(const KSound &sound, int voice)
{
    uint32_t status = 0;
    sound.getVoiceBuffer(voice)->getStatus(&status);
    // The status is a set of flags, so the playing bit has to be masked out instead of comparing
    // the whole value.
    return status & platform::kAudioStatusPlaying;
}

bool loadWav(KSound &sound, const std::vector<int16_t> &samples, int voices, bool loop = false, int volume = 100)
{
    LoaderBytes bytes(makeWav(samples, 1, 44100));
    return bytes.give([&](unsigned char *data, size_t size) {
        return sound.loadSampleFromMemory(data, size, KSound::kTypeWav, volume, loop, voices);
    });
}

} // namespace

TEST(SoundFileType, ComesFromTheLastExtensionInAnyCase)
{
    // 0 is WAV, 1 is Ogg and -1 is no known type. Only the ending of the last path part counts:
    // "a.wav.bak" ends in something unknown, and the dot in "dir.ogg/file" belongs to the
    // directory.
    const std::pair<const char *, int> cases[] = {
        {"sfx/click.wav", 0}, {"SFX\\CLICK.WAV", 0}, {"music.Ogg", 1},   {"a.ogg.wav", 0},
        {"a.wav.bak", -1},    {"noextension", -1},   {"dir.ogg/file", -1}, {"", -1},
    };
    for (auto [path, type] : cases)
        EXPECT_EQ(KSound::getSoundFileType(path), type) << path;
}

TEST_F(SoundTest, SampleVoicesPlayRoundRobinFromSharedBytes)
{
    KSound sound;
    ASSERT_TRUE(loadWav(sound, std::vector<int16_t>(100, 1000), 3));
    EXPECT_EQ(sound.getVoiceCount(), 3);
    // Ten frames are rendered after each play, which gives every voice a different age and so a
    // cursor of its own.
    for (int play = 0; play < 4; ++play) {
        sound.playSample();
        render(10);
    }
    // Voices 0, 1, 2 then 0 again: voice 0 restarted for the fourth play.
    EXPECT_EQ(playCursor(sound, 0), 20u);
    // Voice 1 began with the second play and has heard three renders: 30 frames * 2 bytes = 60.
    // Voice 2 heard two, hence 40. Without its restart voice 0 would stand at 80.
    EXPECT_EQ(playCursor(sound, 1), 60u);
    EXPECT_EQ(playCursor(sound, 2), 40u);
    // All three voices are still inside their 100 samples of value 1000, so the mixer adds them up
    // to 3000.
    EXPECT_EQ(render(1)[0], atFullVolume(3000));
    EXPECT_TRUE(sound.isPlaying());
}

TEST_F(SoundTest, VoiceCountIsClampedAndZeroVoicesPlayNothing)
{
    KSound many;
    ASSERT_TRUE(loadWav(many, {1, 2}, 40));
    EXPECT_EQ(many.getVoiceCount(), 16);
    // More plays than voices, so the choice of the next voice has to wrap around after the
    // sixteenth.
    for (int i = 0; i < 20; ++i)
        many.playSample();

    KSound none;
    // Zero voices is a valid load: the sound counts as loaded but has no buffer, and playing it
    // must do nothing, however often it is called.
    ASSERT_TRUE(loadWav(none, {1, 2}, 0));
    EXPECT_TRUE(none.isLoaded());
    for (int i = 0; i < 20; ++i)
        none.playSample();
    EXPECT_FALSE(none.isPlaying());
    EXPECT_EQ(none.getVoiceBuffer(0), nullptr);
}

TEST_F(SoundTest, VolumeAndPanComeFromTheTables)
{
    KSound sound;
    // Looped, so the sample cannot run out between the rows, and with a single voice each play
    // lands on voice 0.
    ASSERT_TRUE(loadWav(sound, std::vector<int16_t>(64, 8000), 1, true));
    struct Case {
        int volume, pan;
        int32_t attenuation, balance;
        bool leftHeard, rightHeard;
    } cases[] = {
        {100, 0, -12, 0, true, true},
        {0, 0, -10000, 0, false, false},
        {100, -100, -12, -10000, true, false},
        {100, 100, -12, 10000, false, true},
        {50, -50, -831, -1505, true, true},
    };
    // Full volume comes out as -12, not 0, and a pan to one side leaves the attenuation as it was:
    // it only silences the other channel, as the rendered frame confirms.
    for (const auto &c : cases) {
        sound.setVolume(c.volume);
        sound.setPan(c.pan);
        sound.playSample();
        int32_t attenuation = 0, balance = 0;
        sound.getVoiceBuffer(0)->getVolume(&attenuation);
        sound.getVoiceBuffer(0)->getPan(&balance);
        EXPECT_EQ(attenuation, c.attenuation) << c.volume << "/" << c.pan;
        EXPECT_EQ(balance, c.balance) << c.volume << "/" << c.pan;
        auto frame = render(1);
        EXPECT_EQ(frame[0] != 0, c.leftHeard) << c.volume << "/" << c.pan;
        EXPECT_EQ(frame[1] != 0, c.rightHeard) << c.volume << "/" << c.pan;
    }
}

TEST_F(SoundTest, GlobalVolumesScaleStreamsAndSamplesSeparately)
{
    KSound sample, stream;
    ASSERT_TRUE(loadWav(sample, {1, 2}, 2));
    LoaderBytes ogg(gameFile("sfx/sound/test_loop.ogg"));
    ASSERT_TRUE(ogg.give([&](unsigned char *d, size_t n) { return stream.loadStreamFromMemory(d, n); }));
    stream.playStream(true);
    sample.playSample();

    // The first argument scales streams, the second samples. A full-volume stream under a global
    // 50 gets -831, the same value as a sound's own volume of 50.
    KSound::setSoundVolumes(50, 100);
    int32_t streamVolume = 0, sampleVolume = 0;
    stream.getVoiceBuffer(0)->getVolume(&streamVolume);
    // Voice 1 has not been played yet, since the single playSample used voice 0. The global volume
    // must reach idle voices too.
    sample.getVoiceBuffer(1)->getVolume(&sampleVolume);
    EXPECT_EQ(streamVolume, -831);
    EXPECT_EQ(sampleVolume, -12);

    KSound::setSoundVolumes(100, 10);
    stream.getVoiceBuffer(0)->getVolume(&streamVolume);
    sample.getVoiceBuffer(1)->getVolume(&sampleVolume);
    EXPECT_EQ(streamVolume, -12);
    EXPECT_EQ(sampleVolume, -2761);
}

TEST_F(SoundTest, PausedSampleResumesWhereItStopped)
{
    KSound sound;
    ASSERT_TRUE(loadWav(sound, std::vector<int16_t>(100, 500), 2));
    sound.playSample();
    render(10);
    sound.setPaused(true);
    EXPECT_TRUE(sound.isPaused());
    EXPECT_FALSE(sound.isPlaying());
    sound.playSample(); // ignored while paused
    EXPECT_EQ(render(5)[0], 0);

    sound.setPaused(false);
    EXPECT_FALSE(sound.isPaused());
    EXPECT_TRUE(voicePlaying(sound, 0));
    // Only the voice that was playing when the pause began may start again. Voice 1 never played
    // and has to stay quiet.
    EXPECT_FALSE(voicePlaying(sound, 1));
    // Ten frames were heard before the pause, 20 bytes; the five rendered while paused do not
    // count.
    EXPECT_EQ(playCursor(sound, 0), 20u);

    sound.setPaused(true);
    // Stopping a paused sample ends the pause as well, so a later play is not ignored.
    sound.stopSample();
    EXPECT_FALSE(sound.isPaused());
    EXPECT_FALSE(sound.isPlaying());
}

TEST_F(SoundTest, LostSampleIsReloadedFromItsBytes)
{
    KSound sound;
    ASSERT_TRUE(loadWav(sound, std::vector<int16_t>(100, 700), 2, true));
    // From here on the buffers no longer hold their data. Playing has to notice this, fill them
    // again from the bytes kept since loading, and then start.
    KSound::getMixer()->loseBuffers();
    sound.playSample();
    EXPECT_NE(logText().find("Sound: buffer lost, reloading sample before playing"), std::string::npos);
    EXPECT_TRUE(voicePlaying(sound, 0));
    EXPECT_EQ(render(1)[0], atFullVolume(700));

    render(10);
    sound.setPaused(true);
    KSound::getMixer()->loseBuffers();
    sound.setPaused(false);
    EXPECT_NE(logText().find("Sound: buffer lost, reloading sample before resuming"), std::string::npos);
    EXPECT_FALSE(sound.isPaused());
    // Eleven frames were heard since the reload, one in the check above and ten more, so the
    // cursor was at 22 bytes. Reloading the data must not lose that position.
    EXPECT_EQ(playCursor(sound, 0), 22u);
    EXPECT_TRUE(sound.isPlaying());
}

TEST_F(SoundTest, DamagedFilesFailWithALogLine)
{
    const std::string wav = makeWav({1, 2, 3, 4}, 1, 22050);
    std::string zeroChannels = wav;
    // Bytes 22 and 23 of a WAV header hold the channel count.
    zeroChannels[22] = zeroChannels[23] = 0;
    const std::string ogg = gameFile("sfx/sound/test_loop.ogg");
    // Makes sure the file is long enough for the cut and for the damaged range below, which is
    // counted back from its end.
    ASSERT_GT(ogg.size(), 6000u);
    std::string corrupted = ogg;
    // XOR with a value other than zero changes every one of these 100 bytes, so the page's
    // checksum can no longer match.
    for (size_t i = ogg.size() - 1500; i < ogg.size() - 1400; ++i)
        corrupted[i] = static_cast<char>(corrupted[i] ^ 0x5A);
    std::string wide = wav;
    wide[34] = 24; // 24-bit samples: parsed, but the mixer does not play them

    // The WAV cuts differ by where they fall: 30 bytes end inside the format chunk, while 36 (12 +
    // 8 + 16) end right behind it, so the format is readable but no data follows. A null line
    // means that no log text is checked for that row.
    struct Case {
        const char *name;
        std::string bytes;
        int type;
        const char *line;
    } cases[] = {
        {"truncated WAV", wav.substr(0, 30), KSound::kTypeWav, "Sound: WAV data damaged or truncated, ERROR"},
        {"WAV of zero channels", zeroChannels, KSound::kTypeWav, "Sound: WAV data damaged or truncated, ERROR"},
        {"WAV the mixer cannot play", wide, KSound::kTypeWav, "Sound: CreateSoundBuffer (secondary) returned 0x12"},
        {"Ogg cut inside its headers", ogg.substr(0, 200), KSound::kTypeOgg, "Sound: Ogg Vorbis data not readable"},
        {"garbage as Ogg", std::string(500, 'x'), KSound::kTypeOgg, "Sound: Ogg Vorbis data not readable"},
        // vorbisfile drops the page whose checksum fails: here the only audio page.
        {"Ogg with a damaged page", corrupted, KSound::kTypeOgg, "Sound: no samples in the sound data, ERROR"},
        {"WAV without samples", wav.substr(0, 36), KSound::kTypeWav, "Sound: no samples in the sound data, ERROR"},
        {"unknown type", wav, KSound::kTypeNone, nullptr},
    };
    for (const auto &c : cases) {
        KSound sound;
        LoaderBytes bytes(c.bytes);
        EXPECT_FALSE(bytes.give([&](unsigned char *d, size_t n) {
            return sound.loadSampleFromMemory(d, n, c.type, 100, false, 2);
        })) << c.name;
        EXPECT_FALSE(sound.isLoaded()) << c.name;
        if (c.line) {
            EXPECT_NE(logText().find(c.line), std::string::npos) << c.name;
        }
    }

    KSound stream;
    LoaderBytes garbage(std::string(300, '\0'));
    EXPECT_FALSE(garbage.give([&](unsigned char *d, size_t n) { return stream.loadStreamFromMemory(d, n); }));
    EXPECT_FALSE(stream.isLoaded());
}

TEST_F(SoundTest, ShutdownFreesEverySoundAndTheNextSoundStartsAgain)
{
    KSound sample;
    ASSERT_TRUE(loadWav(sample, {1, 2}, 1));
    KSound::shutdownSoundSystem();
    EXPECT_FALSE(sample.isLoaded());
    EXPECT_FALSE(KSound::isSoundSystemAvailable());
    // An existing sound does not bring the system back up by loading; that takes the construction
    // of a new KSound, as the lines below show. After that the old object can load again.
    EXPECT_FALSE(loadWav(sample, {1, 2}, 1));

    KSound next;
    EXPECT_TRUE(KSound::isSoundSystemAvailable());
    EXPECT_TRUE(loadWav(sample, {1, 2}, 1));
    const std::string log = logText();
    EXPECT_NE(log.find("Sound: primary buffer released"), std::string::npos);
    EXPECT_NE(log.find("Sound: DirectSound released"), std::string::npos);
    // The first and the last occurrence differ only if the line was logged twice, once for each
    // start of the system.
    EXPECT_NE(log.rfind("Sound: primary buffer started"), log.find("Sound: primary buffer started"));
}

TEST_F(SoundTest, LoadsFilesThroughTheResourceLayer)
{
    const auto previous = std::filesystem::current_path();
    // The paths below are relative to the game directory. The checks up to the restore are
    // EXPECTs, because an ASSERT would return early and leave later tests in this directory.
    std::filesystem::current_path(ADVENTURE_GAME_DIR);
    KSound sample, stream;
    // Backslashes and other capitals must still find the file. Each later load on the same object
    // replaces the sound before it.
    EXPECT_TRUE(sample.loadSample("sfx\\sound\\Global_Button_Click.WAV", 100, false, 2));
    EXPECT_EQ(sample.getVoiceCount(), 2);
    EXPECT_TRUE(sample.loadSample("sfx/sound/test_sound.ogg", 100, false, 1));
    EXPECT_EQ(sample.getFormat().samplesPerSecond, 22050u);
    EXPECT_TRUE(stream.loadStream("sfx/sound/test_loop.ogg"));
    EXPECT_TRUE(stream.isStream());

    EXPECT_FALSE(sample.loadSample("sfx/sound/missing.wav", 100, false, 1));
    EXPECT_FALSE(sample.loadSample("sfx/sound/test_loop.ogg.txt", 100, false, 1)); // no type from the name
    EXPECT_FALSE(stream.loadStream("sfx/sound/global_button_click.wav"));           // not Ogg Vorbis
    // The stream held a good file before; the failed load has dropped it.
    EXPECT_FALSE(stream.isLoaded());
    std::filesystem::current_path(previous);
}
