// The quest panel's layout: measuring each cell's picture, loading the
// pictures of its objects and generating the glow behind each.
//
// BM_QuestLayoutRatio: laying out a 12-item panel (pictures and glows)
// against ImageManager::ScaleImage of the same 12 pictures to their cell
// size, in the same run. Reported, no goal.
//
// BM_SamplePanelLayout: laying out the sample hay list's panel (three cells)
// as the first update does; it must fit in one 20 ms update.
//
// It runs in the game folder (the sample chapter's scenes and pictures).
#include "bench/gl_bench_app.h"
#include "bench/side_by_side.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CImageBase.h"
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace QVGame;

namespace {

// The sample barn loaded on a window with the game's pictures.
class SampleBarn {
public:
    SampleBarn()
    {
        // The application object entered its own folder; the game data is here.
        std::filesystem::current_path(m_folder);
        m_controller = std::make_unique<CController>(
            std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml",
                                               L"properties/invariant/game_info.xml"),
            nullptr);
        m_resources.UseCaches(&m_images, &m_fonts);
        m_resources.ParseResourcesFile(L"properties/invariant/resources.xml");
        QVCommon::SetSpriteResources(&m_resources);
        QVCommon::g_spriteManager = &m_sprites;
        SetController(m_controller.get());
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        barn = container->GetDatabase()->GetScene(L"S_1_BARN");
    }
    ~SampleBarn()
    {
        container.reset();
        SetController(nullptr);
        QVCommon::g_spriteManager = nullptr;
        QVCommon::SetSpriteResources(nullptr);
    }
    bool ready() const { return m_app.ready() && barn; }

    std::unique_ptr<CGameContainer> container;
    CScene *barn = nullptr;

private:
    std::filesystem::path m_folder = std::filesystem::current_path();
    bench::GlBenchApp m_app;
    QVCommon::ImageManager m_images;
    QVCommon::FontManager m_fonts;
    QVCommon::ResourceManager m_resources;
    QVCommon::SpriteManager m_sprites;
    std::unique_ptr<CController> m_controller;
};

// Twelve cells, each standing for one of the sample's quest objects in turn.
CTaskQuest *TwelveItemPanel(SampleBarn &stage)
{
    static const wchar_t *const kObjects[] = {L"S_1_BARN.bucket", L"S_1_BARN_HO.lamp", L"S_1_BARN_HO.cup",
                                              L"S_1_BARN_HO.corkscrew", L"S_1_BARN.mg_part1",
                                              L"S_1_BARN_HO.mg_part2"};
    CEntryAllocator *allocator = stage.container->GetDatabase()->GetAllocator();
    CTaskQuest *panel = allocator->NewTaskQuest(L"S_1_BARN.bench_panel", stage.barn);
    for (int i = 0; i < 12; ++i) {
        CTaskItemQuest *item = allocator->NewTaskItemQuest(L"item" + std::to_wstring(i), panel);
        item->AddObject(kObjects[i % 6]);
        item->generateHighlights = true;
        panel->AddItem(item);
    }
    panel->cellSize = {90, 90};
    panel->cursorIconSize = {70, 70};
    panel->cellSpace = 10;
    panel->cellsArea = {231, 680, 904, 100};
    return panel;
}

void BM_QuestLayoutRatio(benchmark::State &state)
{
    SampleBarn stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or sample barn");
    CTaskQuest *panel = TwelveItemPanel(stage);
    panel->LayoutCells();
    std::vector<std::pair<QVCommon::CImageBase *, float>> pictures;
    for (CTaskItemBase *base : panel->items) {
        auto *item = static_cast<CTaskItemQuest *>(base);
        QVCommon::CSpriteImage *picture = item->objects[0]->inventoryImage;
        if (!picture || !item->objects[0]->highlight)
            return state.SkipWithError("a sample picture did not load");
        pictures.emplace_back(picture->GetImage(), item->cellScale);
    }
    bench::SideBySide timing;
    for (auto _ : state) {
        timing.ours([&] { panel->LayoutCells(); });
        timing.baseline([&] {
            for (const auto &[image, scale] : pictures)
                delete QVCommon::ImageManager::ScaleImage(image, scale, scale);
        });
    }
    timing.report(state, bench::GoalOn::ThreadCpu, 0.0, "12 cells");
}
BENCHMARK(BM_QuestLayoutRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SamplePanelLayout(benchmark::State &state)
{
    SampleBarn stage;
    auto *panel = stage.ready() ? dynamic_cast<CTaskQuest *>(stage.barn->FindTask(L"ho_barn")) : nullptr;
    if (!panel)
        return state.SkipWithError("no OpenGL window or sample hay list");
    panel->LayoutCells();
    double worstMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        panel->LayoutCells();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worstMs = std::max(worstMs, ms);
    }
    state.counters["worst_ms"] = worstMs;
    char label[96];
    std::snprintf(label, sizeof label, "worst %.2f ms, goal one 20 ms update: %s", worstMs,
                  worstMs <= 20.0 ? "met" : "NOT met");
    state.SetLabel(label);
}
BENCHMARK(BM_SamplePanelLayout)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
