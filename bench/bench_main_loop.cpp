// One pass of the main loop's work for an empty frame, headless on a real
// OpenGL window: a fixed update, the variable step, drawing the (empty)
// widget tree into the render buffer and presenting it. Later layers add
// their own cost to each of these steps.
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/util/file_helpers.h"

#include "engine/window/KWindow.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class BenchApp : public QVCommon::QvAppBaseDidor {
public:
    void EmptyPass(int &lastTime, double &lag)
    {
        Update();
        UpdateF(1.0f);
        Draw(m_graphics);
        PresentFrame(lastTime, lag);
    }
};

} // namespace

static void BM_EmptyLoopPass(benchmark::State &state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string home = (std::filesystem::temp_directory_path() / "bench_main_loop_XXXXXX").string();
    if (!mkdtemp(home.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    QVCommon::InitUserDataPath(L"Tessellaria", L"Bench");

    auto *app = new BenchApp;
    if (app->Init()) {
        app->GetWindow()->setMaxFrameRate(-1); // measure the work, not the display's refresh
        int lastTime = 0;
        double lag = 0.0;
        for (auto _ : state)
            app->EmptyPass(lastTime, lag);
        app->GetWindow()->setQuit(true); // the loop's first pass ends it and shuts down
        app->Run();
    } else {
        state.SkipWithError("the application did not start");
    }
    delete app;
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_EmptyLoopPass)->Unit(benchmark::kMicrosecond);
