// Each Direct3D renderer (over the OpenGL-backed device) against the OpenGL
// renderer, one presented frame of each in the same run: 2,000 64 x 64
// sprites, a lit batch of 500 vertices of quads and coloured triangles, and a
// 1366 x 800 render target stretched over the window. Each side's window,
// textures, batch and target are made under its own renderer code; the frames
// move by a pixel each time, so that no frame repeats the one before. The
// label gives the largest channel difference between the two read-backs.
#include "bench/side_by_side.h"
#include "engine/core/factory.h"
#include "engine/image/KImageData.h"
#include "engine/texture/KGraphic.h"
#include "engine/window/KBatch.h"
#include "engine/window/KWindow.h"
#include "engine/window/d3d/KWindowD3D.h"
#include "engine/window/d3d/KWindowD3D9.h"
#include "engine/window/gl/KWindowGL.h"
#include "platform/d3d/gl_d3d8.h"
#include "platform/d3d/gl_d3d9.h"
#include "platform/d3d/runtime_loader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1366;
constexpr int kHeight = 800;
constexpr int kSprites = 2000;
constexpr int kSpriteSide = 64;
constexpr int kLitVertices = 500;
constexpr int kQuadVertices = 6;
constexpr int kTriangleVertices = 3;
// Quads and triangles in turn, as many as the lit batch holds.
constexpr int kLitPairs = kLitVertices / (kQuadVertices + kTriangleVertices);

std::vector<uint32_t> spritePixels()
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kSpriteSide) * kSpriteSide);
    for (int y = 0; y < kSpriteSide; ++y)
        for (int x = 0; x < kSpriteSide; ++x) {
            const bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;
            pixels[static_cast<size_t>(y) * kSpriteSide + x] =
                packPixel(static_cast<uint32_t>(x * 4), static_cast<uint32_t>(y * 4), 160, inside ? 255 : 0);
        }
    return pixels;
}

struct Place {
    float x, y;
};

std::vector<Place> places(int count, int width, int height)
{
    std::mt19937 random(11);
    std::vector<Place> out(static_cast<size_t>(count));
    for (Place &place : out) {
        place.x = static_cast<float>(random() % static_cast<unsigned>(width));
        place.y = static_cast<float>(random() % static_cast<unsigned>(height));
    }
    return out;
}

// A Direct3D window's back buffer, 8-bit RGBA; false for another kind of window.
template <class Window> bool readBackBuffer(KWindow *window, std::vector<uint32_t> &pixels)
{
    auto *d3d = dynamic_cast<Window *>(window);
    if (!d3d)
        return false;
    KImageData image;
    if (d3d->getBackBufferAsImage(image, kWidth, kHeight))
        pixels.assign(image.pixels, image.pixels + image.pixelCount());
    return true;
}

// One renderer's window and the frame's objects, made under its code.
class RendererSide {
public:
    explicit RendererSide(int code)
    {
        m_window.reset(createKWindow(code));
        if (!m_window || !m_window->createGameWindow(kWidth, kHeight, kWidth, kHeight, -1, true, "bench", 0)) {
            m_window.reset();
            return;
        }
        m_window->setMaxFrameRate(-1); // measure the work, not the display
        m_sprite.reset(createKGraphic());
        m_target.reset(createKGraphic());
        m_batch.reset(createKBatch());
        const std::vector<uint32_t> pixels = spritePixels();
        m_ready = m_sprite && m_target && m_batch &&
                  m_sprite->loadPixels(pixels.data(), kSpriteSide, kSpriteSide, true, true) &&
                  m_target->makeRenderTarget(kWidth, kHeight, true, true, false) &&
                  m_batch->allocateVertices(kLitVertices, 1);
    }
    ~RendererSide()
    {
        // The objects go before the window that owns their device.
        makeCurrent();
        m_batch.reset();
        m_target.reset();
        m_sprite.reset();
        m_window.reset();
    }
    bool ready() const { return m_ready; }
    KWindow *window() { return m_window.get(); }

    // The OpenGL window's context is current only while its side draws.
    void makeCurrent()
    {
        if (auto *gl = dynamic_cast<KWindowGL *>(m_window.get()))
            gl->makeContextCurrent();
    }

