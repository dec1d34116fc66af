// 2,000 textured 64 x 64 sprites per frame on the logical screen (1366 x
// 800) through the drawing context, against the best hand-written GL loop
// drawing the same quads with the same texture (bound once), both in the
// same run. Each side's frame is read back and hashed: the pictures must be
// equal.
//
// Batched: one Graphics batch for all sprites against one GL vertex array.
// Per sprite: the image drawing operation for each sprite (target, clip,
// world matrix, colour and blending are prepared for each) against one GL
// draw call per quad; the goal is on the main thread's CPU time, since the
// software renderer's own threads make wall time noisy.
#include "bench/gl_bench_app.h"
#include "engine/core/factory.h"
#include "engine/texture/KGraphicGL.h"
#include "engine/window/gl/KWindowGL.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/QvImageDidor.h"
#include "bench/plain_gl_sprites.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

using namespace QVCommon;

namespace {

constexpr int kSprites = 2000;
constexpr int kSide = 64;
constexpr int kWidth = 1366;
constexpr int kHeight = 800;
constexpr double kPerSpriteGoal = 1.2;

class SpriteScene {
public:
    SpriteScene()
    {
        if (!m_app.window())
            return;
        std::vector<uint32_t> pixels(kSide * kSide);
        for (int i = 0; i < kSide * kSide; ++i)
            pixels[i] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        m_image.SetBits(pixels.data(), kSide, kSide);
        m_image.SetNoFiltering(true);
        m_texture = static_cast<KGraphicGL *>(m_image.GetGraphic());
        m_graphics.reset(CreateGraphics(nullptr));
        std::mt19937 random(7);
        for (auto &[x, y] : m_positions) {
            x = static_cast<float>(random() % (kWidth - kSide));
            y = static_cast<float>(random() % (kHeight - kSide));
        }
    }

    bool ready() const { return m_graphics != nullptr; }

    // Hands the GL back to the engine as it expects to find it after the
    // plain loops; outside the timed frames.
    void restoreEngineState() { KGraphicGL::attachWindow(m_app.window()); }

    void graphicsBatched()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_graphics->BeginBatch(&m_image);
        for (const auto &[x, y] : m_positions)
            addSprite(x, y);
        m_graphics->EndBatch();
        glFinish();
    }

    void graphicsPerSprite()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const auto &[x, y] : m_positions)
            m_graphics->DrawImageXY(&m_image, static_cast<int>(x), static_cast<int>(y));
        glFinish();
    }

    // All quads in one vertex array, one draw call.
    void plainBatched()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_vertices.clear();
        m_texCoords.clear();
        const float u = texCoordEnd();
        for (const auto &[x, y] : m_positions) {
            const float top = kHeight - y, bottom = top - kSide;
            m_vertices.insert(m_vertices.end(), {x, top, x + kSide, top, x + kSide, bottom, x, bottom});
            m_texCoords.insert(m_texCoords.end(), {0, 0, u, 0, u, u, 0, u});
        }
        beginPlain();
        glVertexPointer(2, GL_FLOAT, 0, m_vertices.data());
        glTexCoordPointer(2, GL_FLOAT, 0, m_texCoords.data());
        glDrawArrays(GL_QUADS, 0, kSprites * 4);
        endPlain();
    }

    // One draw call per quad.
    void plainPerSprite()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        beginPlain();
        drawPlainSpritesOneCallEach(m_positions, kSprites, kSide, kHeight, texCoordEnd());
        endPlain();
    }

    // One glBegin-glEnd pair per quad.
    void plainImmediate()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        beginPlain();
        drawPlainSpritesImmediate(m_positions, kSprites, kSide, kHeight, texCoordEnd());
        endPlain();
    }

private:
    void addSprite(float x, float y)
    {
        m_graphics->BatchAddQuad(0, 0, kSide, kSide, x, y, 0, 1, 1, false, false, 0, 0);
    }

    float texCoordEnd() const
    {
        return m_texture->getTextureTarget(0) == GL_TEXTURE_2D ? 1.0f : static_cast<float>(kSide);
    }

    void beginPlain()
    {
        const GLenum target = m_texture->getTextureTarget(0);
        glDisable(GL_SCISSOR_TEST);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(target);
        glBindTexture(target, m_texture->getTextureName(0));
        // Sampled as the context's batch samples an unsmoothed image.
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
    }

    void endPlain() { glFinish(); }

    bench::GlBenchApp m_app{kWidth, kHeight};
    QvImageDidor m_image;
    KGraphicGL *m_texture = nullptr;
    std::unique_ptr<Graphics> m_graphics;
    std::pair<float, float> m_positions[kSprites];
    std::vector<GLfloat> m_vertices;
    std::vector<GLfloat> m_texCoords;
};

using Frame = void (SpriteScene::*)();

void runFrames(benchmark::State &state, Frame frame)
{
    SpriteScene scene;
    if (!scene.ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    for (auto _ : state) {
        (scene.*frame)();
        state.PauseTiming();
        scene.restoreEngineState();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_GraphicsBatchedSprites(benchmark::State &state)
{
    runFrames(state, &SpriteScene::graphicsBatched);
}
BENCHMARK(BM_GraphicsBatchedSprites)->Unit(benchmark::kMillisecond);

void BM_PlainGLBatchedSprites(benchmark::State &state)
{
    runFrames(state, &SpriteScene::plainBatched);
}
BENCHMARK(BM_PlainGLBatchedSprites)->Unit(benchmark::kMillisecond);

// Both loops frame by frame in one run, ratio = Graphics / plain GL; the
// hashes of the last frames drawn by each are compared.
void compareFrames(benchmark::State &state, Frame graphics, Frame plain, double goal)
{
    SpriteScene scene;
    if (!scene.ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    compareSpriteFrames(
        state, kWidth, kHeight, goal, [&] { (scene.*graphics)(); }, [&] { (scene.*plain)(); },
        [&] { scene.restoreEngineState(); });
}

void BM_PlainGLPerSpriteArrays(benchmark::State &state)
{
    runFrames(state, &SpriteScene::plainPerSprite);
}
BENCHMARK(BM_PlainGLPerSpriteArrays)->Unit(benchmark::kMillisecond);

void BM_PlainGLPerSpriteImmediate(benchmark::State &state)
{
    runFrames(state, &SpriteScene::plainImmediate);
}
BENCHMARK(BM_PlainGLPerSpriteImmediate)->Unit(benchmark::kMillisecond);

void BM_BatchedRatio(benchmark::State &state)
{
    compareFrames(state, &SpriteScene::graphicsBatched, &SpriteScene::plainBatched, 0.0);
}
BENCHMARK(BM_BatchedRatio)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_PerSpriteRatio(benchmark::State &state)
{
    compareFrames(state, &SpriteScene::graphicsPerSprite, &SpriteScene::plainImmediate, kPerSpriteGoal);
}
BENCHMARK(BM_PerSpriteRatio)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
