// The street's hex path: pointing behind a lit cell, a cell on no line, the
// timing of a slide and its sounds, the deadlock's restart, the last cell
// solving with no direction open, the reset button in a slide and in play,
// and a save taken in a deadlock.
#include "game/minigames/mg2_hex/Minigame2Hex.h"
#include "game/minigames/mg2_hex/Minigame2HexBoard.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <deque>
#include <map>
#include <set>

using Game::Minigame2Hex;
using Game::Minigame2HexBoard;
using Game::Minigame2HexCell;

namespace {

// Plays the hex game with simulated mouse input and checks the walker, the lit cells, the game
// state and the recorded sounds. Most tests get a game past its intro from Playing and then chain
// slides; order matters, because each slide starts where the last one ended and the cells it lit
// stay closed. Time passes only through explicit 10 ms updates, so timings can be checked to the
// tick. The last test uses no input and searches the board's runs directly.
constexpr const wchar_t *kHexId = L"MG_2_HEX";

struct HexPoint {
    int row;
    int column;
};

class MinigameHex : public minigametest::MinigameFixture {
protected:
    // Returns a game in play, one tick past the intro. The state is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value. The reference lasts until the next
    // Make or TearDown.
    minigametest::Open<Minigame2Hex> &Playing()
    {
        auto &hex = Make<Minigame2Hex>(kHexId);
        hex.PlaceStartItem(L"hex_crystal");
        Step(hex, Minigame2Hex::kIntroMs + 10);
        EXPECT_EQ(hex.GameState, 2);
        return hex;
    }
    // Point and Slide use the returned pointer unchecked, so the row and column must name an
    // existing cell.
    static Minigame2HexCell *Cell(Minigame2Hex &hex, HexPoint at) { return hex.Board->CellAt(at.row, at.column); }
    static void Point(Minigame2Hex &hex, HexPoint at)
    {
        Minigame2HexCell *cell = Cell(hex, at);
        hex.GameMouseMove(cell->X, cell->Y);
    }
    // Until the slide has ended, and not a tick longer.
    static void Slide(Minigame2Hex &hex, HexPoint at)
    {
        Minigame2HexCell *cell = Cell(hex, at);
        hex.GameMouseUp(cell->X, cell->Y, 0, 1);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(hex.Board->Walker->Moving) << at.row << " " << at.column;
        // The limit of 300 ticks, 3 seconds of game time, keeps a walker that never stops from
        // hanging the test.
        for (int ticks = 0; hex.Board->Walker->Moving && ticks < 300; ++ticks)
            hex.UpdateGame(10);
    }
};

} // namespace

TEST_F(MinigameHex, TheCrystalStartsTheIntroAndPlayFollows)
{
    auto &hex = Make<Minigame2Hex>(kHexId);
    EXPECT_TRUE(hex.IsWaitingForItem());
    hex.PlaceStartItem(L"hex_crystal");
    EXPECT_EQ(hex.GameState, 1);
    EXPECT_TRUE(hex.IsBusy());
    EXPECT_TRUE(Started(L"S_2_STREET.mg.start"));
    Step(hex, Minigame2Hex::kIntroMs);
    EXPECT_EQ(hex.GameState, 2);
    EXPECT_FALSE(hex.IsBusy());
}

TEST_F(MinigameHex, PointingBehindALitCellSlidesOnlyUpToIt)
{
    auto &hex = Playing();
    Slide(hex, {4, 3});
    Slide(hex, {2, 4});
    ASSERT_EQ(hex.Board->Walker->Current, Cell(hex, {2, 4}));
    // (2, 2) is lit; (2, 1) lies behind it on the line to the left.
    minigametest::SoundLog::played.clear();
    Point(hex, {2, 1});
    EXPECT_TRUE(Cell(hex, {2, 1})->Hover);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_2_mg_toggle"), 1);
    // The click names (2, 1), but from (2, 4) the walker covers just one cell and stops at (2, 3),
    // before the lit (2, 2).
    Slide(hex, {2, 1});
    EXPECT_EQ(hex.Board->Walker->Current, Cell(hex, {2, 3}));
    EXPECT_FALSE(Cell(hex, {2, 1})->Visited);
}

TEST_F(MinigameHex, ACellOnNoLineHighlightsNothingAndTakesNoClick)
{
    auto &hex = Playing();
    Point(hex, {0, 1});
    EXPECT_FALSE(Cell(hex, {0, 1})->Hover);
    Minigame2HexCell *cell = Cell(hex, {0, 1});
    // Clicked directly rather than through Slide, which asserts that the walker starts moving.
    hex.GameMouseUp(cell->X, cell->Y, 0, 1);
    EXPECT_FALSE(hex.Board->Walker->Moving);
}

TEST_F(MinigameHex, AThreeCellSlideTakes750MsWithFourMoveSounds)
{
    auto &hex = Playing();
    Slide(hex, {1, 2});
    Slide(hex, {3, 3});
    // Drops the sounds of the two preparing slides so that the count below covers the measured one
    // alone.
    minigametest::SoundLog::played.clear();
    Minigame2HexCell *target = Cell(hex, {3, 0});
    hex.GameMouseUp(target->X, target->Y, 0, 1);
    // From (3, 3) to (3, 0) is three cells at 250 ms each, plus the tail.
    EXPECT_EQ(hex.Board->Walker->MoveTimeFull, 750 + Game::Minigame2HexWalker::kMoveTail);
    Step(hex, 740);
    EXPECT_TRUE(hex.Board->Walker->Moving);
    // That makes 810 ms in all, which has to cover the 750 ms and the tail.
    Step(hex, 70);
    EXPECT_FALSE(hex.Board->Walker->Moving);
    EXPECT_EQ(hex.Board->Walker->Current, target);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_2_mg_move"), 4);
}

