// The tree arch's plates: the three boards solved by a search with the
// minigame's own slide rule, the slide and arrow rules on small set-ups,
// the move's timing and landing, skip and reset acting on the current
// board only, and what a saved game brings back.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/minigames/mg11_plates/Minigame11Plates.h"
#include "game/minigames/tests/ArchAndGateFixture.h"
#include "testsupport/minigames/plates_solver.h"

#include <gtest/gtest.h>

namespace {

using Game::Minigame11Plates;
using Game::Minigame11PlatesCell;
using Game::Minigame11PlatesItem;
namespace P = Game::Plates11;

// Runs one minigame without a play screen. The tests reach straight into its boards, cells and
// plates to set up a position, then drive it by clicks and by stepping its clock.
class PlatesGame : public ArchAndGateFixture {
protected:
    void SetUp() override
    {
        // The base must come first: it registers the pictures and the front end's services that
        // the minigame is built upon.
        ArchAndGateFixture::SetUp();
        game = std::make_unique<Minigame11Plates>(nullptr, std::wstring(), L"MG_11_PLATES");
        game->Reset();
    }
    // Straight into play on the level's board.
    void Play(int level)
    {
        // The level is set before Reset, which keeps it and prepares that board. The 1100 ms then
        // carry the game through its intro into play. A failed assertion here leaves this helper,
        // not the calling test.
        game->level = level;
        game->Reset();
        game->ApplyRequiredItems();
        Advance(*game, 1100);
        ASSERT_EQ(game->GameState, Minigame11Plates::kPlay);
    }
    // Boards and plates count from 0 while levels count from 1, so level 3 is board 2.
    Minigame11PlatesItem &PlateOf(int board, int index) { return *game->Plates(board)[static_cast<size_t>(index)]; }
    // Puts a resting plate onto another cell of its board.
    void Put(int board, int index, int row, int column)
    {
        Minigame11PlatesItem &plate = PlateOf(board, index);
        // A cell and its plate point at each other, and both links must change together. The old
        // link is cleared first, so putting a plate onto the cell it already holds still ends up
        // right. The new cell should be free, since a plate already there would keep pointing at
        // it.
        plate.cell->plate = nullptr;
        plate.cell = game->CellAt(board, row, column);
        plate.cell->plate = &plate;
    }
    static void ClickCell(Minigame11Plates &minigame, const Minigame11PlatesCell &cell)
    {
        // Goes in through the mouse handler, so selecting a plate and sending it to a cell are
        // tested along the same path as a player's click.
        minigame.GameMouseUp(cell.CentreX(), cell.CentreY(), 0, 1);
    }
    std::unique_ptr<Minigame11Plates> game;
};

} // namespace

TEST_F(PlatesGame, TheSearchFindsTheBoardsShortestSolutions)
{
    // Lengths of the shortest solutions for boards 1 to 3. A changed wall, starting cell or slide
    // rule can alter them, so a new number here deserves a look at the boards.
    const int expected[] = {13, 24, 16};
    for (int level = 1; level <= P::kBoards; ++level) {
        SCOPED_TRACE(level);
        game->level = level;
        game->Reset();
        EXPECT_EQ(testsupport::SolvePlatesBoard(*game).size(), static_cast<size_t>(expected[level - 1]));
    }
}

TEST_F(PlatesGame, APlateSlidesUntilAWallAPlateOrTheEdgeAndOverTargets)
{
    struct Case {
        const char *what;
        int level;
        int plate;
        int row;
        int column;
        int direction;
        // The target's row, with -1 standing for a null target; toColumn is then not looked at.
        int toRow; // -1: blocked at once
        int toColumn;
    };
    // Rows and columns run from 0 to 6. Plate 1 going right from (0, 1) meets nothing and stops at
    // column 6; going left it is stopped at once by the plate in (0, 0).
    const Case cases[] = {
        {"the edge", 1, 1, 0, 1, P::kRight, 0, 6},
        {"a wall", 3, 2, 6, 0, P::kUp, 5, 0},
        {"a plate at once", 1, 1, 0, 1, P::kLeft, -1, -1},
        {"a wall at once", 1, 0, 0, 0, P::kDown, -1, -1},
        {"over three targets", 3, 0, 0, 3, P::kDown, 6, 3},
        {"a plate below in its column", 3, 0, 0, 5, P::kDown, 3, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        game->level = c.level;
        game->Reset();
        Put(c.level - 1, c.plate, c.row, c.column);
        // This case alone needs a second plate in the way: plate 3 goes to (4, 5), so plate 0
        // coming down from (0, 5) stops one cell short, at (3, 5).
        if (std::string(c.what) == "a plate below in its column")
            Put(2, 3, 4, 5);
        // A blocked plate yields null rather than its own cell, and CanMove has to agree with
        // that.
        const Minigame11PlatesCell *target = game->FindSlideTarget(&PlateOf(c.level - 1, c.plate), c.direction);
        if (c.toRow < 0) {
            EXPECT_EQ(target, nullptr);
            EXPECT_FALSE(game->CanMove(PlateOf(c.level - 1, c.plate).cell, c.direction));
        } else {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->row, c.toRow);
            EXPECT_EQ(target->column, c.toColumn);
        }
    }
    // The directions are 0 to 3, so 4 is none of them and must give no target instead of a step
    // somewhere.
    EXPECT_EQ(game->FindSlideTarget(&PlateOf(2, 0), 4), nullptr);
}

