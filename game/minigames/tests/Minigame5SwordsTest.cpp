// The swords in the tower's window and the rolling bar: the shuffle, swaps,
// the bar's turns and pictures, the way to the open doors by hand and by the
// skip, and saves with the doors opening and open.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "game/minigames/mg5_swords/Minigame5Swords.h"
#include "game/minigames/mg5_swords/Minigame5SwordsBoard.h"
#include "game/minigames/mg5_swords/Minigame5SwordsItem.h"
#include "game/minigames/tests/Minigame5Fixture.h"

#include <array>
#include <cmath>
#include <memory>
#include <set>

namespace {

using Game::Minigame5Swords;
using Game::Minigame5SwordsBoard;

// Lies well inside the bar: a click at 720, 410 still hits it, while x 80 and 721 and y 326 and
// 412 miss.
const QVCommon::Point kSwordsTestBar(300, 360);

// After SetUp the game still waits for its item, so a test that moves swords through clicks has to
// call ApplyRequiredItems first. Tests of the bar alone work on the board directly and need no
// such call.
class SwordsPlay : public Minigame5Fixture {
protected:
    void SetUp() override
    {
        DeclarePictures();
        // Reset shuffles the swords, so the seed is set before it; every run of a test then starts
        // from the same order.
        QVCommon::SeedRandom(11);
        swords = std::make_unique<Minigame5Swords>(nullptr, std::wstring(), L"MG_5_SWORDS");
        swords->Reset();
    }
    void Run(int ms)
    {
        for (; ms > 0; ms -= 20)
            swords->UpdateGame(20);
    }
    void Click(int x, int y)
    {
        swords->GameMouseDown(x, y, 0, 1);
        swords->GameMouseUp(x, y, 0, 1);
    }
    void ClickSword(int index)
    {
        // Aims at where the sword hangs now, so a caller can name it by index whatever the shuffle
        // or earlier swaps have done.
        const QVCommon::Point at = swords->swords[static_cast<size_t>(index)]->current;
        Click(at.x, at.y);
    }
    // Sword numbers hanging in slots 1 to 4.
    std::array<int, 4> Order() const
    {
        // A slot is known by the home x of the sword with the same index, and whichever sword has
        // that x as its current one hangs there. The result {1, 2, 4, 3} means that sword 4 hangs
        // in the third slot. A slot that no sword matches stays 0.
        std::array<int, 4> order{};
        for (size_t slot = 0; slot < 4; ++slot)
            for (const auto &sword : swords->swords)
                if (sword->current.x == swords->swords[slot]->home.x)
                    order[slot] = sword->index + 1;
        return order;
    }
    void ArrangeByHand()
    {
        // Each pass swaps the wanted sword with the one hanging in its home, so slots already put
        // right are not touched again. From {2, 4, 1, 3} the passes give {1, 4, 2, 3}, then {1, 2,
        // 4, 3}, then {1, 2, 3, 4}, and the last finds nothing to do.
        for (int slot = 0; slot < 4; ++slot) {
            auto &wanted = *swords->swords[static_cast<size_t>(slot)];
            if (wanted.current.x == wanted.home.x)
                continue;
            for (auto &other : swords->swords) {
                if (other->current.x == wanted.home.x) {
                    ClickSword(slot);
                    ClickSword(other->index);
                    break;
                }
            }
            // The swap must be over before the next pass, which decides by the swords' current
            // positions.
            Run(1500);
        }
    }

    std::unique_ptr<Minigame5Swords> swords;
};

// A corner turned about the bar's axis as the board turns it.
Game::SwordsBoardCorner TurnedCorner(Game::SwordsBoardCorner corner, float degrees)
{
    // The axis is the line y = 368, z = 34 along x, so x never changes. Corner 4 starts at y 333,
    // z 74, that is -35 and 40 from the axis; turned by -90 degrees it comes to y 368 + 40 = 408
    // and z 34 + 35 = 69.
    const float r = degrees * 3.14159265f / 180.0f;
    const float y = corner.y - 368.0f, z = corner.z - 34.0f;
    return {corner.x, 368.0f + std::cos(r) * y - std::sin(r) * z, 34.0f + std::sin(r) * y + std::cos(r) * z};
}

} // namespace

