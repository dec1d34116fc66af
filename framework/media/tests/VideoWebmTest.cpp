// The WebM backend: headers without size or duration, VP9, a sound track,
// looping, damaged files, and the reader's contract.
#include "framework/media/tests/VideoFixtures.h"
#include "framework/media/tests/VideoLogCapture.h"
#include "framework/media/video/src/WebM/VideoClip_WebM.h"

#include <gtest/gtest.h>
#include <memory>

using namespace QVCommon;

namespace {

// Like its Theora counterpart it loads on the calling thread. The default of 16 frames lets a
// whole 12-frame clip be decoded before anything is taken out.
std::unique_ptr<VideoClip_WebM> openWebm(const std::string &name, int precached = 16)
{
    auto clip = std::make_unique<VideoClip_WebM>(new VideoFileDataSource(videoFixture(name)), VF_RGBX, precached,
                                                 false);
    clip->load();
    return clip;
}

// (iteration, number, stamp) of every ready frame, front first, taken out.
std::vector<std::tuple<int, int, int>> drain(VideoClip &clip, const std::string &name)
{
    // The name must be that of the opened file, since the stamp is read with its help. Each frame
    // is read before pop releases its slot, and the clock plays no part, so frames not yet due
    // come out too.
    std::vector<std::tuple<int, int, int>> frames;
    while (VideoFrame *frame = clip.getFrameQueue()->getFrontFrameIfReady()) {
        frames.emplace_back(frame->iteration, frame->number, stampOf(*frame, VF_RGBX, videoFixture(name)));
        clip.getFrameQueue()->pop(1);
    }
    return frames;
}

} // namespace

TEST(VideoWebm, HeadersWithoutSizeOrLengthAreCompletedFromTheFrames)
{
    VideoLogCapture log;
    auto bare = openWebm("vp8_bare.webm");
    EXPECT_TRUE(log.contains("Unknown duration. Calculating..."));
    EXPECT_EQ(bare->getWidth(), 64); // from the first picture
    EXPECT_EQ(bare->getHeight(), 48);
    EXPECT_FLOAT_EQ(bare->getFPS(), 25.0f); // no frame rate declared
    // The 12 frames are timed at the rate of 25 used when none is declared, which gives 0.48 s.
    EXPECT_FLOAT_EQ(bare->getDuration(), 12 / 25.0f);
    // Working out the duration does not fill in the frame count, which stays at -1 for unknown.
    EXPECT_EQ(bare->getNumFrames(), -1);
    bare->decodeOneFrame();
    // at(0) throws on an empty list, so a lost picture fails the test instead of reading past the
    // end.
    EXPECT_EQ(std::get<2>(drain(*bare, "vp8_bare.webm").at(0)), 0); // the probed picture is still shown first

    auto declared = openWebm("vp9.webm");
    EXPECT_FLOAT_EQ(declared->getFPS(), 12.0f);
    EXPECT_FLOAT_EQ(declared->getDuration(), 1.0f);
    // Both clips write to the same capture; a count still at one shows that the declared length
    // was taken without the calculation.
    EXPECT_EQ(log.count("Unknown duration. Calculating..."), 1);
}

TEST(VideoWebm, SoundBlocksArePassedOverAndLoopsStartFromTheFirstCluster)
{
    VideoLogCapture log;
    auto clip = openWebm("vp8_sound.webm", 32);
    clip->setLooping(true);
    // Twelve frames of the first pass, one decode that runs out and loops, then two frames of the
    // second pass: 15 decodes, 14 frames.
    for (int i = 0; i < 15; ++i)
        clip->decodeOneFrame();
    EXPECT_TRUE(log.contains("Skip block in non video track"));
    const auto frames = drain(*clip, "vp8_sound.webm");
    ASSERT_EQ(frames.size(), 14u); // one decode ran out of blocks and looped
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(frames[static_cast<size_t>(i)], std::make_tuple(0, i, i));
    // Number and stamp both return to 0, so the picture itself, and not just the counter, comes
    // from the start of the file.
    EXPECT_EQ(frames[12], std::make_tuple(1, 0, 0));
    EXPECT_EQ(frames[13], std::make_tuple(1, 1, 1));
}

