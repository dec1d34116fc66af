// The video sprite without a window: finding the clip, alpha composition and
// hit modes, the listener's calls over runs and loops, the clip's sound,
// purging and unloading. Frames go to recording textures; the clip's workers
// run for real, so the steps wait for them with generous limits.
#include "framework/media/video/CSpriteVideo.h"

#include "engine/tests/image_test_support.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/media/sound/CSoundController.h"
#include "framework/media/tests/VideoFixtures.h"
#include "framework/media/tests/VideoLogCapture.h"
#include "framework/media/video/src/VideoClip.h"
#include "framework/media/video/video_factory.h"

#include <gtest/gtest.h>
#include <chrono>
#include <thread>

using namespace QVCommon;

namespace {

struct Listener : ISpriteVideoListener {
    int completed = 0, started = 0, looped = 0;
    std::wstring lastId;
    void OnVideoCompleted(const std::wstring &id) override { ++completed, lastId = id; }
    void OnVideoStarted(const std::wstring &id) override { ++started, lastId = id; }
    void OnVideoLooped(const std::wstring &id) override { ++looped, lastId = id; }
};

struct SoundRecorder : CSoundControllerBase {
    std::vector<std::pair<std::wstring, int>> played;
    void PlaySound(const std::wstring &event, int x) override { played.push_back({event, x}); }
};

class RecordingGraphics : public Graphics {
public:
    RecordingGraphics() : Graphics(nullptr) {}
    void DrawImageStretchedSrc(CImageBase *, int x, int y, int w, int h, const Rect *) override
    {
        stretched.push_back(Rect(x, y, w, h));
    }
    void DrawImageTransformedXY(CImageBase *, QvTransform *, const Rect &, float, float) override { ++transformed; }
    std::vector<Rect> stretched;
    int transformed = 0;
};

class VideoSprite : public SpriteFixture {
protected:
    VideoSprite()
    {
        MediaFactory media;
        AddVideoToMediaFactory(media);
        SetMediaFactory(media);
        for (const char *clip :
             {"sprite_a.ogv", "below_va.ogv", "theora.ogv", "vp8.webm", "garbage.ogv", "huge_header.ogv"}) {
            folder.writeText(std::string("video/") + clip, "");
            std::filesystem::copy_file(videoFixture(clip), folder.root() / "video" / clip,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        g_soundController = &sound;
    }
    ~VideoSprite() override
    {
        sprites.reset(); // deletes the sprites, then the video manager
        g_spriteManager = nullptr;
        SetMediaFactory({});
        g_soundController = nullptr;
    }

    CSpriteVideo *Video(const std::wstring &name, const std::wstring &clip, bool looped = false)
    {
        return dynamic_cast<CSpriteVideo *>(sprites->GetVideoSprite(name, clip, looped, &listener));
    }
    // One frame of the main loop: draw, then 40 ms of video; the workers get
    // a moment to decode.
    void Step(CSpriteVideo *video, bool draw = true)
    {
        if (draw)
            video->Draw(&g, 0, 0, video->GetFrameWidth(), video->GetFrameHeight());
        sprites->UpdateVideos(4.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Steps until the condition holds, at most for a generous time.
    bool StepUntil(CSpriteVideo *video, const std::function<bool()> &condition, bool draw = true)
    {
        for (int i = 0; i < 1000 && !condition(); ++i)
            Step(video, draw);
        return condition();
    }
    // Alpha of a pixel of the frame in the sprite's image.
    static uint32_t AlphaAt(CSpriteVideo *video, int x, int y)
    {
        CImageBase *image = video->GetImage();
        return image->GetBits()[static_cast<size_t>(y) * image->GetWidth() + x] >> 24;
    }

    VideoLogCapture quiet;
    imagetest::LogCapture log;
    Listener listener;
    SoundRecorder sound;
    RecordingGraphics g;
};

} // namespace

TEST_F(VideoSprite, SideBySideAlphaHalvesTheFrameAndDrivesTheHitModes)
{
    Declare("");
    CSpriteVideo *video = Video(L"owl", L"video/sprite_a.ogv");
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->IsLoaded()); // nothing before its first use
    video->Start();
    ASSERT_TRUE(video->IsLoaded());
    EXPECT_EQ(video->GetFrameWidth(), 256);
    EXPECT_EQ(video->GetFrameHeight(), 256);
    ASSERT_EQ(video->GetImage()->GetWidth(), 256);
    ASSERT_EQ(video->GetImage()->GetHeight(), 256);
    // The mask is a ramp from clear on the left to opaque on the right.
    ASSERT_LE(AlphaAt(video, 0, 128), 1u);
    ASSERT_GE(AlphaAt(video, 255, 128), 254u);
    EXPECT_FALSE(video->HitTest(0, 128, 0));
    EXPECT_TRUE(video->HitTest(0, 128, 1));
    EXPECT_TRUE(video->HitTest(255, 128, 0));
    EXPECT_TRUE(video->HitTest(255, 128, 2));
    EXPECT_FALSE(video->HitTest(128, 128, 3));
    EXPECT_FALSE(video->HitTest(256, 0, 1));
    EXPECT_FALSE(video->HitTest(-1, 0, 1));

    // Named without its extension the same file is found, but has no alpha.
    CSpriteVideo *plain = Video(L"plain", L"video/sprite_a");
    plain->Start();
    EXPECT_EQ(plain->GetFrameWidth(), 512);
    EXPECT_EQ(plain->GetClipId(), L"sprite_a");
    EXPECT_TRUE(plain->HitTest(0, 128, 0));
    EXPECT_TRUE(log.mentions("[Video] Clip created ")) << log.text();
}

TEST_F(VideoSprite, StackedAlphaAndEdgePaddingForScaledDraws)
{
    Declare("");
    CSpriteVideo *below = Video(L"fog", L"video/below_va.ogv");
    below->Start();
    ASSERT_EQ(below->GetImage()->GetWidth(), 64);
    ASSERT_EQ(below->GetImage()->GetHeight(), 48);
    EXPECT_LE(AlphaAt(below, 0, 24), 1u);
    EXPECT_GE(AlphaAt(below, 63, 24), 254u);
    // The hit modes read the mask of the lower half.
    EXPECT_FALSE(below->HitTest(0, 24, 0));
    EXPECT_TRUE(below->HitTest(0, 24, 1));
    EXPECT_TRUE(below->HitTest(63, 24, 2));
    EXPECT_FALSE(below->HitTest(64, 24, 1));

    // Drawn scaled, frames get a transparent last column and a repeated last
    // row, and the draw goes through the transform.
    CSpriteVideo *plain = Video(L"clip", L"video/theora.ogv");
    plain->Start();
    QvTransform scaled;
    scaled.Scale(2.0f, 2.0f);
    ASSERT_TRUE(StepUntil(plain, [&] {
        plain->DrawTransformed(&g, &scaled, 0, 0);
        return plain->GetImage()->GetWidth() == 65;
    }, false));
    EXPECT_EQ(plain->GetImage()->GetHeight(), 49);
    EXPECT_EQ(AlphaAt(plain, 64, 10), 0u);
    EXPECT_EQ(AlphaAt(plain, 63, 10), 255u);
    EXPECT_EQ(plain->GetImage()->GetBits()[48 * 65 + 5], plain->GetImage()->GetBits()[47 * 65 + 5]);
    EXPECT_GT(g.transformed, 0);
}

TEST_F(VideoSprite, MissingClipIsLoggedOnceAndFoundWhenItComes)
{
    Declare("");
    CSpriteVideo *missing = Video(L"missing", L"video/late.ogv");
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(missing->IsReady());
    missing->Start();
    missing->Draw(&g, 0, 0, 10, 10);
    EXPECT_FALSE(missing->IsLoaded());
    EXPECT_FALSE(missing->HitTest(0, 0, 1));
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Video] Video does not found video/late.ogv."), 1)
        << log.text();

    std::filesystem::copy_file(videoFixture("theora.ogv"), folder.root() / "video" / "late.ogv");
    EXPECT_TRUE(missing->IsReady());
    missing->Start();
    EXPECT_TRUE(missing->IsLoaded());
}

TEST_F(VideoSprite, ClipThatCannotOpenIsTriedOnceAndEndsEveryRunAtOnce)
{
    Declare("<Movie id=\"VIDEO_HUGE\" path=\"video/huge_header.ogv\"/>"
            "<Movie id=\"VIDEO_BROKEN\" path=\"video/garbage.ogv\" looped=\"1\"/>"
            "<Movie id=\"VIDEO_FOLDER\" path=\"video/folder.ogv\"/>");
    folder.writeText("video/folder.ogv/inside", "a folder named as a clip");
    const struct {
        const wchar_t *id;
        const char *file;
    } cases[] = {{L"VIDEO_HUGE", "huge_header.ogv"}, {L"VIDEO_BROKEN", "garbage.ogv"}, {L"VIDEO_FOLDER", "folder.ogv"}};
    for (const auto &c : cases) {
        listener.completed = 0;
        CSpriteVideo *video = Video(c.id, c.id);
        EXPECT_TRUE(video->IsReady()) << c.file;
        for (int i = 0; i < 30; ++i)
            Step(video);
        EXPECT_FALSE(video->IsLoaded()) << c.file;
        EXPECT_EQ(listener.completed, 0) << "drawn, but never started: " << c.file;
        video->Start();
        Step(video, false);
        Step(video, false);
        EXPECT_EQ(listener.completed, 1) << c.file;
        EXPECT_EQ(listener.lastId, c.id);
        video->Replay();
        Step(video);
        EXPECT_EQ(listener.completed, 2) << "every run ends at once: " << c.file;

        const std::vector<std::string> lines = log.lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string &line) { return line.find(c.file) != std::string::npos; }),
                  1)
            << log.text();
        const std::vector<std::string> opens = quiet.lines();
        EXPECT_EQ(std::count_if(opens.begin(), opens.end(),
                                [&](const std::string &line) {
                                    return line.rfind("Creating video from data source!", 0) == 0 &&
                                           line.find(c.file) != std::string::npos;
                                }),
                  1)
            << "opened once: " << c.file;
    }
    EXPECT_TRUE(log.mentions("Unsupported picture size 65535x65535")) << log.text();
    EXPECT_TRUE(log.mentions("No theora stream found")) << log.text();

    // The workers go on: a good clip still plays.
    CSpriteVideo *good = Video(L"good", L"video/theora.ogv");
    good->Start();
    EXPECT_TRUE(good->IsLoaded());
}

