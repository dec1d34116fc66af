/*
 * Gives task tests a small game world that they can step through time and listen to. The base
 * class puts a recorder in the global sound controller slot, then the derived constructor writes
 * the data files, loads the scene from them and looks up its two tasks. Tests fetch objects and
 * items by name, advance them with Run and check what was heard with Count. The task pointers
 * belong to the loaded world, so they must not be used once it is reset.
 */
#pragma once
// A scene with a hidden-object list and a quest panel, read by the real
// scene loader from a fresh data folder: objects a, b and c (80 x 80
// squares at x 100, 300 and 500), quiet (found silently), custom (stays in
// place when found), under (disabled, reached through the cloth) and the
// panel settings below.
#include "framework/game/play/tasks/CTaskClue.h"
#include "framework/game/play/tasks/CTaskItemClue.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/tests/PlayFixture.h"

#include <string>

// What every task test has beside its scene: the sounds played, recorded
// as "event@x", and updates in steps of 10 ms.
class TaskTestBase : public SpriteFixture {
protected:
    TaskTestBase() { QVCommon::g_soundController = &sounds; }
    // Runs before the member recorder is destroyed, so the global never points at a dead object.
    ~TaskTestBase() override { QVCommon::g_soundController = nullptr; }

    // Updates a task or an item in steps of 10 ms.
    template <typename Updated> void Run(Updated *updated, int ms)
    {
        // A time that is not a multiple of 10 is rounded up: 15 gives two updates, 20 ms in all.
        // Zero gives none.
        for (int t = 0; t < ms; t += 10)
            updated->Update(10);
    }
    // How often the event was played.
    int Count(const std::wstring &sound) const
    {
        // Searching backwards from position 0 can match only at the start, and the added "@" ends
        // the name, so "ho_1_item" does not count "ho_1_item_drop@400".
        int n = 0;
        for (const std::wstring &played : sounds.played)
            n += played.rfind(sound + L"@", 0) == 0 ? 1 : 0;
        return n;
    }

    RecordingSounds sounds;
};

class TaskFixture : public TaskTestBase {
protected:
    // A scene or task that cannot be found leaves its pointer null instead of failing here, so
    // tests assert the pointer before using it.
    TaskFixture()
    {
        folder.writeText("game_desc.xml", "<Description><Scenes><Scene Name=\"S_ROOM\" File=\"r.xml\"/></Scenes>"
                                          "</Description>");
        // The quest strip starts at x 100 and is 300 wide. With 80-pixel pictures and a space of
        // 10, cells start at 100, 190 and 280 and take 270, so they fit without scrolling until a
        // test narrows the area.
        folder.writeText("game_info.xml",
                         "<!-- QVL_XML_DATA_V2 -->\n<Info>"
                         "<Tasklist TaskColumns=\"2\" SpaceHorizontal=\"20\" SpaceVertical=\"30\" ItemWidth=\"200\" "
                         "TaskAreaCorner=\"300,680\" Font=\"FONT_LIST\" CrossImage=\"IMAGE_CROSS\" "
                         "ColorNormal=\"255,255,255,255\" ColorCross=\"100,100,100,255\" ColorComplex=\"0,0,255,255\"/>"
                         "<Taskquest CellsArea=\"100,660,300,100\" CellSize=\"90,90\" CellSpace=\"10\" "
                         "CursorIconSize=\"60,60\" PanelClipMargins=\"8,8\" TooltipColor=\"255,255,0,255\" "
                         "Font=\"FONT_LIST\" GenerateHighlights=\"1\"/></Info>");
        folder.writeFilled("gfx/square.png", 80, 80, 0xFF2080F0u);
        folder.writeFilled("gfx/cross.png", 100, 6, 0xFF0000F0u);
        folder.writeText("fonts/list.ttf", "not a face");
        // These ids must match the names used in the settings above and in the scene; a font or
        // cross image that does not load leaves the list's default.
        Declare("<Image id=\"IMAGE_SQUARE\" path=\"gfx/square.png\"/><Image id=\"IMAGE_CROSS\" path=\"gfx/cross.png\"/>"
                "<Image id=\"IMAGE_SQUARE_LOCKED\" path=\"gfx/square.png\"/>"
                "<Font id=\"FONT_LIST\" path=\"fonts/list.ttf\" size=\"20\"/>");
        folder.writeText("r.xml", kScene);
        // Comes after all the files are written, because loading reads them.
        world = std::make_unique<SceneWorld>(
            std::make_unique<QVGame::CGameDescription>(L"game_desc.xml", L"game_info.xml"));
        scene = world->db()->GetScene(L"S_ROOM");
        if (scene) {
            list = dynamic_cast<QVGame::CTaskClue *>(scene->FindTask(L"list"));
            quest = dynamic_cast<QVGame::CTaskQuest *>(scene->FindTask(L"quest"));
        }
    }
    ~TaskFixture() override { world.reset(); }

    QVGame::CObject *Object(const std::wstring &name) { return scene->FindObject(name); }
    // Gives null for an item of another type; the list itself must have loaded.
    QVGame::CTaskItemClue *Clue(const std::wstring &name)
    {
        return dynamic_cast<QVGame::CTaskItemClue *>(list->FindItem(name));
    }
    QVGame::CTaskItemQuest *Cell(const std::wstring &name)
    {
        return dynamic_cast<QVGame::CTaskItemQuest *>(quest->FindItem(name));
    }
    // Both tasks share objects: finding or disabling one affects the list and the panel alike.
    static constexpr const char *kScene = R"(<Scenes><S_ROOM><Objects>
  <a><States><on Image="IMAGE_SQUARE" X="100" Y="100" Enabled="1"/><inventory Image="IMAGE_SQUARE"/></States></a>
  <b><States><on Image="IMAGE_SQUARE" X="300" Y="100" Enabled="1"/><inventory Image="IMAGE_SQUARE"/></States></b>
  <c><States><on Image="IMAGE_SQUARE" X="500" Y="100" Enabled="1"/><inventory Image="IMAGE_SQUARE"/></States></c>
  <quiet><States><on Image="IMAGE_SQUARE" X="100" Y="300" Enabled="1"/></States>
    <Properties TaskItemSound="empty"/></quiet>
  <custom><States><on Image="IMAGE_SQUARE" X="300" Y="300" Enabled="1"/></States>
    <Properties TaskItemCompletion="custom" TaskItemSound="ding"/></custom>
  <under><States><on Image="IMAGE_SQUARE" X="500" Y="300"/></States>
    <Events><LeftMouse x="find"/></Events><Actions><find><Operations><CompleteTaskObject/></Operations></find></Actions></under>
  <cloth><States><on Image="IMAGE_SQUARE" X="500" Y="300" Enabled="1"/></States></cloth>
</Objects><Tasks>
  <list>
    <TaskItems>
      <coins DisplayName="coins"><a/><b/><c/></coins>
      <quiet DisplayName="quiet"><quiet/></quiet>
      <custom DisplayName="custom"><custom/></custom>
      <under DisplayName="under"><under by="cloth"/></under>
    </TaskItems>
  </list>
  <quest TaskType="quest">
    <TaskItems>
      <gem DisplayName="gem"><a/></gem>
      <pair DisplayName="pair" Countable="1"><b/><c/></pair>
      <leaf DisplayName="leaf" Usable="0"><quiet/></leaf>
    </TaskItems>
  </quest>
</Tasks></S_ROOM></Scenes>)";

    std::unique_ptr<SceneWorld> world;
    QVGame::CScene *scene = nullptr;
    QVGame::CTaskClue *list = nullptr;
    QVGame::CTaskQuest *quest = nullptr;
};
