/*
 * Checks streamed playback sample by sample: a stream is loaded and started, render pulls its
 * output, and the result is compared with the same Ogg file decoded separately by decodeOgg.
 * LoopStreamTest keeps that decoded copy next to the file's bytes, while Ramp replaces the file
 * with a computed source whose values show their own position. Three units meet here: buffer sizes
 * are in bytes, render takes stereo frames, and the vectors are indexed by single samples. The
 * factors of 2 and 4 convert between them.
 */
#include "engine/tests/SoundFixture.h"

#include <atomic>

using namespace soundtest;

namespace {

// One stereo 16-bit frame takes 2 channels * 2 bytes = 4 bytes, so this is half a stream buffer
// counted in frames.
constexpr int kHalfFrames = KSound::kDefaultHalfSize / 4; // stereo 16-bit

bool loadStream(KSound &sound, const std::string &file)
{
    LoaderBytes bytes(file);
    return bytes.give([&](unsigned char *d, size_t n) { return sound.loadStreamFromMemory(d, n); });
}

// The number of output samples from first on that differ from the expected
// samples (at full volume) by more than rounding.
int mismatches(const std::vector<int16_t> &out, size_t first, const std::vector<int16_t> &expected, size_t from,
               size_t count)
{
    // first, from and count are sample indices, two per stereo frame, and are not checked against
    // the vectors: the caller must have rendered at least first + count samples.
    int bad = 0;
    for (size_t i = 0; i < count; ++i)
        if (std::abs(out[first + i] - atFullVolume(expected[from + i])) > 1)
            ++bad;
    return bad;
}

bool silent(const std::vector<int16_t> &out, size_t first, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (out[first + i] != 0)
            return false;
    return true;
}

// The one-second stereo loop, with its decoded samples to compare against.
class LoopStreamTest : public SoundTest {
protected:
    // The ASSERT returns from this helper only. After a failed load the calling test still runs
    // on, with a stream that was never started.
    void start(KSound &sound, bool loop)
    {
        ASSERT_TRUE(loadStream(sound, file));
        sound.playStream(loop);
    }

    const std::string file = gameFile("sfx/sound/test_loop.ogg");
    // Initialised from file, so it must stay declared after it: members are built in declaration
    // order.
    const std::vector<int16_t> pcm = decodeOgg(file);
};

} // namespace

TEST_F(LoopStreamTest, OneShotStreamPlaysEveryDecodedSampleThenStops)
{
    ASSERT_GT(pcm.size(), static_cast<size_t>(4 * kHalfFrames * 2)); // several refills
    KSound sound;
    start(sound, false);
    EXPECT_TRUE(sound.isPlaying());

    // The three extra halves run past the end of the data, so leftovers of old buffer contents
    // would show up as sound in the silence check.
    const auto out = render(static_cast<int>(pcm.size() / 2) + 3 * kHalfFrames);
    EXPECT_EQ(mismatches(out, 0, pcm, 0, pcm.size()), 0);
    EXPECT_TRUE(silent(out, pcm.size(), out.size() - pcm.size()));
    EXPECT_FALSE(sound.isPlaying());
    // The samples are interleaved stereo, so half their number is the frame count, and dividing by
    // 44100 gives seconds.
    EXPECT_NEAR(sound.getDecodedTime(), pcm.size() / 2 / 44100.0, 1e-9);
    EXPECT_FALSE(sound.hasWrapped());
}

TEST_F(LoopStreamTest, LoopingStreamContinuesFromTheStart)
{
    KSound sound;
    start(sound, true);

    const size_t lead = 2 * kHalfFrames * 2; // the wrapped part of the output
    const auto out = render(static_cast<int>((pcm.size() + lead) / 2));
    EXPECT_EQ(mismatches(out, 0, pcm, 0, pcm.size()), 0);
    // The second pass must follow directly on the last sample of the first; a gap of even one
    // frame would shift every later sample and be counted here.
    EXPECT_EQ(mismatches(out, pcm.size(), pcm, 0, lead), 0);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_TRUE(sound.hasWrapped());
    // The decoded time starts again at the wrap. A running total would have passed the full length
    // by now.
    EXPECT_LT(sound.getDecodedTime(), pcm.size() / 2 / 44100.0);
}

TEST_F(SoundTest, StreamShorterThanHalfABufferDoesNotStart)
{
    KSound sound;
    ASSERT_TRUE(loadStream(sound, gameFile("sfx/sound/test_short.ogg")));
    // Guards the premise: the decoded data, at 2 bytes a sample, must be smaller than one half of
    // the buffer. Loading such a file succeeds, and only playStream declines to start it.
    ASSERT_LT(decodeOgg(gameFile("sfx/sound/test_short.ogg")).size() * 2,
              static_cast<size_t>(KSound::kDefaultHalfSize));
    sound.playStream(false);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_TRUE(silent(render(100), 0, 200));
}

