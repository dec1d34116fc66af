// The clip's clock and frame rules on a backend that makes frames of known
// numbers and times on the test's own thread.
#include "framework/media/video/src/VideoClip.h"
#include "framework/media/video/src/VideoException.h"

#include "framework/media/tests/VideoLogCapture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <stdexcept>
#include <thread>

using namespace QVCommon;

namespace {

// 10 frames at 10 fps, 4 x 2 grey pictures. Each decode makes the next frame;
// at the end it loops (with looping on) or reports the end of the data.
class CountingClip : public VideoClip {
public:
    explicit CountingClip(int precached = 8, int frames = 10, bool knownLength = true)
        : VideoClip(new VideoMemoryFileDataSource("counting", {}), VF_GREY, precached, false), m_frames(frames),
          m_knownLength(knownLength)
    {
        load();
    }

    void load() override
    {
        m_width = 4;
        m_height = 2;
        m_fps = 10;
        m_frameDuration = 0.1f;
        m_numFrames = m_knownLength ? m_frames : -1;
        m_duration = m_knownLength ? m_frames / m_fps : -1.0f;
        createFrameQueue();
    }
    bool decodeOneFrame() override
    {
        if (m_endOfFile)
            return false;
        VideoFrame *frame = m_frameQueue->reserveFreeFrame();
        if (!frame)
            return false;
        frame->number = m_next;
        frame->timeToDisplay = static_cast<float>(m_next) / m_fps;
        frame->iteration = m_iteration;
        const uint8_t pixels[16] = {};
        VideoPixelTransform t;
        t.y = t.u = t.v = pixels;
        t.yStride = 4;
        t.uStride = t.vStride = 2;
        frame->decode(t);
        if (++m_next == m_frames) {
            if (m_autoRestart) {
                notePassEnd(static_cast<float>(m_frames) / m_fps);
                ++m_iteration;
                rewindStream();
            } else {
                m_endOfFile = true;
            }
        }
        return true;
    }
    void performSeek() override
    {
        clearFrameRing();
        m_next = m_seekFrame;
        m_timer->reset(static_cast<float>(m_next) / m_fps);
        m_seekFrame = -1;
    }
    void rewindStream() override
    {
        if (failRewind)
            throw std::runtime_error("the stream is gone");
        m_next = 0;
        m_endOfFile = false;
        m_restarted = true;
    }
    const char *getBackendName() const override { return "Counting"; }

    void decode(int count)
    {
        for (int i = 0; i < count; ++i)
            decodeOneFrame();
    }
    // The due frame's number after the clock moved, given back; -1 for none.
    int show(float seconds = 0.0f)
    {
        update(seconds);
        VideoFrame *frame = takeDueFrame();
        if (!frame)
            return -1;
        const int number = frame->number;
        returnShownFrame();
        return number;
    }
    int seekFrame() const { return m_seekFrame; }

    bool failRewind = false;

private:
    int m_frames;
    bool m_knownLength;
    int m_next = 0;
};

} // namespace

TEST(VideoClip, UndefinedOutputModeIsRefused)
{
    try {
        CountingClip clip;
        clip.changeOutputMode(VF_UNDEFINED);
        FAIL() << "no exception";
    } catch (const _VideoGenericException &e) {
        EXPECT_EQ(e.getMessageText(), "Invalid output mode: VF_UNDEFINED for video: MEM:counting");
    }
}

TEST(VideoClip, FirstFrameShowsAtOnceLaterOnesWhenDue)
{
    CountingClip clip;
    clip.decode(1);
    clip.getTimer()->seek(-0.5f); // the clock before the first frame's time
    EXPECT_EQ(clip.show(), 0);    // shown at once all the same
    clip.decode(1);
    EXPECT_EQ(clip.show(0.55f), -1); // frame 1 starts at 0.1: not yet due
    EXPECT_EQ(clip.show(0.1f), 1);
}

TEST(VideoClip, OfThreeLateFramesTheLastIsShown)
{
    CountingClip clip;
    clip.decode(1);
    EXPECT_EQ(clip.show(), 0);
    clip.decode(3); // frames 1, 2, 3
    EXPECT_EQ(clip.getFrameQueue()->countReadyFrames(), 3);
    EXPECT_EQ(clip.show(2.0f), 3); // all late: two dropped, the third shown
    EXPECT_EQ(clip.getFrameQueue()->countReadyFrames(), 0);
    clip.decode(1);
    EXPECT_EQ(clip.show(5.0f), 4); // a single late frame is kept and shown
}

