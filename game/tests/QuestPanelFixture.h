/*
 * Builds a small one-room game in a data folder, loads it through the controller and keeps plain
 * pointers to the room and its two tasks for the tests. The constructor runs in a fixed order: the
 * XML and pictures are written first, then the controller is made and set as the current one, and
 * the container is created last, since the scene comes out of its database. Tests then reach
 * objects and items by name through the helpers, and read back how often an action ran from
 * counters that the scene's own actions raise. The destructor takes the container down while the
 * controller is still set.
 */
#pragma once
// The game's two special task panels read by the real scene loader through
// the game's factory, from a fresh data folder: objects a to e (80 x 80
// squares along y 100) and m (the main object, disabled), the main-object
// task "pieces" (main item "whole" of m; pieces "left" of a and b, "right"
// of c and d, both countable, "left" with a count picture) and the quest-mod
// task "mod" showing two of its items at a time. Each action of the object
// "back" adds one to the variable "back.<action name>".
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/tasks/CTaskItemQuestMainObject.h"
#include "framework/game/play/tasks/CTaskItemQuestMod.h"
#include "framework/game/play/tasks/CTaskQuestMainObject.h"
#include "framework/game/play/tasks/CTaskQuestMod.h"
#include "framework/game/tests/TaskFixture.h"
#include "game/factory/CGameStaffCreator.h"

#include <memory>
#include <string>

// All loading happens in the constructor, which leaves SetUp free for a derived fixture to check
// the task it needs and activate it.
class QuestPanelFixture : public TaskTestBase {
protected:
    QuestPanelFixture()
    {
        folder.writeText("game_desc.xml", "<Description><Scenes><Scene Name=\"S_ROOM\" File=\"r.xml\"/>"
                                          "</Scenes></Description>");
        // CellsArea is x, y, width, height. With two quest-mod items shown, the 400 pixels split
        // into slots of 200, from 100 to 300 and from 300 to 500, so the cell centres lie at x 200
        // and 400. The tests expect these numbers, so a change here has to be followed there.
        folder.writeText("game_info.xml",
                         "<!-- QVL_XML_DATA_V2 -->\n<Info>"
                         "<Tasklist ColorNormal=\"255,255,255,255\" ColorCross=\"100,100,100,255\"/>"
                         "<Taskquest CellsArea=\"100,660,400,100\" CellSize=\"100,100\" CellSpace=\"10\" "
                         "CursorIconSize=\"60,60\" PanelClipMargins=\"8,8\" GenerateHighlights=\"1\"/></Info>");
        folder.writeFilled("gfx/square.png", 80, 80, 0xFF2080F0u);
        folder.writeFilled("gfx/count.png", 80, 80, 0xFF20F080u);
        // The scene never names IMAGE_SQUARE_COUNT: its id ties it to IMAGE_SQUARE, the inventory
        // picture of a and b. IMAGE_OTHER shows the same square but has no such partner, so
        // "right" goes without a count picture.
        Declare("<Image id=\"IMAGE_SQUARE\" path=\"gfx/square.png\"/>"
                "<Image id=\"IMAGE_SQUARE_COUNT\" path=\"gfx/count.png\"/>"
                "<Image id=\"IMAGE_OTHER\" path=\"gfx/square.png\"/>");
        folder.writeText("r.xml", kScene);
        controller = std::make_unique<QVGame::CController>(
            std::make_unique<QVGame::CGameDescription>(L"game_desc.xml", L"game_info.xml"),
            std::make_unique<Game::CGameStaffCreator>());
        QVGame::SetController(controller.get());
        container = std::make_unique<QVGame::CGameContainer>(L"ChapterSE", 1);
        scene = container->GetDatabase()->GetScene(L"S_ROOM");
        // Googletest's ASSERT macros cannot be used in a constructor, so a room that did not load
        // just leaves the pointers null. A test has to check its task before using the helpers
        // below, which do not test for null.
        if (scene) {
            pieces = dynamic_cast<QVGame::CTaskQuestMainObject *>(scene->FindTask(L"pieces"));
            mod = dynamic_cast<QVGame::CTaskQuestMod *>(scene->FindTask(L"mod"));
        }
    }
    ~QuestPanelFixture() override
    {
        // Members are destroyed only after this body, so without the explicit reset the container
        // would go down with no current controller set.
        container.reset();
        QVGame::SetController(nullptr);
    }