TEST_F(LoopStreamTest, PausedStreamStaysPausedUntilResumedOrStopped)
{
    KSound sound;
    start(sound, true);
    render(5000);
    sound.setPaused(true);
    EXPECT_TRUE(sound.isPaused());
    EXPECT_FALSE(sound.isPlaying());
    sound.playStream(true); // no restart while paused
    EXPECT_TRUE(sound.isPaused());
    EXPECT_TRUE(silent(render(3 * kHalfFrames), 0, 6 * kHalfFrames));

    sound.setPaused(false);
    EXPECT_TRUE(sound.isPlaying());
    // 5000 frames were heard before the pause, so playback goes on at sample 2 * 5000. The three
    // silent halves rendered meanwhile consumed nothing.
    EXPECT_EQ(mismatches(render(3 * kHalfFrames), 0, pcm, 2 * 5000, 6 * kHalfFrames), 0);

    sound.setPaused(true);
    // Stopping also clears the pause, so the next playStream is not ignored and begins at the
    // first sample instead of the paused position.
    sound.stopStream();
    EXPECT_FALSE(sound.isPaused());
    EXPECT_FALSE(sound.isPlaying());
    sound.playStream(false);
    EXPECT_EQ(mismatches(render(100), 0, pcm, 0, 200), 0);
}

TEST_F(LoopStreamTest, LostStreamIsRecreatedWhenPlayed)
{
    KSound sound;
    start(sound, true);
    KSound::getMixer()->loseBuffers();
    sound.playStream(true);
    EXPECT_NE(logText().find("Sound: buffer lost, re-creating for stream"), std::string::npos);
    EXPECT_TRUE(sound.isPlaying());
    // The re-created stream starts over from the first sample.
    EXPECT_EQ(mismatches(render(3 * kHalfFrames), 0, pcm, 0, 6 * kHalfFrames), 0);
}

namespace {

// A caller's source: a ramp of 5000 mono samples, rewound by the end callback.
struct Ramp {
    static constexpr int32_t kLength = 5000;
    // Atomic, so the test can read the counters whichever thread runs the callbacks.
    std::atomic<int32_t> next{0};
    std::atomic<int> rewinds{0};

    static void rewind(void *self)
    {
        auto *ramp = static_cast<Ramp *>(self);
        ramp->next = 0;
        ++ramp->rewinds;
    }
    static int32_t fill(void *self, void *buffer, int32_t bytes)
    {
        auto *ramp = static_cast<Ramp *>(self);
        auto *out = static_cast<int16_t *>(buffer);
        int32_t n = 0;
        // The request is in bytes and a sample takes two. A 4096-byte request with 904 samples
        // left writes 904 and returns 1808; once the ramp is used up the result is 0 until rewind
        // is called.
        for (; n < bytes / 2 && ramp->next < kLength; ++n)
            out[n] = static_cast<int16_t>(ramp->next++);
        return 2 * n;
    }
};

} // namespace

TEST_F(SoundTest, CallerFedStreamLoopsThroughItsEndCallback)
{
    Ramp ramp;
    KSound sound;
    ASSERT_TRUE(sound.loadStreamFromCallback(1, 16, 44100, &Ramp::rewind, &Ramp::fill, &ramp, 4096));
    sound.playStream(true);
    // Starting playback already calls the end callback once, so the source is rewound before its
    // first sample is heard.
    EXPECT_EQ(ramp.rewinds, 1);

    const auto out = render(Ramp::kLength + 1000);
    // The mono source is heard on both channels; 2 * i picks the left one. Frame 4999 carries 4999
    // and frame 5000 carries 0 again, so a lost or repeated sample at the wrap shows at once.
    for (int i = 0; i < Ramp::kLength + 1000; ++i)
        ASSERT_LE(std::abs(out[2 * i] - atFullVolume(static_cast<int16_t>(i % Ramp::kLength))), 1) << i;
    // One call came from playStream and one from the wrap at frame 5000.
    EXPECT_EQ(ramp.rewinds, 2);
    EXPECT_TRUE(sound.hasWrapped());

    KSound refused;
    // A source needs a fill callback and a buffer size above zero; without either one the load is
    // refused.
    EXPECT_FALSE(refused.loadStreamFromCallback(1, 16, 44100, &Ramp::rewind, nullptr, &ramp, 4096));
    EXPECT_FALSE(refused.loadStreamFromCallback(1, 16, 44100, &Ramp::rewind, &Ramp::fill, &ramp, 0));
}