TEST(VideoClip, WithoutLoopingTheClockStopsAtTheEndAndTheClipIsDoneAfterItsLastFrame)
{
    CountingClip clip(16);
    clip.decode(10);
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(clip.show(n ? 0.1f : 0.0f), n);
    EXPECT_FALSE(clip.isDone()); // the last frame is still to show
    clip.update(5.0f);
    EXPECT_FLOAT_EQ(clip.getTimer()->getTime(), 1.0f);
    EXPECT_EQ(clip.show(), 9);
    EXPECT_TRUE(clip.isDone());
    EXPECT_FALSE(clip.decodeOneFrame());
}

TEST(VideoClip, LoopingClockWrapsOnlyAfterTheDecoderHasWrapped)
{
    CountingClip clip(16, 4); // 0.4 s
    clip.setLooping(true);
    clip.decode(3);
    EXPECT_EQ(clip.show(), 0);
    EXPECT_EQ(clip.show(0.1f), 1);
    EXPECT_EQ(clip.show(0.1f), 2);
    clip.update(0.3f); // the decoder has not wrapped yet: the clock waits at the end
    EXPECT_FLOAT_EQ(clip.getTimer()->getTime(), 0.4f);
    clip.decode(3); // frame 3, then 0 and 1 of the second pass
    EXPECT_EQ(clip.show(), 3);
    EXPECT_EQ(clip.show(0.1f), 0); // the clock wrapped to 0.1 of the second pass
    EXPECT_NEAR(clip.getTimer()->getTime(), 0.1f, 1e-5f);
    EXPECT_EQ(clip.show(0.1f), 1);
}

TEST(VideoClip, SeeksClampToTheClipAndResetItsState)
{
    CountingClip clip;
    clip.decode(2);
    clip.show();
    struct Case {
        bool looping;
        float seconds;
        int frame;
    };
    // A looping clip goes on from the same point of a later pass.
    const Case cases[] = {{false, -3.0f, 0}, {false, 0.0f, 0},  {false, 0.55f, 5}, {false, 99.0f, 10},
                          {true, 1.0f, 0},   {true, 2.55f, 5},  {true, 99.0f, 0},  {true, -1.0f, 0}};
    for (const Case &c : cases) {
        clip.setLooping(c.looping);
        clip.seek(c.seconds);
        EXPECT_EQ(clip.seekFrame(), c.frame) << c.seconds << (c.looping ? " looping" : "");
        EXPECT_EQ(clip.takeDueFrame(), nullptr) << "nothing shows while a seek is pending";
        EXPECT_EQ(clip.getUrgency(), 0);
        clip.performSeek();
    }
    clip.setLooping(false);
    clip.seek(0.5f);
    clip.performSeek();
    clip.decode(1);
    EXPECT_EQ(clip.show(), 5); // a fresh first frame shows at once

    CountingClip unknownLength(8, 10, false);
    unknownLength.decode(10);
    unknownLength.seek(0.3f);
    EXPECT_EQ(unknownLength.seekFrame(), -1); // no seek without a frame count
    EXPECT_FALSE(unknownLength.isDone());    // the end of data was forgotten
}

TEST(VideoClip, RestartStartsAgainFromTheFirstFrame)
{
    CountingClip clip;
    clip.decode(10);
    clip.show();
    clip.show(0.5f);
    clip.restart();
    EXPECT_FLOAT_EQ(clip.getTimer()->getTime(), 0.0f);
    EXPECT_EQ(clip.getFrameQueue()->countReadyFrames(), 0);
    EXPECT_FALSE(clip.isDone());
    clip.decode(1);
    EXPECT_EQ(clip.show(), 0);
}

TEST(VideoClip, PausedClipKeepsItsClockAndYieldsToPlayingOnes)
{
    CountingClip clip;
    clip.decode(4);
    EXPECT_EQ(clip.getUrgency(), 4);
    clip.pause();
    clip.update(1.0f);
    EXPECT_FLOAT_EQ(clip.getTimer()->getTime(), 0.0f);
    EXPECT_EQ(clip.getUrgency(), 4 + 8 / 2);
    clip.play();
    clip.update(0.25f);
    EXPECT_FLOAT_EQ(clip.getTimer()->getTime(), 0.25f);
}

