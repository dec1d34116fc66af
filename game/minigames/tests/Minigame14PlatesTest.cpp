// The gate's stone head: the plates' links and angle table (searched for
// every solution), a turn's timing and what it checks, the clicks of each
// state, the hint, skip, the break's time limit and what a saved game
// brings back.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/CMinigameGlint.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "game/minigames/mg14_plates/Minigame14Plates.h"
#include "game/minigames/tests/ArchAndGateFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

namespace {

using Game::Minigame14Plates;
using Game::Minigame14PlatesItem;
using HeadAngles = std::array<int, Minigame14Plates::kPlates>;

// Degrees by plate index, in steps of 90. This is the set that Skip turns the plates to.
const HeadAngles kHeadSkipSolution = {0, 180, 0, 180, 90};
// Differs from the first set at indexes 0, 2 and 4; the plates at 1 and 3 stand at 180 in both.
const HeadAngles kHeadOtherSolution = {90, 180, 90, 180, 0};

// The game starts in its waiting state, and tests move it on with SetState or StartPlaying. The
// static helpers take the minigame as an argument because some tests build heads of their own.
class HeadPlatesGame : public ArchAndGateFixture {
protected:
    void SetUp() override
    {
        ArchAndGateFixture::SetUp();
        game = std::make_unique<Minigame14Plates>(nullptr, std::wstring(), L"MG_14_PLATES");
    }
    // The plates at the angles at once, every plate checked.
    static void SetAngles(Minigame14Plates &minigame, const HeadAngles &angles)
    {
        // Placing and checking are two separate passes because a plate's match depends on its
        // neighbours. Checked while the others were still being placed, a plate would be judged
        // against old angles.
        for (int index = 0; index < Minigame14Plates::kPlates; ++index)
            minigame.Plate(index).Turn(angles[static_cast<size_t>(index)] / 90, false, true);
        for (int index = 0; index < Minigame14Plates::kPlates; ++index)
            minigame.Plate(index).CheckMatched();
    }
    // Reads the flags left by the last check and computes nothing, so it tells the truth only
    // after the plates have been checked.
    static bool AllMatched(Minigame14Plates &minigame)
    {
        for (int index = 0; index < Minigame14Plates::kPlates; ++index)
            if (!minigame.Plate(index).matched)
                return false;
        return true;
    }
    // A click on the plate's centre, in the window's coordinates.
    static void ClickPlate(Minigame14Plates &minigame, int index, int button)
    {
        // A plate's sprite is placed by its centre, so its position is the click point without
        // adding half the size.
        float x = 0.0f, y = 0.0f;
        minigame.Plate(index).plate->GetPosition(&x, &y);
        minigame.GameMouseUp(static_cast<int>(x), static_cast<int>(y), button, 1);
    }
    static void ClickCentreOf(Minigame14Plates &minigame, int sprite)
    {
        QVCommon::CFxSprite *picture = minigame.Sprites[static_cast<size_t>(sprite)];
        float x = 0.0f, y = 0.0f;
        picture->GetPosition(&x, &y);
        minigame.GameMouseUp(static_cast<int>(x) + picture->GetWidth() / 2,
                             static_cast<int>(y) + picture->GetHeight() / 2, 0, 1);
    }
    // Playing, the face in and its fade over.
    void StartPlaying()
    {
        // Enters play directly, without the required items, so the 200 ms wait that follows them
        // does not apply.
        game->SetState(Minigame14Plates::kTurning, 0);
        Advance(*game, 400);
    }
    std::unique_ptr<Minigame14Plates> game;
};

} // namespace

