// The gate tower's runes: the move rule over rows, columns and runes below,
// the three stretches of a move and its landing, the latches, input and the
// reset button ignored while a rune moves, and a load that puts every rune
// back in the first column.
#include "game/minigames/mg4_runes/Minigame4Runes.h"
#include "game/minigames/tests/MinigameFixture.h"

#include "framework/common/fx/CFxSprite.h"

#include <array>
#include <deque>
#include <map>

using Game::Minigame4Runes;
using Game::Minigame4RunesHole;
using Game::Minigame4RunesRune;

namespace {

// Drives the rune puzzle through its own calls and checks the state, sounds and started actions
// that follow. The fixture brings the game into play by placing both start items; tests then
// either set a board directly with Arrange or work it with Click. Arrange goes past the move rule
// and the travel time, while Click goes through the mouse handler, so selection and refusal take
// part. Tests that depend on time advance it with Step, and the last one uses the move rule itself
// as the edges of a search.
constexpr const wchar_t *kRunesId = L"MG_4_RUNES";

class MinigameRunes : public minigametest::MinigameFixture {
protected:
    // Placing one item leaves GameState at 0, so both are needed before the board takes moves. The
    // check doesn't stop the test, so a failure here shows up together with whatever fails after
    // it.
    minigametest::Open<Minigame4Runes> &Playing()
    {
        auto &runes = Make<Minigame4Runes>(kRunesId);
        runes.PlaceStartItem(L"rune_1");
        runes.PlaceStartItem(L"rune_2");
        EXPECT_EQ(runes.GameState, 1);
        return runes;
    }
    // Holes are stored column by column, four rows to each: row 3 of column 2 is 4 * 2 + 3 = 11.
    // Swapping the arguments still gives a valid index for small values, but the wrong hole.
    static Minigame4RunesHole *Hole(Minigame4Runes &runes, int row, int column)
    {
        return runes.Holes[static_cast<size_t>(4 * column + row)].get();
    }
    static Minigame4RunesRune *Rune(Minigame4Runes &runes, int id) { return runes.Runes[static_cast<size_t>(id)].get(); }
    // Puts each rune where the columns say, at once.
    static void Arrange(Minigame4Runes &runes, const std::array<int, 4> &columns)
    {
        // Every hole is emptied before any rune is placed, so no hole from the previous
        // arrangement still holds a rune that now stands elsewhere.
        for (auto &hole : runes.Holes)
            hole->SetRune(nullptr);
        for (int id = 0; id < 4; ++id)
            Hole(runes, id, columns[static_cast<size_t>(id)])->SetRune(Rune(runes, id));
    }
    static void Click(Minigame4Runes &runes, int row, int column)
    {
        Minigame4RunesHole *hole = Hole(runes, row, column);
        runes.GameMouseUp(hole->X, hole->Y, 0, 1);
    }
};

} // namespace

TEST_F(MinigameRunes, BothRunesStartPlayWithItsSoundAndAction)
{
    auto &runes = Make<Minigame4Runes>(kRunesId);
    EXPECT_FALSE(Rune(runes, 3)->Visible);
    runes.PlaceStartItem(L"rune_1");
    EXPECT_TRUE(Rune(runes, 3)->Visible);
    EXPECT_FALSE(HasGlint(runes, runes.GlintOfItem1));
    EXPECT_EQ(runes.GameState, 0);
    runes.PlaceStartItem(L"rune_2");
    EXPECT_EQ(runes.GameState, 1);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_4_mg_start"), 1);
    EXPECT_TRUE(Started(L"S_4_GATE_TOWER.mask_mg.activate"));
}

TEST_F(MinigameRunes, ARuneMovesOnlyInItsRowWithNothingBelowInEitherColumn)
{
    auto &runes = Playing();
    // The columns array is indexed by rune id, and a rune's id is also its row: {0, 0, 0, 2} puts
    // rune 3 in the last column and the others in the first.
    struct Case {
        const char *name;
        std::array<int, 4> columns;
        int rune;
        int row;
        int column;
        bool allowed;
    };
    const Case cases[] = {
        {"bottom rune, any other column", {0, 0, 0, 0}, 3, 3, 2, true},
        {"another row", {0, 0, 0, 0}, 3, 2, 1, false},
        {"its own column", {0, 0, 0, 1}, 3, 3, 1, false},
        {"a rune below it", {0, 0, 0, 0}, 2, 2, 1, false},
        {"a rune below the target", {0, 0, 0, 1}, 2, 2, 1, false},
        {"free below in both columns", {0, 0, 0, 2}, 2, 2, 1, true},
        {"top rune over empty columns", {0, 1, 1, 1}, 0, 0, 2, true},
        {"top rune, a rune in the target column", {0, 1, 2, 1}, 0, 0, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(runes, c.columns);
        EXPECT_EQ(runes.CanMove(Rune(runes, c.rune), Hole(runes, c.row, c.column)), c.allowed);
    }
    // A refused hole keeps the selection and says so.
    Arrange(runes, {0, 0, 0, 0});
    // Rune 2 can be selected although rune 3 lies below it; the refusal comes only when a target
    // is clicked.
    Click(runes, 2, 0);
    ASSERT_EQ(runes.SelectedRune, Rune(runes, 2));
    // Drops what was logged up to the selection, so the counts below belong to the refused click
    // and the hover after it.
    minigametest::SoundLog::played.clear();
    Click(runes, 2, 1);
    EXPECT_EQ(runes.SelectedRune, Rune(runes, 2));
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_4_mg_move_wrong"), 1);
    runes.GameMouseMove(Hole(runes, 2, 1)->X, Hole(runes, 2, 1)->Y);
    EXPECT_TRUE(Hole(runes, 2, 1)->Hover);
    EXPECT_FALSE(Hole(runes, 2, 1)->Right);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_4_mg_toggle_wrong"), 1);
}

TEST_F(MinigameRunes, TheBottomRuneCrossesInThreeStretchesAndLandsAfter1003Ms)
{
    auto &runes = Playing();
    Minigame4RunesRune *rune = Rune(runes, 3);
    Click(runes, 3, 0);
    Click(runes, 3, 2);
    ASSERT_TRUE(rune->Moving);
    ASSERT_EQ(rune->Segments.size(), 3u);
    // The stretches add up to 140 + 673 + 140 = 953, so the full time is 50 ms longer than their
    // sum.
    EXPECT_EQ(rune->Segments[0].Duration, 140);
    EXPECT_EQ(rune->Segments[1].Duration, 673);
    EXPECT_EQ(rune->Segments[2].Duration, 140);
    EXPECT_EQ(rune->MoveTimeFull, 1003);
    // Input and the reset button wait for it.
    Click(runes, 2, 0);
    // The same click selects rune 2 on a resting board, so a null selection shows it was ignored.
    EXPECT_EQ(runes.SelectedRune, nullptr);
    runes.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_TRUE(rune->Moving);
    // The two steps bracket the landing: 990 is still short of 1003, and 990 + 20 = 1010 is past
    // it.
    Step(runes, 990);
    EXPECT_TRUE(rune->Moving);
    Step(runes, 20);
    EXPECT_FALSE(rune->Moving);
    EXPECT_EQ(rune->Hole, Hole(runes, 3, 2));
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_4_mg_move"), 3);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_4_mg_stop"), 1);
}

