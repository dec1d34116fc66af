// The sewer's number programme: the figure's landing rules over every order
// of the seven numbers, its timed walk with the marker and the sounds, and
// the game around it: the moss, the lid over the play button, carrying
// numbers, the reset tab and a save that restores the uncovered board.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/minigames/mg6_turns/Minigame6Turns.h"
#include "game/minigames/mg6_turns/Minigame6TurnsFigure.h"
#include "game/minigames/mg6_turns/Minigame6TurnsParts.h"
#include "game/minigames/tests/SewerRiverFixture.h"

#include <algorithm>
#include <array>
#include <memory>

using Game::Minigame6Turns;
using Game::Minigame6TurnsCap;
using Game::Minigame6TurnsFigure;
using Game::Minigame6TurnsSlot;

namespace {

// Positive numbers go forward along the path and negative ones back, starting from point 1: 1 + 7
// = 8, then 6, 11, 7, 10, 4 and finally 12, the goal.
const std::vector<int> kTurns6Solution = {7, -2, 5, -4, 3, -6, 8};

std::array<QVCommon::Point, 7> Turns6TestSlots()
{
    std::array<QVCommon::Point, 7> slots;
    // Slots 100 pixels apart make the marker's slot plain from its x alone: x 100 can only be slot
    // 1.
    for (int i = 0; i < 7; ++i)
        slots[static_cast<size_t>(i)] = QVCommon::Point(100 * i, 600);
    return slots;
}

QVCommon::Point Turns6SpriteAt(QVCommon::CFxSprite &sprite)
{
    float x = 0.0f, y = 0.0f;
    sprite.GetPosition(&x, &y);
    // Adding a half before the cast rounds to the nearest pixel. The cast cuts towards zero, so
    // this holds for coordinates from zero up, which is all these tests use.
    return QVCommon::Point(static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f));
}

// Declares the pictures for this minigame and leaves building to the tests: some need just the
// figure, others a covered game from Game() or one ready to play from InPlay(). Both kinds of game
// come wrapped in a recorder, whose messages a test can read.
class Turns6 : public SewerRiverFixture {
protected:
    void SetUp() override
    {
        std::vector<SewerRiverPicture> pictures = {{"IMAGE_6_SEWER_MG_FIGURE", 48, 80},
                                             {"IMAGE_6_SEWER_MG_NUMBER_SEL", 80, 80},
                                             {"IMAGE_6_SEWER_MG_CAP", 130, 100},
                                             {"IMAGE_6_SEWER_MG_CAP_PLAY", 130, 100}};
        for (const char *state : {"IMAGE_6_SEWER_MG_BTN_N", "IMAGE_6_SEWER_MG_BTN_A", "IMAGE_6_SEWER_MG_BTN_P",
                                  "IMAGE_6_SEWER_MG_BTN_D"})
            pictures.push_back({state, 90, 60});
        static const char *const kNumbers[] = {"IMAGE_6_SEWER_MG_NUMBER_2", "IMAGE_6_SEWER_MG_NUMBER_3",
                                               "IMAGE_6_SEWER_MG_NUMBER_4", "IMAGE_6_SEWER_MG_NUMBER_5",
                                               "IMAGE_6_SEWER_MG_NUMBER_6", "IMAGE_6_SEWER_MG_NUMBER_7",
                                               "IMAGE_6_SEWER_MG_NUMBER_8"};
        for (const char *number : kNumbers)
            pictures.push_back({number, 70, 70});
        SetUpPictures(pictures);
    }

    // Updates in the play screen's 20 ms steps.
    static void Run(Minigame6Turns &game, int ms)
    {
        // Whole steps only, so a time that is not a multiple of 20 is rounded up.
        for (int t = 0; t < ms; t += 20)
            game.UpdateGame(20);
    }
    static std::unique_ptr<SewerRiverRecording<Minigame6Turns>> Game()
    {
        return std::make_unique<SewerRiverRecording<Minigame6Turns>>(nullptr, std::wstring(), L"MG_6_TURNS");
    }
    // Uncovered, as the digit leaves it.
    static std::unique_ptr<SewerRiverRecording<Minigame6Turns>> InPlay()
    {
        auto game = Game();
        // The states are entered one after another, since each entry does its own part of the
        // uncovering; jumping straight to kPlay would not go the player's way. A refused state is
        // reported here and not later as a puzzling failure in the test.
        for (int state = Minigame6Turns::kMoss2; state <= Minigame6Turns::kPlay; ++state)
            EXPECT_TRUE(game->SetState(state, 0));
        // Gives the fades time to end, so tests can compare alpha values with exactly 0 and 1.
        Run(*game, 1000);
        return game;
    }
    static int InStorage(const Minigame6Turns &game)
    {
        // The first kProgrammeSlots slots are the programme row and the rest are storage. A number
        // held in the hand is in no slot and is not counted, so 7 means that all are put away.
        return static_cast<int>(std::count_if(game.Slots.begin() + Minigame6Turns::kProgrammeSlots, game.Slots.end(),
                                              [](const auto &slot) { return slot->number != nullptr; }));
    }
};

} // namespace

