// The Theora backend on its own thread: seeking, late frames, looping, the
// picture region, chroma layouts and a soundtrack played through an output.
#include "framework/media/tests/VideoFixtures.h"
#include "framework/media/tests/VideoLogCapture.h"
#include "framework/media/video/src/Theora/VideoClip_Theora.h"
#include "framework/media/video/src/VideoClipManager.h"
#include "framework/media/video/src/VideoException.h"

#include <gtest/gtest.h>
#include <memory>

using namespace QVCommon;

namespace {

// The clip is built without a manager and load() runs in the caller, so the tests below decode
// step by step on their own thread. The last number is how many frames the queue may hold ready.
std::unique_ptr<VideoClip_Theora> openTheora(const std::string &name, VideoOutputMode mode = VF_RGBX,
                                             int precached = 4)
{
    auto clip = std::make_unique<VideoClip_Theora>(new VideoFileDataSource(videoFixture(name)), mode, precached,
                                                   false);
    clip->load();
    return clip;
}

// Decodes one frame and gives back the front frame's stamp and number.
std::pair<int, int> decodeAndShow(VideoClip &clip, const std::string &name)
{
    clip.decodeOneFrame();
    VideoFrame *frame = clip.takeDueFrame();
    // Nothing due gives a stamp and number of -1, which no real frame has, so a caller can tell
    // waiting from a wrong picture.
    if (!frame)
        return {-1, -1};
    // Stamp and number are copied while the frame is still held; after returnShownFrame it is no
    // longer ours to read.
    const std::pair<int, int> shown = {stampOf(*frame, clip.getOutputMode(), videoFixture(name)), frame->number};
    clip.returnShownFrame();
    return shown;
}

} // namespace

TEST(VideoTheora, DamagedHeadersAreRefusedBeforeAnyDecoderIsMade)
{
    VideoLogCapture log;
    const long before = peakMegabytes();
    try {
        openTheora("huge_header.ogv");
        // FAIL leaves the test at once, so the memory check below runs only after the refusal was
        // caught.
        FAIL() << "no exception";
    } catch (const _VideoGenericException &e) {
        EXPECT_EQ(e.getMessageText(), "Unsupported picture size 65535x65535 in " + videoFixture("huge_header.ogv"));
    }
    // 65535 x 65535 is about 4.3 billion pixels, so a single buffer at one byte a pixel would
    // already go far beyond this limit.
    EXPECT_LT(peakMegabytes() - before, 64) << "a decoder for the declared picture takes gigabytes";

    // A rate of billions of frames a second plays at the default rate.
    auto fast = openTheora("fast_header.ogv");
    EXPECT_FLOAT_EQ(fast->getFPS(), 25.0f);
    EXPECT_TRUE(log.mentions(videoFixture("fast_header.ogv") + ": frame rate 4294967295")) << log.lines().back();
    // The length follows from the replacement rate: 12 frames at 25 a second are 0.48 s.
    EXPECT_FLOAT_EQ(fast->getDuration(), 12 / 25.0f);
}

TEST(VideoTheora, ReadsSizeRateAndLengthFromTheStream)
{
    VideoLogCapture quiet;
    auto clip = openTheora("theora.ogv");
    EXPECT_EQ(clip->getNumFrames(), 12);
    EXPECT_FLOAT_EQ(clip->getFPS(), 12.0f);
    EXPECT_FLOAT_EQ(clip->getDuration(), 1.0f);
    // The visible picture, not the codec's frame padded to 16.
    auto large = openTheora("large.ogv", VF_RGBX, 1);
    // 1366 is not a multiple of 16 and would read 1376 if padded. The height cannot show the
    // difference, as 768 is 48 x 16.
    EXPECT_EQ(large->getWidth(), 1366);
    EXPECT_EQ(large->getHeight(), 768);
    EXPECT_EQ(large->getNumFrames(), 50);
}

