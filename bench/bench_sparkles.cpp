// One sparkle swarm of 40 particles flying into a task item, updated and
// drawn each frame, against the same 40 sparkle pictures added to a plain
// batch at places, sizes and alphas computed beforehand (the swarm's share
// should be 1.2x or less on the main thread's CPU time). It uses the sample
// game's sparkle picture, so it runs in the game folder.
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/game/play/tasks/CItemSparkleFlight.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <vector>

using namespace QVGame;

namespace {

constexpr int kParticles = 40;
// Long enough that every particle stays on its curve while the benchmark runs.
constexpr int kFlightMs = 10000000;

class SwarmStage {
public:
    SwarmStage() : m_flight({600, 690}, {90, 90})
    {
        m_sparkle = m_stage.sprites().GetImageSprite(CItemSparkleFlight::kSparkleImage, true, true);
        std::vector<SparklePoint> sources;
        for (int i = 0; i < kParticles; ++i)
            sources.push_back({300.0f + 7.0f * static_cast<float>(i), 200.0f + 3.0f * static_cast<float>(i)});
        m_flight.SetSources(sources);
        m_flight.Start(kFlightMs);
        // Past every particle's stagger and fade-in: all 40 are drawn.
        m_flight.Update(2000);
        for (int i = 0; i < kParticles; ++i) {
            CItemSparkleFlight::Look look;
            if (m_flight.GetLook(i, 1.0f, look))
                m_looks.push_back(look);
        }
    }
    bool ready() { return m_stage.ready() && m_sparkle && m_sparkle->IsReady() && m_looks.size() == kParticles; }

    void DrawSwarm()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_flight.Update(20);
        m_flight.Draw(m_stage.graphics(), 1.0f);
        glFinish();
    }
    void DrawBatch()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        const float w = static_cast<float>(m_sparkle->GetWidth()), h = static_cast<float>(m_sparkle->GetHeight());
        g->SetColorizeImages(true);
        g->SetDrawMode(1);
        m_sparkle->BeginBatch(g);
        for (const CItemSparkleFlight::Look &look : m_looks)
            m_sparkle->BatchAddQuad(g, 0.0f, 0.0f, w, h, look.position.x - w / 2.0f, look.position.y - h / 2.0f, 0.0f,
                                    look.size, look.alpha, false, false, 0.0f, 0.0f);
        m_sparkle->EndBatch(g);
        g->SetDrawMode(0);
        g->SetColorizeImages(false);
        glFinish();
    }

private:
    bench::SampleGLResources m_stage;
    QVCommon::CSpriteImage *m_sparkle = nullptr;
    CItemSparkleFlightRect m_flight;
    std::vector<CItemSparkleFlight::Look> m_looks;
};

// cpu_ratio = the swarm's update and draw / the same pictures in a plain batch: 1.2 or less.
void BM_SparkleSwarmRatio(benchmark::State &state)
{
    SwarmStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or sample picture");
    stage.DrawSwarm();
    stage.DrawBatch();
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.DrawSwarm(); });
        compare.baseline([&] { stage.DrawBatch(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.2, "40 sparkles");
}
BENCHMARK(BM_SparkleSwarmRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