TEST_F(PlatesGame, SelectionOffersOnlyOpenDirectionsAndTheirCellsInArrowOrder)
{
    Play(3);
    // Yellow in (0, 0): a wall below, the edge above and left.
    Minigame11PlatesItem &yellow = PlateOf(2, 0);
    yellow.SetSelected(true, true);
    EXPECT_EQ(yellow.GetDirections(), std::vector<int>{P::kRight});
    // The arrows are indexed by direction: 1 is down, 3 is right.
    EXPECT_FALSE(yellow.arrows[1]->available);
    EXPECT_TRUE(yellow.arrows[3]->available);
    // Blue in (6, 0): up to (5, 0), right to (6, 1); the cells in up, down,
    // left, right order, nearest first.
    Minigame11PlatesItem &blue = PlateOf(2, 2);
    blue.SetSelected(true, false);
    EXPECT_EQ(blue.GetDirections(), (std::vector<int>{P::kUp, P::kRight}));
    std::vector<std::pair<int, int>> cells;
    for (const Minigame11PlatesCell *cell : game->CollectReachableCells(&blue))
        cells.emplace_back(cell->row, cell->column);
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{5, 0}, {6, 1}}));
    // Selecting it again recomputes nothing, even once a neighbour opened.
    Put(2, 2, 6, 0);
    // The cell above blue becomes a wall, so a fresh calculation would leave only right. Seeing up
    // still listed below proves that the earlier result was kept.
    game->CellAt(2, 5, 0)->kind = P::kWall;
    blue.SetSelected(true, true);
    EXPECT_EQ(blue.GetDirections(), (std::vector<int>{P::kUp, P::kRight}));
}

TEST_F(PlatesGame, AMoveTakesItsDistanceInMillisecondsAndLandsSelected)
{
    Play(1);
    Minigame11PlatesItem &green = PlateOf(0, 1);
    ClickCell(*game, *green.cell);
    ASSERT_EQ(game->selectedPlate, &green);
    // Five cells, (0, 2) to (0, 6), all to the right: the left is blocked by a plate and down adds
    // nothing.
    ASSERT_EQ(game->reachableCells.size(), 5u);
    // A lit cell two away still sends it to the farthest free cell.
    QVGame::GetServiceTrace().Clear();
    ClickCell(*game, *game->CellAt(0, 0, 3));
    EXPECT_TRUE(green.IsMoving());
    // The slide covers five cells in 450 ms, which makes 90 for each cell. The sprite's own action
    // lasts 430, one 20 ms step less, so the picture arrives before the plate counts as landed.
    EXPECT_EQ(green.moveTimeFull, 450);
    auto *move = dynamic_cast<QVCommon::FxSpriteTimedAction *>(green.sprite->GetAction());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetDuration(), 430);
    // The starting cell is freed as soon as the move begins, not on landing.
    EXPECT_EQ(game->CellAt(0, 0, 1)->plate, nullptr);
    EXPECT_TRUE(game->IsBusy());
    // A second start while it moves keeps its target.
    green.StartMove(game->CellAt(0, 0, 4));
    EXPECT_EQ(green.target, game->CellAt(0, 0, 6));
    // 440 ms are 22 steps and still short of 450; the next step reaches 460 and lands the plate.
    Advance(*game, 440);
    EXPECT_TRUE(green.IsMoving());
    Advance(*game, 20);
    EXPECT_FALSE(green.IsMoving());
    EXPECT_EQ(green.cell, game->CellAt(0, 0, 6));
    EXPECT_EQ(game->CellAt(0, 0, 6)->plate, &green);
    EXPECT_TRUE(green.selected);
    EXPECT_EQ(green.GetDirections(), (std::vector<int>{P::kDown, P::kLeft}));
    EXPECT_FALSE(game->reachableCells.empty());
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_11_mg_item_stop"), 1);
    // The trace was cleared after the first click, so zero here means that selecting itself on
    // landing makes no sound.
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_11_mg_item_select"), 0);
}