// A typo in a link, a border's sides or the angle table changes the set of
// solutions: the search of all 4^5 angle sets finds exactly the two.
TEST_F(HeadPlatesGame, EveryAngleSetIsSearchedAndExactlyTwoSolve)
{
    std::set<HeadAngles> solutions;
    // The number holds two bits for each plate, the lowest pair for index 0. For example 6 is
    // binary 01 10: index 0 gets 2 quarters, 180 degrees, index 1 gets 90, the rest 0. The two
    // solutions turn up at 153 and 392.
    for (int code = 0; code < 1024; ++code) {
        HeadAngles angles{};
        for (int index = 0; index < Minigame14Plates::kPlates; ++index)
            angles[static_cast<size_t>(index)] = (code >> (2 * index) & 3) * 90;
        SetAngles(*game, angles);
        if (AllMatched(*game))
            solutions.insert(angles);
    }
    EXPECT_EQ(solutions, (std::set<HeadAngles>{kHeadSkipSolution, kHeadOtherSolution}));
    // The search ends at 1023, which leaves every plate at 270; none of the borders may count as
    // matched there.
    for (int index = 0; index < Minigame14Plates::kPlates; ++index)
        EXPECT_FALSE(game->Border(index).CheckMatched()) << index;
}

TEST_F(HeadPlatesGame, ATurnSwellsRotatesTheShortWayAndChecksAt700Ms)
{
    // Forward from 270 and back from 0 both pass 315 halfway through the rotation.
    struct Row {
        int from;
        int quarters;
    };
    // 270 plus a quarter wraps to 0, and 0 minus a quarter wraps to 270. Going the long way
    // between the same angles would pass 135 instead of 315, so the middle of the turn tells the
    // two apart.
    for (const Row &row : {Row{270, 1}, Row{0, -1}}) {
        Minigame14PlatesItem &plate = game->Plate(Minigame14Plates::kTop);
        // The first call sets the starting angle at once, the second turns from there with the
        // animation.
        plate.Turn(row.from / 90, false, true);
        plate.Turn(row.quarters, true, false);
        EXPECT_EQ(plate.turning, 1);
        // The plate has swollen to 1.3 after 200 ms, is halfway round at 360, and by 720 is past
        // the 700 ms of a whole turn, at rest and back to its normal size.
        Advance(*game, 200);
        float scaleX = 0.0f, scaleY = 0.0f;
        plate.plate->GetScale(&scaleX, &scaleY);
        EXPECT_NEAR(scaleX, 1.3f, 0.01f);
        Advance(*game, 160);
        EXPECT_NEAR(plate.plate->GetAngle(), 315.0f, 10.0f) << row.from;
        Advance(*game, 360);
        EXPECT_EQ(plate.turning, 0);
        EXPECT_FLOAT_EQ(plate.angle, row.from == 270 ? 0.0f : 270.0f);
        plate.plate->GetScale(&scaleX, &scaleY);
        EXPECT_FLOAT_EQ(scaleX, 1.0f);
    }

    // The right plate's quarter makes it and the centre match; the top plate,
    // no neighbour of it, keeps a stale flag.
    SetAngles(*game, {0, 90, 0, 180, 90});
    ASSERT_FALSE(game->Plate(Minigame14Plates::kRight).matched);
    ASSERT_FALSE(game->Plate(Minigame14Plates::kCentre).matched);
    // At these angles a check would set the top plate's flag again. Cleared by hand, it shows
    // whether the turn checked more than the right plate and its neighbours.
    game->Plate(Minigame14Plates::kTop).matched = false;
    QVGame::GetServiceTrace().Clear();
    game->Plate(Minigame14Plates::kRight).Turn(1, true, false);
    // Only these two plates are updated, by hand. Thirty-four steps of 20 ms make 680, just short
    // of the check; the single step after the loop reaches 700.
    for (int ms = 0; ms < 680; ms += 20)
        game->Plate(Minigame14Plates::kRight).Update(20), game->Plate(Minigame14Plates::kCentre).Update(20);
    EXPECT_FALSE(game->Plate(Minigame14Plates::kRight).matched);
    game->Plate(Minigame14Plates::kRight).Update(20);
    EXPECT_TRUE(game->Plate(Minigame14Plates::kRight).matched);
    EXPECT_TRUE(game->Plate(Minigame14Plates::kCentre).matched);
    EXPECT_FALSE(game->Plate(Minigame14Plates::kTop).matched);
    // One sound for each plate that newly matched, the right and the centre.
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14_mg_head_on,"), 2);
    // The gem lights up gradually, so it gets 300 ms to reach full brightness.
    Advance(*game, 300);
    EXPECT_FLOAT_EQ(game->Plate(Minigame14Plates::kRight).litGem->GetAlpha(), 1.0f);
}