    void frame(int number, bool present = true)
    {
        makeCurrent();
        const float shift = static_cast<float>(number % 8);
        m_window->setViewTransform(0, 0, 0, 1, true);
        m_target->beginRenderToTarget();
        m_sprite->fillRect(0, 0, kWidth, kHeight, 0.1f, 0.2f, 0.3f, 1.0f);
        m_sprite->drawImageBlended(0, 0, kSpriteSide, kSpriteSide, static_cast<short>(100 + shift), 100, false,
                                   false);
        m_target->endRenderToTarget();
        m_target->drawImageStretched(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, 1.0f, 0.0f, false, false, 0, 0);
        for (const Place &place : m_places)
            m_sprite->drawImageBlended(0, 0, kSpriteSide, kSpriteSide, static_cast<short>(place.x + shift),
                                       static_cast<short>(place.y), false, false);
        m_batch->beginBatch(m_sprite.get());
        for (int i = 0; i < kLitPairs; ++i) {
            const Place &place = m_places[static_cast<size_t>(i)];
            m_batch->addImageTransformed(0, 0, kSpriteSide, kSpriteSide, place.x + shift, place.y,
                                         static_cast<float>(i * 7), 0.75f, 0.8f, false, false, 0, 0);
            const float x = place.y + shift, y = place.x * 0.5f;
            m_batch->addTriangle3DColored(0, 0, 64, 0, 0, 64, x, y, 0, 1, 1, 0.5f, 0.5f, x + 40, y, 0, 1, 0.5f, 1,
                                          0.5f, x, y + 40, 0, 1, 0.5f, 0.5f, 1);
        }
        m_batch->endBatch();
        if (present)
            m_window->flipBackBuffer(false);
    }

    // The frame's picture, 8-bit RGBA, without presenting it.
    std::vector<uint32_t> picture(int number)
    {
        frame(number, false);
        std::vector<uint32_t> pixels;
        if (auto *gl = dynamic_cast<KWindowGL *>(m_window.get())) {
            int width = 0, height = 0;
            std::unique_ptr<uint32_t[]> read = gl->readPicture(width, height);
            if (read && width == kWidth && height == kHeight)
                pixels.assign(read.get(), read.get() + static_cast<size_t>(width) * height);
        } else if (!readBackBuffer<KWindowD3D9>(m_window.get(), pixels)) {
            readBackBuffer<KWindowD3D>(m_window.get(), pixels);
        }
        m_window->flipBackBuffer(false);
        return pixels;
    }

private:
    std::unique_ptr<KWindow> m_window;
    std::unique_ptr<KGraphic> m_sprite;
    std::unique_ptr<KGraphic> m_target;
    std::unique_ptr<KBatch> m_batch;
    std::vector<Place> m_places = places(kSprites, kWidth - kSpriteSide - 8, kHeight - kSpriteSide);
    bool m_ready = false;
};

// The largest difference of a red, green or blue byte, and where it is.
std::string largestDifference(const std::vector<uint32_t> &ours, const std::vector<uint32_t> &baseline)
{
    if (ours.empty() || ours.size() != baseline.size())
        return "read-backs unavailable";
    int largest = 0;
    size_t at = 0;
    for (size_t i = 0; i < ours.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((ours[i] >> shift) & 0xFFu);
            const int b = static_cast<int>((baseline[i] >> shift) & 0xFFu);
            if (std::abs(a - b) > largest) {
                largest = std::abs(a - b);
                at = i;
            }
        }
    char text[96];
    std::snprintf(text, sizeof text, "largest channel difference %d at (%zu, %zu)", largest, at % kWidth, at / kWidth);
    return text;
}

// A Direct3D renderer: its code and how its runtime is offered.
struct Direct3DRenderer {
    int code;
    void (*offer)();
};

constexpr Direct3DRenderer kDirect3D9{K_RENDERER_D3D9, [] {
    platform::d3d::offerDirect3D9(platform::d3d::Direct3D9Library{true, &platform::d3d::createGLDirect3D9});
}};
constexpr Direct3DRenderer kDirect3D8{K_RENDERER_D3D8, [] {
    platform::d3d::offerDirect3D8(platform::d3d::Direct3D8Library{true, &platform::d3d::createGLDirect3D8});
}};

void frameRatio(benchmark::State &state, const Direct3DRenderer &renderer)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RendererSide openGL(K_RENDERER_OPENGL);
    renderer.offer();
    RendererSide direct3D(renderer.code);
    platform::d3d::withdrawDirect3D();
    if (!openGL.ready() || !direct3D.ready())
        return state.SkipWithError("no OpenGL or Direct3D window");
    const std::string difference = largestDifference(direct3D.picture(0), openGL.picture(0));
    bench::SideBySide sides;
    int number = 1;
    for (auto _ : state) {
        // The order changes every frame, so that neither side pays for the other.
        if (number % 2) {
            sides.ours([&] { direct3D.frame(number); });
            sides.baseline([&] { openGL.frame(number); });
        } else {
            sides.baseline([&] { openGL.frame(number); });
            sides.ours([&] { direct3D.frame(number); });
        }
        ++number;
    }
    sides.report(state, bench::GoalOn::ThreadCpu, 1.3, difference);
}

void BM_D3D9FrameRatio(benchmark::State &state)
{
    frameRatio(state, kDirect3D9);
}
BENCHMARK(BM_D3D9FrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_D3D8FrameRatio(benchmark::State &state)
{
    frameRatio(state, kDirect3D8);
}
BENCHMARK(BM_D3D8FrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