TEST_F(PlatesGame, APlateLandingAfterASkipStaysOffTheNextBoard)
{
    Play(1);
    Minigame11PlatesItem &green = PlateOf(0, 1);
    ClickCell(*game, *green.cell);
    ClickCell(*game, *game->CellAt(0, 0, 6));
    ASSERT_TRUE(green.IsMoving());
    // Skip comes while the plate is still sliding. The level is already 2 when it lands, so a
    // plate that selected itself now would light cells of the wrong board.
    game->Skip();
    EXPECT_EQ(game->GameState, Minigame11Plates::kBoardSolved);
    EXPECT_EQ(game->level, 2);
    // Long enough for both the 450 ms slide and the 1000 ms change of boards.
    Advance(*game, 1100);
    EXPECT_EQ(game->GameState, Minigame11Plates::kPlay);
    // It landed without selecting itself on board 2's cells.
    EXPECT_FALSE(green.IsMoving());
    EXPECT_FALSE(green.selected);
    EXPECT_EQ(game->selectedPlate, nullptr);
    EXPECT_TRUE(game->reachableCells.empty());
    // A click on an empty cell of board 2 moves nothing.
    ClickCell(*game, *game->CellAt(1, 1, 0));
    for (const auto &plate : game->Plates(1))
        EXPECT_FALSE(plate->IsMoving());
}

