// Inventory items and cells: the state table with its sounds, flights along
// the fixed curve, picture fitting, collectable counts, clicks that take or
// travel, and the cell's save form.
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/inventory/CFlyPath.h"
#include "framework/game/tests/PlayFixture.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

using InventoryItemTest = PlayFixture;

// Each row puts a fresh item in a known state, makes one request and compares everything SetState
// may change: state, time left, sound and membership of the taken list.
TEST_F(InventoryItemTest, StatesMoveOnlyAlongTheTableAndEachLegHasItsSound)
{
    // A refused request shows as an unchanged state with stateTime still 33, as in 0 to 3.
    // Accepted ones mostly take the requested time, but 0 to 1 gets 250 and 1 to 0 gets 125
    // although both ask for 0.
    struct Case {
        int from, request, time;
        int state, stateTime;
        std::wstring sound; // empty: none
        bool taken;         // in the taken list afterwards
    };
    // The item stands at x 140; the pointer at x 700.
    const Case cases[] = {
        {0, 1, 0, 1, 250, L"", false},
        {0, 2, 90, 2, 90, L"", true},
        {0, 4, 70, 4, 70, L"", false},
        {0, 5, 70, 5, 70, L"", false},
        {0, 3, 70, 0, 33, L"", false},
        {0, 6, 0, 0, 33, L"", false},
        {1, 0, 0, 0, 125, L"", false},
        {1, 2, 90, 2, 90, L"global_item_pickup_inv@140", true},
        {2, 6, 0, 6, 0, L"", true},
        {2, 0, 0, 2, 33, L"", true},
        {6, 3, 80, 3, 80, L"global_item_cancel@700", true},
        {6, 0, 0, 6, 33, L"", true},
        {3, 0, 0, 0, 0, L"global_item_drop@140", false},
        {4, 0, 0, 0, 0, L"global_item_drop@140", false},
        {5, 0, 0, 0, 0, L"global_item_drop@140", false},
        {4, 1, 0, 4, 33, L"", false},
    };
    for (const Case &c : cases) {
        CInventoryItem *item = Add(L"key");
        item->state = c.from;
        // 33 is a time that no row requests, so finding it afterwards proves the request left the
        // timer alone.
        item->stateTime = 33;
        // The pointer is kept far from the item so that the number after @ tells which x placed
        // the sound: pick-up and drop play at the item's 140, cancel at the pointer's 700.
        item->pointerX = 700;
        // These are the states in which an item counts as taken. Without this the row 3 to 0 could
        // not show that landing takes the item off the list.
        if (c.from == 2 || c.from == 6 || c.from == 3)
            inventory->SetTaken(item, true);
        // Cleared after the preparation, so only sounds made by SetState itself are compared.
        sounds.played.clear();
        item->SetState(c.request, c.time);
        const std::wstring row = std::to_wstring(c.from) + L" -> " + std::to_wstring(c.request);
        EXPECT_EQ(item->state, c.state) << row;
        EXPECT_EQ(item->stateTime, c.stateTime) << row;
        EXPECT_EQ(sounds.played, c.sound.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.sound})
            << row;
        EXPECT_EQ(inventory->GetHeldItem() == item, c.taken) << row;
        // Every row uses the name key; left in place, the items would pile up in one cell and a
        // taken one would still be held in the next row.
        inventory->RemoveItem(L"key", L"");
    }
}

