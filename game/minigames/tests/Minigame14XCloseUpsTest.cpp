// The rune gate's close-ups on pictures of the sample's sizes: each is
// solved and left by clicking the centre of its hint rectangle in turn (a
// wrong place, enable flag, order or cap that misses its rune breaks the
// walk), the exit waits for the arrow, the ways' texts once solved, and
// each close-up's own reactions.
#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom1.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom2.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom3.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom4.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom5.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom6.h"
#include "game/minigames/mg14_rune_gate/rune_gate_close_ups.h"
#include "game/minigames/tests/ArchAndGateFixture.h"

#include <gtest/gtest.h>

namespace {

using Game::Minigame14XZoomBase;
using Game::Minigame14XZoomPattern;

// Caps large enough to lie over the centre of their rune's glow wherever
// the close-ups put them.
constexpr int kCapWidth = 120;
constexpr int kCapHeight = 200;

std::unique_ptr<Minigame14XZoomPattern> MakeCloseUp(int number)
{
    return Game::MakeRuneGateCloseUp(number, nullptr);
}

const int kCloseUpNumbers[] = {1, 2, 3, 4, 5, 6};
// The runes in the order the player lights them, by close-up.
const std::vector<int> kLitOrders[] = {{1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {0, 1, 2, 3, 4, 5, 6, 7}, {}};

class RuneGateCloseUps : public ArchAndGateFixture {
protected:
    void AddPictures(std::vector<Picture> &pictures) override
    {
        for (int number = 1; number <= 6; ++number) {
            const std::string stem = "IMAGE_14_X_MG_ZOOM" + std::to_string(number) + "_";
            pictures.push_back({stem + "BACK", 700, 500});
            pictures.push_back({stem + "PHOTO", 640, 400});
            pictures.push_back({stem + "PHOTO_ACT", 640, 400});
            pictures.push_back({stem + "ARROW_ADD", 60, 60});
            for (int rune = 1; rune <= 8; ++rune) {
                const std::string index = std::to_string(rune);
                pictures.push_back({stem + "RUNE" + index + "_ADD", 60, 60});
                pictures.push_back({stem + "RUNE" + index + "_RED_ADD", 60, 60});
                pictures.push_back({stem + "CAP_" + index, kCapWidth, kCapHeight});
                pictures.push_back({stem + "CAP_" + index + "_2", kCapWidth, kCapHeight});
            }
        }
    }
    static void Step(Minigame14XZoomBase &closeUp, int ms)
    {
        for (int t = 0; t < ms; t += 10)
            closeUp.Update(10);
    }
    static bool ClickHint(Minigame14XZoomBase &closeUp)
    {
        int x = 0, y = 0, width = 0, height = 0;
        if (!closeUp.GetHintRect(&x, &y, &width, &height))
            return false;
        closeUp.MouseUp(x + width / 2, y + height / 2, 0, 1);
        return true;
    }
    // The rune whose glow the hint points at; -1 for none.
    static int HintedRune(Minigame14XZoomBase &closeUp)
    {
        int x = 0, y = 0, width = 0, height = 0;
        closeUp.GetHintRect(&x, &y, &width, &height);
        for (int rune = 0; rune < closeUp.runeCount; ++rune) {
            float glowX = 0.0f, glowY = 0.0f;
            closeUp.Rune(rune)->runeGlow->GetPosition(&glowX, &glowY);
            if (static_cast<int>(glowX) == x && static_cast<int>(glowY) == y)
                return rune;
        }
        return -1;
    }
    // Opened, the photo's first show over; then the hint's centre clicked
    // until the close-up closes. The clicks it took; the runes as they lit.
    static int WalkTheHints(Minigame14XZoomBase &closeUp, std::vector<int> *lit = nullptr)
    {
        closeUp.Open();
        Step(closeUp, 3000);
        int clicks = 0;
        while (closeUp.state != Minigame14XZoomBase::kClosed && clicks < 60) {
            const int entered = closeUp.enteredCount;
            const bool revealed = closeUp.runesRevealed;
            const int hinted = HintedRune(closeUp);
            if (!ClickHint(closeUp))
                return -1;
            ++clicks;
            if (lit && revealed && closeUp.enteredCount > entered)
                lit->push_back(hinted);
            Step(closeUp, 800);
        }
        return clicks;
    }
};

} // namespace

TEST_F(RuneGateCloseUps, EachIsSolvedAndLeftByWalkingItsHints)
{
    for (const int number : kCloseUpNumbers) {
        SCOPED_TRACE(testing::Message() << "close-up " << number);
        auto closeUp = MakeCloseUp(number);
        std::vector<int> lit;
        const int clicks = WalkTheHints(*closeUp, &lit);
        EXPECT_GT(clicks, 0);
        EXPECT_LT(clicks, 60);
        EXPECT_EQ(closeUp->state, Minigame14XZoomBase::kClosed);
        EXPECT_EQ(closeUp->enteredCount, closeUp->requiredCount);
        EXPECT_TRUE(closeUp->introShown);
        EXPECT_EQ(lit, kLitOrders[number - 1]);
        const Game::ZoomHotspot &exit = closeUp->hotspots[static_cast<size_t>(closeUp->values.exitHotspot)];
        EXPECT_EQ(exit.kind, 1);
        EXPECT_EQ(exit.cursorAngle, closeUp->values.exitAngle);
        for (int way = 0; way < 3 && number <= 4; ++way)
            if (way != closeUp->values.exitHotspot)
                EXPECT_EQ(closeUp->hotspots[static_cast<size_t>(way)].textId, L"BBT_14X_ZOOM_WRONG_WAY") << way;
    }
}

// Solved, the exit is refused until the arrow shows (1450 ms after the
// last rune), then it closes in 400 ms as finished.
TEST_F(RuneGateCloseUps, TheExitWaitsForTheArrow)
{
    Game::Minigame14XZoom1 closeUp(nullptr);
    closeUp.Open();
    Step(closeUp, 3000);
    while (closeUp.enteredCount < closeUp.requiredCount) {
        ASSERT_TRUE(ClickHint(closeUp));
        if (closeUp.enteredCount < closeUp.requiredCount)
            Step(closeUp, 800);
    }
    const Game::ZoomHotspot &exit = closeUp.hotspots[0];
    const int exitX = exit.x + exit.width / 2, exitY = exit.y + exit.height / 2;
    Step(closeUp, 1440);
    closeUp.MouseUp(exitX, exitY, 0, 1);
    EXPECT_EQ(closeUp.state, Minigame14XZoomBase::kOpen);
    Step(closeUp, 20);
    closeUp.MouseUp(exitX, exitY, 0, 1);
    EXPECT_EQ(closeUp.state, Minigame14XZoomBase::kClosing);
    EXPECT_EQ(closeUp.timer, 400);
}

// Rune 2's cap takes the ivy with it; the other caps leave it.
TEST_F(RuneGateCloseUps, TheIvyOfThePlaceOneGoesWithRuneTwosCap)
{
    Game::Minigame14XZoom1 closeUp(nullptr);
    closeUp.Open();
    Step(closeUp, 3000);
    QVCommon::CFxSprite *ivy = closeUp.Slot(Game::Minigame14XZoom1::kIvy);
    for (const int rune : {0, 1, 2}) {
        closeUp.Rune(rune)->Open();
        closeUp.OnRuneChanged(rune, Minigame14XZoomBase::kCapRemoved);
        Step(closeUp, 400);
        EXPECT_FLOAT_EQ(ivy->GetAlpha(), rune == 2 ? 0.0f : 1.0f) << rune;
    }
}

// The man's exit finishes the place; the border's close leaves it open to
// come back to.
TEST_F(RuneGateCloseUps, TheMansExitFinishesThePlaceAndTheBorderDoesNot)
{
    Game::Minigame14XZoom6 closeUp(nullptr);
    closeUp.Open();
    Step(closeUp, 500);
    EXPECT_TRUE(closeUp.introShown) << "no photo before the first text";
    EXPECT_EQ(closeUp.photoStep, -1);
    closeUp.OnHotspotClicked(1);
    EXPECT_EQ(closeUp.state, Minigame14XZoomBase::kOpen);
    closeUp.state = Minigame14XZoomBase::kClosing;
    closeUp.timer = 500;
    Step(closeUp, 500);
    EXPECT_EQ(closeUp.enteredCount, 0);
    closeUp.Open();
    Step(closeUp, 500);
    closeUp.OnHotspotClicked(0);
    EXPECT_EQ(closeUp.enteredCount, 1);
    EXPECT_EQ(closeUp.state, Minigame14XZoomBase::kClosing);
    EXPECT_EQ(closeUp.timer, 400);
}

// What a rune starts in the picture happens once, whatever is clicked
// later; a try that starts nothing new only flashes the rune.
TEST_F(RuneGateCloseUps, StepsBouldersAndBlocksMoveOnce)
{
    Game::Minigame14XZoom2 steps(nullptr);
    steps.OnRuneChanged(2, Minigame14XZoomBase::kTriedBeforeReveal);
    steps.OnRuneChanged(2, Minigame14XZoomBase::kTriedBeforeReveal);
    steps.OnRuneChanged(2, Minigame14XZoomBase::kLitInOrder);
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14x_2_step_1,"), 1);
    EXPECT_TRUE(steps.Rune(0)->enabled);
    EXPECT_FALSE(steps.Rune(1)->enabled);
    EXPECT_EQ(steps.hotspots[2].textId, L"BBT_14X_ZOOM_UNKNOWN_WAY");
    EXPECT_EQ(steps.hotspots[0].textId, L"BBT_14X_Z2_DANGER_WAY");
    float x = 0.0f, y = 0.0f, startY = 0.0f;
    steps.Slot(Game::Minigame14XZoom2::kStep1)->GetPosition(&x, &startY);
    Step(steps, 1100);
    steps.Slot(Game::Minigame14XZoom2::kStep1)->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(startY - y, 100.0f);

    Game::Minigame14XZoom3 boulders(nullptr);
    float boulderX = 0.0f;
    boulders.Slot(Game::Minigame14XZoom3::kBoulder2)->GetPosition(&boulderX, &y);
    for (int again = 0; again < 2; ++again) {
        boulders.OnRuneChanged(0, Minigame14XZoomBase::kLitInOrder);
        Step(boulders, 1100);
    }
    boulders.Slot(Game::Minigame14XZoom3::kBoulder2)->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(x - boulderX, 133.0f);
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14x_3_round_2,"), 1);
    EXPECT_EQ(boulders.hotspots[0].textId, L"BBT_14X_Z3_DANGER_WAY");

    Game::Minigame14XZoom4 blocks(nullptr);
    float startA = 0.0f, startC = 0.0f;
    blocks.Slot(Game::Minigame14XZoom4::kBlock3a)->GetPosition(&x, &startA);
    blocks.Slot(Game::Minigame14XZoom4::kBlock3c)->GetPosition(&x, &startC);
    blocks.OnRuneChanged(2, Minigame14XZoomBase::kTriedBeforeReveal);
    EXPECT_FALSE(blocks.hotspots[3].active);
    EXPECT_TRUE(blocks.Rune(0)->enabled);
    Step(blocks, 1100);
    blocks.Slot(Game::Minigame14XZoom4::kBlock3a)->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(y - startA, 315.0f);
    blocks.Slot(Game::Minigame14XZoom4::kBlock3c)->GetPosition(&x, &y);
    EXPECT_LT(y - startC, 330.0f) << "3c ends at 1300 ms";
    Step(blocks, 200);
    blocks.Slot(Game::Minigame14XZoom4::kBlock3c)->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(y - startC, 330.0f);
    blocks.OnRuneChanged(2, Minigame14XZoomBase::kTriedBeforeReveal);
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14x_4_p3,"), 1);
}

// Pairs at place 5: any rune, then its partner; a wrong second rune turns
// only the pair red and the pair starts again; each pair lowers the door,
// the fourth by 130; the door's move holds clicks back.
TEST_F(RuneGateCloseUps, ThePairsOfPlaceFiveLowerTheDoor)
{
    Game::Minigame14XZoom5 closeUp(nullptr);
    closeUp.Open();
    Step(closeUp, 3000);
    for (int rune = 0; rune < 8; ++rune) {
        float x = 0.0f, y = 0.0f;
        closeUp.Rune(rune)->runeGlow->GetPosition(&x, &y);
        if (rune == Game::Minigame14XZoom5::kOwlRune)
            closeUp.MouseUp(static_cast<int>(x) - 2, static_cast<int>(y) - 20, 0, 1);
        else
            closeUp.MouseUp(static_cast<int>(x) + 30, static_cast<int>(y) + 30, 0, 1);
        Step(closeUp, 600);
    }
    ASSERT_TRUE(closeUp.runesRevealed);
    Step(closeUp, 800);
    auto click = [&](int rune) {
        float x = 0.0f, y = 0.0f;
        closeUp.Rune(rune)->runeGlow->GetPosition(&x, &y);
        return closeUp.MouseUp(static_cast<int>(x) + 30, static_cast<int>(y) + 30, 0, 1);
    };
    click(2);
    EXPECT_EQ(closeUp.pendingRune, closeUp.Rune(2));
    EXPECT_EQ(closeUp.order[1], 3);
    Step(closeUp, 600);
    click(5);
    EXPECT_EQ(closeUp.Rune(5)->state, Game::ZoomRune::kRedFlash);
    EXPECT_EQ(closeUp.Rune(2)->state, Game::ZoomRune::kRedFlash);
    EXPECT_EQ(closeUp.Rune(0)->state, Game::ZoomRune::kOpen) << "the others are untouched";
    EXPECT_EQ(closeUp.enteredCount, 0);
    Step(closeUp, 800);
    float doorX = 0.0f, doorY = 0.0f, y = 0.0f;
    closeUp.Slot(Game::Minigame14XZoom5::kDoor)->GetPosition(&doorX, &doorY);
    const int pairs[4][2] = {{3, 2}, {0, 1}, {7, 6}, {4, 5}};
    const float drops[4] = {77.0f, 154.0f, 231.0f, 361.0f};
    for (int pair = 0; pair < 4; ++pair) {
        SCOPED_TRACE(testing::Message() << "pair " << pair);
        click(pairs[pair][0]);
        Step(closeUp, 600);
        click(pairs[pair][1]);
        EXPECT_FALSE(closeUp.Rune(pairs[pair][0])->enabled);
        EXPECT_FALSE(closeUp.Rune(pairs[pair][1])->enabled);
        EXPECT_EQ(closeUp.hotspots[0].textId, L"BBT_14X_Z5_WAY1_2");
        Step(closeUp, 600);
        EXPECT_FALSE(closeUp.CanClick(0, 0)) << "the door moves";
        Step(closeUp, 600);
        EXPECT_TRUE(closeUp.CanClick(0, 0));
        closeUp.Slot(Game::Minigame14XZoom5::kDoor)->GetPosition(&doorX, &y);
        EXPECT_FLOAT_EQ(y - doorY, drops[pair]);
    }
    EXPECT_EQ(closeUp.pairsDone, 4);
    EXPECT_EQ(closeUp.enteredCount, closeUp.requiredCount);
    EXPECT_EQ(closeUp.hotspots[0].kind, 1);
    EXPECT_EQ(closeUp.hotspots[0].cursorAngle, 30);
}
