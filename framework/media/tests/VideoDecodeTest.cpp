// Every test clip decodes, stepped frame by frame, to the same frames in order
// with one worker and with four.
#include "framework/media/tests/VideoFixtures.h"
#include "framework/media/tests/VideoLogCapture.h"
#include "framework/media/video/src/VideoClipManager.h"
#include "tools/videodump/VideoStepper.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

struct Expected {
    const char *file;
    int frames;
    int width, height;
    VideoOutputMode mode;
};

// The stamps of every frame, in the order shown.
std::vector<int> decodeAll(const Expected &clipInfo, int workers)
{
    VideoClipManager manager(workers);
    const std::string path = videoFixture(clipInfo.file);
    VideoClip *clip = manager.openClip(new VideoFileDataSource(path), clipInfo.mode);
    EXPECT_EQ(clip->getWidth(), clipInfo.width) << path;
    EXPECT_EQ(clip->getHeight(), clipInfo.height) << path;
    std::vector<int> stamps;
    videodump::VideoStepper stepper(*clip);
    while (stepper.next([&](const VideoFrame &frame) { stamps.push_back(stampOf(frame, clipInfo.mode, path)); })) {
    }
    EXPECT_FALSE(stepper.timedOut()) << path;
    manager.closeClip(clip);
    return stamps;
}

} // namespace

TEST(VideoDecode, EveryClipGivesItsFramesInOrderWithOneWorkerOrFour)
{
    VideoLogCapture quiet;
    const Expected clips[] = {
        {"theora.ogv", 12, 64, 48, VF_RGBX},
        {"long.ogv", 48, 64, 48, VF_BGRX},
        {"beside_a.ogv", 12, 64, 48, VF_RGBA},
        {"below_va.ogv", 12, 64, 96, VF_RGBX},
        {"theora_422.ogv", 12, 64, 48, VF_RGBX},
        {"theora_444.ogv", 12, 64, 48, VF_XBGR},
        {"theora_sound.ogv", 12, 64, 48, VF_RGB},
        {"large.ogv", 50, 1366, 768, VF_RGBX},
        {"truncated.ogv", 4, 64, 48, VF_RGBX},
        {"vp8.webm", 12, 64, 48, VF_RGBX},
        {"vp9.webm", 12, 64, 48, VF_GREY},
        {"vp9_444.webm", 12, 64, 48, VF_RGBX},
        {"vp8_bare.webm", 12, 64, 48, VF_RGBX},
        {"vp8_sound.webm", 12, 64, 48, VF_YUV},
        {"large.webm", 50, 1366, 768, VF_RGBX},
        {"truncated.webm", 4, 64, 48, VF_RGBX},
    };
    for (const Expected &clip : clips) {
        std::vector<int> inOrder(static_cast<size_t>(clip.frames));
        for (int i = 0; i < clip.frames; ++i)
            inOrder[static_cast<size_t>(i)] = i;
        EXPECT_EQ(decodeAll(clip, 1), inOrder) << clip.file;
        EXPECT_EQ(decodeAll(clip, 4), inOrder) << clip.file;
    }
}