TEST_F(InventoryItemTest, FlightsTakeTheirDistanceOverTheirSpeedAlongABowedCurve)
{
    struct Case {
        float speed;
        int duration;
    };
    for (const Case &c : {Case{1.3f, 384}, Case{1.4f, 357}, Case{1.5f, 333}, Case{0.0f, 384}}) {
        // The straight distance is 500 (a 300-400-500 triangle) and the duration is cut to whole
        // milliseconds: 500 / 1.3 = 384.6 gives 384. A speed of 0 does not divide by zero but
        // gives the same 384 as 1.3.
        const CFlyPath path({0, 0}, {300, 400}, 1.0f, 0.5f, c.speed);
        EXPECT_EQ(path.GetDuration(), c.duration) << c.speed;
    }

    // 100 pixels at 1 pixel per ms make a flight of 100 ms, so the remaining time reads directly
    // as a percentage.
    CFlyPath path({0, 0}, {100, 0}, 1.0f, 0.5f, 1.0f);
    path.SetDelay(30);
    // This step uses 20 of the 30 ms delay, so neither the remaining time nor the position changes
    // yet.
    path.Step(20);
    EXPECT_EQ(path.GetRemaining(), 100);
    EXPECT_FLOAT_EQ(path.GetX(), 0.0f);
    path.Step(30); // the delay runs out and the flight takes the whole step
    EXPECT_EQ(path.GetRemaining(), 70);
    path.Step(20);
    // Half-way: every flight bows up and to the right of the straight line.
    EXPECT_FLOAT_EQ(path.GetX(), 0.375f * 130 + 0.375f * 10 + 0.125f * 100);
    // The weights are those of a cubic Bezier at its middle: 1/8, 3/8, 3/8, 1/8. Both ends have y
    // 0 and drop out, leaving 18.75 - 37.5 = -18.75, which is above the line as y grows downwards.
    EXPECT_FLOAT_EQ(path.GetY(), 0.375f * 50 - 0.375f * 100);
    EXPECT_FLOAT_EQ(path.GetScale(), 0.75f);
    // The target changes with 50 ms left and the next step is far longer. The flight must stop
    // exactly on the new target at its end scale, not overshoot.
    path.SetTarget({200, 10});
    path.Step(500);
    EXPECT_FLOAT_EQ(path.GetX(), 200.0f);
    EXPECT_FLOAT_EQ(path.GetY(), 10.0f);
    EXPECT_FLOAT_EQ(path.GetScale(), 0.5f);
}

TEST_F(InventoryItemTest, TakingFliesToThePointerAndReturningFliesBackIntoTheCell)
{
    CInventoryItem *item = Add(L"key");
    // The pointer is straight above the item, whose centre is at (140, 705), so the distance is
    // exactly 280.
    inventory->SetPointer({140, 705 - 280});
    item->StartTake(true);
    EXPECT_EQ(item->state, CInventoryItem::kTaking);
    EXPECT_EQ(item->stateTime, 200); // 280 pixels at 1.4 per ms
    EXPECT_EQ(inventory->GetHeldItem(), item);
    // The flight chases the moving pointer.
    inventory->SetPointer({300, 300});
    // Half of the 200 ms has passed. Moving the target does not restart the time, so the next 100
    // ms complete the take although the pointer is now elsewhere.
    inventory->Update(100);
    EXPECT_EQ(item->GetFlight()->GetTarget(), QVCommon::Point(300, 300));
    inventory->Update(100);
    EXPECT_EQ(item->state, CInventoryItem::kHeld);
    EXPECT_EQ(item->GetFlight(), nullptr);

    sounds.played.clear();
    inventory->ReleaseCursorItem(true);
    EXPECT_EQ(item->state, CInventoryItem::kReturning);
    EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"global_item_cancel@300"});
    // A second release while it flies back changes nothing.
    const int left = item->stateTime;
    item->ReturnToCell(true);
    EXPECT_EQ(item->stateTime, left);
    // Stepping by exactly the time left must already end the return; no extra tick is needed.
    inventory->Update(left);
    EXPECT_EQ(item->state, CInventoryItem::kResting);
    EXPECT_EQ(inventory->GetHeldItem(), nullptr);

    // Without animation the take passes through state 2 for one tick.
    item->StartTake(false);
    EXPECT_EQ(item->state, CInventoryItem::kTaking);
    inventory->Update(10);
    EXPECT_EQ(item->state, CInventoryItem::kHeld);
    // Releasing an item that is not held plays nothing.
    CInventoryItem *other = Add(L"rope");
    sounds.played.clear();
    other->ReturnToCell(false);
    EXPECT_EQ(other->state, CInventoryItem::kResting);
    EXPECT_TRUE(sounds.played.empty());
}

