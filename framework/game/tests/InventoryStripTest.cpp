// The inventory strip: layout, clamping, scroll state, the visible range,
// timed scrolls and the drift that follows the pointer, and what goes in and
// out of it (stacks, removal, the held item, saving).
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/tests/PlayFixture.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

class InventoryStripTest : public PlayFixture {
protected:
    // n cells of one 80-pixel item each: each takes 90 pixels of the strip.
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            Add(L"item" + std::to_wstring(i));
        Settle();
    }
    // Lets the scroll that a change of scrollability starts run out.
    void Settle()
    {
        inventory->Update(1000);
        inventory->Update(1000);
    }
    int CentreX(int cell) const { return inventory->GetCells()[static_cast<size_t>(cell)]->GetTopItem()->x; }
};

TEST_F(InventoryStripTest, CellsAreLaidOutLeftToRightAndScrollOnlyWhenTheyDoNotFit)
{
    Fill(3);
    EXPECT_EQ(CentreX(0), 140);
    EXPECT_EQ(CentreX(2), 320);
    EXPECT_EQ(inventory->GetCells()[0]->GetTopItem()->y, 705);
    EXPECT_FALSE(inventory->CanScroll());
    bool left = true, right = true;
    EXPECT_FALSE(inventory->GetScrollState(&left, &right));
    // Outputs are untouched when the strip cannot scroll.
    EXPECT_TRUE(left);
    inventory->SetOffset(-50);
    EXPECT_EQ(inventory->offset, 0);

    Add(L"item3");
    inventory->Update(10);
    // Becoming scrollable starts a scroll to the first cell.
    EXPECT_EQ(inventory->scrolling, 1);
    EXPECT_EQ(inventory->scrollTotal, 1000);
    Settle();

    struct Case {
        int requested, clamped;
        bool canLeft, canRight;
    };
    // Extent 360 in 300 pixels: the offset lies in -60 .. 0.
    const Case cases[] = {{10, 0, false, true}, {-30, -30, true, true}, {-100, -60, true, false}};
    for (const Case &c : cases) {
        inventory->SetOffset(c.requested);
        EXPECT_EQ(inventory->offset, c.clamped) << c.requested;
        ASSERT_TRUE(inventory->GetScrollState(&left, &right));
        EXPECT_EQ(left, c.canLeft) << c.requested;
        EXPECT_EQ(right, c.canRight) << c.requested;
    }
    EXPECT_EQ(CentreX(0), 100 - 60 + 40);
}

TEST_F(InventoryStripTest, TheVisibleRangeSkipsACellOfWhichOnlyEightPixelsShow)
{
    int first = 0, last = 0;
    inventory->GetVisibleRange(&first, &last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    Fill(5);
    struct Case {
        int offset, first, last;
    };
    const Case cases[] = {{0, 1, 4}, {-81, 1, 5}, {-82, 2, 5}, {-150, 2, 5}};
    for (const Case &c : cases) {
        inventory->SetOffset(c.offset);
        inventory->GetVisibleRange(&first, &last);
        EXPECT_EQ(first, c.first) << c.offset;
        EXPECT_EQ(last, c.last) << c.offset;
    }
}

TEST_F(InventoryStripTest, AScrollRequestDuringAScrollRetargetsWithoutRestartingItsTime)
{
    Fill(5);
    inventory->ScrollToIndex(3);
    EXPECT_EQ(inventory->scrollTo, -150); // never past the last cell at the right edge
    inventory->Update(400);
    EXPECT_EQ(inventory->offset, -60);
    inventory->ScrollToIndex(1);
    EXPECT_EQ(inventory->scrollLeft, 600);
    EXPECT_EQ(inventory->scrollFrom, -60);
    EXPECT_EQ(inventory->scrollTo, -90);
    inventory->Update(100);
    EXPECT_EQ(inventory->offset, -75);
    // The tick that ends the scroll leaves the strip where the last one put it.
    inventory->Update(500);
    EXPECT_EQ(inventory->scrolling, 0);
    EXPECT_EQ(inventory->offset, -75);
}

TEST_F(InventoryStripTest, ThePointerDriftsTheStripTowardsTheSideItMovesTo)
{
    Fill(5);
    // The first move only remembers the pointer.
    inventory->MouseMove(388, 700);
    EXPECT_EQ(inventory->offset, 0);
    // Near the right edge: R = 10 + 450 - 270 over the 10 pixels left.
    inventory->MouseMove(390, 700);
    EXPECT_EQ(inventory->offset, -38);
    inventory->MouseMove(392, 700);
    EXPECT_EQ(inventory->offset, -85);
    // A step of one pixel moves nothing.
    inventory->MouseMove(393, 700);
    EXPECT_EQ(inventory->offset, -85);
    // Within 64 pixels of the proportional place the strip snaps to it.
    inventory->MouseMove(395, 700);
    EXPECT_EQ(inventory->offset, 10 - 160 * 295 / 300);
    // Moving left: L = the extent up to the first visible cell + dx, over dx.
    inventory->MouseMove(202, 700);
    EXPECT_EQ(inventory->offset, -147 + 2 * (180 + 102) / 102);
    inventory->MouseMove(200, 700);
    EXPECT_EQ(inventory->offset, -142 + 2 * (180 + 100) / 100);
}

TEST_F(InventoryStripTest, NoDriftWithoutACellsArea)
{
    Fill(2);
    inventory->cellsArea.width = 0;
    ASSERT_TRUE(inventory->CanScroll());
    inventory->MouseMove(98, 700);
    inventory->MouseMove(100, 700);
    EXPECT_EQ(inventory->offset, 0);
}

TEST_F(InventoryStripTest, ItemRectsAreWhereTheItemWillStandOnceScrolledAndShown)
{
    Fill(5);
    inventory->SetPanelOffset(150);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(inventory->GetItemRect(L"item4", &x, &y, &w, &h));
    EXPECT_EQ(x, 100 + 360);
    EXPECT_EQ(y, 660);
    // As wide as the picture, as high as the cell.
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 90);
    inventory->ScrollToIndex(4);
    inventory->Update(100);
    ASSERT_TRUE(inventory->GetItemRect(L"item4", &x, &y, &w, &h));
    EXPECT_EQ(x, 100 + 360 - 150);
    EXPECT_FALSE(inventory->GetItemRect(L"nothing", &x, &y, &w, &h));
}

