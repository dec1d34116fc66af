// The quest panel: when it counts as done, the state it reports per item,
// scrolling (only when the cells do not fit, following the pointer, back to
// a useful cell) and its pointer input on the desktop and on touch screens.
#include "framework/common/util/random_and_platform.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/tests/TaskFixture.h"

#include <cmath>

using namespace QVGame;

namespace {

// Cells are 80 wide with 10 after each: three take 270 of the 300 pixels.
class TaskQuestTest : public TaskFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(quest, nullptr);
        quest->Activate();
        quest->Update(10);
        SetGameCursor(&cursor);
    }
    void TearDown() override
    {
        SetGameCursor(nullptr);
        QVCommon::SetPlatformCode(QVCommon::kPlatformDesktop);
    }
    // Narrows the cells area so that the three cells need scrolling.
    void Narrow(int width)
    {
        quest->cellsArea.width = width;
        quest->SetScrollOffset(quest->scrollOffset);
    }

    CursorImplBase cursor{false};
};

TEST_F(TaskQuestTest, IsDoneWhenEveryItemIsGoneOrOnlyOneReadyItemIsLeft)
{
    const struct {
        int gem, pair, leaf;
        bool done;
    } cases[] = {
        {9, 9, 9, true}, {3, 9, 9, true}, {4, 9, 9, true}, {7, 9, 9, false},
        {0, 9, 9, false}, {3, 3, 9, false}, {3, 0, 9, false}, {2, 9, 9, false},
    };
    for (const auto &c : cases) {
        Cell(L"gem")->state = c.gem;
        Cell(L"pair")->state = c.pair;
        Cell(L"leaf")->state = c.leaf;
        EXPECT_EQ(quest->AreAllItemsCompleted(), c.done) << c.gem << " " << c.pair << " " << c.leaf;
    }
    // It completes on the next update while the ready item still sits in its cell.
    Cell(L"gem")->state = CTaskItemQuest::kReady;
    quest->Update(10);
    EXPECT_TRUE(quest->IsCompleted());
    EXPECT_EQ(Cell(L"gem")->state, CTaskItemQuest::kReady);
}

TEST_F(TaskQuestTest, ReportsEachItemAsMissingSearchedOrReady)
{
    Cell(L"pair")->state = CTaskItemQuest::kReadyHover;
    Cell(L"leaf")->state = CTaskItemQuest::kFlyingIn;
    EXPECT_EQ(quest->GetItemState(L"pair"), 2);
    EXPECT_EQ(quest->GetItemState(L"leaf"), 1);
    EXPECT_EQ(quest->GetItemState(L"gem"), 1);
    EXPECT_EQ(quest->GetItemState(L"nothing"), 0);
    EXPECT_EQ(quest->GetItemNameForObject(L"S_ROOM.b"), L"pair");
    EXPECT_EQ(quest->GetItemNameForObject(L"c"), L"pair");
    EXPECT_EQ(quest->GetItemNameForObject(L"S_ROOM.a"), L"");
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(quest->GetItemRect(L"pair", x, y, w, h));
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({190, 660, 80, 90}));
    EXPECT_FALSE(quest->GetItemRect(L"nothing", x, y, w, h));
}

TEST_F(TaskQuestTest, ScrollsOnlyWhenTheCellsAreWiderThanTheArea)
{
    Narrow(270);
    EXPECT_FALSE(quest->CanScroll()); // exactly as wide: no scrolling
    bool left = true, right = true;
    EXPECT_FALSE(quest->GetScrollState(left, right));
    Narrow(269);
    EXPECT_TRUE(quest->CanScroll());
    Narrow(200);
    EXPECT_TRUE(quest->GetScrollState(left, right));
    EXPECT_FALSE(left);
    EXPECT_TRUE(right);
    EXPECT_EQ(quest->ClampScrollOffset(-500), 200 - 10 - 270);
    EXPECT_EQ(quest->ClampScrollOffset(500), 10);
    // Whenever scrolling becomes possible the strip heads back to the first cell.
    quest->scrollOffset = -11;
    quest->Update(10);
    EXPECT_TRUE(quest->scrolling);
    EXPECT_EQ(quest->scrollTo, 0);
}

