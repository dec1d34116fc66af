// 2,000 textured 64 x 64 sprites per frame through the engine's blit, against
// a plain GL loop drawing the same quads with the same texture; the last
// benchmark draws both in the same run and reports their ratio and the
// hashes of the two pictures.
#include "engine/core/factory.h"
#include "engine/texture/KGraphicGL.h"
#include "engine/window/gl/KWindowGL.h"
#include "bench/plain_gl_sprites.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kSprites = 2000;
constexpr int kSide = 64;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

class SpriteScene {
public:
    SpriteScene()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        m_window.reset(static_cast<KWindowGL *>(createKWindow(K_RENDERER_OPENGL)));
        if (!m_window || !m_window->createGameWindow(kWidth, kHeight, kWidth, kHeight, -1, true, "bench", 0)) {
            m_window.reset();
            return;
        }
        std::vector<uint32_t> pixels(kSide * kSide);
        for (int i = 0; i < kSide * kSide; ++i)
            pixels[i] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        m_texture.reset(static_cast<KGraphicGL *>(createKGraphic()));
        m_texture->loadPixels(pixels.data(), kSide, kSide, true, true, false, nullptr);
        std::mt19937 random(7);
        for (auto &[x, y] : m_positions) {
            x = static_cast<float>(random() % (kWidth - kSide));
            y = static_cast<float>(random() % (kHeight - kSide));
        }
    }

    bool ready() const { return m_window != nullptr; }

    void engineFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const auto &[x, y] : m_positions)
            m_texture->drawImageBlendedF(0, 0, kSide, kSide, x, y, false, false);
        glFinish();
    }

    // The same quads, one draw call each as the engine makes them, with
    // nothing but the GL calls a hand-written loop needs.
    void plainFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        const GLenum target = m_texture->getTextureTarget(0);
        const float u = target == GL_TEXTURE_2D ? 1.0f : static_cast<float>(kSide);
        glEnable(target);
        glBindTexture(target, m_texture->getTextureName(0));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        drawPlainSpritesOneCallEach(m_positions, kSprites, kSide, kHeight, u);
        glFinish();
        // Hand the GL back to the engine as it expects to find it.
        KGraphicGL::attachWindow(m_window.get());
    }

private:
    std::unique_ptr<KWindowGL> m_window;
    std::unique_ptr<KGraphicGL> m_texture;
    std::pair<float, float> m_positions[kSprites];
};

void BM_EngineSprites(benchmark::State &state)
{
    SpriteScene scene;
    if (!scene.ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    for (auto _ : state)
        scene.engineFrame();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMillisecond);

void BM_PlainGLSprites(benchmark::State &state)
{
    SpriteScene scene;
    if (!scene.ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    for (auto _ : state)
        scene.plainFrame();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_PlainGLSprites)->Unit(benchmark::kMillisecond);

// Both loops frame by frame in one run: ratio = engine / plain GL.
void BM_EngineToPlainGLRatio(benchmark::State &state)
{
    SpriteScene scene;
    if (!scene.ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    compareSpriteFrames(
        state, kWidth, kHeight, 0.0, [&] { scene.engineFrame(); }, [&] { scene.plainFrame(); }, [] {});
}
BENCHMARK(BM_EngineToPlainGLRatio)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
