// The widget tree's cost per frame: one fixed update and one draw of a screen
// holding 200 widgets, each filling its rectangle, against the same 200
// rectangles filled straight through the drawing context, both in one run.
// The counter "ratio" is tree time / plain time (goal: 1.2 or less).
#include "bench/gl_bench_app.h"
#include "engine/core/factory.h"
#include "engine/texture/KGraphicGL.h"
#include "engine/window/gl/KWindowGL.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/common/ui/WidgetWrapper.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

using namespace QVCommon;

namespace {

// Builds a scene of coloured squares in two forms, as widgets under a screen and as plain lists of
// rectangles and colours, and times frames drawn from either. WidgetScene owns the window, the
// drawing context and both forms; treeFrame goes through the widget manager, while plainFrame
// calls the context directly. Two benchmarks time one form each through runFrames, and a third
// alternates them over a single scene so that both meet the same conditions.
constexpr int kWidgets = 200;
constexpr int kSide = 40;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Fills its rectangle in the first colour of its table.
class FilledWidget : public Widget {
public:
    void Draw(Graphics *g) override
    {
        // Colour 0 is the slot WidgetScene fills. Drawing starts at 0, 0, while plainFrame passes
        // x and y, so the widget's position must already be applied to g here.
        g->SetColor(GetColor(0));
        g->FillRect(0, 0, width, height);
    }
};

// A screen: redrawn on every tick like every screen of the game.
class Screen : public WidgetWrapper {};

class WidgetScene {
public:
    WidgetScene() : m_widgets(&m_app)
    {
        // Leaving here keeps m_graphics null, which makes ready() false.
        if (!m_app.window())
            return;
        m_graphics.reset(CreateGraphics(nullptr));
        m_widgets.SetScreenRect({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight});
        // The fixed seed gives each scene of a run the same squares and colours, so the separate
        // benchmarks draw equal pictures.
        std::mt19937 random(7);
        for (int i = 0; i < kWidgets; ++i) {
            // x runs from 0 to 759 and y from 0 to 559, so the far edges reach at most 799 and 599
            // and no square leaves the window.
            const Rect rect(static_cast<int>(random() % (kWidth - kSide)), static_cast<int>(random() % (kHeight - kSide)),
                            kSide, kSide);
            const Color fill(static_cast<int>(random() % 256), static_cast<int>(random() % 256),
                             static_cast<int>(random() % 256), 255);
            m_rects.push_back(rect);
            m_fills.push_back(fill);
            auto widget = std::make_unique<FilledWidget>();
            widget->ResizeRect(rect);
            widget->SetColor(0, fill);
            // The screen gets a plain pointer while m_children keeps ownership; moving the
            // unique_ptr does not move the widget.
            m_screen.AddWidget(widget.get());
            m_children.push_back(std::move(widget));
        }
        m_widgets.AddWidget(&m_screen);
    }
    // m_screen is destroyed before m_widgets, so it is taken out of the manager first.
    ~WidgetScene() { m_widgets.RemoveWidget(&m_screen); }

    bool ready() const { return m_graphics != nullptr; }

    void treeFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_widgets.UpdateFrame();
        m_widgets.DrawScreen(m_graphics.get());
        // Waits for GL to finish drawing, so the time covers the work and not just its queueing.
        glFinish();
    }

    void plainFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (size_t i = 0; i < m_rects.size(); ++i) {
            m_graphics->SetColor(m_fills[i]);
            m_graphics->FillRect(m_rects[i].x, m_rects[i].y, m_rects[i].width, m_rects[i].height);
        }
        glFinish();
    }

private:
    // Declared first, so the window is there before the context and the manager are made and
    // outlives both.
    bench::GlBenchApp m_app{kWidth, kHeight};
    std::unique_ptr<Graphics> m_graphics;
    WidgetManager m_widgets;
    Screen m_screen;
    std::vector<std::unique_ptr<FilledWidget>> m_children;
    std::vector<Rect> m_rects;
    std::vector<Color> m_fills;
};

using Frame = void (WidgetScene::*)();

void runFrames(benchmark::State &state, Frame frame)
{
    WidgetScene scene;
    if (!scene.ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    for (auto _ : state)
        (scene.*frame)();
    state.SetItemsProcessed(state.iterations() * kWidgets);
}

void BM_WidgetTreeFrame(benchmark::State &state)
{
    runFrames(state, &WidgetScene::treeFrame);
}
BENCHMARK(BM_WidgetTreeFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainFillRects(benchmark::State &state)
{
    runFrames(state, &WidgetScene::plainFrame);
}
BENCHMARK(BM_PlainFillRects)->Unit(benchmark::kMicrosecond);

// Both frames in turn in one run: ratio = tree time / plain time.
void BM_WidgetTreeRatio(benchmark::State &state)
{
    WidgetScene scene;
    if (!scene.ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration treeTime{}, plainTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        scene.treeFrame();
        const Clock::time_point middle = Clock::now();
        scene.plainFrame();
        treeTime += middle - start;
        plainTime += Clock::now() - middle;
    }
    const double frames = static_cast<double>(state.iterations());
    const double treeUs = std::chrono::duration<double, std::micro>(treeTime).count() / frames;
    const double plainUs = std::chrono::duration<double, std::micro>(plainTime).count() / frames;
    state.counters["tree_us"] = treeUs;
    state.counters["plain_us"] = plainUs;
    // For example, 300 us against 250 us gives 1.2; a plain time of zero gives 0 instead of a
    // division by zero.
    state.counters["ratio"] = plainUs > 0 ? treeUs / plainUs : 0;
}
BENCHMARK(BM_WidgetTreeRatio)->Unit(benchmark::kMicrosecond);

} // namespace
