// A splash video over a real clip decoded by the video layer: it starts,
// plays to its end, fades out and leaves its player paused; its subtitle
// line and backdrop are drawn while it plays.
#include "framework/common/media/media_factory.h"
#include "framework/common/tests/RecordingGraphics.h"
#include "framework/game/dialogs/LogoItemVideo.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/tests/FrontEndFixture.h"
#include "framework/media/video/CSpriteVideo.h"
#include "framework/media/video/video_factory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace QVGame;

class SplashClip : public FrontEndFixture {
protected:
    SplashClip()
    {
        QVCommon::MediaFactory media;
        QVCommon::AddVideoToMediaFactory(media);
        QVCommon::SetMediaFactory(media);
        folder.writeText("SplashScr/1.ogv", "");
        std::filesystem::copy_file(std::string(ADVENTURE_FIXTURES_DIR) + "/video/theora.ogv",
                                   folder.root() / "SplashScr/1.ogv",
                                   std::filesystem::copy_options::overwrite_existing);
        SetUpFrontEnd("<Movie id=\"VIDEO_SPLASH\" path=\"SplashScr/1.ogv\" subtitles=\"VIDEO_SPLASH\"/>"
                      "<Font id=\"FONT_DEFAULT\" path=\"fonts/f.ttf\" size=\"20\"/>",
                      "<LINE Data=\"Hello\"/>",
                      "<VIDEO_SPLASH Back=\"black\" Rect=\"0,700,1366,100\"><Item Text=\"LINE\" Start=\"0\" End=\"5000\"/>"
                      "</VIDEO_SPLASH>",
                      "");
    }
    ~SplashClip() override
    {
        sprites.reset(); // the sprites, then the video manager
        QVCommon::g_spriteManager = nullptr;
        QVCommon::SetMediaFactory({});
    }
};

TEST_F(SplashClip, TheClipPlaysToItsEndAndTheItemFadesOut)
{
    LogoItemVideo item(L"VIDEO_SPLASH");
    CVideoPlayerBase *player = item.GetPlayer();
    ASSERT_TRUE(player->IsClipAvailable());
    RecordingGraphics g;
    item.Start();
    bool started = false, lineDrawn = false;
    for (int i = 0; i < 1500 && !item.IsFinished(); ++i) {
        item.Update(20);
        g.writes.clear();
        item.Draw(&g, 1366, 800);
        lineDrawn = lineDrawn || (!g.writes.empty() && g.writes.back().text == L"Hello");
        started = started || player->IsStarted();
        sprites->UpdateVideos(2.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(lineDrawn);
    EXPECT_TRUE(item.IsFinished());
    EXPECT_TRUE(player->IsEnded());
    EXPECT_FALSE(log.mentions("cannot play")) << log.text();
    // The black band under the line: a fill of the track's place.
    bool band = false;
    for (const auto &fill : g.fills)
        band = band || (fill.rect == QVCommon::Rect(0, 700, 1366, 100));
    EXPECT_TRUE(band);
}
