// Sprites against the drawing they wrap, each pair timed frame by frame in
// one run (ratio = sprite time / reference time):
// - 2,000 CSpriteImage::DrawXY against the same Graphics::DrawImageXY calls;
// - a 500-sprite FX tree with running actions, updated and drawn, against the
//   same images drawn through transforms computed beforehand;
// - 2,000 live particles, updated and drawn, against one DrawTrianglesTex of
//   the same quads;
// - the Voronoi sweep over 10,000 sites against 1,000, and over 10,000 sites
//   on a line against as many scattered.
// The pictures are the generated sample data: run from the game folder.
#include "bench/gl_bench_app.h"
#include "engine/core/factory.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxParticleSystemQuad.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/CVoronoiDiagram.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace QVCommon;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
const wchar_t *const kPicture = L"gfx/s01/lamp.png";

// The window, the sprite manager and a context drawing to the screen.
class Stage {
public:
    Stage()
    {
        // The application object entered its own folder; the pictures are here.
        std::filesystem::current_path(m_folder);
        g_spriteManager = &m_sprites;
        m_graphics.reset(CreateGraphics(nullptr));
        picture = m_sprites.GetImageSprite(kPicture, false, false);
    }
    ~Stage() { g_spriteManager = nullptr; }
    bool ready() { return m_app.ready() && picture->IsReady(); }
    Graphics *graphics() { return m_graphics.get(); }

    CSpriteImage *picture = nullptr;

private:
    std::filesystem::path m_folder = std::filesystem::current_path();
    bench::GlBenchApp m_app{kWidth, kHeight};
    SpriteManager m_sprites;
    std::unique_ptr<Graphics> m_graphics;
};

using Clock = std::chrono::steady_clock;

// Runs both frames per iteration and reports their mean times and ratio.
void compare(benchmark::State &state, const std::function<void()> &measured, const std::function<void()> &reference,
             bool gl = true)
{
    // One untimed frame of each first: textures upload, caches fill.
    measured();
    reference();
    Clock::duration measuredTime{}, referenceTime{};
    auto timed = [gl](const std::function<void()> &frame) {
        const Clock::time_point start = Clock::now();
        frame();
        if (gl)
            glFinish();
        return Clock::now() - start;
    };
    // The order changes every frame, so that neither side pays for the other.
    bool measuredFirst = true;
    for (auto _ : state) {
        if (measuredFirst) {
            measuredTime += timed(measured);
            referenceTime += timed(reference);
        } else {
            referenceTime += timed(reference);
            measuredTime += timed(measured);
        }
        measuredFirst = !measuredFirst;
    }
    const double frames = static_cast<double>(state.iterations());
    const double measuredMs = std::chrono::duration<double, std::milli>(measuredTime).count() / frames;
    const double referenceMs = std::chrono::duration<double, std::milli>(referenceTime).count() / frames;
    state.counters["sprite_ms"] = measuredMs;
    state.counters["reference_ms"] = referenceMs;
    state.counters["ratio"] = referenceMs > 0 ? measuredMs / referenceMs : 0;
}

std::vector<std::pair<int, int>> positions(int count)
{
    std::mt19937 random(7);
    std::vector<std::pair<int, int>> out(static_cast<size_t>(count));
    for (auto &[x, y] : out) {
        x = static_cast<int>(random() % (kWidth - 64));
        y = static_cast<int>(random() % (kHeight - 64));
    }
    return out;
}