TEST(VideoTheora, SeekLandsOnItsFrame)
{
    VideoLogCapture quiet;
    auto clip = openTheora("long.ogv");
    // At 12 frames a second 3.5 s is frame 42. The list goes forward and then back, so seeks in
    // both directions are covered.
    for (const auto &[seconds, frame] : {std::pair{2.0f, 24}, {3.5f, 42}, {1.0f, 12}, {0.0f, 0}}) {
        clip->seek(seconds);
        // seek only leaves a request; performSeek carries it out, called by hand because no worker
        // serves this clip.
        clip->performSeek();
        EXPECT_FALSE(clip->hasSeekPending());
        EXPECT_EQ(decodeAndShow(*clip, "long.ogv"), std::make_pair(frame, frame)) << seconds;
        // The clip's clock is not advanced here, so the following frame lies 1/12 s ahead and is
        // not due.
        EXPECT_EQ(decodeAndShow(*clip, "long.ogv").first, -1) << "the next frame waits for its time";
    }
}

TEST(VideoTheora, LoopingSeekPastTheEndWrapsIntoTheClip)
{
    VideoLogCapture quiet;
    auto clip = openTheora("long.ogv"); // 4 s, 48 frames
    clip->setLooping(true);
    // The target is taken modulo the 4 s length: 10 s becomes 2 s, frame 24, and 4.5 s becomes 0.5
    // s, frame 6. Exactly 4 s is already the start of the next pass.
    for (const auto &[seconds, frame] : {std::pair{10.0f, 24}, {4.0f, 0}, {4.5f, 6}}) {
        clip->seek(seconds);
        clip->performSeek();
        EXPECT_FALSE(clip->isDone()) << seconds;
        EXPECT_EQ(decodeAndShow(*clip, "long.ogv"), std::make_pair(frame, frame)) << seconds;
    }
}

TEST(VideoTheora, LoopingClipOfUnknownLengthLearnsItFromItsFirstPass)
{
    VideoLogCapture log;
    auto clip = openTheora("no_granules.ogv", VF_RGBX, 16);
    EXPECT_TRUE(log.contains("unable to determine file duration!"));
    EXPECT_EQ(clip->getNumFrames(), -1);
    clip->setLooping(true);
    // Twelve decodes give the frames of the first pass, the thirteenth meets the end and so learns
    // the length, and the fourteenth starts the second pass. The resulting 13 frames fit the queue
    // of 16.
    for (int i = 0; i < 14; ++i)
        clip->decodeOneFrame();
    EXPECT_FLOAT_EQ(clip->getDuration(), 1.0f); // 12 frames at 12 fps
    // The clock wraps with the decoder: the second pass shows at the clip's rate.
    std::vector<int> shown; // iteration x 100 + frame number
    for (int step = 0; step < 78; ++step) { // 1.3 s at 60 frames a second
        // At 60 steps a second a frame of this clip stays current for five steps, so taking at
        // most one frame a step misses none.
        clip->decodeOneFrame();
        if (VideoFrame *frame = clip->takeDueFrame()) {
            shown.push_back(frame->iteration * 100 + frame->number);
            clip->returnShownFrame();
        }
        // The clock moves after the look at the queue, so the first look is at time 0 and the last
        // at 77/60, about 1.28 s.
        clip->update(1.0f / 60.0f);
    }
    std::vector<int> expected;
    for (int n = 0; n < 12; ++n)
        expected.push_back(n);
    // The second pass shows its frames at 0, 0.083, 0.167 and 0.25 s; the fifth would be due at
    // 0.333 s, after the loop has ended.
    for (int n = 0; n < 4; ++n) // up to 0.25 s into the second pass
        expected.push_back(100 + n);
    EXPECT_EQ(shown, expected);
}

TEST(VideoTheora, LateFramesAreSkippedExceptEverySixteenth)
{
    VideoLogCapture quiet;
    auto clip = openTheora("long.ogv", VF_RGBX, 8);
    // Only the clock jumps. The decoder still begins at frame 0 and walks through the 48 frames.
    clip->getTimer()->seek(100.0f); // far behind: every frame is late
    std::vector<int> converted;
    while (clip->decodeOneFrame()) {
    }
    // Read straight from the queue, which hands out ready frames without asking the clock; the
    // clock is far past them here.
    while (VideoFrame *frame = clip->getFrameQueue()->getFrontFrameIfReady()) {
        converted.push_back(frame->number);
        EXPECT_EQ(stampOf(*frame, VF_RGBX, videoFixture("long.ogv")), frame->number);
        clip->getFrameQueue()->pop(1);
    }
    // The frames run from 0 to 47, so 32 is the last multiple of 16 among them.
    EXPECT_EQ(converted, (std::vector<int>{0, 16, 32}));
}

