// The extras and achievement screens against drawing what they draw
// directly, on the sample game's pictures (so it runs in the game folder):
// - one frame of the achievement page (its tiles, an earned one sparkling,
//   a hover text and two pop-ups) against the same pictures, particles and
//   texts drawn at the same places (1.3x or less of the main thread's CPU);
// - one frame of the concept-art page while it pages (18 thumbnails sliding,
//   the patches, clipped to the frame) against the same pictures drawn at
//   the same places with the same clip (1.2x or less).
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/effects/CSparkleSystem.h"
#include "game/extras/AchievementDialog.h"
#include "game/extras/CAchievementItem.h"
#include "game/extras/CAchievementItemWindow.h"
#include "game/extras/CAchievementManager.h"
#include "game/extras/CAchievementTile.h"
#include "game/extras/ConceptArtBrowser.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

QVCommon::CSpriteImage *PictureOf(QVCommon::CFxSprite &sprite)
{
    return dynamic_cast<QVCommon::CSpriteImage *>(sprite.GetImage());
}

// The page with 1001 earned (its sparkle running), the pointer over 1002 and
// two pop-ups shown for good.
class AchievementFrame {
public:
    explicit AchievementFrame(bench::SampleGLResources &resources) : m_resources(resources)
    {
        m_manager.AwardById(1001);
        m_manager.HandleEvent(Game::kEventFigure, 0, L"");
        for (Game::CAchievementItemWindow *window : m_manager.GetWindows())
            window->SetState(Game::CAchievementItemWindow::kShown, 1000000000);
        m_manager.HoverTiles(340, 400);
        for (int ms = 0; ms < 600; ms += 20)
            Page();
        for (Game::CAchievementTile *tile : m_manager.GetTiles())
            if (tile->hovered)
                m_hovered = tile;
        m_sparkles.active = true;
        for (int i = 0; i < QVGame::CSparkleSystem::kTileCapacity; ++i)
            m_sparkles.Emit(300.0f + static_cast<float>(i * 3), 360.0f + static_cast<float>(i * 2));
        m_font = m_resources.sprites().GetFontSprite(L"FONT_DEFAULT");
        for (const wchar_t *id : {L"IMAGE_ACHIEVEMENTS_BACK", L"IMAGE_ACHIEVEMENTS_PUZZLE",
                                  L"IMAGE_ACHIEVEMENTS_ITEM_HO_HINT_1", L"IMAGE_ACHIEVEMENTS_MARK",
                                  L"IMAGE_ACHIEVEMENTS_FRAME", L"IMAGE_PARTICLE_SPARKLE",
                                  L"IMAGE_ACHIEVEMENTS_ICON_FRAME_ADD", L"IMAGE_ACHIEVEMENTS_ICON_FRAME_BACK",
                                  L"IMAGE_ACHIEVEMENTS_ICON_ADD_BRONZE", L"IMAGE_ACHIEVEMENTS_ICON_ANIMAL_1",
                                  L"IMAGE_ACHIEVEMENTS_ICON_FRAME_SEPARATOR", L"IMAGE_ACHIEVEMENTS_CLOSE_BTN_N"})
            m_pictures.push_back(m_resources.sprites().GetImageSprite(id, true, true));
    }
    bool ready() const
    {
        for (QVCommon::CSpriteImage *picture : m_pictures)
            if (!picture || !picture->IsReady())
                return false;
        return m_hovered && m_font && m_font->IsReady() && m_manager.GetWindows().size() == 2;
    }

    void Page()
    {
        QVCommon::Graphics *g = m_resources.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        m_manager.GetDialog()->Update(20);
        m_manager.GetDialog()->Draw(g);
        // What the page draws while it is the stage's top actor.
        if (m_hovered)
            m_hovered->DrawHoverText(g);
        glFinish();
    }
    void Pictures()
    {
        QVCommon::Graphics *g = m_resources.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        m_sparkles.Update(0.02f);
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(255, 255, 255, 255));
        m_pictures[0]->DrawXY(g, 0, 0);
        m_pictures[1]->DrawXY(g, 542, 80);
        m_font->DrawTextInRect(g, QVCommon::Rect(647, 90, 80, 40), L"3/20", -1, -1, QVCommon::CSpriteFont::AlignTop,
                               1.3f, true, true);
        m_pictures[2]->DrawXY(g, 274, 336);
        QVGame::DrawSparkles(m_sparkles, m_pictures[5], g);
        m_pictures[3]->DrawXY(g, 337, 477);
        m_pictures[4]->DrawXY(g, 0, 702);
        m_font->DrawTextInRect(g, QVCommon::Rect(7, 717, 1352, 30), L"Clear Eye (Silver)", -1, 0,
                               QVCommon::CSpriteFont::AlignCentre, 0.8f, false, true);
        m_font->DrawTextInRect(g, QVCommon::Rect(7, 748, 1352, 50), L"Finish 5 tasks in a row without a hint.", -1,
                               0, QVCommon::CSpriteFont::AlignTop, 0.6f, false, true);
        m_pictures[11]->DrawXY(g, 1262, 0);
        for (int row = 0; row < 2; ++row) {
            const int y = 50 + 152 * row;
            m_pictures[6]->DrawXY(g, -7, y + 4);
            m_pictures[7]->DrawXY(g, 8, y + 21);
            m_pictures[8]->DrawXY(g, 10, y + 27);
            m_pictures[9]->DrawXY(g, 36, y + 45);
            m_pictures[10]->DrawXY(g, 96, y + 27);
            m_font->DrawTextInRect(g, QVCommon::Rect(106, y + 34, 304, 33), L"Clear Eye (Bronze)", -1, 0,
                                   QVCommon::CSpriteFont::AlignTop, 0.7f, false, true);
            m_font->DrawTextInRect(g, QVCommon::Rect(106, y + 66, 304, 75), L"Figures collected: 1/7", -1, 0,
                                   QVCommon::CSpriteFont::AlignTop, 0.5f, false, true);
        }
        g->SetColorizeImages(false);
        glFinish();
    }