TEST_F(SwordsPlay, TheShuffleLeavesOneOfThreeOrdersWithSwordThreeAloneVisible)
{
    // Sword 3 always ends in the last slot, and the other three slots hold 1, 2, 4 in one of its
    // three rotations. No order is the solved one, so there is always something to swap.
    const std::set<std::array<int, 4>> possible = {{1, 2, 4, 3}, {4, 1, 2, 3}, {2, 4, 1, 3}};
    std::set<std::array<int, 4>> seen;
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        QVCommon::SeedRandom(seed);
        swords->Reset();
        const std::array<int, 4> order = Order();
        ASSERT_TRUE(possible.count(order)) << "seed " << seed;
        seen.insert(order);
        for (const auto &sword : swords->swords)
            ASSERT_FLOAT_EQ(sword->sprite->GetAlpha(), sword->index == 2 ? 1.0f : 0.0f);
    }
    // Membership alone would pass if the shuffle kept giving one order; equal sets show that all
    // three come up within the thousand seeds.
    EXPECT_EQ(seen, possible);
    EXPECT_TRUE(swords->IsWaitingForItem());
}

TEST_F(SwordsPlay, ASwapMovesBothSwordsTwoMillisecondsAPixel)
{
    swords->ApplyRequiredItems();
    ASSERT_EQ(swords->GameState, Minigame5Swords::kPlay);
    auto &first = *swords->swords[0];
    auto &second = *swords->swords[1];
    const QVCommon::Point a = first.current, b = second.current;
    ClickSword(0);
    EXPECT_EQ(swords->selected, &first);
    ClickSword(1);
    EXPECT_EQ(swords->selected, nullptr);
    // Both slots are at the same height, so only the distance across counts: swords 100 pixels
    // apart would take 2 * 100 + 40 = 240 ms. The distance is the same both ways, so the two
    // swords arrive together.
    EXPECT_EQ(first.moveTimerFull, 2 * std::abs(b.x - a.x) + 40);
    EXPECT_EQ(second.moveTimerFull, first.moveTimerFull);
    EXPECT_TRUE(swords->IsBusy() || !swords->AreSwordsIdle());
    Run(first.moveTimerFull + 20);
    EXPECT_EQ(first.current.x, b.x);
    EXPECT_EQ(second.current.x, a.x);
    EXPECT_EQ(Sounds(L"s_5_mg_in_1"), 1);
    EXPECT_EQ(Sounds(L"s_5_mg_in_2"), 1);
}

TEST_F(SwordsPlay, ADiagonalMoveGoesAcrossFirst)
{
    auto &sword = *swords->swords[0];
    const QVCommon::Point start = sword.current;
    sword.MoveTo({start.x + 100, start.y + 50}, 1);
    EXPECT_EQ(sword.moveTimerFull, 2 * 100 + 2 * 50 + 40);
    // Stops exactly when the way across is done, 2 ms for each of 100 pixels, and before the way
    // down has begun. The sprite alone is updated, since it carries the path of the move.
    for (int ms = 0; ms < 200; ms += 20)
        sword.sprite->Update(20);
    float x = 0.0f, y = 0.0f;
    sword.sprite->GetPosition(&x, &y);
    EXPECT_EQ(static_cast<int>(x), start.x + 100);
    EXPECT_EQ(static_cast<int>(y), start.y);
}

TEST_F(SwordsPlay, PressingTheSelectedSwordAgainUnselectsIt)
{
    swords->ApplyRequiredItems();
    const QVCommon::Point at = swords->swords[2]->current;
    Click(at.x, at.y);
    ASSERT_EQ(swords->selected, swords->swords[2].get());
    // Press and release are sent apart to show that the press already drops the selection and that
    // the release of the same click does not select the sword again.
    swords->GameMouseDown(at.x, at.y, 0, 1);
    EXPECT_EQ(swords->selected, nullptr);
    EXPECT_FALSE(swords->swords[2]->isSelected);
    swords->GameMouseUp(at.x, at.y, 0, 1);
    EXPECT_EQ(swords->selected, nullptr);
    EXPECT_TRUE(swords->AreSwordsIdle());
    EXPECT_EQ(Sounds(L"s_5_mg_unselect"), 1);
}