// A flight marked dirty (the strip scrolled under it) is bent towards its
// cell before it is drawn; an item that goes lets its picture go.
TEST_F(InventoryItemTest, ADirtyFlightFollowsItsCellWhenDrawnAndAGoneItemLetsItsPictureGo)
{
    CInventoryItem *item = Add(L"key");
    item->FlyFromRect({0, 0, 10, 10});
    ASSERT_EQ(item->state, CInventoryItem::kFlyingInFromRect);
    // Moving the item by hand stands in for a scroll: the flight still aims at the old place until
    // a draw finds the dirty mark.
    item->x += 200;
    item->SetDirty(true);
    // The target is corrected inside Draw, so Draw has to be called even though there is no screen
    // to draw on.
    item->Draw(nullptr, 1.0f);
    EXPECT_EQ(item->GetFlight()->GetTarget(), QVCommon::Point(item->x, item->y));

    // The sprite belongs to the manager, not to the item. That is why the pointer can still be
    // asked after the removal, when the sprite exists but its picture is unloaded.
    QVCommon::ISprite *picture = QVCommon::GetSpriteManager()->FindSprite(L"IMAGE_SQUARE");
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->IsLoaded());
    inventory->RemoveItem(L"key", L"");
    EXPECT_FALSE(picture->IsLoaded());
}

// Pictures are only shrunk, never enlarged. The tall one gets 0.5 to fit 90 pixels of height, so
// it is 180 high, and 60 / 180 gives its held scale of 1/3. The square one fits its cell but is
// held at 60 / 80 = 0.75. With no picture the width is 0 and the height stays 90.
TEST_F(InventoryItemTest, PicturesAreFittedToTheCellHeight)
{
    struct Case {
        std::wstring icon;
        int cellW;
        float cellScale, cursorScale;
    };
    // Cells 90 x 90, held items at most 60 x 60.
    const Case cases[] = {
        {L"IMAGE_SQUARE", 80, 1.0f, 0.75f},
        {L"IMAGE_TALL", 30, 0.5f, 1.0f / 3.0f},
        {L"IMAGE_SMALL", 40, 1.0f, 1.0f},
        {L"", 0, 1.0f, 1.0f},
    };
    for (const Case &c : cases) {
        CInventoryItem *item = Add(L"key", c.icon);
        EXPECT_EQ(item->cellW, c.cellW) << c.icon;
        EXPECT_EQ(item->cellH, 90) << c.icon;
        EXPECT_FLOAT_EQ(item->cellScale, c.cellScale) << c.icon;
        EXPECT_FLOAT_EQ(item->cursorScale, c.cursorScale) << c.icon;
        inventory->RemoveItem(L"key", L"");
    }
}

// The number counts only when everything before the first underscore is digits and there is at
// least one; otherwise the result is -1, as for 3x_b and _x.
TEST_F(InventoryItemTest, CollectableCellsCountAgainstTheNumberInTheirName)
{
    struct Case {
        std::wstring name;
        int max;
    };
    for (const Case &c : {Case{L"3_piece", 3}, Case{L"12_rope", 12}, Case{L"key", -1}, Case{L"_x", -1},
                          Case{L"a_b", -1}, Case{L"3x_b", -1}})
        EXPECT_EQ(CollectableCount(c.name), c.max) << c.name;

    // Both pieces share a name and so a cell. The top item carries the figures for the stack: 2
    // collected out of 3.
    Add(L"3_piece");
    CInventoryItem *top = Add(L"3_piece");
    inventory->Update(10);
    EXPECT_EQ(top->count, 2);
    EXPECT_EQ(top->max, 3);
    // The hover lifts an ordinary item by up to 21 pixels, never a travel item.
    top->state = CInventoryItem::kHovered;
    top->stateTime = 0;
    top->Draw(nullptr, 1.0f);
    // lift is not a pixel count: at full hover, with no state time left, it reads 180 while the
    // picture rises 21 pixels.
    EXPECT_EQ(top->lift, 180);
    CInventoryItem *travel = Add(L"S_SHED");
    EXPECT_EQ(travel->type, CInventoryItem::kTravel);
    travel->state = CInventoryItem::kHovered;
    travel->Draw(nullptr, 1.0f);
    EXPECT_EQ(travel->lift, 0);
}