private:
    bench::SampleGLResources &m_resources;
    Game::CAchievementManager m_manager;
    Game::CAchievementTile *m_hovered = nullptr;
    QVGame::CSparkleSystem m_sparkles{QVGame::CSparkleSystem::kTileCapacity};
    QVCommon::CSpriteFont *m_font = nullptr;
    std::vector<QVCommon::CSpriteImage *> m_pictures;
};

// cpu_ratio = the page's update and draw / the same pictures drawn directly: 1.3 or less.
void BM_AchievementPageRatio(benchmark::State &state)
{
    bench::SampleGLResources resources;
    if (!resources.ready())
        return state.SkipWithError("no OpenGL window");
    QVCommon::CTextLibrary texts(std::vector<std::wstring>{L"properties/invariant/strings.xml"}, L"en");
    QVCommon::g_textLibrary = &texts;
    {
        AchievementFrame frame(resources);
        if (!frame.ready()) {
            QVCommon::g_textLibrary = nullptr;
            return state.SkipWithError("the sample's achievement pictures are missing");
        }
        // Every picture and glyph loaded before the timing starts.
        frame.Page();
        frame.Pictures();
        bench::SideBySide compare;
        for (auto _ : state) {
            compare.ours([&] { frame.Page(); });
            compare.baseline([&] { frame.Pictures(); });
        }
        compare.report(state, bench::GoalOn::ThreadCpu, 1.3, "22 tiles, a sparkle, a hover text, two pop-ups");
    }
    QVCommon::g_textLibrary = nullptr;
}
BENCHMARK(BM_AchievementPageRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// The concept-art strip kept sliding: a new page slide starts whenever one ends.
class PagingFrame {
public:
    explicit PagingFrame(bench::SampleGLResources &resources) : m_resources(resources) {}
    bool ready()
    {
        for (const auto &item : m_browser.GetItems())
            if (!PictureOf(*item->thumbnail) || !PictureOf(*item->thumbnail)->IsReady())
                return false;
        // Every picture loaded before the timing starts.
        Browser();
        Pictures();
        return PictureOf(m_browser.GetBack()) && PictureOf(m_browser.GetFrame());
    }
    void KeepPaging()
    {
        if (m_browser.state != Game::kArtIdle)
            return;
        if (m_browser.page == 2)
            m_forward = false;
        else if (m_browser.page == 0)
            m_forward = true;
        m_forward ? m_browser.NextPage() : m_browser.PreviousPage();
    }
    void Browser()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        KeepPaging();
        m_browser.Update(20);
        m_browser.DrawBack(m_resources.graphics(), 1.0f);
        glFinish();
    }
    void Pictures()
    {
        QVCommon::Graphics *g = m_resources.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        g->SetClipRectR(m_browser.clip);
        DrawAt(m_browser.GetBack(), g);
        for (const auto &item : m_browser.GetItems())
            DrawAt(*item->thumbnail, g);
        for (const auto &patch : m_browser.GetPatches())
            DrawAt(*patch, g);
        DrawAt(m_browser.GetFrame(), g);
        g->ClearClipRect();
        glFinish();
    }

private:
    static void DrawAt(QVCommon::CFxSprite &sprite, QVCommon::Graphics *g)
    {
        float x = 0.0f, y = 0.0f;
        sprite.GetPosition(&x, &y);
        if (QVCommon::CSpriteImage *picture = PictureOf(sprite))
            picture->DrawXY(g, static_cast<int>(x), static_cast<int>(y));
    }

    bench::SampleGLResources &m_resources;
    Game::ConceptArtBrowser m_browser;
    bool m_forward = true;
};

// cpu_ratio = the browser's update and clipped draw while paging / the same pictures drawn directly: 1.2 or less.
void BM_ConceptArtPagingRatio(benchmark::State &state)
{
    bench::SampleGLResources resources;
    if (!resources.ready())
        return state.SkipWithError("no OpenGL window");
    PagingFrame frame(resources);
    if (!frame.ready())
        return state.SkipWithError("the sample's concept-art pictures are missing");
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { frame.Browser(); });
        compare.baseline([&] { frame.Pictures(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.2, "18 thumbnails sliding, clipped");
}
BENCHMARK(BM_ConceptArtPagingRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
