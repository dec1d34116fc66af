// The hint system on a generated scene of 200 objects, each a pick-up whose
// click needs a flag of its own and a use of an item:
//
// Search: FindHintTargets over the loaded scene, against loading the same
// scene file (reported side by side; the search runs once per scene).
//
// Best target: one variable notice and GetBestTarget, against evaluating
// every condition of its targets once in place. Goal: at most 2 on CPU time.
#include "bench/side_by_side.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/logic/CCachedCondition.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CSceneLoader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace QVGame;
namespace fs = std::filesystem;

namespace {

constexpr int kObjects = 200;

std::string GeneratedScene()
{
    std::string text = "<Scenes><S_GEN><Objects>\n";
    for (int i = 0; i < kObjects; ++i) {
        // Not "o" + std::to_string(i): GCC 12 warns of a false overlap there.
        const std::string name = std::string("o").append(std::to_string(i));
        text += "<" + name + "><Variables ready=\"0\"/>"
                "<States><normal X=\"" + std::to_string(i * 5) + "\" Y=\"40\" Width=\"30\" Height=\"30\" Enabled=\"1\"/></States>"
                "<Events><LeftMouse a=\"take\"/></Events><Actions>"
                "<take><Conditions><eq Arg1=\"ready\" Arg2=\"$int_1\"/><eq Arg1=\"$str_tool\" Arg2=\"$str_arg\"/></Conditions>"
                "<Operations><AddInventoryItem item=\"" + name + "\"/><PlaySoundSample name=\"sg_take\"/></Operations></take>"
                "</Actions></" + name + ">\n";
    }
    return text + "</Objects></S_GEN></Scenes>\n";
}

// A game folder in a temporary directory holding the generated scene; the
// working directory is the game folder while it lives.
class GeneratedGame {
public:
    GeneratedGame() : m_previous(fs::current_path())
    {
        char pattern[] = "/tmp/bench_hints_XXXXXX";
        m_root = mkdtemp(pattern);
        fs::current_path(m_root);
        std::ofstream("game_desc.xml") << R"(<Game><Scene Name="S_GEN" File="gen.xml"/></Game>)";
        std::ofstream("gen.xml") << GeneratedScene();
        m_controller = std::make_unique<CController>(std::make_unique<CGameDescription>(L"game_desc.xml", L""),
                                                     nullptr);
        SetController(m_controller.get());
        m_container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
    }
    ~GeneratedGame()
    {
        m_container.reset();
        SetController(nullptr);
        m_controller.reset();
        fs::current_path(m_previous);
        fs::remove_all(m_root);
    }

    CGameContainer *container() const { return m_container.get(); }
    CScene *Load() { return m_container->GetDatabase()->GetScene(L"S_GEN"); }

private:
    fs::path m_previous;
    fs::path m_root;
    std::unique_ptr<CController> m_controller;
    std::unique_ptr<CGameContainer> m_container;
};

void BM_LoadSceneFile(benchmark::State &state)
{
    GeneratedGame game;
    for (auto _ : state) {
        CEntryAllocator allocator(game.container()->GetDatabase());
        CScene *scene = CSceneLoader(&allocator).Load(L"S_GEN", 1, L"ChapterSE");
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_LoadSceneFile)->Unit(benchmark::kMicrosecond);

void BM_FindHintTargets(benchmark::State &state)
{
    GeneratedGame game;
    CScene *scene = game.Load();
    CHint *hint = game.container()->GetHint();
    size_t found = 0;
    for (auto _ : state) {
        HintTargetList list;
        hint->FindHintTargets(list, scene);
        found = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["targets"] = static_cast<double>(found);
}
BENCHMARK(BM_FindHintTargets)->Unit(benchmark::kMicrosecond);

// The cache of the generated scene's targets, filled once.
CHintCache *FillCache(GeneratedGame &game)
{
    CHint *hint = game.container()->GetHint();
    hint->OnSceneEntered(game.Load());
    return hint->GetCache();
}

// One variable notice and the best target of the scene, against evaluating
// every condition of the cached targets once in place.
void BM_BestTargetRatio(benchmark::State &state)
{
    GeneratedGame game;
    CHintCache *cache = FillCache(game);
    int value = 0;
    bench::SideBySide timing;
    for (auto _ : state) {
        timing.ours([&] {
            value ^= 1;
            cache->OnGameEvent(nullptr, CCachedHintTarget::kNoticeVariable, L"S_GEN.o7.ready", value);
            benchmark::DoNotOptimize(cache->GetBestTarget(L"S_GEN"));
        });
        timing.baseline([&] {
            int holding = 0;
            for (const auto &target : cache->GetTargets()) {
                for (const auto &condition : target->conditions)
                    holding += condition->Evaluate() ? 1 : 0;
            }
            benchmark::DoNotOptimize(holding);
        });
    }
    timing.report(state, bench::GoalOn::ThreadCpu, 2.0,
                  std::to_string(cache->GetTargets().size()) + " targets");
}
BENCHMARK(BM_BestTargetRatio)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