TEST_F(InventoryItemTest, ClicksTakeOrdinaryItemsAndTravelWithTravelItems)
{
    CScene *room = world->TopScene(L"S_ROOM");
    world->TopScene(L"S_SHED");
    world->container->ChangeScene(L"S_ROOM", nullptr, nullptr, nullptr);
    CInventoryItem *key = Add(L"key");
    CInventoryItem *shed = Add(L"S_SHED");
    // Entering the scenes may leave entries of its own, so the trace is emptied to make sure the
    // messages found below come from the clicks.
    GetServiceTrace().Clear();

    key->MouseDown(key->x, key->y, 1, 1); // the right button does nothing
    EXPECT_EQ(key->state, CInventoryItem::kResting);
    key->MouseDown(key->x, key->y, 0, 1);
    EXPECT_EQ(key->state, CInventoryItem::kTaking);
    EXPECT_TRUE(GetServiceTrace().Contains(L"Container.SendMessage(3, 6, 0, 0, S_ROOM.key)"));
    EXPECT_TRUE(GetServiceTrace().Contains(L"Container.SendMessage(3, 1, 0, 0, S_ROOM.key)"));

    // One click on a travel item changes the scene at once instead of taking the item, and keeps
    // the HUD visible for 3000 ms.
    shed->MouseDown(shed->x, shed->y, 0, 1);
    EXPECT_EQ(world->container->GetTopSceneName(), L"S_SHED");
    EXPECT_EQ(hud->forceVisibleTime, 3000);
    EXPECT_NE(world->container->GetActiveScenes().GetFromTop(0), room);
}

// A saved node is named by a stack index, an underscore and the item's name. Only a leading run of
// digits is cut off, so 00_key_1 gives key_1 and the three-digit 100_key gives key, while x_y has
// no index and stays whole.
TEST_F(InventoryItemTest, CellsSaveTheirStackInOrderAndReloadNamesPastNinetyNine)
{
    struct Case {
        std::wstring node, name;
    };
    for (const Case &c : {Case{L"00_key_1", L"key_1"}, Case{L"100_key", L"key"}, Case{L"abc", L"abc"},
                          Case{L"x_y", L"x_y"}, Case{L"_y", L"_y"}})
        EXPECT_EQ(SavedItemName(c.node), c.name) << c.node;

    Add(L"3_piece", L"IMAGE_TALL");
    Add(L"3_piece", L"IMAGE_SQUARE");
    QVCommon::CDataContainer node(L"3_piece");
    inventory->FindCell(L"3_piece")->Save(&node);
    EXPECT_EQ(node.GetInt(L"Max"), 3);
    // Index 00 is the bottom of the stack, the piece added first, hence the tall picture. The rest
    // of the node name is the object's full name with its scene.
    const QVCommon::CDataContainer *first = node.GetContainer(L"00_S_ROOM.3_piece");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetString(L"Icon"), L"IMAGE_TALL");
    // An ordinary item saves no Type, so loading has to treat a missing one as ordinary.
    EXPECT_FALSE(first->HasInt(L"Type"));

    CInventoryCell restored(inventory, L"3_piece");
    restored.Load(&node);
    ASSERT_EQ(restored.GetItems().size(), 2u);
    EXPECT_EQ(restored.GetItems()[0]->itemName, L"S_ROOM.3_piece");
    EXPECT_EQ(restored.GetItems()[1]->image->GetName(), L"IMAGE_SQUARE");
    // The top item comes back fitted to its picture, 80 wide, so the restored cell can be laid out
    // at once.
    EXPECT_EQ(restored.GetItems()[1]->cellW, 80);
}

} // namespace
