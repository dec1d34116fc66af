// Two scene-effect simulations against the drawing they end in, on the
// sample game's pictures (so it runs in the game folder):
// - BM_RainRatio: one update and draw of a rain of 500 drops against the
//   same 500 quads added to one plain batch at places computed beforehand
//   (goal: cpu_ratio 1.5 or less);
// - BM_GridRatio: one update and draw of a 16 x 16 grid animation of 40
//   frames against Graphics::DrawMesh of the same mesh computed beforehand
//   (goal: cpu_ratio 1.3 or less).
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/XMLDocument.h"
#include "framework/game/effects/CGridAnimation.h"
#include "framework/game/effects/CRainSystem.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using namespace QVGame;

namespace {

constexpr int kDrops = RainSimulation::kMaxDrops;
constexpr int kGridSide = 16;
constexpr int kGridFrames = 40;

// 500 drops inside the screen, falling so slowly that none lands or leaves
// while the benchmark runs and none is born.
class RainStage {
public:
    RainStage() : m_rain(L"", QVCommon::Rect(0, 0, bench::kScreenWidth, bench::kScreenHeight), 1.0f, L"IMAGE_PARTICLE_RAIN")
    {
        m_rain.Load(L"");
        RainSimulation &rain = m_rain.rain;
        rain.count = kDrops;
        rain.high = 1000000;
        rain.cutHigh = 0;
        rain.yPlaneSpan = 0;
        rain.prewarmed = true;
        for (int i = 0; i < kDrops; ++i) {
            rain.Spawn(true);
            CRainDrop &drop = *rain.drops[i];
            drop.y = static_cast<float>((i * 37) % bench::kScreenHeight);
            drop.entered = true;
            drop.Update(1);
        }
        m_drop = rain.dropImages[0];
    }
    bool ready() { return m_stage.ready() && m_drop && m_drop->IsReady() && m_rain.rain.dropCount == kDrops; }

    void DrawRain()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_rain.Update(20);
        m_rain.Draw(m_stage.graphics());
        glFinish();
    }
    void DrawBatch()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        const float w = static_cast<float>(m_drop->GetWidth()), h = static_cast<float>(m_drop->GetHeight());
        m_drop->BeginBatch(g);
        for (const Quad &quad : m_quads)
            m_drop->BatchAddQuad(g, 0.0f, 0.0f, w, h, quad.x, quad.y, quad.angle, quad.scale, quad.alpha, false, false,
                                 0.0f, 0.0f);
        m_drop->EndBatch(g);
        glFinish();
    }
    // The places the drops have now.
    void TakePlaces()
    {
        m_quads.clear();
        for (int i = 0; i < m_rain.rain.dropCount; ++i) {
            const CRainDrop &drop = *m_rain.rain.drops[i];
            m_quads.push_back({drop.x, drop.y, drop.rotation * 57.29578f, drop.drawnScale, drop.alpha});
        }
    }

private:
    struct Quad {
        float x, y, angle, scale, alpha;
    };
    bench::SampleGLResources m_stage;
    CRainSystem m_rain;
    QVCommon::CSpriteImage *m_drop = nullptr;
    std::vector<Quad> m_quads;
};

// cpu_ratio = the rain's update and draw / the same quads in a plain batch: 1.5 or less.
void BM_RainRatio(benchmark::State &state)
{
    RainStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or sample picture");
    stage.DrawRain();
    stage.TakePlaces();
    stage.DrawBatch();
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.DrawRain(); });
        compare.baseline([&] { stage.DrawBatch(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.5, "500 drops");
}
BENCHMARK(BM_RainRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// A grid file of 16 x 16 vertices over 40 frames, each vertex waving.
std::wstring GridText()
{
    std::wstring text = L"<grid width=\"16\" height=\"16\" loop=\"1\" framedelay=\"40\"><frames>";
    for (int frame = 0; frame < kGridFrames; ++frame) {
        text += L"<f>";
        for (int row = 0; row < kGridSide; ++row) {
            for (int column = 0; column < kGridSide; ++column) {
                const double wave = 6.0 * std::sin(0.3 * (frame + row + column));
                text += L"<p x=\"" + std::to_wstring(column * 16 + wave) + L"\" y=\"" +
                        std::to_wstring(row * 16 - wave) + L"\" u=\"" + std::to_wstring(column / 15.0) +
                        L"\" v=\"" + std::to_wstring(row / 15.0) + L"\"/>";
            }
        }
        text += L"</f>";
    }
    return text + L"</frames></grid>";
}

class GridStage {
public:
    GridStage()
    {
        m_picture = m_stage.sprites().GetImageSprite(L"IMAGE_S16_FOUNTAIN", true, true);
        m_grid = std::make_unique<CGridAnimation>(m_picture, QVCommon::Rect(0, 0, 240, 260));
        QVCommon::XMLDocument document;
        if (const QVCommon::XmlDocumentTree *tree = document.LoadText(GridText(), "bench grid"))
            m_grid->Read(*tree, L"bench grid");
        m_grid->SetPosition(400.0f, 200.0f);
    }
    bool ready()
    {
        return m_stage.ready() && m_picture && m_picture->IsReady() && m_grid->loaded &&
               m_grid->frameCount == kGridFrames;
    }

    void DrawGrid()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_grid->Update(20);
        m_grid->Draw(m_stage.graphics());
        glFinish();
    }
    void DrawMesh()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(255, 255, 255, 255));
        g->DrawMesh(m_picture->GetImage(), m_mesh.data(), kGridSide, kGridSide, false);
        g->SetColorizeImages(false);
        glFinish();
    }
    // The mesh as it is now.
    void TakeMesh() { m_mesh.assign(m_grid->GetMesh(), m_grid->GetMesh() + kGridSide * kGridSide); }

private:
    bench::SampleGLResources m_stage;
    QVCommon::CSpriteImage *m_picture = nullptr;
    std::unique_ptr<CGridAnimation> m_grid;
    std::vector<QVCommon::TexturedVertex> m_mesh;
};

// cpu_ratio = the grid's update and draw / DrawMesh of the same mesh: 1.3 or less.
void BM_GridRatio(benchmark::State &state)
{
    GridStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or sample picture");
    stage.DrawGrid();
    stage.TakeMesh();
    stage.DrawMesh();
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.DrawGrid(); });
        compare.baseline([&] { stage.DrawMesh(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.3, "16 x 16 grid, 40 frames");
}
BENCHMARK(BM_GridRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
