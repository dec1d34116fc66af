// The game's inventory strip of 60 items in their frames, a plus badge on
// every fifth, one update and one draw a frame, against drawing the same
// frames, pictures and badges directly through the drawing context at the
// same places, sizes and clip (the strip's share should be 1.3x or less on
// the main thread's CPU time). It uses sample game pictures, so it runs in
// the game folder.
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/game/play/inventory/CInventoryCell.h"
#include "game/play/inventory/CInventoryEwk3.h"
#include "game/play/inventory/CInventoryItemEwk3.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace QVGame;

namespace {

constexpr int kItems = 60;
constexpr int kBadgeEvery = 5;
const wchar_t *const kPicture = L"IMAGE_S01_BARN_LAMP";

// The game's items of the strip, in cell order.
std::vector<Game::CInventoryItemEwk3 *> GameItems(const CInventory &inventory)
{
    std::vector<Game::CInventoryItemEwk3 *> items;
    for (const CInventoryCell *cell : inventory.GetCells())
        items.push_back(dynamic_cast<Game::CInventoryItemEwk3 *>(cell->GetTopItem()));
    return items;
}

// A strip of 60 of the game's items with the sample game's lamp picture,
// wider than the screen; every fifth item has something to do in its
// close-up (the strip's own check finds no such scene, so the badge is set
// before each draw).
class StripStage {
public:
    StripStage()
    {
        m_inventory = std::make_unique<Game::CInventoryEwk3>(m_stage.container());
        m_inventory->cellsArea = {100, 660, 1166, 100};
        m_inventory->cellSize = {90, 90};
        m_inventory->cellSpace = 10;
        m_inventory->clipMargins = {8, 8};
        for (int i = 0; i < kItems; ++i)
            m_inventory->AddItemByPath(L"item" + std::to_wstring(i), L"S.item", L"", kPicture);
        m_inventory->Update(2000);
        m_inventory->Update(2000);
        m_picture = m_stage.sprites().GetImageSprite(kPicture, true, true);
        m_frame = m_stage.sprites().GetImageSprite(L"IMAGE_UI_BORDER_ITEM", true, true);
        m_badge = m_stage.sprites().GetImageSprite(L"IMAGE_UI_PLUS", true, true);
        SetBadges();
        m_inventory->Draw(m_stage.graphics());
        for (const Game::CInventoryItemEwk3 *item : GameItems(*m_inventory)) {
            m_places.push_back({item->x, item->y});
            m_scale = item->cellScale;
        }
    }
    bool ready()
    {
        return m_stage.ready() && m_picture && m_picture->IsReady() && m_frame && m_frame->IsReady() && m_badge &&
               m_badge->IsReady() && m_scale < 1.0f;
    }

    void DrawStrip()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_inventory->Update(20);
        SetBadges();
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
        const int frameWidth = m_frame->GetWidth(), frameHeight = m_frame->GetHeight();
        for (size_t i = 0; i < m_places.size(); ++i) {
            const QVCommon::Point &place = m_places[i];
            m_frame->DrawXY(g, place.x - frameWidth / 2, place.y - frameHeight / 2);
            m_picture->DrawTransform(g, &transform, static_cast<float>(place.x), static_cast<float>(place.y));
            if (i % kBadgeEvery == 0)
                m_badge->DrawXY(g, place.x - frameWidth / 2 + Game::CInventoryItemEwk3::kBadgeX,
                                place.y - frameHeight / 2 + Game::CInventoryItemEwk3::kBadgeY);
        }
        g->SetColorizeImages(false);
        g->ClearClipRect();
        glFinish();
    }

private:
    void SetBadges()
    {
        const std::vector<Game::CInventoryItemEwk3 *> items = GameItems(*m_inventory);
        for (size_t i = 0; i < items.size(); ++i)
            items[i]->hasUse = i % kBadgeEvery == 0;
    }

    bench::SampleGLStage m_stage;
    std::unique_ptr<Game::CInventoryEwk3> m_inventory;
    QVCommon::CSpriteImage *m_picture = nullptr;
    QVCommon::CSpriteImage *m_frame = nullptr;
    QVCommon::CSpriteImage *m_badge = nullptr;
    std::vector<QVCommon::Point> m_places;
    float m_scale = 1.0f;
};

// cpu_ratio = the strip's update and draw / the same frames, pictures and badges drawn directly: 1.3 or less.
void BM_InventoryStripRatio(benchmark::State &state)
{
    StripStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window, sample picture or item larger than its frame");
    stage.DrawStrip();
    stage.DrawPictures();
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.DrawStrip(); });
        compare.baseline([&] { stage.DrawPictures(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.3, "60 framed items, a badge on every fifth");
}
BENCHMARK(BM_InventoryStripRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
