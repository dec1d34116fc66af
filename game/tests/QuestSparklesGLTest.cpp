// A main-object piece drawn on a real OpenGL window (headless) and read
// back: half of its count picture revealed by the first object, and the
// sparkle swarm of the second object in mid-flight towards the cell. The
// picture is also written as test-shots/QuestSparkles.png in the build folder.
#include "framework/common/app/framework_globals.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/GraphicsOnGL.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/tasks/CTaskItemQuestMainObject.h"
#include "framework/game/play/tasks/CTaskQuestMainObject.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/tests/WindowShot.h"
#include "game/factory/CGameStaffCreator.h"

#include <memory>

using namespace QVGame;

namespace {

// SetUp puts several objects behind global pointers, and TearDown withdraws each of them before
// the object behind it goes.
class QuestSparklesGL : public GraphicsOnGL {
protected:
    void SetUp() override
    {
        GraphicsOnGL::SetUp();
        folder = std::make_unique<DataFolder>();
        // Each picture has a colour of its own, so a pixel read back tells which one was drawn
        // there: red for the piece, green for its count picture, blue for the object in the room,
        // white for a sparkle.
        folder->writeFilled("gfx/piece.png", 40, 40, kRed);
        folder->writeFilled("gfx/count.png", 40, 40, kGreen);
        folder->writeFilled("gfx/herb.png", 10, 10, kBlue);
        folder->writeFilled("gfx/spark.png", 4, 4, kWhite);
        folder->writeText("resources.xml", "<ResourceManifest><Resources id=\"scene\">"
                                           "<Image id=\"IMAGE_PIECE\" path=\"gfx/piece.png\"/>"
                                           "<Image id=\"IMAGE_PIECE_COUNT\" path=\"gfx/count.png\"/>"
                                           "<Image id=\"IMAGE_HERB\" path=\"gfx/herb.png\"/>"
                                           "<Image id=\"IMAGE_PARTICLE_SPARKLE\" path=\"gfx/spark.png\"/>"
                                           "</Resources></ResourceManifest>");
        folder->writeText("game_desc.xml", "<Description><Scenes><Scene Name=\"S_ROOM\" File=\"r.xml\"/>"
                                           "</Scenes></Description>");
        folder->writeText("game_info.xml", "<!-- QVL_XML_DATA_V2 -->\n<Info><Taskquest CellsArea=\"10,60,140,50\" "
                                           "CellSize=\"50,50\" CellSpace=\"5\" PanelClipMargins=\"4,4\"/></Info>");
        // Two objects make up the one countable item, so each is worth half of the 40 pixel wide
        // count picture.
        folder->writeText("r.xml", R"(<Scenes><S_ROOM><Objects>
  <a><States><on Image="IMAGE_HERB" X="10" Y="10" Enabled="1"/><inventory Image="IMAGE_PIECE"/></States></a>
  <b><States><on Image="IMAGE_HERB" X="120" Y="10" Enabled="1"/><inventory Image="IMAGE_PIECE"/></States></b>
</Objects><Tasks><t TaskType="questmain"><TaskItems>
  <herbs Countable="1"><a/><b/></herbs>
</TaskItems></t></Tasks></S_ROOM></Scenes>)");
        // If this fails, googletest skips the test body but still calls TearDown, which copes
        // because resetting an empty unique_ptr does nothing.
        ASSERT_TRUE(resources.ParseResourcesFile(L"resources.xml"));
        QVCommon::SetSpriteResources(&resources);
        sprites = std::make_unique<QVCommon::SpriteManager>();
        QVCommon::g_spriteManager = sprites.get();
        controller = std::make_unique<CController>(
            std::make_unique<CGameDescription>(L"game_desc.xml", L"game_info.xml"),
            std::make_unique<Game::CGameStaffCreator>());
        SetController(controller.get());
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the container goes while its controller and the sprite manager are
        // still set, and the global pointer to the manager is cleared before the manager is
        // deleted.
        container.reset();
        SetController(nullptr);
        controller.reset();
        QVCommon::g_spriteManager = nullptr;
        sprites.reset();
        QVCommon::SetSpriteResources(nullptr);
        GraphicsOnGL::TearDown();
        folder.reset();
    }
    // Time moves in steps of 10 ms, and a length between two steps is rounded up: 905 runs 91
    // updates, or 910 ms.
    void Run(CTaskQuestMainObject *task, int ms)
    {
        for (int t = 0; t < ms; t += 10)
            task->Update(10);
    }

