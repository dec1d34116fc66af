/*
 * Drives the mixer in pull mode, where the test itself asks for frames with render and compares
 * the samples it gets. The fixture creates a new mixer for each test, fills 16-bit buffers through
 * lock and unlock, and renders interleaved frames. Rendering moves the play cursor of a playing
 * buffer, so the order of play, render and position calls decides which samples are expected.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>

using namespace platform;

namespace {

struct PullMixer : ::testing::Test {
    // A fatal failure in SetUp makes gtest skip the test body, which would otherwise use a null
    // mixer.
    void SetUp() override { ASSERT_EQ(AudioMixer::create(AudioOutput::Pull, mixer), kAudioOk); }

    std::unique_ptr<AudioBuffer> makeBuffer(const std::vector<int16_t> &samples, int channels = 1, int rate = 44100)
    {
        AudioBufferDesc desc;
        desc.format = {channels, rate, 16};
        // The vector holds the samples of all channels, so its size times two is the byte length
        // whatever the channel count.
        desc.bytes = static_cast<uint32_t>(samples.size() * 2);
        std::unique_ptr<AudioBuffer> buffer;
        EXPECT_EQ(mixer->createBuffer(desc, buffer), kAudioOk);
        void *p = nullptr;
        uint32_t n = 0;
        // The final true asks for the whole buffer, whatever the offset and size say; without it a
        // size of 0 is refused. n receives the full byte length.
        EXPECT_EQ(buffer->lock(0, 0, &p, &n, nullptr, nullptr, true), kAudioOk);
        std::memcpy(p, samples.data(), n);
        EXPECT_EQ(buffer->unlock(p, n, nullptr, 0), kAudioOk);
        return buffer;
    }

    std::vector<int16_t> renderS16(int frames)
    {
        // Two values per frame, left then right.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        mixer->render(out.data(), frames);
        return out;
    }

    std::unique_ptr<AudioMixer> mixer;
};

} // namespace

TEST_F(PullMixer, PlaysMonoOnBothChannelsOnceAndThenStops)
{
    auto buffer = makeBuffer({1000, -2000, 3000});
    ASSERT_EQ(buffer->play(false), kAudioOk);
    uint32_t status = 0;
    buffer->getStatus(&status);
    EXPECT_EQ(status, kAudioStatusPlaying);

    // Three mono frames fill the first three pairs and the other two are silence. Reaching the end
    // clears the playing status without a stop call.
    EXPECT_EQ(renderS16(5), (std::vector<int16_t>{1000, 1000, -2000, -2000, 3000, 3000, 0, 0, 0, 0}));
    buffer->getStatus(&status);
    EXPECT_EQ(status, 0u);
}

TEST_F(PullMixer, LoopingWrapsThePlayCursor)
{
    auto buffer = makeBuffer({1, 2, 3, 4, 5, 6}, 2);
    buffer->play(true);
    EXPECT_EQ(renderS16(4), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 1, 2}));
    uint32_t play = 0, write = 0;
    buffer->getCurrentPosition(&play, &write);
    // A frame is 4 bytes and the buffer 12. Four frames move the cursor 16 bytes, and 16 - 12 = 4;
    // the write cursor is reported one frame further on.
    EXPECT_EQ(play, 4u);
    EXPECT_EQ(write, 8u);
    uint32_t status = 0;
    buffer->getStatus(&status);
    EXPECT_EQ(status, kAudioStatusPlaying | kAudioStatusLooping);
}

TEST_F(PullMixer, VolumeAndPanAttenuateLikeABalanceControl)
{
    // Volume and pan count hundredths of a decibel: -600 is -6 dB, a gain of 10^(-6/20) =
    // 0.501187. Negative pan quiets the right side and positive pan the left. Volume and pan gains
    // multiply, so the last case expects 0.1 * 0.501187 on the left and 0.1 on the right.
    struct Case {
        int32_t volume, pan;
        float left, right;
    } cases[] = {
        {0, 0, 1.0f, 1.0f},
        {-600, 0, 0.501187f, 0.501187f},
        {-10000, 0, 0.0f, 0.0f},
        {0, -10000, 1.0f, 0.0f},
        {0, 10000, 0.0f, 1.0f},
        {0, -2000, 1.0f, 0.1f},
        {-2000, 600, 0.1f * 0.501187f, 0.1f},
    };
    // 16384 / 32768 = 0.5 is the float sample before any gain.
    auto buffer = makeBuffer({16384, 16384});
    for (const auto &c : cases) {
        ASSERT_EQ(buffer->setVolume(c.volume), kAudioOk);
        ASSERT_EQ(buffer->setPan(c.pan), kAudioOk);
        // Without the rewind the cursor would stay where the previous case left it.
        buffer->setCurrentPosition(0);
        buffer->play(false);
        float out[2];
        mixer->render(out, 1);
        EXPECT_NEAR(out[0], 0.5f * c.left, 1e-5) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[1], 0.5f * c.right, 1e-5) << c.volume << " " << c.pan;
    }
    // Volume above 0 would amplify and is refused, as is a pan just below -10000.
    EXPECT_EQ(buffer->setVolume(1), kAudioInvalidParam);
    EXPECT_EQ(buffer->setPan(-10001), kAudioInvalidParam);
}

TEST_F(PullMixer, LockSplitsARangeThatWrapsPastTheEnd)
{
    auto buffer = makeBuffer(std::vector<int16_t>(8, 0)); // 16 bytes
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(buffer->lock(12, 8, &p1, &n1, &p2, &n2), kAudioOk);
    // Bytes 12 to 15 form the first part and the remaining 4 wrap to offset 0, so the first
    // pointer lies 12 bytes above the second.
    EXPECT_EQ(n1, 4u);
    EXPECT_EQ(n2, 4u);
    EXPECT_EQ(static_cast<uint8_t *>(p1) - static_cast<uint8_t *>(p2), 12);
    EXPECT_EQ(buffer->unlock(p1, n1, p2, n2), kAudioOk);

    ASSERT_EQ(buffer->lock(4, 8, &p1, &n1, &p2, &n2), kAudioOk);
    // 4 + 8 stays within 16, so there is one part, and the second pointer and length left from the
    // earlier lock are cleared.
    EXPECT_EQ(n1, 8u);
    EXPECT_EQ(p2, nullptr);
    EXPECT_EQ(n2, 0u);

    // Refused in turn: an offset at the very end, a length of 17 for 16 bytes, and a zero length
    // without the whole-buffer flag.
    EXPECT_EQ(buffer->lock(16, 1, &p1, &n1, &p2, &n2), kAudioInvalidParam);
    EXPECT_EQ(buffer->lock(0, 17, &p1, &n1, &p2, &n2), kAudioInvalidParam);
    EXPECT_EQ(buffer->lock(0, 0, &p1, &n1, &p2, &n2), kAudioInvalidParam);
    int16_t foreign[4];
    EXPECT_EQ(buffer->unlock(foreign, 8, nullptr, 0), kAudioInvalidParam);
}

TEST_F(PullMixer, DuplicatesShareBytesButNotCursorsOrVolume)
{
    auto original = makeBuffer({100, 200, 300, 400});
    original->setVolume(-10000);
    std::unique_ptr<AudioBuffer> copy;
    ASSERT_EQ(mixer->duplicateBuffer(*original, copy), kAudioOk);
    int32_t volume = 0;
    copy->getVolume(&volume);
    // The copy starts with the original's volume and changes it on its own afterwards. The
    // original stays silent, so the samples below come from the copy alone.
    EXPECT_EQ(volume, -10000);
    copy->setVolume(0);

    // A write through the original is heard through the duplicate.
    void *p = nullptr;
    uint32_t n = 0;
    original->lock(0, 2, &p, &n, nullptr, nullptr);
    static_cast<int16_t *>(p)[0] = 7;
    original->unlock(p, n, nullptr, 0);

    copy->setCurrentPosition(0);
    copy->play(false);
    original->play(false);
    EXPECT_EQ(renderS16(2), (std::vector<int16_t>{7, 7, 200, 200}));
    uint32_t play = 0;
    copy->setCurrentPosition(6);
    original->getCurrentPosition(&play, nullptr);
    // The silent original still advanced two frames of 2 bytes, and moving the copy to 6 did not
    // move it.
    EXPECT_EQ(play, 4u);

    // The bytes live on after the original is gone.
    original.reset();
    // Byte 6 is the fourth sample, 400, after which the copy runs out.
    EXPECT_EQ(renderS16(2), (std::vector<int16_t>{400, 400, 0, 0}));
}

TEST_F(PullMixer, FrequencyResamplesLinearly)
{
    auto buffer = makeBuffer({0, 1000, 2000, 3000}, 1, 44100);
    buffer->setFrequency(22050);
    uint32_t frequency = 0;
    buffer->getFrequency(&frequency);
    EXPECT_EQ(frequency, 22050u);
    buffer->play(false);
    auto out = renderS16(4);
    // At half the rate each output frame advances half a source sample, so every second one falls
    // midway: (0 + 1000) / 2 = 500.
    EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500}));

    // Frequency 0 goes back to the rate in the buffer's format.
    buffer->setFrequency(0);
    buffer->getFrequency(&frequency);
    EXPECT_EQ(frequency, 44100u);
    EXPECT_EQ(buffer->setFrequency(50), kAudioInvalidParam);
}

TEST_F(PullMixer, EightBitStereoIsCentredOn128)
{
    AudioBufferDesc desc;
    desc.format = {2, 44100, 8};
    desc.bytes = 2;
    std::unique_ptr<AudioBuffer> buffer;
    ASSERT_EQ(mixer->createBuffer(desc, buffer), kAudioOk);
    void *p = nullptr;
    uint32_t n = 0;
    buffer->lock(0, 0, &p, &n, nullptr, nullptr, true);
    static_cast<uint8_t *>(p)[0] = 192;
    static_cast<uint8_t *>(p)[1] = 64;
    buffer->play(false);
    // (192 - 128) * 256 = 16384 and (64 - 128) * 256 = -16384.
    EXPECT_EQ(renderS16(1), (std::vector<int16_t>{16384, -16384}));
}

TEST_F(PullMixer, RefusesFormatsItCannotPlay)
{
    std::unique_ptr<AudioBuffer> buffer;
    for (AudioFormat format : {AudioFormat{3, 44100, 16}, AudioFormat{0, 44100, 16}, AudioFormat{2, 44100, 24},
                               AudioFormat{1, 50, 16}, AudioFormat{1, 44100, 0}}) {
        AudioBufferDesc desc;
        desc.format = format;
        desc.bytes = 1024;
        EXPECT_EQ(mixer->createBuffer(desc, buffer), kAudioBadFormat);
    }
    AudioBufferDesc empty;
    empty.bytes = 3; // less than one stereo 16-bit frame
    EXPECT_EQ(mixer->createBuffer(empty, buffer), kAudioInvalidParam);
}

TEST_F(PullMixer, LostBuffersRefuseToPlayUntilRestored)
{
    auto buffer = makeBuffer({5, 5});
    buffer->play(true);
    mixer->loseBuffers();
    uint32_t status = 0;
    buffer->getStatus(&status);
    // Losing the buffer also drops its playing and looping bits, leaving the lost bit alone.
    EXPECT_EQ(status, kAudioStatusLost);
    EXPECT_EQ(buffer->play(true), kAudioBufferLost);
    void *p = nullptr;
    uint32_t n = 0;
    EXPECT_EQ(buffer->lock(0, 0, &p, &n, nullptr, nullptr, true), kAudioBufferLost);
    std::unique_ptr<AudioBuffer> copy;
    EXPECT_EQ(mixer->duplicateBuffer(*buffer, copy), kAudioBufferLost);
    EXPECT_EQ(buffer->restore(), kAudioOk);
    EXPECT_EQ(buffer->play(true), kAudioOk);
}

TEST_F(PullMixer, PrimaryFormatSetsTheOutputChannels)
{
    std::unique_ptr<AudioBuffer> primary;
    ASSERT_EQ(mixer->createBuffer(AudioBufferDesc{true, {}, 0}, primary), kAudioOk);
    EXPECT_EQ(primary->setFormat({3, 44100, 16}), kAudioBadFormat);
    ASSERT_EQ(primary->setFormat({1, 44100, 16}), kAudioOk);
    ASSERT_EQ(primary->play(true), kAudioOk);
    void *p = nullptr;
    uint32_t n = 0;
    // The primary buffer stands for the output format and gives no access to sample bytes.
    EXPECT_EQ(primary->lock(0, 0, &p, &n, nullptr, nullptr, true), kAudioInvalidCall);

    auto buffer = makeBuffer({1000, 3000}, 2);
    buffer->play(false);
    int16_t out[2] = {};
    mixer->render(out, 2);
    // Mono output averages the channels, (1000 + 3000) / 2 = 2000, and holds one value per frame,
    // so out[1] is the silent second frame.
    EXPECT_EQ(out[0], 2000);
    EXPECT_EQ(out[1], 0);
}