TEST_F(Turns6, SixtySixOfTheOrdersReachTheGoalAndEveryOtherBurns)
{
    Minigame6TurnsFigure figure(Turns6TestSlots());
    std::vector<int> order = kTurns6Solution;
    // next_permutation visits every order only when it starts from the sorted one. Seven different
    // numbers give 7! = 5040 orders.
    std::sort(order.begin(), order.end());
    int orders = 0;
    int reached = 0;
    do {
        ++orders;
        figure.Reset();
        figure.Run(order);
        ASSERT_EQ(figure.state, Minigame6TurnsFigure::kRunning);
        // Walk works out the landings without any timing. The figure's own Run must agree with it
        // on the result and on the number of stops, for every order.
        const Game::Turns6Walk walk = Minigame6TurnsFigure::Walk(order);
        ASSERT_EQ(figure.reached, walk.reached);
        ASSERT_EQ(figure.stopQueue.size(), walk.landings.size());
        if (walk.reached) {
            ++reached;
            EXPECT_EQ(walk.landings.size(), 7u);
        } else {
            // An order that misses the goal has to end on a deadly point, so no programme leaves
            // the figure standing somewhere with neither result.
            EXPECT_TRUE(Minigame6TurnsFigure::IsDeadly(walk.landings.back())) << ::testing::PrintToString(order);
        }
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 5040);
    EXPECT_EQ(reached, 66);
}