TEST_F(TaskQuestTest, TheFirstMoveIntoThePanelAndOnePixelMovesNeverScroll)
{
    Narrow(150);
    const int y = 700;
    quest->OnPanelMouseMove(20, y);   // outside: the last position is forgotten
    quest->OnPanelMouseMove(240, y);  // the first move inside
    EXPECT_EQ(quest->scrollOffset, 0);
    quest->OnPanelMouseMove(241, y);
    EXPECT_EQ(quest->scrollOffset, 0);
    quest->OnPanelMouseMove(243, y);  // two pixels to the right: the strip follows
    EXPECT_LT(quest->scrollOffset, 0);
}

TEST_F(TaskQuestTest, AnAreaWithoutWidthDoesNotFollowThePointer)
{
    quest->cellsArea.width = 0;
    quest->OnPanelMouseMove(100, 700);
    quest->OnPanelMouseMove(102, 700);
    quest->OnPanelMouseMove(104, 700);
    EXPECT_EQ(quest->scrollOffset, 0);
}

TEST_F(TaskQuestTest, LeavingThePanelBringsAUsefulCellBackUnlessAUsedOneComesFirst)
{
    Narrow(100);
    Cell(L"pair")->state = CTaskItemQuest::kReady;
    Object(L"quiet")->SetEnabled(false);
    quest->scrollOffset = -181; // only the leaf's cell is in view, and it is of no use now
    quest->EnsureUsefulItemVisible();
    EXPECT_TRUE(quest->scrolling);
    EXPECT_EQ(quest->scrollTo, -90);

    quest->scrolling = false;
    Cell(L"gem")->state = CTaskItemQuest::kRemoved;
    quest->scrollOffset = -90;
    quest->EnsureUsefulItemVisible();
    EXPECT_FALSE(quest->scrolling);
}

TEST_F(TaskQuestTest, ARightReleaseSendsTheHeldItemBackAndScrollingWaitsForIt)
{
    CTaskItemQuest *gem = Cell(L"gem");
    gem->state = CTaskItemQuest::kReady;
    gem->TakeToCursor(false);
    quest->Update(10);
    ASSERT_TRUE(gem->IsOnCursor());
    Narrow(100);
    const int offset = quest->scrollOffset;
    quest->ScrollItems(1);
    EXPECT_EQ(quest->scrollOffset, offset);
    cursor.mouseX = 500;
    cursor.mouseY = 300;
    quest->MouseUp(500, 300, 1, 1);
    EXPECT_EQ(gem->state, CTaskItemQuest::kToPanel);
    EXPECT_GT(gem->remaining, 0);
}

TEST_F(TaskQuestTest, SwipeDirectionsGoRoundFromUp)
{
    const struct {
        int dx, dy;
        float degrees;
    } cases[] = {{0, -10, 0}, {-10, 0, 90}, {0, 10, 180}, {10, 0, 270}, {-10, -10, 45}, {10, 10, 225}, {0, 0, 0}};
    for (const auto &c : cases) {
        const float angle = SwipeAngle(100, 100, 100 + c.dx, 100 + c.dy) * 180.0f / 3.14159265f;
        EXPECT_NEAR(std::fmod(angle, 360.0f), c.degrees, 0.01f) << c.dx << "," << c.dy;
    }
}

TEST_F(TaskQuestTest, OnATouchScreenATapTakesAnItemAndASwipeMovesTheStrip)
{
    QVCommon::SetPlatformCode(QVCommon::kPlatformAndroid);
    CTaskItemQuest *gem = Cell(L"gem");
    gem->state = CTaskItemQuest::kReady;
    // A tap: press and release close together act as a click on the cell.
    quest->MouseDown(140, 705, 0, 1);
    EXPECT_EQ(gem->state, CTaskItemQuest::kReady); // a press alone does nothing
    quest->MouseUp(150, 700, 0, 1);
    EXPECT_EQ(gem->state, CTaskItemQuest::kToCursor);

    // A sideways drag with nothing held moves the strip by the pointer's way.
    gem->state = CTaskItemQuest::kReady;
    quest->cursorList.clear();
    Narrow(100);
    quest->MouseDown(380, 705, 0, 1);
    quest->MouseDrag(360, 705);
    quest->MouseDrag(340, 706);
    EXPECT_EQ(quest->scrollOffset, -40);
    quest->MouseUp(340, 706, 0, 1);
    EXPECT_EQ(gem->state, CTaskItemQuest::kReady);

    // Pulled upwards out of the strip, the pressed cell is picked up.
    quest->scrollOffset = 0;
    quest->ArrangeCells();
    quest->MouseDown(140, 705, 0, 1);
    quest->MouseDrag(141, 680);
    EXPECT_EQ(gem->state, CTaskItemQuest::kToCursor);
}

} // namespace