TEST_F(MinigameHex, ADeadlockRestartsAtHalfTimeAndPlayResumesAfterIt)
{
    auto &hex = Playing();
    for (const HexPoint &at : std::vector<HexPoint>{{1, 2}, {3, 3}, {2, 4}, {1, 3}})
        Slide(hex, at);
    ASSERT_EQ(hex.GameState, 3);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_2_mg_deadlock"), 1);
    // A save taken now loads straight into play.
    auto &loaded = Reload(hex, kHexId);
    EXPECT_EQ(loaded.GameState, 2);
    EXPECT_EQ(loaded.GameTime, 0);

    // GameTime counts down, so this is how much of the deadlock has already run; the step below
    // subtracts it to land on 490 ms exactly.
    const int elapsed = hex.GameTimeFull - hex.GameTime;
    Step(hex, 490 - elapsed);
    EXPECT_TRUE(Cell(hex, {1, 3})->Visited);
    // At 510 ms the halfway point has passed: the board is back to its start with only the start
    // cell (2, 2) checked as lit, yet the state stays 3 until the full time is over.
    Step(hex, 20);
    EXPECT_FALSE(Cell(hex, {1, 3})->Visited);
    EXPECT_TRUE(Cell(hex, {2, 2})->Visited);
    EXPECT_EQ(hex.GameState, 3);
    Step(hex, 500);
    EXPECT_EQ(hex.GameState, 2);
}

TEST_F(MinigameHex, TheLastFreeCellSolvesWithNoDirectionOpen)
{
    auto &hex = Playing();
    // Every free cell but one lit by hand; the last slide lights it.
    for (const HexPoint &at : std::vector<HexPoint>{{3, 2}, {4, 3}, {3, 3}, {2, 4}, {1, 3}, {2, 3},
                                                    {1, 2}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0},
                                                    {4, 1}, {3, 1}})
        Cell(hex, at)->Visited = true;
    // The flags were written behind the walker's back, so its open directions must be worked out
    // again before the click.
    hex.Board->Walker->UpdateArrows();
    // Fourteen cells lit by hand, the start cell and this one make all sixteen free cells.
    Slide(hex, {2, 1});
    EXPECT_TRUE(hex.Board->IsSolved());
    EXPECT_FALSE(hex.Board->Walker->AnyArrowShown);
    // With no arrow left this could pass for a deadlock, state 3; a solved board must take
    // precedence and give state 4.
    EXPECT_EQ(hex.GameState, 4);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_2_mg_end"), 1);
    Step(hex, Minigame2Hex::kSolvedMs);
    EXPECT_EQ(hex.GameState, 5);
    EXPECT_TRUE(Started(L"S_2_STREET.mg.end"));
}

TEST_F(MinigameHex, TheResetButtonWaitsForTheSlideAndRestartsInPlay)
{
    auto &hex = Playing();
    Minigame2HexCell *target = Cell(hex, {2, 4});
    hex.GameMouseUp(target->X, target->Y, 0, 1);
    hex.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    Step(hex, 600);
    // The press during the slide must not undo it: the target is lit once the walker arrives.
    EXPECT_TRUE(target->Visited);
    hex.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_FALSE(target->Visited);
    EXPECT_EQ(hex.Board->Walker->Current, Cell(hex, {2, 2}));
    // Both presses post the event, including the one that did not restart the board.
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Minigame.PostEvent(107,"), 2);
}

// The board's runs solve it: a search over the slides finds a way to light
// all fifteen cells in the ten slides the solve list plays.
TEST_F(MinigameHex, TheRunsSolveTheBoardInTenSlides)
{
    auto &hex = Make<Minigame2Hex>(kHexId);
    Minigame2HexBoard &board = *hex.Board;
    using Lit = std::set<Minigame2HexCell *>;
    using Position = std::pair<Minigame2HexCell *, Lit>;
    int freeCells = 0;
    for (const auto &cell : board.Cells)
        freeCells += cell && !cell->Blocked ? 1 : 0;
    // The start cell, lit from the beginning, and the fifteen still to light.
    ASSERT_EQ(freeCells, 16);
    // A position is the walker's cell together with the lit set, since the same cell with other
    // cells lit offers different runs.
    const Position start{board.Walker->Current, {board.Walker->Current}};
    // Doubles as the record of positions already reached. The search is breadth first, so the
    // first depth stored for a position is its smallest.
    std::map<Position, int> depth{{start, 0}};
    std::deque<Position> queue{start};
    int solvedIn = -1;
    while (!queue.empty() && solvedIn < 0) {
        const Position at = queue.front();
        queue.pop_front();
        // GetRun depends on the cells' Visited flags, so the board is set to the position being
        // expanded before any run is asked for.
        for (const auto &cell : board.Cells)
            if (cell)
                cell->Visited = at.second.count(cell.get()) != 0;
        for (int d = 0; d < Minigame2HexCell::kDirections && solvedIn < 0; ++d) {
            const std::vector<Minigame2HexCell *> run = board.GetRun(at.first, d, false);
            if (run.empty())
                continue;
            // The walker ends on the run's last cell, and every cell of the run joins the lit set.
            Position next{run.back(), at.second};
            next.second.insert(run.begin(), run.end());
            if (!depth.emplace(next, depth[at] + 1).second)
                continue;
            if (static_cast<int>(next.second.size()) == freeCells)
                solvedIn = depth[next];
            queue.push_back(next);
        }
    }
    // Ten is thus the fewest slides possible; -1 would mean the queue ran dry without a solution.
    EXPECT_EQ(solvedIn, 10);
}
