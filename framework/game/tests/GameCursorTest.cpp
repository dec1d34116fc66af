// The game cursor's kinds, angles, arrow images, application cursor ids and
// fades.
#include "framework/game/flow/ApplyProfileSettings.h"
#include "framework/game/flow/CursorImplBase.h"

#include <gtest/gtest.h>

using namespace QVGame;

TEST(GameCursor, KindsSetTheAngle)
{
    CursorImplBase cursor(false);
    cursor.SetAngle(200);
    cursor.SetCursorKind(5);
    EXPECT_EQ(cursor.GetAngle(), 200); // the arrow keeps the angle set before
    cursor.SetCursorKind(1);
    EXPECT_EQ(cursor.GetAngle(), -30);
    cursor.SetCursorKind(3);
    EXPECT_EQ(cursor.GetAngle(), 0);
    cursor.SetCursorKind(7);
    EXPECT_EQ(cursor.GetKind(), CursorImplBase::kPointer);
    EXPECT_EQ(CursorImplBase::ParseCursorKind(L"GoAway"), 5);
    EXPECT_EQ(CursorImplBase::ParseCursorKind(L"goaway"), 0);
}

TEST(GameCursor, ArrowIndexAndApplicationCursorByAngle)
{
    struct Case {
        int angle;
        int arrow;
        int applicationId;
    };
    const Case cases[] = {{0, 3, 5},    {14, 3, 5},   {15, 6, 8},   {59, 6, 8},   {60, 2, 4},  {90, 2, 4},
                          {104, 2, 4},  {105, 4, 6},  {254, 4, 6},  {255, 1, 3},  {299, 1, 3}, {300, 5, 7},
                          {344, 5, 7},  {345, 3, 5},  {350, 3, 5},  {-30, 3, 5}};
    CursorImplBase cursor(false);
    for (const Case &c : cases) {
        cursor.SetAngle(c.angle);
        cursor.SetCursorKind(5);
        EXPECT_EQ(cursor.GetArrowIndex(), c.arrow) << c.angle;
        EXPECT_EQ(CursorImplBase::ApplicationCursorId(5, cursor.GetArrowIndex()), c.applicationId) << c.angle;
    }
    cursor.SetCursorKind(2);
    EXPECT_EQ(cursor.GetArrowIndex(), 0);
    const int kindIds[] = {0, 1, 9, 10, 11};
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(CursorImplBase::ApplicationCursorId(kind, 0), kindIds[kind]) << kind;
}

TEST(GameCursor, HidingNeedsTheGameOnTop)
{
    CursorImplBase cursor(false);
    cursor.Show(false); // no stage, so no game on top
    EXPECT_EQ(cursor.GetFadeState(), CursorImplBase::kShown);
    cursor.Show(true);
    EXPECT_EQ(cursor.GetFadeState(), CursorImplBase::kShown);
}

TEST(GameCursor, OnlyTheApplicationsCursorHearsThePlayersChoice)
{
    CursorImplBase game(true);
    {
        // A navigation arrow's cursor comes and goes.
        CursorImplBase arrow(false);
        ApplyCursorChoice(false);
        EXPECT_FALSE(game.GetCustomCursors());
        EXPECT_TRUE(arrow.GetCustomCursors());
    }
    ApplyCursorChoice(true);
    EXPECT_TRUE(game.GetCustomCursors());
}

// A game that draws its own aim in the pointer's place switches the cursor
// without the fade, and leaves a running fade alone.
TEST(GameCursor, SwitchesAtOnceLeaveNoFadeToRun)
{
    CursorImplBase cursor(false);
    cursor.HideAtOnce();
    EXPECT_EQ(cursor.GetFadeState(), CursorImplBase::kHidden);
    EXPECT_EQ(cursor.GetFadeRemaining(), 0);
    cursor.Update(10);
    EXPECT_EQ(cursor.GetAlpha(), 0);
    cursor.ShowAtOnce();
    EXPECT_EQ(cursor.GetFadeState(), CursorImplBase::kShown);
    EXPECT_EQ(cursor.GetFadeRemaining(), 0);
    cursor.Update(10);
    EXPECT_EQ(cursor.GetAlpha(), 255);

    cursor.HideAtOnce();
    cursor.Show(true); // fades in over its second
    ASSERT_EQ(cursor.GetFadeState(), CursorImplBase::kAppearing);
    cursor.HideAtOnce();
    cursor.ShowAtOnce();
    EXPECT_EQ(cursor.GetFadeState(), CursorImplBase::kAppearing);
    EXPECT_EQ(cursor.GetFadeRemaining(), CursorImplBase::kFadeMs);
}