TEST_F(Turns6, OnlyTheLandingOfEachNumberCounts)
{
    struct Case {
        const char *what;
        std::vector<int> programme;
        std::vector<int> landings;
        bool reached;
    };
    // The landings are sums from point 1, held within 0 to 13. In the third case 1 - 2 = -1
    // becomes 0, and in the fourth 8 + 8 = 16 becomes 13; both ends burn. Point 9 is a pit when
    // landed on, as in 1 + 8, but the solution passes it unharmed on its way from 6 to 11.
    const Case cases[] = {
        {"the solution", kTurns6Solution, {8, 6, 11, 7, 10, 4, 12}, true},
        {"the goal before the seventh goes on, over both pits", {3, 8, -2, -4, 5, -6, 7}, {4, 12, 10, 6, 11, 5, 12},
         true},
        {"back off the path is clamped and burns", {-2, 3, -4, 5, -6, 7, 8}, {0}, false},
        {"forward off the path is clamped and burns", {7, 8, -2, -4, 5, -6, 3}, {8, 13}, false},
        {"a pit burns", {8, 7, -2, -4, 5, -6, 3}, {9}, false},
        {"a pit after a pass", {5, 3, -6, 8, 7, -2, -4}, {6, 9}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Game::Turns6Walk walk = Minigame6TurnsFigure::Walk(c.programme);
        EXPECT_EQ(walk.landings, c.landings);
        EXPECT_EQ(walk.reached, c.reached);
    }
}

TEST_F(Turns6, RunWantsSevenValuesAndAnIdleFigure)
{
    Minigame6TurnsFigure figure(Turns6TestSlots());
    // One value too few and one too many: both must leave the figure idle with nothing queued.
    for (const std::vector<int> &programme : {std::vector<int>{7, -2, 5, -4, 3, -6}, std::vector<int>{7, -2, 5, -4, 3, -6, 8, 8}}) {
        figure.Run(programme);
        EXPECT_EQ(figure.state, Minigame6TurnsFigure::kIdle);
        EXPECT_TRUE(figure.stepQueue.empty());
    }
    figure.Run(kTurns6Solution);
    const size_t steps = figure.stepQueue.size();
    figure.Update(20);
    // This programme would burn on its first number, so reached staying true shows that the second
    // Run changed nothing. The single 20 ms update before it is too short to use up a step of 300
    // ms, which keeps the step count comparable.
    figure.Run({8, 7, -2, -4, 5, -6, 3});
    EXPECT_TRUE(figure.reached);
    EXPECT_EQ(figure.stepQueue.size(), steps);
}

TEST_F(Turns6, TheWalkSoundsEveryStepAndEveryStopWhileTheMarkerFollows)
{
    Minigame6TurnsFigure figure(Turns6TestSlots());
    figure.Run(kTurns6Solution);
    EXPECT_EQ(Turns6SpriteAt(*figure.marker), Turns6TestSlots()[0]);
    EXPECT_FLOAT_EQ(figure.marker->GetAlpha(), 1.0f);
    // 35 points passed and 7 pauses, 16.1 s with the run's 50 ms tail.
    EXPECT_EQ(figure.timer, 35 * 300 + 7 * 800 + 50);
    int t = 0;
    bool markerOnSecond = false;
    while (figure.state == Minigame6TurnsFigure::kRunning) {
        figure.Update(20);
        t += 20;
        // The first number passes 7 points; the marker moves on in its pause.
        if (t == 7 * 300 + 780)
            markerOnSecond = Turns6SpriteAt(*figure.marker) == Turns6TestSlots()[1];
    }
    EXPECT_TRUE(markerOnSecond);
    // The timer holds 10500 + 5600 + 50 = 16150 ms, and the first whole 20 ms step at or past that
    // is 16160.
    EXPECT_EQ(t, 16160);
    EXPECT_EQ(figure.state, Minigame6TurnsFigure::kReached);
    EXPECT_EQ(Turns6SpriteAt(*figure.sprite), Minigame6TurnsFigure::kPath[12]);
    // One move sound for each of the 35 points passed and one more for each of the 7 pauses.
    EXPECT_EQ(Sounds(L"s_6_mg_move"), 42);
    EXPECT_EQ(Sounds(L"s_6_mg_stop"), 7);
    EXPECT_EQ(Sounds(L"s_6_mg_fire"), 0);
}

TEST_F(Turns6, ADeadlyLandingBurnsAndFades)
{
    Minigame6TurnsFigure figure(Turns6TestSlots());
    figure.Run({8, 7, -2, -4, 5, -6, 3});
    int t = 0;
    while (figure.state == Minigame6TurnsFigure::kRunning) {
        figure.Update(20);
        t += 20;
    }
    // The first number, 8, lands on the pit at point 9, so the walk ends after one number: 2400 +
    // 800 + 50 = 3250 ms, rounded up to the 20 ms step at 3260.
    EXPECT_EQ(t, 8 * 300 + 800 + 60);
    EXPECT_EQ(figure.state, Minigame6TurnsFigure::kBurning);
    EXPECT_EQ(Sounds(L"s_6_mg_fire"), 1);
    // The division drops the rest, so this makes 37 + 1 = 38 steps, 760 ms, the first whole step
    // past the 750 ms fade.
    for (int i = 0; i < 750 / 20 + 1; ++i)
        figure.Update(20);
    EXPECT_EQ(figure.state, Minigame6TurnsFigure::kBurnt);
    EXPECT_FLOAT_EQ(figure.sprite->GetAlpha(), 0.0f);
    // Reset has to undo the fade as well as the position, or the next run would walk unseen.
    figure.Reset();
    EXPECT_EQ(Turns6SpriteAt(*figure.sprite), Minigame6TurnsFigure::kPath[1]);
    EXPECT_FLOAT_EQ(figure.sprite->GetAlpha(), 1.0f);
}

TEST_F(Turns6, TwoClicksSweepTheMossThenItWaitsForTheDigit)
{
    auto game = Game();
    EXPECT_TRUE(game->IsWaitingForItem());
    // The two releases differ in their third argument, and both sweep moss.
    EXPECT_EQ(game->GameMouseUp(200, 200, 1, 1), 0);
    EXPECT_EQ(game->GameMouseUp(900, 300, 0, 1), 0);
    EXPECT_EQ(game->GameState, Minigame6Turns::kWaitDigit);
    EXPECT_EQ(Sounds(L"s_6_mg_open_1"), 1);
    EXPECT_EQ(Sounds(L"s_6_mg_open_2"), 1);
    EXPECT_EQ(Traced(L"Minigame.ExecuteAction(S_6_SEWER.moss.hide)"), 1);
    // Without the digit the three hidden numbers stay hidden.
    EXPECT_EQ(std::count_if(game->Numbers.begin(), game->Numbers.end(), [](const auto &n) { return n->visible; }), 4);
    EXPECT_TRUE(game->IsWaitingForItem());
}

TEST_F(Turns6, UncoveringLocksThePanelAndActivatesTheDoor)
{
    auto game = InPlay();
    EXPECT_FALSE(game->IsWaitingForItem());
    EXPECT_EQ(Traced(L"Minigame.ExecuteAction(S_6_SEWER.mask_door.activate)"), 1);
    // The whole list is compared, so exactly one message was sent on the way. Solving the game
    // later sends the same one with 1 as its last value.
    EXPECT_EQ(game->messages, (std::vector<std::tuple<int, int, int, int>>{{8, 2, 4, 0}}));
    EXPECT_TRUE(std::all_of(game->Numbers.begin(), game->Numbers.end(), [](const auto &n) { return n->visible; }));
    EXPECT_FLOAT_EQ(game->Sprites[Minigame6Turns::kFire3]->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(game->Sprites[Minigame6Turns::kTrail2]->GetAlpha(), 0.0f);
}

TEST_F(Turns6, TheLidOpensOnAFullProgrammeAndStaysOpenWhenASlotEmpties)
{
    auto game = InPlay();
    EXPECT_EQ(game->PlayButton()->state, QVCommon::UIButton::kHidden);
    // Fills all seven programme slots at once. The lid then opens by itself, and the button goes
    // from hidden to normal.
    game->ArrangeSolution();
    Run(*game, 300);
    EXPECT_EQ(game->Cap->state, Minigame6TurnsCap::kOpen);
    EXPECT_EQ(game->PlayButton()->state, QVCommon::UIButton::kNormal);
    EXPECT_EQ(Sounds(L"s_6_mg_play_start"), 1);
    // Taking a number out of the programme.
    const Minigame6TurnsSlot &first = *game->Slots[0];
    EXPECT_EQ(game->GameMouseDown(first.x, first.y, 0, 1), 1);
    ASSERT_NE(game->Held, nullptr);
    game->UpdateGame(20);
    // With the lid open the button can be seen, so a gap in the programme disables it; it is not
    // hidden again.
    EXPECT_EQ(game->PlayButton()->state, QVCommon::UIButton::kDisabled);
    EXPECT_EQ(game->Cap->state, Minigame6TurnsCap::kOpen);
    EXPECT_EQ(Sounds(L"s_6_mg_play_off"), 1);
    // Back in, the button is on again.
    Run(*game, 600);
    // Aimed 50 pixels above the slot's own point: the drop looks for a near empty slot and needs
    // no exact hit.
    game->GameMouseDown(first.x, first.y - 50, 0, 1);
    EXPECT_EQ(game->GameMouseUp(first.x, first.y - 50, 0, 1), 1);
    EXPECT_EQ(game->Held, nullptr);
    game->UpdateGame(20);
    EXPECT_EQ(game->PlayButton()->state, QVCommon::UIButton::kNormal);
    EXPECT_EQ(Sounds(L"s_6_mg_play_on"), 1);
    EXPECT_EQ(Sounds(L"s_6_mg_set_panel"), 1);
}

TEST_F(Turns6, ClicksCarrySwapAndDropIntoTheNearestEmptySlot)
{
    auto game = InPlay();
    Minigame6TurnsSlot &storage = *game->Slots[7];
    Game::Minigame6TurnsNumber *first = storage.number;
    game->GameMouseDown(storage.x, storage.y, 0, 1);
    // The release of the same click keeps carrying.
    EXPECT_EQ(game->GameMouseUp(storage.x, storage.y, 0, 1), 1);
    EXPECT_EQ(game->Held, first);
    Run(*game, 600);
    // A press on another number swaps them.
    Minigame6TurnsSlot &other = *game->Slots[8];
    Game::Minigame6TurnsNumber *second = other.number;
    game->GameMouseDown(other.x, other.y, 0, 1);
    // The press alone makes the swap: the carried number goes into the slot and the one that was
    // there is in the hand.
    EXPECT_EQ(other.number, first);
    EXPECT_EQ(game->Held, second);
    EXPECT_EQ(Sounds(L"s_6_mg_set_slot"), 1);
    Run(*game, 600);
    game->GameMouseUp(other.x, other.y, 0, 1);
    // The release over the slot just filled does not put the new number down, even though 600 ms
    // have passed.
    EXPECT_EQ(game->Held, second);
    // A click beside the programme row drops it into the nearest empty slot.
    game->GameMouseDown(600, 600, 0, 1);
    Run(*game, 600);
    EXPECT_EQ(game->GameMouseUp(600, 600, 0, 1), 1);
    EXPECT_EQ(game->Held, nullptr);
    // Storage slot 7 is empty by now too, so it is the distance from 600, 600 that picks the
    // programme slot.
    EXPECT_EQ(game->Slots[2]->number, second);
    EXPECT_EQ(Sounds(L"s_6_mg_set_panel"), 1);
}

TEST_F(Turns6, TheProgrammeRowBelongsToThePlayFromTheUncovering)
{
    auto game = Game();
    // While the board is covered, a point in the programme row counts as outside the minigame. The
    // same point is inside once play has begun, and the last two checks mark where the area ends
    // to the left and below.
    EXPECT_TRUE(game->IsOutside(600, 650));
    auto playing = InPlay();
    EXPECT_FALSE(playing->IsOutside(600, 650));
    EXPECT_FALSE(playing->IsOutside(373, 712));
    EXPECT_TRUE(playing->IsOutside(300, 650));
    EXPECT_TRUE(playing->IsOutside(600, 760));
}

TEST_F(Turns6, TheResetTabPutsEveryNumberBackAndSkipSolves)
{
    auto game = InPlay();
    game->ArrangeSolution();
    game->OnButtonPressed(Minigame6Turns::kResetButton);
    EXPECT_EQ(InStorage(*game), 7);
    EXPECT_TRUE(game->IsFigureIdle());
    // Called with all numbers in storage, so Skip has to arrange the solution itself before it
    // starts the figure.
    game->Skip();
    EXPECT_TRUE(game->Skipped);
    EXPECT_EQ(InStorage(*game), 0);
    EXPECT_EQ(game->Figure->state, Minigame6TurnsFigure::kRunning);
    // The reset tab waits for the walking figure.
    game->OnButtonPressed(Minigame6Turns::kResetButton);
    EXPECT_EQ(InStorage(*game), 0);
    // Just past the 16160 ms that the solution's walk takes. The game is then in kSolving, and the
    // door opens when that state has run out.
    Run(*game, 16200);
    EXPECT_EQ(game->GameState, Minigame6Turns::kSolving);
    Run(*game, 1000);
    EXPECT_EQ(game->GameState, Minigame6Turns::kDone);
    EXPECT_TRUE(game->IsSolved());
    EXPECT_EQ(Traced(L"Minigame.ExecuteAction(S_6_SEWER.mask_door.open)"), 1);
    EXPECT_EQ(game->messages.back(), std::make_tuple(8, 2, 4, 1));
}

TEST_F(Turns6, ASaveRestoresTheWayIntoItsState)
{
    struct Case {
        int saved;
        int loaded;
        bool uncovered;
    };
    // Known states load as themselves; 9 and -2, beyond either end, load as 0, the covered board.
    // The flag says whether the hidden numbers must show and the trails and the cover must be
    // gone.
    for (const Case c : {Case{1, 1, false}, Case{3, 3, true}, Case{4, 4, true}, Case{5, 5, true}, Case{9, 0, false},
                         Case{-2, 0, false}}) {
        SCOPED_TRACE(c.saved);
        QVCommon::CDataContainer node(L"MG_6_TURNS");
        node.SetInt(L"GameState", c.saved);
        // A time below zero must be raised to 0, whatever the state.
        node.SetInt(L"GameTime", -40);
        auto game = Game();
        game->Load(&node);
        EXPECT_EQ(game->GameState, c.loaded);
        EXPECT_EQ(game->GameTime, 0);
        // The save names no slots, so all seven numbers start in storage, even in the states past
        // kPlay.
        EXPECT_EQ(InStorage(*game), 7);
        EXPECT_EQ(game->Numbers[0]->visible, c.uncovered);
        for (int trail : {Minigame6Turns::kTrail1, Minigame6Turns::kTrail2, Minigame6Turns::kTrail3,
                          Minigame6Turns::kCover1})
            EXPECT_FLOAT_EQ(game->Sprites[static_cast<size_t>(trail)]->GetAlpha(), c.uncovered ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(game->Sprites[Minigame6Turns::kMoss1Sprite]->GetAlpha(), c.loaded >= 1 ? 0.0f : 1.0f);
        QVCommon::CDataContainer saved(L"MG_6_TURNS");
        game->Save(&saved);
        // State 0 is left out of the save, so reading it back gives the default of -1 passed here.
        EXPECT_EQ(saved.GetInt(L"GameState", -1), c.loaded == 0 ? -1 : c.loaded);
    }
    // A state that cannot be used is also reported in the log with its number, not just replaced.
    EXPECT_TRUE(log.mentions("the saved game state 9"));
}