TEST_F(SwordsPlay, SwordsHomeWaitForTheBarsTargetFace)
{
    swords->ApplyRequiredItems();
    ArrangeByHand();
    ASSERT_EQ(Order(), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(swords->GameState, Minigame5Swords::kPlay);
    // The bar starts on face 1 and its target is face 4, so three quarter turns are needed. The
    // doors wait until the turn is over: right after the third click the state is still kPlay, and
    // the 520 ms that follow finish the turn.
    for (int click = 0; click < 3; ++click) {
        Click(kSwordsTestBar.x, kSwordsTestBar.y);
        EXPECT_EQ(swords->GameState, Minigame5Swords::kPlay);
        Run(520);
    }
    EXPECT_EQ(swords->GameState, Minigame5Swords::kOpening);
    EXPECT_EQ(Actions().back(), L"Minigame.ExecuteAction(S_5_TOWER.mask_mg.complete)");
    Run(Minigame5Swords::kOpeningMs);
    ASSERT_EQ(swords->GameState, Minigame5Swords::kRopeShown);
    EXPECT_EQ(swords->swords[1]->current.y, swords->swords[1]->home.y + Minigame5Swords::kSwordDrop);
    // Anywhere inside the window takes the rope.
    Click(10, 500);
    EXPECT_EQ(swords->GameState, Minigame5Swords::kRopeTaken);
    // The list is compared whole and in order, so the swaps and the bar's turns must add no action
    // of their own.
    EXPECT_EQ(Actions(), (std::vector<std::wstring>{L"Minigame.ExecuteAction(S_5_TOWER.mask_mg.unlock)",
                                                    L"Minigame.ExecuteAction(S_5_TOWER.mask_mg.complete)",
                                                    L"Minigame.ExecuteAction(S_5_TOWER.rope.take)",
                                                    L"Minigame.ExecuteAction(S_5_TOWER.mask_mg.take)"}));
}

TEST_F(SwordsPlay, TheSkipSpinsTheBarAndSnapsTheSwordsHome)
{
    swords->ApplyRequiredItems();
    swords->Skip();
    EXPECT_TRUE(swords->CompletedPosted);
    ASSERT_EQ(swords->GameState, Minigame5Swords::kSkipping);
    // Seven quarter turns from face 1 pass 2, 3, 4, 1, 2, 3 and end on 4: one full round and then
    // the three turns that are needed.
    EXPECT_EQ(swords->board->autoTurns, 7);
    // The bar is already at rest after 980 ms while the swords are still shuffled. They snap home
    // one step later, and the doors wait for a further part of the skip.
    Run(980);
    EXPECT_EQ(swords->board->face, 4);
    EXPECT_EQ(swords->board->rollState, 0);
    EXPECT_NE(Order(), (std::array<int, 4>{1, 2, 3, 4}));
    Run(20);
    EXPECT_EQ(Order(), (std::array<int, 4>{1, 2, 3, 4}));
    Run(500);
    EXPECT_EQ(swords->GameState, Minigame5Swords::kOpening);
}

// A skip while a click turns the bar: the spin carries the click's turn on,
// and the bar comes to rest with the target face in front, its picture,
// its counter, its corners and its angle all agreeing.
TEST_F(SwordsPlay, ASkipDuringAClickTurnEndsWithTheTargetFaceInFront)
{
    for (const int skipAt : {0, 100, 200, 400}) {
        SCOPED_TRACE(skipAt);
        // Every pass needs a fresh game, because the one before it has already gone on to open its
        // doors.
        swords = std::make_unique<Minigame5Swords>(nullptr, std::wstring(), L"MG_5_SWORDS");
        swords->Reset();
        swords->ApplyRequiredItems();
        Minigame5SwordsBoard &board = *swords->board;
        // Taken before the click, from corners that have not turned yet. Face 1 to face 4 is three
        // quarter turns, -270 degrees, and further full turns would end at the same corner.
        const Game::SwordsBoardCorner expected = TurnedCorner(board.corners[4], -270.0f);
        Click(kSwordsTestBar.x, kSwordsTestBar.y);
        ASSERT_EQ(board.rollState, 1);
        Run(skipAt);
        swords->Skip();
        ASSERT_EQ(swords->GameState, Minigame5Swords::kSkipping);
        Run(Minigame5SwordsBoard::kAutoRollMs);
        EXPECT_EQ(board.rollState, 0);
        EXPECT_EQ(board.face, Minigame5SwordsBoard::kTargetFace);
        EXPECT_EQ(Minigame5SwordsBoard::StripImage(board.GetQuadrant(), Minigame5SwordsBoard::kFront), 1);
        EXPECT_NEAR(board.corners[4].y, expected.y, 0.05f);
        EXPECT_NEAR(board.corners[4].z, expected.z, 0.05f);
        EXPECT_NEAR(board.angle, -270.0f, 0.05f);
        // Runs out what is left of the skip after the bar's spin, plus one step, so that the
        // change to kOpening has surely happened.
        Run(Minigame5Swords::kSkipMs - Minigame5SwordsBoard::kAutoRollMs + 20);
        EXPECT_EQ(swords->GameState, Minigame5Swords::kOpening);
    }
}

// A turn of more than a full turn at once keeps the part beyond it.
TEST_F(SwordsPlay, AnAutoRollInOneStepRestsInTheQuadrantOfItsFace)
{
    Minigame5SwordsBoard board(nullptr);
    board.RollToTarget();
    // The whole spin of seven quarter turns, -630 degrees, falls into one update. Taking off one
    // full turn must leave -270; setting the angle back to 0 instead would show the wrong picture
    // in front.
    board.Update(Minigame5SwordsBoard::kAutoRollMs);
    EXPECT_EQ(board.face, Minigame5SwordsBoard::kTargetFace);
    EXPECT_NEAR(board.angle, -270.0f, 0.05f);
    EXPECT_EQ(Minigame5SwordsBoard::StripImage(board.GetQuadrant(), Minigame5SwordsBoard::kFront), 1);
}

TEST_F(SwordsPlay, SavesWithTheDoorsOpeningAndOpenLoadThem)
{
    QVCommon::CDataContainer opening(L"MG_5_SWORDS");
    // The stored 3 stands for kOpening and the 4 further down for kRopeShown. These numbers are in
    // players' saves, so changing the order of the states would make old saves load wrongly.
    opening.SetInt(L"GameState", 3);
    Minigame5Swords loaded(nullptr, std::wstring(), L"MG_5_SWORDS");
    loaded.Load(&opening);
    EXPECT_EQ(loaded.GameState, Minigame5Swords::kOpening);
    // A save made during the opening starts it again with the full kSkipMs and repeats the
    // complete action, as the next check shows.
    EXPECT_EQ(loaded.GameTime, Minigame5Swords::kSkipMs);
    EXPECT_EQ(Actions(), std::vector<std::wstring>{L"Minigame.ExecuteAction(S_5_TOWER.mask_mg.complete)"});
    // While the doors open, the drop is still a move under way, so the target is checked here.
    // With the doors open, below, the swords already stand at the end of it and current is
    // checked.
    EXPECT_EQ(loaded.swords[1]->target.y, loaded.swords[1]->home.y + Minigame5Swords::kSwordDrop);

    QVCommon::CDataContainer open(L"MG_5_SWORDS");
    open.SetInt(L"GameState", 4);
    Minigame5Swords reloaded(nullptr, std::wstring(), L"MG_5_SWORDS");
    reloaded.Load(&open);
    EXPECT_EQ(reloaded.GameState, Minigame5Swords::kRopeShown);
    float x = 0.0f, y = 0.0f;
    reloaded.Sprites[Minigame5Swords::kDoor1]->GetPosition(&x, &y);
    EXPECT_EQ(x, 58.0f);
    EXPECT_EQ(reloaded.swords[2]->current.y, reloaded.swords[2]->home.y + Minigame5Swords::kSwordDrop);
    // The swords at index 1 and 2 drop; the one at index 0 keeps its home height.
    EXPECT_EQ(reloaded.swords[0]->current.y, reloaded.swords[0]->home.y);
    EXPECT_EQ(reloaded.GlintSystem->glints.size(), 1u);

    QVCommon::CDataContainer strange(L"MG_5_SWORDS");
    strange.SetInt(L"GameState", 17);
    Minigame5Swords waiting(nullptr, std::wstring(), L"MG_5_SWORDS");
    waiting.Load(&strange);
    EXPECT_EQ(waiting.GameState, Minigame5Swords::kWaiting);
}

TEST_F(SwordsPlay, TheBarRollsAQuarterTurnAClickAndRefusesOtherwise)
{
    Minigame5SwordsBoard &board = *swords->board;
    // One point beyond each side of the bar: left, right, below and above. The accepted point in
    // the loop, 720, 410, lies just inside the right and lower limits.
    EXPECT_FALSE(board.Click(80, 360));
    EXPECT_FALSE(board.Click(721, 360));
    EXPECT_FALSE(board.Click(300, 412));
    EXPECT_FALSE(board.Click(300, 326));
    const auto frontImage = [&board] {
        return Minigame5SwordsBoard::StripImage(board.GetQuadrant(), Minigame5SwordsBoard::kFront);
    };
    // The picture in front counts down while the face counts up: face 2 shows picture 3, face 3
    // shows 2, face 4 shows 1, and the fourth click is back at face 1 with picture 0.
    const int expectedFront[4] = {3, 2, 1, 0};
    for (int click = 0; click < 4; ++click) {
        ASSERT_TRUE(board.Click(720, 410));
        // A second click during the roll is refused and not kept for later, so the loop gets
        // exactly one quarter turn from each round.
        EXPECT_FALSE(board.Click(300, 360));
        for (int ms = 0; ms < Minigame5SwordsBoard::kClickRollMs; ms += 20)
            board.Update(20);
        EXPECT_EQ(board.rollState, 0);
        EXPECT_EQ(board.face, click == 3 ? 1 : click + 2);
        EXPECT_EQ(frontImage(), expectedFront[click]);
    }
    // The angle starts again at a full turn; the corners are where four turns put them.
    EXPECT_EQ(board.angle, 0.0f);
    EXPECT_NEAR(board.corners[4].y, 333.0f, 0.01f);
    EXPECT_NEAR(board.corners[4].z, 74.0f, 0.01f);
    // Eight clicks were refused, four beside the bar and four during a roll, and none of them made
    // a sound.
    EXPECT_EQ(Sounds(L"s_5_mg_roll"), 4);
}

TEST_F(SwordsPlay, TheQuadrantsShowTheirPictures)
{
    struct QuadrantRow {
        float angle;
        int top, front, bottom;
    };
    // Going down the bar, the pictures follow one another modulo 4: with 3 in front, 2 is on top
    // and 0 below. At -45 degrees, halfway through the first turn, the front picture is already
    // the one that comes to rest at -90.
    const QuadrantRow rows[] = {{0.0f, 3, 0, 1}, {-45.0f, 2, 3, 0}, {-135.0f, 1, 2, 3}, {-225.0f, 0, 1, 2}};
    Minigame5SwordsBoard &board = *swords->board;
    for (const QuadrantRow &row : rows) {
        SCOPED_TRACE(row.angle);
        board.angle = row.angle;
        const int quadrant = board.GetQuadrant();
        EXPECT_EQ(Minigame5SwordsBoard::StripImage(quadrant, Minigame5SwordsBoard::kTop), row.top);
        EXPECT_EQ(Minigame5SwordsBoard::StripImage(quadrant, Minigame5SwordsBoard::kFront), row.front);
        EXPECT_EQ(Minigame5SwordsBoard::StripImage(quadrant, Minigame5SwordsBoard::kBottom), row.bottom);
    }
}

TEST_F(SwordsPlay, TheAutoRollTurnsSevenQuartersFromTheFirstFace)
{
    Minigame5SwordsBoard &board = *swords->board;
    // Seven quarter turns of -90 degrees make -630. The expected corner is worked out in one
    // rotation, while the board gets there in 20 ms steps, so the comparison allows for small
    // rounding.
    const Game::SwordsBoardCorner expected = TurnedCorner(board.corners[4], -630.0f);
    board.RollToTarget();
    for (int ms = 0; ms < Minigame5SwordsBoard::kAutoRollMs; ms += 20)
        board.Update(20);
    EXPECT_EQ(board.face, 4);
    EXPECT_EQ(board.rollState, 0);
    EXPECT_NEAR(board.corners[4].y, expected.y, 0.05f);
    EXPECT_NEAR(board.corners[4].z, expected.z, 0.05f);
}

TEST_F(SwordsPlay, AStepTooShortOrTooLongStillEndsOnTheNextFace)
{
    // Covers a step of no length, steps around the length of the roll and one far beyond it. At
    // most two updates must end the roll, and a long step must not carry the bar past its quarter
    // turn.
    for (const int step : {0, 499, 500, 900}) {
        SCOPED_TRACE(step);
        Minigame5SwordsBoard board(nullptr);
        const Game::SwordsBoardCorner expected = TurnedCorner(board.corners[4], -90.0f);
        ASSERT_TRUE(board.Click(300, 360));
        board.Update(step);
        if (board.rollState != 0)
            board.Update(step);
        EXPECT_EQ(board.rollState, 0);
        EXPECT_EQ(board.face, 2);
        EXPECT_NEAR(board.corners[4].y, expected.y, 0.05f);
        EXPECT_NEAR(board.corners[4].z, expected.z, 0.05f);
    }
}

TEST_F(SwordsPlay, TheBarSoundsItsHoverOnce)
{
    swords->board->SetHover(true);
    swords->board->SetHover(true);
    EXPECT_EQ(Sounds(L"s_5_mg_bar_toggle"), 1);
}
