// The world map. BM_MapFrameRatio: one 20 ms update and one draw of the map
// with 25 opened markers, their hint marks and a grown tooltip, against
// drawing the same pictures, icons and texts directly at the same places
// (1.2x or less on the main thread's CPU time). BM_MapLoadRatio: reading
// "map_se_2.xml" into markers and loading their flags from a save node,
// against the XML reader reading the same file and the same node reads
// alone (1.5x or less). They use the sample game's pictures, so they run in
// the game folder.
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/XMLReader.h"
#include "game/play/map/CMapScene.h"
#include "game/play/map/MapDialog.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMarkers = 25;

// A map file of 25 places on a 5 x 5 grid, with the first part's pictures.
std::string GridMapFile()
{
    std::string text = "<Map BackImage=\"IMAGE_MAP_SE_2_BACK\">";
    for (int i = 0; i < kMarkers; ++i) {
        const int x = 150 + (i % 5) * 250, y = 100 + (i / 5) * 140;
        text += "<RegionScene TargetSceneName=\"S_" + std::to_string(i + 1) + "_PLACE\" CenterLocation=\"" +
                std::to_string(x) + "," + std::to_string(y) + "\" ThumbImage=\"IMAGE_MAP_DM_" +
                std::to_string(i % 7 + 1) + "\" HighlightImage=\"IMAGE_MAP_DM_HL_" + std::to_string(i % 6 + 1) +
                "\" HighlightLocation=\"" + std::to_string(x - 80) + "," + std::to_string(y - 60) + "\"/>";
    }
    return text + "</Map>";
}

class MapStage {
public:
    MapStage() : m_map(nullptr)
    {
        m_map.ChooseMapFile();
        const std::string file = GridMapFile();
        m_map.ReadMapBytes(reinterpret_cast<const unsigned char *>(file.data()), file.size());
        for (const auto &marker : m_map.GetMarkers()) {
            marker->opened = true;
            marker->hint = true;
        }
        m_map.OnAddedToManager();
        m_map.Update(500);
        const Game::CMapScene &hovered = *m_map.GetMarkers()[12];
        const QVCommon::Point at = m_map.MapToScreen(hovered.GetCentre());
        m_map.MouseMove(at.x, at.y);
        for (int t = 0; t < 1000; t += 20)
            m_map.Update(20);
        auto &sprites = m_stage.sprites();
        m_back = sprites.GetImageSprite(L"IMAGE_MAP_SE_2_BACK", true, true);
        m_icon = sprites.GetImageSprite(L"IMAGE_MAP_THUMBNAIL", true, true);
        m_ring = sprites.GetImageSprite(L"IMAGE_MAP_RING", true, true);
        m_hint = sprites.GetImageSprite(L"IMAGE_MAP_HINT", true, true);
        m_legend = sprites.GetImageSprite(L"IMAGE_MAP_LEGEND_BACK", true, true);
        m_check = sprites.GetImageSprite(L"IMAGE_MAP_CHECK", true, true);
        m_thumb = sprites.GetImageSprite(L"IMAGE_MAP_DM_6", true, true);
        m_font = sprites.GetFontSprite(L"FONT_DEFAULT");
    }
    bool ready()
    {
        return m_stage.ready() && m_back && m_back->IsReady() && m_map.GetMarkers()[12]->IsTooltipGrown();
    }

    void DrawMap()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_map.Update(20);
        m_map.Draw(m_stage.graphics());
        glFinish();
    }
    void DrawPictures()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        g->SetColorizeImages(true);
        g->SetColor({255, 255, 255, 255});
        m_back->DrawXY(g, 0, 0);
        for (const auto &marker : m_map.GetMarkers()) {
            const QVCommon::Point c = marker->GetCentre();
            m_icon->DrawStretched(g, c.x - 22, c.y - 22, 44, 44);
            m_ring->DrawStretched(g, c.x - 22, c.y - 22, 44, 44);
            m_hint->DrawStretched(g, c.x - 44, c.y - 44, 44, 44);
        }
        m_legend->DrawXY(g, 700, 735);
        m_check->DrawXY(g, 757, 1068);
        const QVCommon::Point t = m_map.GetMarkers()[12]->GetTooltipTopLeft();
        m_thumb->DrawStretched(g, t.x, t.y, 480, 450);
        g->SetColorizeImages(false);
        for (int label = 0; label < 7; ++label)
            m_font->DrawTextInRect(g, {755, 747 + 40 * label, 250, 37}, L"Legend", -1, -1, 0, 0.8f, false, true);
        m_font->DrawTextInRect(g, {t.x + 160, t.y + 47, 153, 30}, L"Go there?", -1, 0, 0, 1.0f, false, true);
        m_font->DrawTextInRect(g, {t.x + 118, t.y + 397, 225, 40}, L"Place", -1, 0, 0, 1.0f, false, true);
        glFinish();
    }

private:
    bench::SampleGLStage m_stage;
    Game::MapDialog m_map;
    QVCommon::CSpriteImage *m_back = nullptr, *m_icon = nullptr, *m_ring = nullptr, *m_hint = nullptr;
    QVCommon::CSpriteImage *m_legend = nullptr, *m_check = nullptr, *m_thumb = nullptr;
    QVCommon::CSpriteFont *m_font = nullptr;
};

// cpu_ratio = the map's update and draw / the same pictures drawn directly: 1.2 or less.
void BM_MapFrameRatio(benchmark::State &state)
{
    MapStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or sample pictures");
    stage.DrawMap();
    stage.DrawPictures();
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.DrawMap(); });
        compare.baseline([&] { stage.DrawPictures(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.2, "25 markers");
}
BENCHMARK(BM_MapFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio = reading the third map's file into markers and loading their
// flags / the reader alone over the file and the same reads of the node: 1.5 or less.
void BM_MapLoadRatio(benchmark::State &state)
{
    bench::SampleGLResources resources;
    if (!resources.ready())
        return state.SkipWithError("no OpenGL window");
    const std::wstring path = L"properties/invariant/map_se_2.xml";
    Game::MapDialog map(nullptr);
    map.ReadMapFile(path);
    QVCommon::CDataContainer node(L"Root");
    map.Save(&node);
    QVCommon::CDataContainer *saved = node.GetContainer(L"Map");
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] {
            map.ReadMapFile(path);
            for (const auto &marker : map.GetMarkers())
                marker->Load(saved);
        });
        compare.baseline([&] {
            QVCommon::XMLReader reader;
            QVCommon::XMLElement element;
            int attributes = 0;
            if (reader.OpenFile(path)) {
                while (reader.NextElement(element))
                    attributes += static_cast<int>(element.attributes.size());
            }
            for (const auto &[name, child] : saved->Children()) {
                for (const wchar_t *key : {L"ActionShowed", L"Closed", L"Locked", L"Opened", L"Owl"})
                    attributes += child->GetInt(key, 0);
            }
            benchmark::DoNotOptimize(attributes);
        });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.5, "map_se_2.xml");
}
BENCHMARK(BM_MapLoadRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