TEST_F(HeadPlatesGame, ClicksTurnOnlyRestingPlatesByTheirButton)
{
    StartPlaying();
    QVGame::GetServiceTrace().Clear();
    ClickPlate(*game, Minigame14Plates::kTop, 0);
    ClickPlate(*game, Minigame14Plates::kRight, 1);
    ClickPlate(*game, Minigame14Plates::kBottom, 2);
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14_mg_head_turn,"), 3);
    // The angle is the turn's target and changes with the click, before any time passes. Button 0
    // adds a quarter, button 1 takes one away, so 0 becomes 270; button 2 plays the turning sound
    // but leaves the angle at 0.
    EXPECT_EQ(game->Plate(Minigame14Plates::kTop).angle, 90.0f);
    EXPECT_EQ(game->Plate(Minigame14Plates::kRight).angle, 270.0f);
    EXPECT_EQ(game->Plate(Minigame14Plates::kBottom).angle, 0.0f);

    // Turning: neither hovered nor turned again.
    float x = 0.0f, y = 0.0f;
    game->Plate(Minigame14Plates::kTop).plate->GetPosition(&x, &y);
    game->GameMouseMove(static_cast<int>(x), static_cast<int>(y));
    EXPECT_FALSE(game->Plate(Minigame14Plates::kTop).hovered);
    ClickPlate(*game, Minigame14Plates::kTop, 0);
    // An accepted second click would have made this 180.
    EXPECT_EQ(game->Plate(Minigame14Plates::kTop).angle, 90.0f);
    Advance(*game, 700);
    game->GameMouseMove(static_cast<int>(x), static_cast<int>(y));
    EXPECT_TRUE(game->Plate(Minigame14Plates::kTop).hovered);

    // Clicks wait for the 200 ms after the required items.
    game->ApplyRequiredItems();
    // No time passes between the items and this click, so it falls inside the wait and the left
    // plate stays at 0.
    ClickPlate(*game, Minigame14Plates::kLeft, 0);
    EXPECT_EQ(game->Plate(Minigame14Plates::kLeft).angle, 0.0f);
}

TEST_F(HeadPlatesGame, EitherSolutionBreaksTheHeadWhichEndsWithinTenSeconds)
{
    for (const HeadAngles &solution : {kHeadSkipSolution, kHeadOtherSolution}) {
        // A new head for each solution, so the second does not start from a head that is already
        // broken.
        Minigame14Plates head(nullptr, std::wstring(), L"MG_14_PLATES");
        head.SetState(Minigame14Plates::kTurning, 0);
        SetAngles(head, solution);
        QVGame::GetServiceTrace().Clear();
        // Matching plates alone change nothing; the next update finds them all matched and starts
        // the break with its full time.
        Advance(head, 20);
        ASSERT_EQ(head.GameState, Minigame14Plates::kBreaking);
        EXPECT_EQ(head.GameTime, Minigame14Plates::kBreakLimitMs);
        Advance(head, 100);
        EXPECT_FLOAT_EQ(head.Sprites[Minigame14Plates::kCover]->GetAlpha(), 0.0f);
        // The video never reports its end.
        Advance(head, 9880);
        EXPECT_EQ(head.GameState, Minigame14Plates::kBreaking);
        Advance(head, 20);
        EXPECT_EQ(head.GameState, Minigame14Plates::kTaking);
        EXPECT_TRUE(Traced(L"Minigame.ExecuteAction(S_14_GATE.mg_patch.hide)"));
    }
    // The video's end ends the break at the next update.
    game->SetState(Minigame14Plates::kTurning, 0);
    game->SetState(Minigame14Plates::kBreaking, Minigame14Plates::kBreakLimitMs);
    game->OnVideoCompleted(Minigame14Plates::kVideo);
    Advance(*game, 20);
    EXPECT_EQ(game->GameState, Minigame14Plates::kTaking);
}

