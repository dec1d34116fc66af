#pragma once
// A play screen for the HUD, inventory and tutorial tests: a game
// description with the scenes S_ROOM and S_SHED (so an item named S_SHED is
// a travel item) and the panel settings below, pictures in a fresh data
// folder, a container over them and a sound controller that records what
// it plays as "event@x".
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/inventory/CInventoryCell.h"
#include "framework/game/play/inventory/CInventoryItem.h"
#include "framework/game/tests/SceneWorld.h"

#include <memory>
#include <string>
#include <vector>

class RecordingSounds : public QVCommon::CSoundControllerBase {
public:
    void PlaySound(const std::wstring &eventName, int screenX) override
    {
        played.push_back(eventName + L"@" + std::to_wstring(screenX));
    }
    std::vector<std::wstring> played;
};

class PlayFixture : public SpriteFixture {
protected:
    // The strip: cells area (100, 660, 300 x 100), cells 90 x 90 with 10
    // pixels after each; the panel slides from (0, 800) to (0, 650) in 400 ms
    // and back in 300 ms.
    PlayFixture()
    {
        folder.writeText("game_desc.xml", "<Description><Scenes><Scene Name=\"S_ROOM\" File=\"r.xml\"/>"
                                          "<Scene Name=\"S_SHED\" File=\"s.xml\"/></Scenes></Description>");
        folder.writeText("game_info.xml",
                         "<!-- QVL_XML_DATA_V2 -->\n<Info><Inventory PanelShowTime=\"400\" PanelHideTime=\"300\" "
                         "PanelLocationHiddenNarrow=\"0,800\" PanelLocationVisibleNarrow=\"0,650\" "
                         "PanelShowAreaNarrow=\"0,770,1000,30\" PanelHideAreaNarrow=\"0,600,1000,200\" "
                         "PanelLocationHiddenWide=\"1,1\" CellsArea=\"100,660,300,100\" CellsAreaWide=\"1,1,1,1\" "
                         "CellSize=\"90,90\" CellSpace=\"10\" CursorIconSize=\"60,60\" PanelClipMargins=\"8,8\"/>"
                         "<GetItemWnd BackLocation=\"400,200\" IconRect=\"50,50,100,100\"/></Info>");
        folder.writeFilled("gfx/square.png", 80, 80, 0xFF2080F0u);
        folder.writeFilled("gfx/tall.png", 60, 180, 0xFF20F080u);
        folder.writeFilled("gfx/small.png", 40, 20, 0xFFF08020u);
        Declare("<Image id=\"IMAGE_SQUARE\" path=\"gfx/square.png\"/><Image id=\"IMAGE_TALL\" path=\"gfx/tall.png\"/>"
                "<Image id=\"IMAGE_SMALL\" path=\"gfx/small.png\"/>");
        world = std::make_unique<SceneWorld>(
            std::make_unique<QVGame::CGameDescription>(L"game_desc.xml", L"game_info.xml"));
        QVCommon::g_soundController = &sounds;
        inventory = static_cast<QVGame::CInventory *>(world->container->GetInventory());
        hud = world->container->GetHud();
    }
    ~PlayFixture() override
    {
        QVCommon::g_soundController = nullptr;
        world.reset();
    }

    // An item of that cell name with a square picture, resting in its cell.
    QVGame::CInventoryItem *Add(const std::wstring &name, const std::wstring &icon = L"IMAGE_SQUARE")
    {
        inventory->AddItemByPath(name, L"S_ROOM." + name, L"STR_" + name, icon);
        return inventory->FindCell(name)->GetTopItem();
    }

    RecordingSounds sounds;
    std::unique_ptr<SceneWorld> world;
    QVGame::CInventory *inventory = nullptr;
    QVGame::CHudBase *hud = nullptr;
};
