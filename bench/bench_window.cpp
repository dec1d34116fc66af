// One empty frame through the OpenGL window (clear and present), headless.
#include "engine/core/factory.h"
#include "engine/window/gl/KWindowGL.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

static void BM_EmptyFrame(benchmark::State &state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL));
    if (!window || !window->createGameWindow(1366, 800, 1366, 800, -1, true, "bench", 0)) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    window->setMaxFrameRate(-1); // no wait for vertical blank: measure the work, not the display
    for (auto _ : state) {
        window->setViewTransform(0, 0, 0, 1, true);
        window->flipBackBuffer(false);
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