TEST_F(MinigameRunes, ALatchOpensWithItsRuneInTheLastColumnAndClosesWhenItLeaves)
{
    auto &runes = Playing();
    // Latch sprites are counted downwards from the one of row 0, so row 3, the row of the rune
    // moved here, is three places before it.
    QVCommon::CFxSprite *latch = runes.Sprites[Minigame4Runes::kLatchOfRow0 - 3];
    Arrange(runes, {0, 0, 0, 2});
    Step(runes, 600);
    float x = 0, y = 0;
    latch->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(x, Minigame4Runes::kLatchOpenX);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_4_mg_latch_open"), 1);
    // A resting latch keeps running a fresh slide to where it is: it notices
    // the rune's leaving once that one is done.
    Arrange(runes, {0, 0, 0, 1});
    // Longer than the 600 above, because the slide already running has to end before the closing
    // one can begin.
    Step(runes, 1100);
    latch->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(x, Minigame4Runes::kLatchClosedX);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_4_mg_latch_close"), 1);
}

TEST_F(MinigameRunes, AllInTheLastColumnOpensTheGateAndALoadInPlayStartsOver)
{
    auto &playing = Playing();
    // Three of the four runes stand outside the first column, so a load that kept their places
    // would fail the checks below.
    Arrange(playing, {0, 1, 2, 1});
    auto &loaded = Reload(playing, kRunesId);
    EXPECT_EQ(loaded.GameState, 1);
    for (int id = 0; id < 4; ++id) {
        EXPECT_TRUE(Rune(loaded, id)->Visible);
        EXPECT_EQ(Rune(loaded, id)->Hole, Hole(loaded, id, 0));
    }
    // Continues on the first instance, which is still in play; the reloaded one is no longer used.
    playing.SolveAtOnce();
    Step(playing, 10);
    EXPECT_EQ(playing.GameState, 2);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_4_mg_end"), 1);
    Step(playing, Minigame4Runes::kSolvedMs);
    EXPECT_EQ(playing.GameState, 3);
    EXPECT_TRUE(Started(L"S_4_GATE_TOWER.mask_mg.open"));
}

// The rule is a tower of four: a search over the moves it allows finds the
// fifteen the solve list plays, and none shorter.
TEST_F(MinigameRunes, TheMoveRuleSolvesInFifteenMoves)
{
    auto &runes = Playing();
    using Columns = std::array<int, 4>;
    const Columns start{0, 0, 0, 0}, goal{2, 2, 2, 2};
    std::map<Columns, int> depth{{start, 0}};
    std::deque<Columns> queue{start};
    // Breadth-first search: arrangements leave the queue in order of depth, so the goal is first
    // reached by a shortest path. There are at most 3^4 = 81 arrangements, so it ends even if the
    // goal can't be reached.
    while (!queue.empty() && !depth.count(goal)) {
        const Columns at = queue.front();
        queue.pop_front();
        for (int id = 0; id < 4; ++id) {
            for (int column = 0; column < Minigame4Runes::kColumnCount; ++column) {
                // CanMove reads the board, so the arrangement being expanded must be on it when
                // the rule is asked.
                Arrange(runes, at);
                if (!runes.CanMove(Rune(runes, id), Hole(runes, id, column)))
                    continue;
                Columns next = at;
                next[static_cast<size_t>(id)] = column;
                // The insertion fails for an arrangement already seen, which keeps its smaller
                // depth and stops it from being queued twice.
                if (depth.emplace(next, depth[at] + 1).second)
                    queue.push_back(next);
            }
        }
    }
    ASSERT_TRUE(depth.count(goal));
    EXPECT_EQ(depth[goal], 15);
}
