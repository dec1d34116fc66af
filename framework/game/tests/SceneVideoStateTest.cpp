// An object state showing a real clip through the video layer: its size and
// hit tests come from the frame, and activation starts the clip.
#include "framework/common/media/media_factory.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/tests/SceneWorld.h"
#include "framework/media/video/CSpriteVideo.h"
#include "framework/media/video/video_factory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace QVGame;

class SceneVideoStateTest : public SpriteFixture {
protected:
    SceneVideoStateTest()
    {
        QVCommon::MediaFactory media;
        QVCommon::AddVideoToMediaFactory(media);
        QVCommon::SetMediaFactory(media);
        // 256 x 256 frames whose mask runs from clear on the left to opaque on the right.
        folder.writeText("video/sprite_a.ogv", "");
        std::filesystem::copy_file(std::string(ADVENTURE_FIXTURES_DIR) + "/video/sprite_a.ogv",
                                   folder.root() / "video" / "sprite_a.ogv",
                                   std::filesystem::copy_options::overwrite_existing);
        Declare("");
        world = std::make_unique<SceneWorld>();
    }
    ~SceneVideoStateTest() override
    {
        world.reset();
        sprites.reset();
        QVCommon::g_spriteManager = nullptr;
        QVCommon::SetMediaFactory({});
    }

    std::unique_ptr<SceneWorld> world;
};

TEST_F(SceneVideoStateTest, TheFrameSizesAndHitTestsTheStateAndActivationPlaysIt)
{
    CScene *scene = world->TopScene(L"S");
    CObject *owl = world->Object(scene, L"owl");
    CObjectStateAttributes attributes = SceneWorld::Enabled();
    attributes.movie = L"video/sprite_a.ogv";
    attributes.movieModal = true;
    CObjectState *state = world->State(owl, L"flying", attributes);
    world->Enter(scene);

    ASSERT_TRUE(state->HasMovie());
    auto *video = dynamic_cast<QVCommon::CSpriteVideo *>(state->GetMovie()->GetSprite());
    ASSERT_NE(video, nullptr);
    // The decoding workers deliver the first frame with its mask in their own time.
    for (int i = 0; i < 500 && video->HitTest(0, 128, 0); ++i) {
        sprites->UpdateVideos(1.0f);
        video->AddIdleTime(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(state->GetWidth(), 256);
    EXPECT_EQ(state->GetHeight(), 256);
    EXPECT_TRUE(state->IsMoviePlaying());
    EXPECT_TRUE(owl->IsBlocking(1));
    EXPECT_TRUE(state->HitTest(250, 128, true));
    EXPECT_FALSE(state->HitTest(0, 128, true)); // a clear pixel of the mask
    EXPECT_FALSE(state->HitTest(300, 128, true));

    world->Enter(world->TopScene(L"ELSEWHERE"));
    EXPECT_FALSE(state->IsMoviePlaying());
    EXPECT_FALSE(owl->IsBlocking(1));
    EXPECT_TRUE(GetServiceTrace().Contains(L"VideoPlayer.PauseVideoSprite(video/sprite_a.ogv)"));
}