TEST_F(PlatesGame, SkipAndResetActOnTheCurrentBoardOnly)
{
    Play(2);
    Minigame11PlatesItem &red = PlateOf(1, 0);
    ClickCell(*game, *red.cell);
    ClickCell(*game, *game->CellAt(1, 1, 2));
    // Red needs one cell only, from (0, 2) to (1, 2), and 200 ms are ample for it.
    Advance(*game, 200);
    ASSERT_EQ(PlateOf(1, 0).cell->row, 1);
    // The button returns the plates of board 2 to their starting cells and stays in play, with no
    // second intro. Board 1, already left behind, stays hidden.
    game->OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_EQ(game->level, 2);
    EXPECT_EQ(game->GameState, Minigame11Plates::kPlay);
    EXPECT_EQ(PlateOf(1, 0).cell, game->CellAt(1, 0, 2));
    EXPECT_FALSE(PlateOf(0, 0).visible);
    EXPECT_TRUE(PlateOf(1, 0).visible);
    game->Skip();
    EXPECT_EQ(game->level, 3);
    // The change of boards lasts 1000 ms: after 980 it is still running, and one more step ends
    // it. The level itself moved on at the moment of the skip.
    Advance(*game, 980);
    EXPECT_EQ(game->GameState, Minigame11Plates::kBoardSolved);
    Advance(*game, 20);
    EXPECT_EQ(game->GameState, Minigame11Plates::kPlay);
    EXPECT_FALSE(game->IsLevelSolved());
    // Indicators light for boards that are done: the second is on, the third still off.
    EXPECT_FLOAT_EQ(game->Sprites[Minigame11Plates::kIndicator1 + 1]->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(game->Sprites[Minigame11Plates::kIndicator1 + 2]->GetAlpha(), 0.0f);
}

TEST_F(PlatesGame, TheThirdBoardOpensTheArchOnce)
{
    Play(3);
    QVGame::GetServiceTrace().Clear();
    game->Skip();
    Advance(*game, 1100);
    EXPECT_TRUE(game->IsSolved());
    EXPECT_EQ(TraceCount(L"Minigame.ExecuteAction(S_11_TREE_ARCH.mask_mg.exit)"), 1);
    // One past the last board, which is how a finished game is counted; the saved case with level
    // 4 below relies on the same value.
    EXPECT_EQ(game->level, 4);
}

TEST_F(PlatesGame, ASavedGameComesBackAsItWasSaved)
{
    struct Case {
        const char *what;
        int state;
        int level;
        int time;
        int loadsAs;
        int loadsLevel;
        int hiddenBoards;
    };
    // State 2 is play and 3 is a board sliding away, which may carry level 4. An unknown state, or
    // state 0 past the first board, falls back to state 0 on level 1. An impossible level in play
    // is brought down to 3 instead. In each case hiddenBoards equals loadsLevel - 1.
    const Case cases[] = {
        {"a board sliding away", 3, 2, 600, 3, 2, 1},
        {"the last board sliding away", 3, 4, 400, 4, 4, 3},
        {"play on board 3", 2, 3, 0, 2, 3, 2},
        {"no state of the game", 9, 2, 700, 0, 1, 0},
        {"waiting for the items past the first board", 0, 3, 0, 0, 1, 0},
        {"no board", 2, 9, 0, 2, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QVCommon::CDataContainer node(L"MG");
        node.SetInt(L"GameState", c.state);
        node.SetInt(L"GameTime", c.time);
        node.SetInt(L"GameTimeFull", 1000);
        node.SetInt(L"Level", c.level);
        node.SetInt(L"Skull", 1);
        node.SetInt(L"Bones", 1);
        // A new minigame for each case, so no board or plate carries over from the one before.
        Minigame11Plates loaded(nullptr, std::wstring(), L"MG_11_PLATES");
        loaded.Reset();
        loaded.Load(&node);
        EXPECT_EQ(loaded.GameState, c.loadsAs);
        EXPECT_EQ(loaded.level, c.loadsLevel);
        // The saved time counts only where the saved state was kept, so the cases that start
        // afresh are left out.
        if (c.loadsAs != 0)
            EXPECT_EQ(loaded.GameTime, c.time);
        for (int board = 0; board < P::kBoards; ++board) {
            const bool hidden = board < c.hiddenBoards;
            EXPECT_EQ(loaded.Plates(board).front()->visible, !hidden) << board;
            // The board sprites lie two apart in descending order: board 0 is kBoard1, board 1 is
            // kBoard1 - 2, board 2 is kBoard1 - 4.
            EXPECT_EQ(loaded.Sprites[static_cast<size_t>(Minigame11Plates::kBoard1 - 2 * board)]->GetAlpha(),
                      hidden ? 0.0f : 1.0f)
                << board;
            // The indicators ascend one by one. With level 3 loaded, the first two are lit and the
            // third is dark.
            EXPECT_EQ(loaded.Sprites[static_cast<size_t>(Minigame11Plates::kIndicator1 + board)]->GetAlpha(),
                      board < c.loadsLevel - 1 ? 1.0f : 0.0f)
                << board;
        }
        QVCommon::CDataContainer saved(L"MG");
        loaded.Save(&saved);
        // Saving writes the corrected level, not the one read: a save with level 9 goes back out
        // as 3.
        EXPECT_EQ(saved.GetInt(L"Level", -1), loaded.level);
    }
    // Each of the three corrected cases must also leave a line in the log, so a damaged save does
    // not pass silently.
    EXPECT_TRUE(log.mentions("the saved game state 9"));
    EXPECT_TRUE(log.mentions("the saved level 9"));
    EXPECT_TRUE(log.mentions("starts afresh at the first board"));
}

// A save whose state is none of the game's, from the second board on with
// the items in, plays the first board again once the intro has run.
TEST_F(PlatesGame, ASaveWithNoStateOfTheGameStartsAfreshAtTheFirstBoard)
{
    QVCommon::CDataContainer node(L"MG");
    node.SetInt(L"GameState", 9);
    node.SetInt(L"Level", 2);
    // The items are already in according to the save, so the intro runs on without
    // ApplyRequiredItems being called.
    node.SetInt(L"Skull", 1);
    node.SetInt(L"Bones", 1);
    Minigame11Plates loaded(nullptr, std::wstring(), L"MG_11_PLATES");
    loaded.Reset();
    loaded.Load(&node);
    Advance(loaded, 1100);
    ASSERT_EQ(loaded.GameState, Minigame11Plates::kPlay);
    EXPECT_EQ(loaded.level, 1);
    for (const auto &plate : loaded.Plates(0))
        EXPECT_TRUE(plate->visible);
    EXPECT_FALSE(loaded.IsLevelSolved());
}

TEST_F(PlatesGame, ANewGameSavesItsLevelAndNoItems)
{
    QVCommon::CDataContainer saved(L"MG");
    // The game has been reset but given no items, so it is saved while still waiting for them.
    game->Save(&saved);
    EXPECT_EQ(saved.GetInt(L"Level", -1), 1);
    // The default of -1 tells a missing key from a stored 0: neither the skull nor the state is
    // written for an untouched game.
    EXPECT_EQ(saved.GetInt(L"Skull", -1), -1);
    EXPECT_EQ(saved.GetInt(L"GameState", -1), -1);
}
