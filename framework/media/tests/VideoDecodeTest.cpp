// Every test clip decodes, stepped frame by frame, to the same frames in order
// with one worker and with four; so does every clip of the sample game.
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/util/string_helpers.h"
#include "framework/media/tests/VideoFixtures.h"
#include "framework/media/tests/VideoLogCapture.h"
#include "framework/media/video/src/VideoClipManager.h"
#include "tools/videodump/VideoStepper.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace QVCommon;

namespace {

// What one clip should yield when decoded: frame count, picture size and the mode it is opened in.
// The sample game test leaves the name empty and the size 0, because it passes the path separately
// and knows no size beforehand.
struct Expected {
    const char *file;
    int frames;
    int width, height;
    // Used twice, to open the clip and to read the stamps back from its frames, so both steps
    // agree on the byte layout.
    VideoOutputMode mode;
};

// The stamps of every frame, in the order shown.
std::vector<int> decodeAll(const Expected &clipInfo, int workers, const std::string &path)
{
    // Each call gets its own manager, so the run with four workers shares nothing with the run
    // with one.
    VideoClipManager manager(workers);
    VideoClip *clip = manager.openClip(new VideoFileDataSource(path), clipInfo.mode);
    // A width of 0 skips both size checks.
    if (clipInfo.width) {
        EXPECT_EQ(clip->getWidth(), clipInfo.width) << path;
        EXPECT_EQ(clip->getHeight(), clipInfo.height) << path;
    }
    std::vector<int> stamps;
    videodump::VideoStepper stepper(*clip);
    // The callback does the collecting, so the loop body stays empty. A false return can mean the
    // end of the clip or a timeout, which is why timedOut is checked afterwards.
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
    // The size is that of the picture handed out: below_va.ogv is 96 high because VF_RGBX keeps
    // the mask's lower half in the picture.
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
        // The stamps expected are 0 to frames - 1, so truncated.ogv must give 0, 1, 2, 3.
        // Comparing whole vectors catches a lost, repeated, swapped or extra frame.
        std::vector<int> inOrder(static_cast<size_t>(clip.frames));
        for (int i = 0; i < clip.frames; ++i)
            inOrder[static_cast<size_t>(i)] = i;
        EXPECT_EQ(decodeAll(clip, 1, videoFixture(clip.file)), inOrder) << clip.file;
        EXPECT_EQ(decodeAll(clip, 4, videoFixture(clip.file)), inOrder) << clip.file;
    }
}

TEST(VideoDecode, EverySampleMoviePlaysToItsEnd)
{
    VideoLogCapture quiet;
    imagetest::LogCapture log;
    DataFolder game{std::filesystem::path(ADVENTURE_GAME_DIR)};
    ResourceManager resources;
    ASSERT_TRUE(resources.ParseResourcesFile(L"properties/invariant/resources.xml"));
    const std::vector<std::wstring> ids = resources.GetGroupIds(L"movies");
    // Without a lower bound, an empty group would let the loop below pass with nothing decoded.
    EXPECT_GE(ids.size(), 20u);
    for (const std::wstring &id : ids) {
        const MovieResourceInfo movie = resources.GetMovieInfo(id);
        const std::string path = (game.root() / WStringToString(movie.path)).string();
        VideoClipManager manager(1);
        VideoClip *clip = manager.openClip(new VideoFileDataSource(path), VF_RGBX);
        // Rounded, not truncated: a product of 11.9999 has to count as 12 frames.
        const int frames = static_cast<int>(std::lround(clip->getDuration() * clip->getFPS()));
        // This clip was opened only for its length; decodeAll opens the file again with a manager
        // of its own.
        manager.closeClip(clip);
        // The mask beside the picture becomes alpha; one below it stays in the picture.
        const Expected expected{"", frames, 0, 0, movie.alpha == 1 ? VF_RGBA : VF_RGBX};
        std::vector<int> inOrder(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            inOrder[static_cast<size_t>(i)] = i;
        EXPECT_EQ(decodeAll(expected, 1, path), inOrder) << path;
    }
}