TEST_F(HeadPlatesGame, TheEyesAreTakenOnlyAfterTheCrystalAndTheHintPointsAtThem)
{
    int x = 0, y = 0, width = 0, height = 0;
    std::wstring item;
    EXPECT_FALSE(game->GetHintTarget(&x, &y, &width, &height, &item)) << "no face on the panel";
    // The states are entered one after another, as in play, so that what each entry sets up is
    // there when taking begins.
    for (const int state : {Minigame14Plates::kTurning, Minigame14Plates::kBreaking, Minigame14Plates::kTaking})
        game->SetState(state, 0);
    ASSERT_EQ(game->GlintSystem->glints.size(), 1u);
    ASSERT_TRUE(game->GetHintTarget(&x, &y, &width, &height, &item));
    // The hint is a rectangle on the screen, hence the window's offset; mouse positions are inside
    // the window and go without it.
    EXPECT_EQ(x, game->WindowX + 382);
    EXPECT_EQ(y, Minigame14Plates::kWindowY + 176);
    EXPECT_EQ(width, 130);
    EXPECT_EQ(height, 160);
    // A hint is available here, as the call before showed, so the missing item pointer alone makes
    // this one fail.
    EXPECT_FALSE(game->GetHintTarget(&x, &y, &width, &height, nullptr));

    // The hint's centre: first the crystal over the eyes, then the eyes.
    QVGame::GetServiceTrace().Clear();
    // The centre of the 130 by 160 hint is 447, 256 in the window. The crystal and the eyes both
    // lie under that point, so the same click has to take them in turn, the crystal first.
    game->GameMouseUp(382 + 65, 176 + 80, 0, 1);
    EXPECT_TRUE(game->crystalTaken);
    EXPECT_EQ(game->GameState, Minigame14Plates::kTaking);
    EXPECT_FLOAT_EQ(game->Sprites[Minigame14Plates::kCrystal]->GetAlpha(), 0.0f);
    game->GameMouseUp(382 + 65, 176 + 80, 0, 1);
    EXPECT_EQ(game->GameState, Minigame14Plates::kDone);
    const auto &lines = QVGame::GetServiceTrace().Lines();
    // The whole trace is compared, so the order of the two actions counts and any further service
    // call would fail the test.
    EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.end()),
              (std::vector<std::wstring>{L"Minigame.ExecuteAction(S_14_GATE.crown_stone_1.take)",
                                         L"Minigame.ExecuteAction(S_14_GATE.mg_eyes.take)"}));
    EXPECT_TRUE(game->IsSolved());
    EXPECT_FALSE(game->GetHintTarget(&x, &y, &width, &height, &item));
}

TEST_F(HeadPlatesGame, SkipTurnsToTheSolutionOnlyWhilePlaying)
{
    // Still waiting, so the skip is refused and is not recorded as one.
    game->Skip();
    EXPECT_FALSE(game->Skipped);
    StartPlaying();
    game->Skip();
    EXPECT_TRUE(game->Skipped);
    // A turn takes 700 ms, whichever way and however far each plate has to go. The break then
    // starts by one more update, the way it does for a solution found by hand.
    Advance(*game, 700);
    for (int index = 0; index < Minigame14Plates::kPlates; ++index)
        EXPECT_FLOAT_EQ(game->Plate(index).angle, static_cast<float>(kHeadSkipSolution[static_cast<size_t>(index)]));
    Advance(*game, 20);
    EXPECT_EQ(game->GameState, Minigame14Plates::kBreaking);
}