TEST_F(VideoSprite, StartedAfterADrawAndCompletedOncePerRun)
{
    Declare("");
    CSpriteVideo *video = Video(L"clip", L"video/theora.ogv");
    video->Start();
    for (int i = 0; i < 5; ++i)
        Step(video, false);
    EXPECT_EQ(listener.started, 0); // running, but not drawn yet
    Step(video);
    Step(video);
    EXPECT_EQ(listener.started, 1);
    EXPECT_EQ(listener.lastId, L"theora"); // a file clip's id is its file name
    ASSERT_TRUE(StepUntil(video, [&] { return listener.completed == 1; }));
    for (int i = 0; i < 10; ++i)
        Step(video);
    EXPECT_EQ(listener.completed, 1);
    EXPECT_FALSE(g.stretched.empty());
    EXPECT_EQ(g.stretched.back(), Rect(0, 0, 64, 48));

    video->Restart();
    ASSERT_TRUE(StepUntil(video, [&] { return listener.completed == 2; }));
    EXPECT_EQ(listener.started, 2);
}

// A listener that lets its clip go when it hears from it, as a game that
// switches to its next clip does: the clip's own step ends there.
TEST_F(VideoSprite, AListenerMayUnloadItsClipWhenItHearsFromIt)
{
    struct Releasing : Listener {
        CSpriteVideo *video = nullptr;
        void OnVideoStarted(const std::wstring &id) override
        {
            Listener::OnVideoStarted(id);
            video->Unload();
        }
        void OnVideoCompleted(const std::wstring &id) override
        {
            Listener::OnVideoCompleted(id);
            video->Unload();
        }
    };
    Declare("");
    for (const bool draw : {true, false}) {
        SCOPED_TRACE(draw ? "let go when started" : "let go when completed");
        Releasing releasing;
        auto *video = dynamic_cast<CSpriteVideo *>(
            sprites->GetVideoSprite(draw ? L"started" : L"completed", L"video/theora.ogv", false, &releasing));
        ASSERT_NE(video, nullptr);
        releasing.video = video;
        video->Start();
        ASSERT_TRUE(StepUntil(video, [&] { return releasing.started + releasing.completed > 0; }, draw));
        EXPECT_FALSE(video->IsLoaded());
        video->SetListener(nullptr);
    }
}

