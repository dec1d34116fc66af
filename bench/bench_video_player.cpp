// The video player's draw against the video sprite's in one run: a
// full-screen clip frame (the 1366 x 768 test clip drawn into the 1366 x 800
// screen) with a subtitle line on its backdrop picture and the skip button,
// through CVideoPlayerBase::Draw, against CSpriteVideo::Draw of the same
// frame into the same rectangle. Goal: at most 1.1 times the wall time.
//
// It runs in the game folder for the sample game's button, backdrop and
// font, and reads the clip from the test fixtures.
#include "bench/gl_bench_app.h"
#include "bench/side_by_side.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/media/video/CSpriteVideo.h"
#include "framework/media/video/video_factory.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A fresh folder, removed with the object.
struct ScratchFolder {
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "bench_video_player_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            folder = pattern;
    }
    ~ScratchFolder()
    {
        if (!folder.empty())
            fs::remove_all(folder);
    }
    const fs::path &path() const { return folder; }
    fs::path folder;
};

void Write(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A data folder that borrows the game folder's pictures and fonts and adds
// the full-screen clip with a subtitle track.
class PlayerStage {
public:
    PlayerStage()
    {
        const fs::path game = m_game;
        for (const char *folder : {"gfx", "fonts"})
            fs::create_directory_symlink(game / folder, m_data.path() / folder);
        fs::create_directories(m_data.path() / "video");
        fs::create_symlink(fs::path(ADVENTURE_FIXTURES_DIR) / "video/large.ogv", m_data.path() / "video/large.ogv");
        fs::create_symlink(game / "properties/invariant/resources.xml", m_data.path() / "resources.xml");
        Write(m_data.path() / "bench.xml", "<ResourceManifest><Resources id=\"bench\"><Movie id=\"VIDEO_BENCH\" "
                                           "path=\"video/large.ogv\" skipmode=\"skip\" subtitles=\"VIDEO_BENCH\"/>"
                                           "</Resources></ResourceManifest>");
        Write(m_data.path() / "strings.xml", "<Strings><STR_SKIP Data=\"Skip\"/><LINE Data=\"A subtitle line drawn "
                                             "over its backdrop while the clip plays\"/></Strings>");
        Write(m_data.path() / "subtitles.xml", "<SubtitlesLibrary Scale=\"1\" Rect=\"183,700,1000,60\"><VIDEO_BENCH>"
                                               "<Item Text=\"LINE\" Start=\"0\" End=\"100000\"/></VIDEO_BENCH>"
                                               "</SubtitlesLibrary>");
        fs::current_path(m_data.path());

        QVCommon::MediaFactory media;
        QVCommon::AddVideoToMediaFactory(media);
        QVCommon::SetMediaFactory(media);
        m_resources.UseCaches(&m_images, &m_fonts);
        m_resources.ParseResourcesFile(L"resources.xml");
        m_resources.ParseResourcesFile(L"bench.xml");
        QVCommon::SetSpriteResources(&m_resources);
        m_sprites = std::make_unique<QVCommon::SpriteManager>();
        QVCommon::g_spriteManager = m_sprites.get();
        m_texts = std::make_unique<QVCommon::CTextLibrary>(std::vector<std::wstring>{L"strings.xml"}, L"en");
        m_texts->SetSubtitlesPath(L"subtitles.xml");
        m_texts->LoadSubtitles();
        QVCommon::g_textLibrary = m_texts.get();
        m_graphics.reset(QVCommon::CreateGraphics(nullptr));

        m_player = std::make_unique<QVGame::CVideoPlayerBase>(L"bench", L"VIDEO_BENCH", false, QVCommon::Rect(),
                                                              nullptr);
        m_video = dynamic_cast<QVCommon::CSpriteVideo *>(m_player->GetSprite());
        m_player->Play();
        // The first frame in the image, then paused on it: both sides draw the same picture.
        for (int i = 0; i < 200 && m_video && !m_video->GetImage(); ++i) {
            m_sprites->UpdateVideos(1.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_player->PauseVideoSprite();
        // The skip button shown and faded in, the line on screen.
        m_player->MouseUp(0, 0, 0, 1);
        for (int t = 0; t < 1200; t += 20)
            m_player->Update(20);
    }
    ~PlayerStage()
    {
        m_player.reset();
        QVCommon::g_textLibrary = nullptr;
        m_sprites.reset();
        QVCommon::g_spriteManager = nullptr;
        QVCommon::SetSpriteResources(nullptr);
        QVCommon::SetMediaFactory({});
        fs::current_path(m_game);
    }

    bool ready() const
    {
        return m_app.ready() && m_video && m_video->GetImage() && m_player->GetSkipButton()->state == 0;
    }
    bool showsLine()
    {
        m_player->Prepare();
        return m_player->GetLabel() && !m_player->GetLabel()->GetText().empty() && m_player->GetBackdrop();
    }

    void DrawThroughPlayer()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_player->Draw(m_graphics.get(), 1.0f, true);
        glFinish();
    }
    void DrawSprite()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_graphics->SetColorizeImages(true);
        m_graphics->SetColor(QVCommon::Color(255, 255, 255, 255));
        m_video->Draw(m_graphics.get(), 0, 0, bench::GlBenchApp::kWidth, bench::GlBenchApp::kHeight);
        m_graphics->SetColorizeImages(false);
        glFinish();
    }

private:
    fs::path m_game = fs::current_path();
    ScratchFolder m_data;
    bench::GlBenchApp m_app;
    QVCommon::ImageManager m_images;
    QVCommon::FontManager m_fonts;
    QVCommon::ResourceManager m_resources;
    std::unique_ptr<QVCommon::SpriteManager> m_sprites;
    std::unique_ptr<QVCommon::CTextLibrary> m_texts;
    std::unique_ptr<QVCommon::Graphics> m_graphics;
    std::unique_ptr<QVGame::CVideoPlayerBase> m_player;
    QVCommon::CSpriteVideo *m_video = nullptr;
};

// ratio = the player's frame with subtitles and skip button / the sprite's frame alone: 1.1 or less.
void BM_VideoPlayerDrawRatio(benchmark::State &state)
{
    PlayerStage stage;
    if (!stage.ready() || !stage.showsLine())
        return state.SkipWithError("no OpenGL window, clip frame, skip button or subtitle line");
    stage.DrawThroughPlayer();
    stage.DrawSprite();
    bench::SideBySide timing;
    for (auto _ : state) {
        timing.ours([&] { stage.DrawThroughPlayer(); });
        timing.baseline([&] { stage.DrawSprite(); });
    }
    timing.report(state, bench::GoalOn::WallTime, 1.1);
}
BENCHMARK(BM_VideoPlayerDrawRatio)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