// A saved head comes back in its state; the way into it is played again
// (its scene actions too), and the cover and a taken crystal stay gone.
TEST_F(HeadPlatesGame, ASavedHeadReplaysTheWayIntoItsState)
{
    // Each row gives the saved state and crystal, the scene actions that loading must repeat, and
    // the cover's alpha. States 1 and 3 are the ones with an action on entry; from 2 on the cover
    // is gone.
    const struct {
        int state;
        bool crystal;
        std::vector<std::wstring> actions;
        float cover;
    } cases[] = {
        {0, false, {}, 1.0f},
        {1, false, {L"S_14_GATE.mg_patch.activate"}, 1.0f},
        {2, false, {}, 0.0f},
        {3, false, {L"S_14_GATE.mg_patch.hide"}, 0.0f},
        {3, true, {L"S_14_GATE.mg_patch.hide"}, 0.0f},
        {4, true, {}, 0.0f},
        {4, false, {}, 0.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.crystal ? " with" : " without") << " crystal");
        QVCommon::CDataContainer node(L"MG");
        Minigame14Plates saved(nullptr, std::wstring(), L"MG_14_PLATES");
        // The fields are written directly instead of through SetState, so the saved head can hold
        // pairs such as a finish without the crystal.
        saved.GameState = c.state;
        saved.GameTime = 0;
        saved.crystalTaken = c.crystal;
        saved.Save(&node);
        EXPECT_EQ(node.GetInt(L"crystal", 0), c.crystal ? 1 : 0);
        // State 0 is not written at all, so the default of -1 comes back.
        EXPECT_EQ(node.GetInt(L"GameState", -1), c.state == 0 ? -1 : c.state);
        // Emptied after saving, so that what follows comes from loading alone.
        QVGame::GetServiceTrace().Clear();
        Minigame14Plates loaded(nullptr, std::wstring(), L"MG_14_PLATES");
        loaded.Load(&node);
        EXPECT_EQ(loaded.GameState, c.state);
        std::vector<std::wstring> actions;
        // The text before the action's name is 23 characters long and one bracket follows it,
        // hence 24 off the length. A line of 47 characters gives the 23 of
        // S_14_GATE.mg_patch.hide.
        for (const std::wstring &line : QVGame::GetServiceTrace().Lines())
            if (line.starts_with(L"Minigame.ExecuteAction("))
                actions.push_back(line.substr(23, line.size() - 24));
        EXPECT_EQ(actions, c.actions);
        // Set to open by hand, so that closing shows up as a change made by the updates below.
        loaded.State = QVGame::MinigameBase::kOpen;
        Advance(loaded, 120);
        EXPECT_FLOAT_EQ(loaded.Sprites[Minigame14Plates::kCover]->GetAlpha(), c.cover);
        EXPECT_FLOAT_EQ(loaded.Sprites[Minigame14Plates::kCrystal]->GetAlpha(), c.crystal ? 0.0f : 1.0f);
        EXPECT_EQ(loaded.crystalTaken, c.crystal);
        for (int index = 0; index < Minigame14Plates::kPlates; ++index)
            EXPECT_EQ(loaded.Plate(index).angle, 0.0f);
        // A saved finish closes at once, crystal or not.
        EXPECT_EQ(loaded.State == QVGame::MinigameBase::kClosing, c.state == 4);
    }
    // One number above the highest state, 4, and one below 0. Both fall back to waiting, the saved
    // 500 ms are dropped with them, and the log names the number.
    for (const int hostile : {7, -2}) {
        QVCommon::CDataContainer node(L"MG");
        node.SetInt(L"GameState", hostile);
        node.SetInt(L"GameTime", 500);
        Minigame14Plates loaded(nullptr, std::wstring(), L"MG_14_PLATES");
        loaded.Load(&node);
        EXPECT_EQ(loaded.GameState, Minigame14Plates::kWaiting) << hostile;
        EXPECT_EQ(loaded.GameTime, 0);
        EXPECT_TRUE(log.mentions("the saved game state " + std::to_string(hostile))) << hostile;
    }
}