TEST_F(VideoSprite, LoopingClipReportsEveryWrapAndRestartsItsSound)
{
    Declare("<Movie id=\"VIDEO_LOOP\" path=\"video/vp8.webm\" looped=\"1\" sound=\"evt_loop\"/>");
    CSpriteVideo *video = Video(L"loop", L"VIDEO_LOOP");
    video->Start();
    ASSERT_TRUE(StepUntil(video, [&] { return listener.looped == 2; }));
    EXPECT_EQ(listener.lastId, L"VIDEO_LOOP");
    EXPECT_EQ(listener.completed, 0);
    // Once when first drawn, at the drawing's x; again at every wrap, from the centre.
    ASSERT_EQ(sound.played.size(), 3u);
    EXPECT_EQ(sound.played[0].first, L"evt_loop");
    EXPECT_EQ(sound.played[0].second, 32);
    EXPECT_EQ(sound.played[2].second, g_soundCentreX);
}

TEST_F(VideoSprite, PurgeKeepsThePositionAndUnloadRemembersPlaying)
{
    Declare("");
    CSpriteVideo *video = Video(L"clip", L"video/theora.ogv");
    video->Start();
    ASSERT_TRUE(StepUntil(video, [&] { return video->GetClip()->getTimer()->getTime() > 0.4f; }));
    VideoClip *clip = video->GetClip();
    const float position = clip->getTimer()->getTime();
    const CImageBase *before = video->GetImage();
    video->Purge();
    EXPECT_NE(video->GetImage(), before);
    EXPECT_EQ(video->GetImage()->GetWidth(), 0); // the texture's data went
    EXPECT_EQ(video->GetClip(), clip);
    EXPECT_GE(clip->getTimer()->getTime(), position);
    EXPECT_TRUE(StepUntil(video, [&] { return video->GetImage()->GetWidth() == 64; }));

    // Unloaded while running: the next load plays again from the start.
    video->Unload();
    EXPECT_FALSE(video->IsLoaded());
    video->Draw(&g, 0, 0, 0, 0);
    ASSERT_TRUE(video->IsLoaded());
    EXPECT_FALSE(video->GetClip()->isPaused());
    EXPECT_LT(video->GetClip()->getTimer()->getTime(), position);

    // Paused, it stays paused when it comes back.
    video->Pause();
    video->Unload();
    video->Draw(&g, 0, 0, 0, 0);
    EXPECT_TRUE(video->GetClip()->isPaused());
}