TEST_F(InventoryStripTest, StacksShareACellAndRemovingByNameTakesTheWholeStack)
{
    Fill(4);
    Add(L"item1", L"IMAGE_SMALL");
    EXPECT_EQ(inventory->GetCells().size(), 4u);
    EXPECT_EQ(inventory->GetItemCount(L"item1"), 2);
    // The top item sets the cell's width.
    EXPECT_EQ(CentreX(2), 100 + 90 + 50 + 40);
    EXPECT_EQ(inventory->GetTopItemName(L"item1"), L"item1");
    EXPECT_EQ(inventory->FindItemNameOfObject(L"S_ROOM.item2", false), L"item2");

    inventory->RemoveItem(L"item1", L"");
    EXPECT_EQ(inventory->GetCells().size(), 3u);
    EXPECT_EQ(inventory->GetItemCount(L"item1"), 0);
    EXPECT_EQ(inventory->scrolling, 1);
    EXPECT_EQ(inventory->scrollTo, 0);
    inventory->RemoveItem(L"item1", L"");
    inventory->RemoveItem(L"item0", L"item0");
    EXPECT_EQ(inventory->GetItemNames(), (std::vector<std::wstring>{L"item2", L"item3"}));
}

TEST_F(InventoryStripTest, TheHeldItemGoesBackOnARightReleaseAndBlocksScrollingBy)
{
    Fill(5);
    CInventoryItem *held = inventory->GetCells()[1]->GetTopItem();
    EXPECT_EQ(inventory->GetCursorItemName(), L"empty");
    inventory->TakeToCursor(L"item1", L"item1", false);
    inventory->Update(10);
    ASSERT_EQ(held->state, CInventoryItem::kHeld);
    EXPECT_EQ(inventory->GetCursorItemName(), L"item1");
    inventory->ScrollBy(1);
    EXPECT_EQ(inventory->scrolling, 0);

    inventory->MouseUp(5, 5, 1, 1);
    EXPECT_EQ(held->state, CInventoryItem::kReturning);
    EXPECT_EQ(inventory->GetCursorItemName(), L"item1");
    inventory->Update(5000);
    EXPECT_EQ(held->state, CInventoryItem::kResting);
    EXPECT_EQ(inventory->GetCursorItemName(), L"empty");
    EXPECT_FALSE(inventory->ReleaseCursorItem(true));
    inventory->ScrollBy(1);
    EXPECT_EQ(inventory->scrolling, 1);
}

TEST_F(InventoryStripTest, AReloadedStripIsSortedByCellNameAndHoldsNothing)
{
    Add(L"b");
    Add(L"a");
    Add(L"a", L"IMAGE_TALL");
    inventory->TakeToCursor(L"b", L"b", false);
    QVCommon::CDataContainer root(L"Root");
    inventory->Save(&root);

    CInventory restored(world->container.get());
    restored.Load(&root);
    ASSERT_EQ(restored.GetCells().size(), 2u);
    EXPECT_EQ(restored.GetCells()[0]->GetName(), L"a");
    EXPECT_EQ(restored.GetCells()[1]->GetName(), L"b");
    EXPECT_EQ(restored.GetItemCount(L"a"), 2);
    EXPECT_EQ(restored.GetCells()[0]->GetTopItem()->image->GetName(), L"IMAGE_TALL");
    EXPECT_EQ(restored.GetCells()[0]->GetTopItem()->displayId, L"STR_a");
    EXPECT_EQ(restored.GetCursorItemName(), L"empty");
    EXPECT_TRUE(restored.IsLoaded());

    // Damaged saves: an empty cell is dropped, a missing node changes nothing.
    QVCommon::CDataContainer damaged(L"Root");
    damaged.AddContainer(L"Inventory")->AddContainer(L"ghost")->SetInt(L"Max", -7);
    CInventory fromDamaged(world->container.get());
    fromDamaged.Load(&damaged);
    fromDamaged.Load(nullptr);
    EXPECT_TRUE(fromDamaged.GetCells().empty());
}

} // namespace
