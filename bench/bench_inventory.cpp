// The inventory strip of 60 items, one update and one draw a frame, against
// drawing the same 60 pictures directly through the drawing context at the
// same places, sizes and clip (the strip's share should be 1.3x or less on
// the main thread's CPU time). It uses a sample game picture, so it runs in
// the game folder.
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/inventory/CInventoryCell.h"
#include "framework/game/play/inventory/CInventoryItem.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace QVGame;

namespace {

constexpr int kItems = 60;
const wchar_t *const kPicture = L"IMAGE_S01_BARN_LAMP";

// A strip of 60 items with the sample game's lamp picture, wider than the screen.
class StripStage {
public:
    StripStage()
    {
        m_inventory = std::make_unique<CInventory>(m_stage.container());
        m_inventory->cellsArea = {100, 660, 1166, 100};
        m_inventory->cellSize = {90, 90};
        m_inventory->cellSpace = 10;
        m_inventory->clipMargins = {8, 8};
        for (int i = 0; i < kItems; ++i)
            m_inventory->AddItemByPath(L"item" + std::to_wstring(i), L"S.item", L"", kPicture);
        m_inventory->Update(2000);
        m_inventory->Update(2000);
        m_picture = m_stage.sprites().GetImageSprite(kPicture, true, true);
        for (const CInventoryCell *cell : m_inventory->GetCells()) {
            const CInventoryItem *item = cell->GetTopItem();
            m_places.push_back({item->x, item->y});
            m_scale = item->cellScale;
        }
    }
    bool ready() { return m_stage.ready() && m_picture && m_picture->IsReady(); }

    void DrawStrip()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_inventory->Update(20);
        m_inventory->Draw(m_stage.graphics());
        glFinish();
    }
    void DrawPictures()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        const QVCommon::Rect &area = m_inventory->cellsArea;
        g->SetClipRect(area.x - 8, area.y - 8, area.width + 16, area.height + 16);
        g->SetColorizeImages(true);
        g->SetColor({255, 255, 255, 255});
        QVCommon::QvTransform transform;
        transform.Scale(m_scale, m_scale);
        for (const QVCommon::Point &place : m_places)
            m_picture->DrawTransform(g, &transform, static_cast<float>(place.x), static_cast<float>(place.y));
        g->SetColorizeImages(false);
        g->ClearClipRect();
        glFinish();
    }

private:
    bench::SampleGLStage m_stage;
    std::unique_ptr<CInventory> m_inventory;
    QVCommon::CSpriteImage *m_picture = nullptr;
    std::vector<QVCommon::Point> m_places;
    float m_scale = 1.0f;
};

// cpu_ratio = the strip's update and draw / the same pictures drawn directly: 1.3 or less.
void BM_InventoryStripRatio(benchmark::State &state)
{
    StripStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or sample picture");
    stage.DrawStrip();
    stage.DrawPictures();
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.DrawStrip(); });
        compare.baseline([&] { stage.DrawPictures(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.3, "60 items");
}
BENCHMARK(BM_InventoryStripRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
