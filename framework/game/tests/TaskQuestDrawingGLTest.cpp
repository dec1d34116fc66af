// The quest panel drawn on a real OpenGL window (headless) and read back:
// two cells still to find, as dark silhouettes over their cyan glow, and a
// ready cell under the pointer, lifted and enlarged above the strip. Drawn
// once through the pixel shader (light rims inside the silhouettes) and once
// with the shader file removed (plain dark silhouettes). The pictures are
// also written as test-shots/QuestCells*.png in the build folder.
#include "engine/tests/image_test_support.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/tests/SceneOnGL.h"
#include "framework/game/tests/WindowShot.h"

#include <filesystem>

using namespace QVGame;

namespace {

class TaskQuestDrawingGL : public SceneOnGL {
protected:
    void SetUp() override
    {
        SceneOnGL::SetUp();
        QVCommon::PixelShaderCache::Clear();
    }
    void TearDown() override
    {
        QVCommon::PixelShaderCache::Clear();
        SceneOnGL::TearDown();
    }
    // Cells 40 high with 5 between them from (10, 70); the pictures are 30 x 30.
    CTaskQuest *MakePanel(bool withShader)
    {
        if (withShader) {
            const std::filesystem::path shader = std::filesystem::path(ADVENTURE_GAME_DIR) / "shaders/task_quest_item.bin";
            folder->writeText("shaders/task_quest_item.bin", testsupport::readFile(shader));
        }
        folder->writeText("game_desc.xml", "<Description><Scenes><Scene Name=\"S\" File=\"s.xml\"/></Scenes></Description>");
        folder->writeText("game_info.xml", "<!-- QVL_XML_DATA_V2 -->\n<Info><Taskquest CellsArea=\"10,70,140,40\" "
                                           "CellSize=\"40,40\" CellSpace=\"5\" CursorIconSize=\"20,20\" "
                                           "PanelClipMargins=\"8,8\" GenerateHighlights=\"1\"/></Info>");
        folder->writeText("s.xml", R"(<Scenes><S><Objects>
  <r><States><on Image="IMAGE_RED" X="0" Y="0" Enabled="1"/></States></r>
  <g><States><on Image="IMAGE_GREEN" X="40" Y="0" Enabled="1"/></States></g>
  <b><States><on Image="IMAGE_BLUE" X="80" Y="0" Enabled="1"/></States></b>
</Objects><Tasks><quest TaskType="quest"><TaskItems>
  <r><r/></r><g><g/></g><b><b/></b>
</TaskItems></quest></Tasks></S></Scenes>)");
        MakeWorld(30, 30, 30, std::make_unique<CGameDescription>(L"game_desc.xml", L"game_info.xml"));
        CScene *scene = world->db()->GetScene(L"S");
        auto *quest = scene ? dynamic_cast<CTaskQuest *>(scene->FindTask(L"quest")) : nullptr;
        if (!quest)
            return nullptr;
        quest->Activate();
        quest->Update(10);
        // The blue cell is ready and fully hovered.
        auto *blue = dynamic_cast<CTaskItemQuest *>(quest->FindItem(L"b"));
        blue->objects[0]->found = true;
        blue->state = CTaskItemQuest::kReadyHover;
        blue->remaining = 0;
        return quest;
    }
    void DrawPanel(CTaskQuest *quest)
    {
        clearTo(kBlack);
        quest->Draw(screen.get());
        quest->DrawOverlay(screen.get());
    }
};

TEST_F(TaskQuestDrawingGL, ThroughTheShaderTheSilhouettesHaveLightRims)
{
    CTaskQuest *quest = MakePanel(true);
    ASSERT_NE(quest, nullptr);
    ASSERT_NE(dynamic_cast<CTaskItemQuest *>(quest->FindItem(L"r"))->shader, nullptr);
    DrawPanel(quest);
    SaveWindowShot("QuestCellsShader.png");
    expectPixels({{25, 90, rgba(25, 25, 25)},   // inside the red cell's silhouette
                  {39, 90, rgba(217, 204, 153)}, // its rim (right, where the padded texture ends)
                  {25, 73, rgba(0, 255, 255)},  // the glow above it
                  {25, 60, kBlack},             // beyond the glow
                  {95, 60, kBlue},              // the hovered cell, lifted
                  {95, 100, kBlack}},           // where it sat
                 "shader", 40);
}

TEST_F(TaskQuestDrawingGL, WithoutTheShaderTheSilhouettesArePlainAndDark)
{
    CTaskQuest *quest = MakePanel(false);
    ASSERT_NE(quest, nullptr);
    ASSERT_EQ(dynamic_cast<CTaskItemQuest *>(quest->FindItem(L"r"))->shader, nullptr);
    DrawPanel(quest);
    SaveWindowShot("QuestCellsPlain.png");
    expectPixels({{25, 90, rgba(25, 25, 25)},
                  {39, 90, rgba(25, 25, 25)},
                  {25, 73, rgba(0, 255, 255)},
                  {25, 60, kBlack},
                  {95, 60, kBlue},
                  {95, 100, kBlack}},
                 "plain", 40);
}

} // namespace