    QVGame::CObject *Object(const std::wstring &name) { return scene->FindObject(name); }
    QVGame::CTaskItemQuestMainObject *Piece(const std::wstring &name)
    {
        // The main item is asked for first, by name, and the task's item list is searched for the
        // others. A name that neither knows gives null.
        if (pieces->GetMainItem() && pieces->GetMainItem()->GetName() == name)
            return pieces->GetMainItem();
        return dynamic_cast<QVGame::CTaskItemQuestMainObject *>(pieces->FindItem(name));
    }
    QVGame::CTaskItemQuestMod *ModItem(const std::wstring &name)
    {
        return dynamic_cast<QVGame::CTaskItemQuestMod *>(mod->FindItem(name));
    }
    // How often the action of "back" ran.
    int Runs(const std::wstring &action) const
    {
        // -1 means the variable does not exist, which a misspelt action name would give; 0 means
        // it is declared but the action has not run. After two runs of "finish",
        // S_ROOM.back.finish holds 2.
        const QVGame::CVariable *variable = container->FindVariable(L"S_ROOM.back." + action);
        return variable ? variable->intValue : -1;
    }

    // The counters start at 0 in the Variables of "back", and a new action needs its variable
    // there too. With ShowObjectsCount at 2, coins and seal are shown first while ring, cup and
    // jug wait. The three objects of coins give it three uses and the text "coins: 3 left" while
    // none is found.
    static constexpr const char *kScene = R"(<Scenes><S_ROOM><Objects>
  <back><Variables AlmostCompleteAction="0" finish="0" enabled="0"/>
    <Actions>
      <AlmostCompleteAction><Operations><ChangeVariableValue var="back.AlmostCompleteAction" value="1" op="+"/></Operations></AlmostCompleteAction>
      <finish><Operations><ChangeVariableValue var="back.finish" value="1" op="+"/></Operations></finish>
      <enabled><Operations><ChangeVariableValue var="back.enabled" value="1" op="+"/></Operations></enabled>
    </Actions></back>
  <a><States><on Image="IMAGE_SQUARE" X="100" Y="100" Enabled="1"/><fly_in Image="IMAGE_SQUARE" X="100" Y="100"/><inventory Image="IMAGE_SQUARE"/></States></a>
  <b><States><on Image="IMAGE_SQUARE" X="300" Y="100" Enabled="1"/><full Image="IMAGE_SQUARE" X="300" Y="100"/><inventory Image="IMAGE_SQUARE"/></States></b>
  <c><States><on Image="IMAGE_SQUARE" X="500" Y="100" Enabled="1"/><inventory Image="IMAGE_OTHER"/></States></c>
  <d><States><on Image="IMAGE_SQUARE" X="700" Y="100" Enabled="1"/><inventory Image="IMAGE_OTHER"/></States></d>
  <e><States><on Image="IMAGE_SQUARE" X="900" Y="100" Enabled="1"/><inventory Image="IMAGE_OTHER"/></States></e>
  <m><States><on Image="IMAGE_SQUARE" X="1100" Y="100"/><inventory Image="IMAGE_OTHER"/></States></m>
</Objects><Tasks>
  <pieces TaskType="questmain">
    <TaskItems>
      <whole DisplayName="whole" IsMain="1" NeedToUnlock="1"><m/></whole>
      <left DisplayName="left" Countable="1"><a/><b/><e/></left>
      <right DisplayName="right" Countable="1"><c/><d/></right>
    </TaskItems>
  </pieces>
  <mod TaskType="quest_mod" ShowObjectsCount="2">
    <TaskItems>
      <coins DisplayName="coins:%left" DeleteItemsByOne="1" Countable="1"><a/><b/><c/></coins>
      <seal CompleteFast="1" Usable="0" FinishAction="S_ROOM.back.finish"><d/></seal>
      <ring AfterEnablingAction="S_ROOM.back.enabled" Usable="0"><e/></ring>
      <cup Usable="0"><m/></cup>
      <jug Usable="0"><m/></jug>
    </TaskItems>
  </mod>
</Tasks></S_ROOM></Scenes>)";

    std::unique_ptr<QVGame::CController> controller;
    std::unique_ptr<QVGame::CGameContainer> container;
    // Not owned here: these three are reached through the container and must not be used once it
    // is reset.
    QVGame::CScene *scene = nullptr;
    QVGame::CTaskQuestMainObject *pieces = nullptr;
    QVGame::CTaskQuestMod *mod = nullptr;
};