TEST(VideoClip, ClipWithoutALengthLearnsItWhenTheDecoderWraps)
{
    CountingClip clip(8, 10, false);
    clip.setLooping(true);
    clip.decode(5);
    for (int i = 0; i < 30; ++i)
        clip.update(0.1f); // no length yet: the clock only advances
    EXPECT_NEAR(clip.getTimer()->getTime(), 3.0f, 1e-4f);
    EXPECT_LT(clip.getDuration(), 0.0f);

    // Once the decoder has wrapped, the pass is 1 s long and the later
    // passes keep 10 frames a second, not one frame per update.
    CountingClip looping(16, 10, false);
    looping.setLooping(true);
    looping.decode(10);
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(looping.show(n ? 0.1f : 0.0f), n);
    EXPECT_FLOAT_EQ(looping.getDuration(), 1.0f);
    looping.decode(5); // frames 0 to 4 of the second pass
    std::vector<int> shown;
    for (int i = 0; i < 20; ++i) // a third of a second at 60 frames a second
        shown.push_back(looping.show(1.0f / 60.0f));
    shown.erase(std::remove(shown.begin(), shown.end(), -1), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2})) << "the second pass at the display's rate";
}

TEST(VideoClip, SeeksAreNeverLostToTheRunningClock)
{
    // A worker seeks while the main thread advances the clock in a tight
    // loop; every seek must hold until the clock moves on from it.
    for (const float duration : {-1.0f, 1e6f}) {
        CountingClip clip(8, duration > 0 ? 10000000 : 10, duration > 0);
        std::atomic<bool> done{false};
        std::atomic<long> updates{0};
        std::thread main([&] {
            while (!done) {
                clip.update(0.001f);
                ++updates;
            }
        });
        int lost = 0;
        std::minstd_rand random(7);
        for (int i = 1; i <= 2000; ++i) {
            const float target = static_cast<float>(i);
            // Seeks fall at any point of the main thread's update, not only
            // just after it counted one.
            for (volatile unsigned spin = random() % 512; spin > 0; spin = spin - 1) {
            }
            if (i % 2) // as a seek of the clip does, and as a plain seek of its clock
                clip.getTimer()->reset(target);
            else
                clip.getTimer()->seek(target);
            // Two updates later an update that read the clock before the
            // seek has written it.
            const long seen = updates;
            while (updates < seen + 2) {
            }
            if (clip.getTimer()->getTime() < target)
                ++lost;
        }
        done = true;
        main.join();
        EXPECT_EQ(lost, 0) << "of 2000 seeks, duration " << duration;
    }
}

TEST(VideoClip, RestartThatCannotRewindEndsTheClip)
{
    VideoLogCapture log;
    CountingClip clip;
    clip.decode(3);
    clip.show();
    clip.failRewind = true;
    EXPECT_NO_THROW(clip.restart());
    EXPECT_TRUE(log.contains("MEM:counting: cannot restart: the stream is gone")) << testing::PrintToString(log.lines());
    EXPECT_FALSE(clip.decodeOneFrame()) << "nothing more is decoded";
    clip.show(1.0f);
    clip.show(1.0f);
    EXPECT_TRUE(clip.isDone()) << "the frames it had are shown, then it is done";
}

TEST(VideoClip, WaitUntilBufferedReturnsTheReadyFractionAndLeavesTheClockRunning)
{
    CountingClip clip;
    clip.decode(4);
    EXPECT_FLOAT_EQ(clip.waitUntilBuffered(0.5f, 5.0f), 0.5f); // 4 of 8: at once
    EXPECT_FLOAT_EQ(clip.waitUntilBuffered(1.0f, 0.05f), 0.5f); // gives up after the time
    EXPECT_FALSE(clip.isPaused());
    clip.pause();
    clip.waitUntilBuffered(1.0f, 0.0f);
    EXPECT_TRUE(clip.isPaused());
}

TEST(VideoAudioPacketQueue, InterleavesChannelsAndAppliesAGainBelowOne)
{
    VideoAudioPacketQueue queue;
    queue.setFormat(2, 4);
    const float left[3] = {0.2f, 0.4f, 0.6f}, right[3] = {-0.2f, -0.4f, -0.6f};
    const float *channels[2] = {left, right};
    queue.queueAudioSamples(channels, 3, 0.5f);
    queue.queueAudioSamples(channels, 1, 2.0f); // gains of 1 or more leave samples alone
    EXPECT_FLOAT_EQ(queue.getQueuedAudioSeconds(), 8.0f / (2 * 4));

    struct Recorder : VideoAudioInterface {
        std::vector<float> samples;
        void pushSamples(const float *s, int count) override { samples.insert(samples.end(), s, s + count); }
    } output;
    queue.dropLeadingSamples(-2); // silence in front
    queue.deliverQueuedAudio(output);
    EXPECT_EQ(output.samples, (std::vector<float>{0, 0, 0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f, 0.2f, -0.2f}));
    EXPECT_FLOAT_EQ(queue.getQueuedAudioSeconds(), 0.0f);
}