TEST(VideoWebm, SeekToTheStartRestarts)
{
    VideoLogCapture quiet;
    auto clip = openWebm("vp8.webm");
    // Leaves five frames in the queue, which the restart must drop.
    for (int i = 0; i < 5; ++i)
        clip->decodeOneFrame();
    clip->seek(1.0f); // frame count unknown: only a seek before the start reaches the clip
    EXPECT_FALSE(clip->hasSeekPending());
    clip->seek(-1.0f);
    ASSERT_TRUE(clip->hasSeekPending());
    clip->performSeek();
    EXPECT_FALSE(clip->hasSeekPending());
    clip->decodeOneFrame();
    // Exactly one frame remains: the five decoded earlier are gone and decoding began again at the
    // first picture.
    EXPECT_EQ(drain(*clip, "vp8.webm"), (std::vector<std::tuple<int, int, int>>{{0, 0, 0}}));
}

TEST(VideoWebm, DamagedFilesLoadWithoutFramesOrPlayWhatTheyHold)
{
    VideoLogCapture log;
    auto garbage = openWebm("garbage.webm");
    EXPECT_TRUE(log.contains("Segment::CreateInstance() failed."));
    // Bad data does not make load() throw here; a null queue is the sign of a clip without
    // pictures. The calls below must cope with it and return at once with nothing.
    EXPECT_EQ(garbage->getFrameQueue(), nullptr);
    EXPECT_TRUE(garbage->isDone());
    EXPECT_TRUE(garbage->isClaimed()); // never given to a worker
    EXPECT_EQ(garbage->takeDueFrame(), nullptr);
    EXPECT_FALSE(garbage->decodeOneFrame());
    EXPECT_FLOAT_EQ(garbage->waitUntilBuffered(1.0f, 1.0f), 0.0f);
    garbage->restart();
    EXPECT_TRUE(garbage->isDone());

    auto truncated = openWebm("truncated.webm");
    while (truncated->decodeOneFrame()) {
    }
    EXPECT_TRUE(log.contains("Failed to decode frame\n"));
    const auto frames = drain(*truncated, "truncated.webm");
    // Frames 0 to 3 were whole before the cut; they are kept and shown although a later decode
    // failed.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(std::get<2>(frames.back()), 3);
    EXPECT_TRUE(truncated->isDone());
}

TEST(VideoWebm, PicturesThatDoNotFitTheClipAreSkipped)
{
    VideoLogCapture log;
    const long before = peakMegabytes();
    // The track declares 128x96 for pictures of 64x48; the key frames of the
    // other declare 16383x16383, which no decoder is asked to make.
    for (const char *name : {"large_track.webm", "huge_key.webm"}) {
        // Two ways to end up without pictures: the first file decodes but its size differs from
        // the clip's, the second is refused by the decode itself.
        auto clip = openWebm(name);
        while (clip->decodeOneFrame()) {
        }
        EXPECT_EQ(clip->getFrameQueue()->countReadyFrames(), 0) << name;
        EXPECT_TRUE(clip->isDone()) << name;
    }
    EXPECT_TRUE(log.contains("Skipped a picture of 64x48 in a clip of 128x96: " + videoFixture("large_track.webm")));
    EXPECT_TRUE(log.contains("Failed to decode frame\n"));
    // 16383 x 16383 is about 268 million pixels, around 400 MB at the one and a half bytes a pixel
    // of 4:2:0 video.
    EXPECT_LT(peakMegabytes() - before, 64) << "a 16383x16383 picture takes hundreds of megabytes";
}

TEST(MkvReaderVideoClip, ReadsWholeRangesOrFails)
{
    VideoMemoryFileDataSource source("ten", std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The second reader has no source at all, and its calls must fail rather than follow the null
    // pointer.
    MkvReaderVideoClip reader(&source), none(nullptr);
    unsigned char buffer[8] = {};
    struct Case {
        long long position;
        long length;
        int result;
    };
    // A range must lie wholly within the ten bytes: 6+4 ends exactly at 10 and succeeds, 8+4 would
    // end at 12 and fails. An empty read succeeds. 6+4 has to stay last, because the check after
    // the loop expects its bytes in the buffer.
    const Case cases[] = {{0, 4, 0}, {8, 4, -1}, {10, 1, -1}, {-1, 1, -1}, {2, -1, -1}, {3, 0, 0}, {6, 4, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(reader.Read(c.position, c.length, buffer), c.result) << c.position << "+" << c.length;
    EXPECT_EQ(std::vector<int>(buffer, buffer + 4), (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(none.Read(0, 1, buffer), -1);
    long long total = 0, available = 0;
    EXPECT_EQ(reader.Length(&total, &available), 0);
    EXPECT_EQ(total, 10);
    EXPECT_EQ(available, 10);
    // Either result may be left out by passing null.
    EXPECT_EQ(reader.Length(nullptr, nullptr), 0);
    EXPECT_EQ(none.Length(&total, nullptr), -1);
}