    std::unique_ptr<DataFolder> folder;
    QVCommon::ResourceManager resources;
    std::unique_ptr<QVCommon::SpriteManager> sprites;
    std::unique_ptr<CController> controller;
    std::unique_ptr<CGameContainer> container;
};

TEST_F(QuestSparklesGL, ASwarmFliesOverAHalfRevealedCountPicture)
{
    CScene *scene = container->GetDatabase()->GetScene(L"S_ROOM");
    ASSERT_NE(scene, nullptr);
    // The cast gives null for a task of another class, so the check below also proves that
    // "questmain" made the expected type.
    auto *task = dynamic_cast<CTaskQuestMainObject *>(scene->FindTask(L"t"));
    ASSERT_NE(task, nullptr);
    task->Activate();
    task->Update(10);
    auto *herbs = dynamic_cast<CTaskItemQuestMainObject *>(task->FindItem(L"herbs"));
    ASSERT_NE(herbs, nullptr);
    ASSERT_TRUE(task->OnObjectFound(scene->FindObject(L"a")));
    // The flight time is read from the record after the find, so the wait follows it if it
    // changes. The further 1600 ms let the reveal come to rest.
    Run(task, herbs->objects[0]->duration + 1600);
    // One object of two reveals 40 * 1 / 2 = 20 pixels. The test stops here if that is off, as the
    // pixel checks below rest on a half revealed cell.
    ASSERT_NEAR(herbs->revealedWidth, 20.0f, 1.5f);
    ASSERT_TRUE(task->OnObjectFound(scene->FindObject(L"b")));
    // Short on purpose: the second object has to be still on its way. Once it had arrived, the
    // reveal would go on past the middle and the red half checked below would turn green.
    Run(task, 900);

    // On a black ground, every lit pixel counted below comes from the two draw calls that follow.
    clearTo(kBlack);
    task->Draw(screen.get());
    task->DrawOverlay(screen.get());
    // The cell from x 10 to 50: its left half shows the count picture, the
    // rest the piece's picture.
    expectPixels({{15, 80, kGreen}, {27, 95, kGreen}, {35, 80, kRed}, {47, 95, kRed}, {80, 115, kBlack}},
                 "cell", 3);
    // The swarm is on its way: lit pixels away from the cell and from the
    // object it left (drawn fading where it was).
    const auto inBox = [](int x, int y, int left, int top, int right, int bottom) {
        // All four edges belong to the box.
        return x >= left && x <= right && y >= top && y <= bottom;
    };
    // The mask drops the alpha byte, so an opaque black pixel counts as unlit.
    int lit = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Both boxes leave a margin of 4 pixels for soft edges. The herb of b is 10 x 10 at
            // 120, 10, which gives 116 to 134 across and 6 to 24 down.
            if (!inBox(x, y, 6, 56, 54, 106) && !inBox(x, y, 116, 6, 134, 24))
                lit += (pixelAt(x, y) & 0x00FFFFFFu) != 0 ? 1 : 0;
        }
    }
    // One sparkle at its own size covers 4 * 4 = 16 pixels, so a single one is not enough to pass.
    // EXPECT does not leave the test, so the picture is still saved when the count is too low.
    EXPECT_GT(lit, 20);
    SaveWindowShot("QuestSparkles.png");
}

} // namespace
