// A scene read and played in one run each, against the work it is measured by:
//
// Loading: a generated scene file of 200 objects (states, variables, actions
// with conditions and operations, events) read by the scene loader against
// the XML document alone reading the same file (3 or less).
//
// Ticking: one 10 ms update of that scene while 200 actions run (100 waiting
// in a Pause, 100 moving their object along a trajectory), as a share of the
// 10 ms tick (0.02 or less).
//
// Clicking: one left click through PreSceneLeftMouse, the hit test over 200
// objects and the LeftMouse of the object hit, as a share of the tick (0.01
// or less).
#include "bench/side_by_side.h"
#include "framework/common/xml/XMLDocument.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace QVGame;

namespace {

constexpr int kObjects = 200;
constexpr double kTickMs = 10.0;

// Objects in a grid of 20 by 10 cells of 60 by 60 pixels, each with a
// running and a clicked action; the background guards clicks with a
// condition that does not hold.
std::string SceneText()
{
    std::string text = R"(<Scenes><S><Objects><back><Variables lock="0"/>
      <States><s Enabled="1" Width="1366" Height="800" HitTest="Rect"/></States>
      <Actions><guard><Conditions><eq Arg1="lock" Arg2="$int_1"/></Conditions>
        <Operations><ShowTextMessage t="locked"/></Operations></guard></Actions>
      <Events><PreSceneLeftMouse a="guard"/></Events></back>)";
    for (int i = 0; i < kObjects; ++i) {
        std::string name = "o";
        name += std::to_string(i);
        const char *wait = i % 2 ? R"(<MoveObjectByTrajectory t="path" Time="100000000"/>)"
                                 : R"(<Pause Time="100000000"/>)";
        text += "<";
        text += name;
        text += R"( DisplayName="STR_)";
        text += name;
        text += R"("><Variables count="0" label="x"/><States><idle Enabled="1" HitTest="Rect" X=")";
        text += std::to_string(i % 20 * 60);
        text += R"(" Y=")";
        text += std::to_string(i / 20 * 60);
        text += R"(" Width="50" Height="50" Layer="1"/><done Visible="0"/></States>
          <Actions>
            <run><Operations>)";
        text += wait;
        text += R"(</Operations></run>
            <hit><Conditions><and><eq Arg1="label" Arg2="$str_x"/><gte Arg1="count" Arg2="$int_0"/></and></Conditions>
              <Operations><ChangeVariableValue v="count" n="1" o="+"/><ShowObject v="1"/></Operations></hit>
          </Actions>
          <Events><LeftMouse a="hit"/><SceneEnter a="run"/></Events></)";
        text += name;
        text += ">";
    }
    text += R"(</Objects><Trajectories><path Relative="1"><TrajectoryPoints><p Time="0" X="0" Y="0"/>
      <p Time="500" X="20" Y="10"/><p Time="1000" X="0" Y="0"/></TrajectoryPoints></path></Trajectories></S></Scenes>)";
    return text;
}

// The generated file in a folder of its own, with the game description naming it.
class SceneFolder {
public:
    SceneFolder() : m_previous(std::filesystem::current_path())
    {
        char name[] = "/tmp/bench-scene-XXXXXX";
        if (!mkdtemp(name))
            std::abort();
        m_folder = name;
        std::filesystem::current_path(m_folder);
        std::ofstream("game_desc.xml") << R"(<Game><Scene Name="S" File="s.xml"/></Game>)";
        std::ofstream("s.xml") << SceneText();
        m_controller = std::make_unique<CController>(std::make_unique<CGameDescription>(L"game_desc.xml", L""),
                                                     nullptr);
        SetController(m_controller.get());
    }
    ~SceneFolder()
    {
        SetController(nullptr);
        std::filesystem::current_path(m_previous);
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
    std::unique_ptr<CController> m_controller;
};

void BM_SceneLoadRatio(benchmark::State &state)
{
    // Both sides read the whole file into fresh buffers of a few megabytes;
    // kept by the allocator, they do not fault their pages in again on every
    // pass, which on a loaded machine swamped the work being compared.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    SceneFolder folder;
    CGameContainer container(L"ChapterSE", 1);
    bench::SideBySide sides;
    for (auto _ : state) {
        // A fresh database reads the file; letting its entries go is not timed.
        std::unique_ptr<CSceneDatabase> database;
        sides.ours([&] {
            database = std::make_unique<CSceneDatabase>(&container);
            benchmark::DoNotOptimize(database->GetScene(L"S"));
        });
        database.reset();
        sides.baseline([] {
            QVCommon::XMLDocument document;
            benchmark::DoNotOptimize(document.LoadFile(L"s.xml", -1));
            document.Clear();
        });
    }
    sides.report(state, bench::GoalOn::ThreadCpu, 3.0, "200 objects");
}
BENCHMARK(BM_SceneLoadRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Times one call of the work per iteration and reports its mean as a share of the tick.
template <typename Work> void ReportShareOfTick(benchmark::State &state, double goal, Work work)
{
    double cpuMs = 0;
    for (auto _ : state) {
        const double start = bench::threadCpuMs();
        work();
        cpuMs += bench::threadCpuMs() - start;
    }
    const double share = cpuMs / static_cast<double>(state.iterations()) / kTickMs;
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["share_of_tick"] = share;
    char label[96];
    std::snprintf(label, sizeof label, "share_of_tick %.4f, goal %.2f: %s", share, goal,
                  share <= goal ? "met" : "NOT met");
    state.SetLabel(label);
}

// The generated scene entered on a play screen, its SceneEnter having started
// the 200 running actions.
class EnteredScene {
public:
    EnteredScene() : m_scene(m_container.ChangeScene(L"S", nullptr, nullptr, nullptr)) {}
    CScene *get() const { return m_scene; }

private:
    SceneFolder m_folder;
    CGameContainer m_container{L"ChapterSE", 1};
    CScene *m_scene;
};

void BM_SceneTickShare(benchmark::State &state)
{
    EnteredScene scene;
    if (!scene.get()) {
        state.SkipWithError("the scene did not load");
        return;
    }
    ReportShareOfTick(state, 0.02, [&scene] { scene.get()->Update(10); });
}
BENCHMARK(BM_SceneTickShare)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_SceneClickShare(benchmark::State &state)
{
    EnteredScene scene;
    if (!scene.get()) {
        state.SkipWithError("the scene did not load");
        return;
    }
    // The last object of the grid, hit after every other one was tested.
    ReportShareOfTick(state, 0.01, [&scene] {
        scene.get()->MouseDown(19 * 60 + 10, 9 * 60 + 10, 0, 1);
        scene.get()->MouseUp(19 * 60 + 10, 9 * 60 + 10, 0, 1);
    });
}
BENCHMARK(BM_SceneClickShare)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