TEST(VideoTheora, LoopingStartsTheNextPassWithoutEnding)
{
    VideoLogCapture log;
    auto clip = openTheora("theora.ogv", VF_RGBX, 16);
    clip->setLooping(true);
    // Fourteen decodes for 13 frames: 12 of the first pass, one that finds the end and yields no
    // picture, and the first frame of the second pass.
    for (int i = 0; i < 14; ++i)
        clip->decodeOneFrame();
    std::vector<std::pair<int, int>> frames; // (iteration, number)
    while (VideoFrame *frame = clip->getFrameQueue()->getFrontFrameIfReady()) {
        frames.push_back({frame->iteration, frame->number});
        clip->getFrameQueue()->pop(1);
    }
    // Fatal on a wrong count, because the lines below index up to frame 12.
    ASSERT_EQ(frames.size(), 13u); // one decode found the end of the data
    EXPECT_EQ(frames[11], std::make_pair(0, 11));
    EXPECT_EQ(frames[12], std::make_pair(1, 0));
    EXPECT_FALSE(log.mentions("finished playing"));

    // The same file without looping does log its end, which shows that the missing message above
    // comes from looping.
    auto once = openTheora("theora.ogv", VF_RGBX, 16);
    while (once->decodeOneFrame()) {
    }
    EXPECT_TRUE(log.contains(videoFixture("theora.ogv") + " finished playing"));
}

TEST(VideoTheora, ChromaLayoutsGiveTheSameColours)
{
    VideoLogCapture quiet;
    std::vector<uint32_t> colours;
    for (const char *name : {"theora.ogv", "theora_422.ogv", "theora_444.ogv"}) {
        auto clip = openTheora(name);
        clip->decodeOneFrame();
        const videodump::Picture picture =
            videodump::pictureOf(*clip->getFrameQueue()->getFrontFrameIfReady(), VF_RGBX);
        // Index 2564 is row 40, column 4 of a picture 64 pixels wide.
        colours.push_back(picture.pixels[40 * 64 + 4]); // on the ramp, below the stamp, left of the digits
    }
    // The three colour bytes are compared with those of the first file and the top byte is left
    // out. Theora is lossy and the layouts store chroma at different resolutions, so 12 levels of
    // difference are allowed.
    for (uint32_t colour : colours)
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>(colour >> shift & 0xFF), static_cast<int>(colours[0] >> shift & 0xFF), 12)
                << std::hex << colour << " against " << colours[0];
}

TEST(VideoTheora, SoundtrackReachesAnInstalledOutput)
{
    VideoLogCapture quiet;
    struct Recorder : VideoAudioInterface {
        // Atomic, so that the test can read the sum while pushSamples adds to it on another
        // thread.
        std::atomic<int> floats{0};
        void pushSamples(const float *, int count) override { floats += count; }
    };
    struct Factory : VideoAudioInterfaceFactory {
        Recorder *made = nullptr;
        int channels = 0, frequency = 0;
        // Keeps the rate and channel count it was asked for, and a plain pointer to the recorder,
        // which the test reads only before the clips are closed.
        VideoAudioInterface *makeAudioOutput(VideoClip *, int c, int f) override
        {
            channels = c;
            frequency = f;
            return made = new Recorder;
        }
    } factory;
    // Declared after the factory and therefore destroyed before it, so the factory outlives the
    // manager that holds its address.
    VideoClipManager manager(1);
    VideoClip *silent = manager.openClip(new VideoFileDataSource(videoFixture("theora_sound.ogv")), VF_RGBX);
    // The same file is opened before and after this call, so a soundtrack is met both without an
    // output and with one.
    manager.setAudioInterfaceFactory(&factory);
    VideoClip *sounding = manager.openClip(new VideoFileDataSource(videoFixture("theora_sound.ogv")), VF_RGBX);
    ASSERT_NE(factory.made, nullptr);
    EXPECT_EQ(factory.channels, 1);
    EXPECT_EQ(factory.frequency, 22050);
    sounding->waitUntilBuffered(1.0f, 5.0f);
    // At most 20 steps of 0.05 s, one second of clip time, and the loop stops as soon as samples
    // have arrived.
    for (int i = 0; i < 20 && factory.made->floats == 0; ++i) {
        manager.update(0.05f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(factory.made->floats, 0);
    manager.closeClip(silent);
    manager.closeClip(sounding);
}