void BM_ImageSpriteDrawXYRatio(benchmark::State &state)
{
    Stage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or sample picture");
    const auto places = positions(2000);
    Graphics *g = stage.graphics();
    CImageBase *image = stage.picture->GetImage();
    compare(
        state, [&] { for (const auto &[x, y] : places) stage.picture->DrawXY(g, x, y); },
        [&] { for (const auto &[x, y] : places) g->DrawImageXY(image, x, y); });
}
BENCHMARK(BM_ImageSpriteDrawXYRatio)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_FxTreeRatio(benchmark::State &state)
{
    Stage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or sample picture");
    // Ten groups of 49 turning, fading, moving children under one root.
    CFxSprite root(stage.picture, false);
    std::vector<CFxSprite *> all = {&root};
    const auto places = positions(500);
    for (int group = 0; group < 10; ++group) {
        auto *parent = new CFxSprite(stage.picture, false);
        parent->SetPosition(places[static_cast<size_t>(group)].first, places[static_cast<size_t>(group)].second);
        root.AddChild(parent);
        all.push_back(parent);
        for (int i = 0; i < 49; ++i) {
            auto *child = new CFxSprite(stage.picture, false);
            child->SetPosition(i * 3, i * 2);
            auto *loop = new FxSpriteActionLoop(0);
            auto *both = new FxSpriteActionParallel;
            both->AddAction(new FxSpriteActionRotateTo(180, true, 1000 + i));
            both->AddAction(new FxSpriteActionFadeTo(0.5f, 700));
            loop->AddAction(both);
            loop->AddAction(new FxSpriteActionMoveTo(5, 5, 300, true));
            child->RunAction(loop);
            parent->AddChild(child);
            all.push_back(child);
        }
    }
    root.Update(16);
    std::vector<QvTransform> fixed;
    for (CFxSprite *sprite : all)
        fixed.push_back(sprite->GetTransform());
    Graphics *g = stage.graphics();
    CImageBase *image = stage.picture->GetImage();
    compare(
        state,
        [&] {
            root.Update(16);
            root.Draw(g);
        },
        [&] {
            for (QvTransform &transform : fixed) {
                g->SetColorizeImages(true);
                g->SetColor(Color(255, 255, 255, 200));
                g->DrawImageTransformedWhole(image, &transform, 0, 0);
                g->SetColorizeImages(false);
            }
        });
}
BENCHMARK(BM_FxTreeRatio)->Unit(benchmark::kMillisecond);

void BM_ParticlesRatio(benchmark::State &state)
{
    Stage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or sample picture");
    CFxParticleSystemQuad particles;
    particles.SetCapacity(2000);
    particles.positionType = CFxParticleSystem::Relative;
    particles.sourceX = 400;
    particles.sourceY = 300;
    particles.life = 1000;
    particles.emissionRate = 1e6f;
    particles.angleVar = 180;
    particles.speed = 50;
    particles.startSize = 16;
    particles.endSize = -1;
    for (float &channel : particles.startColor)
        channel = 1;
    particles.SetTexture(stage.picture);
    particles.Update(16);
    Graphics *g = stage.graphics();
    compare(
        state,
        [&] {
            particles.Update(16);
            particles.Draw(g, 1);
        },
        [&] {
            stage.picture->DrawTrianglesTex(g, particles.GetQuads(), particles.GetParticleCount() * 2,
                                            particles.GetParticleTotal() * 4, particles.GetIndices(), false);
        });
    state.counters["particles"] = particles.GetParticleCount();
}
BENCHMARK(BM_ParticlesRatio)->Unit(benchmark::kMillisecond);

std::vector<VoronoiPoint> randomSites(int count)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
    std::vector<VoronoiPoint> sites(static_cast<size_t>(count));
    for (VoronoiPoint &site : sites)
        site = {coordinate(random), coordinate(random)};
    return sites;
}

void BM_VoronoiTenfoldRatio(benchmark::State &state)
{
    const std::vector<VoronoiPoint> many = randomSites(10000), few = randomSites(1000);
    compare(
        state, [&] { std::unique_ptr<CVoronoiDiagram>(CVoronoiDiagram::Build(many)); },
        [&] { std::unique_ptr<CVoronoiDiagram>(CVoronoiDiagram::Build(few)); }, false);
}
BENCHMARK(BM_VoronoiTenfoldRatio)->Unit(benchmark::kMillisecond);

// 10,000 sites along one horizontal line and along a diagonal against the
// same number scattered: about 1 while the beach line stays balanced, some
// hundreds when it degenerates into a chain.
void BM_VoronoiOnALineRatio(benchmark::State &state)
{
    constexpr int kSites = 10000;
    std::vector<VoronoiPoint> line, diagonal;
    for (int i = 0; i < kSites; ++i) {
        line.push_back({static_cast<double>(i), 500.0});
        diagonal.push_back({static_cast<double>(i), static_cast<double>(i)});
    }
    const std::vector<VoronoiPoint> scattered = randomSites(kSites);
    compare(
        state,
        [&] {
            std::unique_ptr<CVoronoiDiagram>(CVoronoiDiagram::Build(line));
            std::unique_ptr<CVoronoiDiagram>(CVoronoiDiagram::Build(diagonal));
        },
        [&] {
            std::unique_ptr<CVoronoiDiagram>(CVoronoiDiagram::Build(scattered));
            std::unique_ptr<CVoronoiDiagram>(CVoronoiDiagram::Build(scattered));
        },
        false);
}
BENCHMARK(BM_VoronoiOnALineRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
