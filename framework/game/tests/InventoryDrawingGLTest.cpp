// The inventory strip drawn on a real OpenGL window (headless) and read
// back: one item lifted under the pointer above its cell, one resting, and
// one held on the pointer at its held size. The picture is also written as
// test-shots/InventoryStrip.png in the build folder.
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/inventory/CInventoryCell.h"
#include "framework/game/play/inventory/CInventoryItem.h"
#include "framework/game/tests/SceneOnGL.h"
#include "framework/game/tests/WindowShot.h"

using namespace QVGame;

namespace {

class InventoryDrawingGL : public SceneOnGL {
protected:
    void SetUp() override
    {
        SceneOnGL::SetUp();
        folder->writeText("game_info.xml", "<!-- QVL_XML_DATA_V2 -->\n<Info><Inventory CellsArea=\"10,70,140,40\" "
                                           "CellSize=\"40,40\" CellSpace=\"5\" CursorIconSize=\"20,20\" "
                                           "PanelClipMargins=\"8,8\"/></Info>");
        MakeWorld(30, 16, 30, std::make_unique<CGameDescription>(L"", L"game_info.xml"));
    }
};

TEST_F(InventoryDrawingGL, ALiftedItemRisesOverItsCellAndAHeldItemRidesThePointer)
{
    CInventory inventory(world->container.get());
    inventory.AddItemByPath(L"red", L"S.red", L"", L"IMAGE_RED");
    inventory.AddItemByPath(L"green", L"S.green", L"", L"IMAGE_GREEN");
    inventory.AddItemByPath(L"blue", L"S.blue", L"", L"IMAGE_BLUE");
    inventory.TakeToCursor(L"blue", L"blue", false);
    inventory.Update(20);
    CInventoryItem *held = inventory.GetHeldItem();
    ASSERT_EQ(held->state, CInventoryItem::kHeld);
    held->pointerX = 120;
    held->pointerY = 30;
    // Red at (25, 90) is fully hovered: 21 pixels up, 1.21 times its size.
    CInventoryItem *red = inventory.FindCell(L"red")->GetTopItem();
    ASSERT_EQ(red->x, 25);
    red->state = CInventoryItem::kHovered;
    red->stateTime = 0;

    clearTo(kBlack);
    inventory.Draw(screen.get());
    inventory.DrawOverlay(screen.get());
    inventory.DrawCursorItems(screen.get());
    expectPixels({{25, 53, kRed},     // the lifted top, above the strip
                  {25, 85, kRed},     // its bottom
                  {25, 100, kBlack},  // the cell it rose from
                  {53, 90, kGreen},   // resting at (53, 90)
                  {42, 90, kBlack},   // the gap after the red cell
                  {80, 90, kBlack},   // the held item's cell shows nothing
                  {120, 30, kBlue},   // held at 20 x 20 on the pointer
                  {112, 30, kBlue},
                  {120, 43, kBlack}},
                 "strip", 3);
    SaveWindowShot("InventoryStrip.png");
}

} // namespace
