// The intro as the player shows it, on a real OpenGL window (headless) and
// read back: the clip's frame over the screen, the subtitle backdrop at the
// bottom and the skip button at the top-right corner.
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/GraphicsOnGL.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/flow/CVideoPlayerSettings.h"
#include "framework/media/video/CSpriteVideo.h"
#include "framework/media/video/video_factory.h"

#include <filesystem>
#include <memory>

using namespace QVGame;

namespace {

// Services are built from the bottom up: files first, then resources, the media factory, sprites
// and texts, because each later step needs something the earlier ones set up. TearDown undoes them
// so that no global is left pointing at a destroyed object.
class IntroScreenGL : public GraphicsOnGL {
protected:
    void SetUp() override
    {
        GraphicsOnGL::SetUp();
        folder = std::make_unique<DataFolder>();
        folder->writeFilled("gfx/back.png", kWidth, 20, kRed);
        folder->writeFilled("gfx/skip.png", 40, 16, kGreen);
        // std::filesystem::copy_file creates no folders, so this empty placeholder is written
        // first to make the video folder. overwrite_existing is then needed because the target
        // already exists.
        folder->writeText("video/intro.ogv", "");
        std::filesystem::copy_file(std::string(ADVENTURE_FIXTURES_DIR) + "/video/theora.ogv",
                                   folder->root() / "video/intro.ogv",
                                   std::filesystem::copy_options::overwrite_existing);
        // The movie's subtitles attribute names the VIDEO_INTRO node of subtitles.xml, and that
        // node's Text names the LINE entry of strings.xml. All three files must agree on these
        // ids, or there is no line to bring the backdrop up.
        folder->writeText("resources.xml", "<ResourceManifest><Resources id=\"intro\">"
                                           "<Image id=\"IMAGE_UI_BBT_BACK\" path=\"gfx/back.png\"/>"
                                           "<Image id=\"IMAGE_UI_SKIP_BTN_N\" path=\"gfx/skip.png\"/>"
                                           "<Movie id=\"VIDEO_INTRO\" path=\"video/intro.ogv\" skipmode=\"skip\" "
                                           "subtitles=\"VIDEO_INTRO\"/>"
                                           "</Resources></ResourceManifest>");
        folder->writeText("strings.xml", "<Strings><LINE Data=\"Hello\"/></Strings>");
        folder->writeText("subtitles.xml", "<SubtitlesLibrary><VIDEO_INTRO><Item Text=\"LINE\" Start=\"0\" "
                                           "End=\"5000\"/></VIDEO_INTRO></SubtitlesLibrary>");
        // A fatal failure here leaves SetUp at once and gtest skips the test body, but TearDown
        // still runs. It copes with a half-built fixture because resetting an empty unique_ptr
        // does nothing.
        ASSERT_TRUE(resources.ParseResourcesFile(L"resources.xml"));
        QVCommon::SetSpriteResources(&resources);
        QVCommon::MediaFactory media;
        QVCommon::AddVideoToMediaFactory(media);
        QVCommon::SetMediaFactory(media);
        sprites = std::make_unique<QVCommon::SpriteManager>();
        QVCommon::g_spriteManager = sprites.get();
        texts = std::make_unique<QVCommon::CTextLibrary>(std::vector<std::wstring>{L"strings.xml"}, L"en");
        // The path has to be set before LoadSubtitles, which takes no argument and so relies on
        // it.
        texts->SetSubtitlesPath(L"subtitles.xml");
        texts->LoadSubtitles();
        QVCommon::g_textLibrary = texts.get();
    }
    void TearDown() override
    {
        // Each global is cleared before the object behind it is destroyed, so nothing that runs
        // during destruction can reach a dangling pointer through it. The texts go before the
        // sprites, the reverse of SetUp.
        QVCommon::g_textLibrary = nullptr;
        texts.reset();
        QVCommon::g_spriteManager = nullptr;
        sprites.reset();
        QVCommon::SetMediaFactory({});
        QVCommon::SetSpriteResources(nullptr);
        GraphicsOnGL::TearDown();
        // The folder goes last, after everything that may have read files from it.
        folder.reset();
    }

    std::unique_ptr<DataFolder> folder;
    QVCommon::ResourceManager resources;
    std::unique_ptr<QVCommon::SpriteManager> sprites;
    std::unique_ptr<QVCommon::CTextLibrary> texts;
};

} // namespace

TEST_F(IntroScreenGL, TheFrameTheSubtitleBackdropAndTheSkipButtonAreOnScreen)
{
    CVideoPlayerBase player(L"intro", L"VIDEO_INTRO", false, QVCommon::Rect(), nullptr);
    auto *settings = new CVideoPlayerSettings;
    settings->skipEnabled = true;
    player.ApplySettings(settings);
    player.Play();
    // The cast gives null when the player holds some other kind of sprite, and the assertion stops
    // the test before the loop below would use it.
    auto *video = dynamic_cast<QVCommon::CSpriteVideo *>(player.GetSprite());
    ASSERT_NE(video, nullptr);
    // The first frame may take several updates to arrive, so the loop runs until there is an
    // image. The limit of 200 keeps a clip that never decodes from hanging the test.
    for (int i = 0; i < 200 && !video->GetImage(); ++i)
        sprites->UpdateVideos(1.0f);
    // With the clip paused, the 50 updates of 20 ms below move the overlay's time on while the
    // picture stays at the frame just found.
    player.PauseVideoSprite();
    // A second into the clip: the line is shown and the button has faded in.
    for (int t = 0; t < 1000; t += 20)
        player.Update(20);
    // The button must have finished fading in, since a half-transparent one would mix with the
    // frame and miss the green probes.
    ASSERT_EQ(player.GetSkipButton()->state, QVCommon::UIButton::kNormal);

    // Blue is used by neither overlay picture, so any blue left after drawing marks a place that
    // the player did not cover.
    clearTo(kBlue);
    player.Draw(screen.get(), 1.0f, true);
    // The backdrop picture spans the screen's bottom 20 rows; the button is
    // 40 x 16 at the top-right corner.
    expectPixels({{5, kHeight - 10, kRed}, {kWidth - 5, kHeight - 2, kRed}, {kWidth - 20, 8, kGreen},
                  {kWidth - 38, 2, kGreen}},
                 "overlay", 8);
    // The frame covers the rest: nothing of the blue clear colour shows.
    for (const Probe &probe : {Probe{10, 40, kBlue}, Probe{kWidth / 2, kHeight / 2, kBlue}, Probe{kWidth - 50, 30, kBlue}})
        EXPECT_FALSE(sameColour(pixelAt(probe.x, probe.y), kBlue, 40)) << probe.x << "," << probe.y;
}
