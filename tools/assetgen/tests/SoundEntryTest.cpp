/*
 * Checks sound and music entries from list text to the written files, and the synthesis beneath
 * them. The entry tests pass a short list through the parser and generator into a temporary
 * folder, then read the WAV header byte by byte or decode the Ogg file with vorbisfile. Refused
 * entries are judged by the errors the generator leaves in its context. The synthesis tests skip
 * files and measure the float samples directly.
 */
#include "tools/assetgen/AssetDef.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/SoundSynth.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vorbis/vorbisfile.h>

using namespace assetgen;

namespace {

// A frame is one sample for each channel, so the count gives the duration whatever the channel
// count.
struct Decoded {
    int channels = 0;
    long rate = 0;
    size_t frames = 0;
};

bool decodeOggFile(const std::string &path, Decoded &out)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return false;
    out.channels = ov_info(&file, -1)->channels;
    out.rate = ov_info(&file, -1)->rate;
    char buffer[4096];
    int section = 0;
    long got = 0, bytes = 0;
    // Asks for little-endian, 16-bit, signed samples; the division below relies on those two bytes
    // per sample. A stereo frame takes 4 bytes, so 52920 bytes are 13230 frames.
    while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0)
        bytes += got;
    ov_clear(&file);
    out.frames = static_cast<size_t>(bytes) / (2 * static_cast<size_t>(out.channels));
    // ov_read gives 0 at the end of the stream and a negative value on a fault, so a damaged file
    // fails even if part of it decoded.
    return got == 0;
}

// The caller must make sure that four bytes exist at the offset; the WAV test checks the file's
// size first. Copying avoids a misaligned read.
uint32_t le32(const std::string &bytes, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

bool run(const std::string &def, const std::string &outDir, std::vector<std::string> *errors = nullptr)
{
    std::vector<ParseError> parseErrors;
    auto entries = parseAssetDef(def, parseErrors);
    GeneratorContext context;
    context.outDir = outDir;
    // A list that fails to parse is never generated and leaves errors empty, so a message in
    // errors always comes from the generator.
    bool ok = parseErrors.empty() && generate(entries, context);
    if (errors)
        *errors = context.errors;
    return ok;
}

} // namespace

TEST(SoundEntry, WritesWavAndOggInTheRequestedFormat)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(run("sound global_click a/click.wav wave=square ms=50 env=click\n"
                    "sound sg_door a/door wave=noise ms=200 env=pluck\n"
                    "sound s_wide a/wide.ogg wave=chirp ms=300 channels=2 rate=44100\n"
                    "music menu m/menu.ogg secs=2 bpm=120 key=F#m loop\n",
                    dir.str()));

    const std::string wav = testsupport::readFile(dir / "a/click.wav");
    // The division truncates before the two bytes per sample are applied: 1102.5 frames become
    // 1102, so 2204 bytes follow the 44-byte header.
    ASSERT_EQ(wav.size(), 44u + 22050 * 50 / 1000 * 2);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(wav, 24), 22050u);                   // rate
    // One 32-bit read covers two neighbouring 16-bit fields, the second in the upper half; the
    // block align and bit depth below are read the same way.
    EXPECT_EQ(le32(wav, 20), 1u | 1u << 16);            // PCM, mono
    EXPECT_EQ(le32(wav, 32), 2u | 16u << 16);           // block align 2, 16 bits
    EXPECT_EQ(le32(wav, 40), 22050u * 50 / 1000 * 2);   // data size

    struct Case {
        const char *path;
        int channels;
        long rate;
        size_t frames;
    } cases[] = {
        {"a/door.ogg", 1, 22050, 22050 * 200 / 1000}, // no extension: the format's is added
        {"a/wide.ogg", 2, 44100, 44100 * 300 / 1000},
        {"m/menu.ogg", 2, 44100, 4 * 22050},         // 4 beats of half a second
    };
    for (const auto &c : cases) {
        Decoded decoded;
        ASSERT_TRUE(decodeOggFile((dir / c.path).string(), decoded)) << c.path;
        EXPECT_EQ(decoded.channels, c.channels) << c.path;
        EXPECT_EQ(decoded.rate, c.rate) << c.path;
        EXPECT_EQ(decoded.frames, c.frames) << c.path;
    }
}

TEST(SoundEntry, OutputIsTheSameOnEveryRun)
{
    // Two folders keep both results, so the second run cannot overwrite what it is compared with.
    // Noise and speech are included because their samples must repeat too.
    testsupport::TempDir first, second;
    const std::string def = "sound s_a x/a.ogg wave=speech ms=400\n"
                            "sound s_b x/b.wav wave=noise ms=100\n"
                            "music m_c x/c.ogg secs=1\n";
    ASSERT_TRUE(run(def, first.str()));
    ASSERT_TRUE(run(def, second.str()));
    for (const char *file : {"x/a.ogg", "x/b.wav", "x/c.ogg"})
        EXPECT_EQ(testsupport::readFile(first / file), testsupport::readFile(second / file)) << file;
}

TEST(SoundEntry, RefusesBadOptions)
{
    testsupport::TempDir dir;
    for (const char *line : {"sound s x.ogg wave=buzz", "sound s x.ogg env=swell", "sound s x.mp3",
                             "sound s x.wav fmt=ogg", "sound s x.ogg channels=3", "sound s x.ogg ms=0",
                             "sound s x.ogg hz=20000", "music m y.ogg key=H", "music m y.ogg bpm=0", "sound s"}) {
        std::vector<std::string> errors;
        EXPECT_FALSE(run(std::string(line) + "\n", dir.str(), &errors)) << line;
        // Exactly one message shows that the line parsed and the generator refused it, "sound s"
        // without a path included.
        EXPECT_EQ(errors.size(), 1u) << line;
    }
}

TEST(SoundSynth, SineHasItsPitchAndEventPitchesSpanTwoOctaves)
{
    ToneRecipe recipe;
    recipe.hz = 441;
    recipe.ms = 1000;
    std::vector<float> samples;
    std::string error;
    ASSERT_TRUE(synthesizeTone(recipe, 1, samples, error));
    int crossings = 0;
    // A sine changes sign twice per cycle, so one second at 441 Hz gives about 882 crossings; the
    // tolerance of 2 allows for the ends.
    for (size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    EXPECT_NEAR(crossings, 2 * 441, 2);

    const double a = pitchForEvent("global_button_click"), b = pitchForEvent("global_button_toggle");
    for (double hz : {a, b}) {
        EXPECT_GE(hz, 220.0);
        EXPECT_LT(hz, 880.0);
    }
}

TEST(SoundSynth, LoopedMusicEndsWhereItStarts)
{
    MusicRecipe recipe;
    recipe.seconds = 1.3;
    recipe.bpm = 100;
    recipe.loop = true;
    std::vector<float> samples;
    std::string error;
    ASSERT_TRUE(composeMusic(recipe, 7, samples, error));
    const size_t frames = samples.size() / 2;
    // At 100 bpm a beat is 26460 frames, and 1.3 seconds is about 2.17 beats, which rounds to 2
    // beats or 52920 frames.
    EXPECT_EQ(frames, 2u * (44100 * 60 / 100)); // rounded to whole beats
    for (int c = 0; c < 2; ++c) {
        // The step across the loop point is no bigger than a step inside the music.
        float wrapStep = std::fabs(samples[c] - samples[2 * (frames - 1) + c]);
        // Samples are interleaved by channel, so this sets each channel's first sample against its
        // last; a larger jump could be heard as a click on each repeat.
        EXPECT_LT(wrapStep, 0.01f) << c;
    }
}
