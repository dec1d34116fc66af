// The clock's parts: the dials' three ring rules, the fade that keeps a dial
// from turning twice, the lost pieces' picked picture and the pieces' place.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/util/random_and_platform.h"
#include "game/minigames/mg5_clock/Minigame5ClockDial.h"
#include "game/minigames/mg5_clock/Minigame5ClockLostPiece.h"
#include "game/minigames/mg5_clock/Minigame5ClockPiece.h"
#include "game/minigames/mg5_clock/Minigame5ClockSlot.h"
#include "game/minigames/tests/Minigame5Fixture.h"

namespace {

class ClockParts : public Minigame5Fixture {
protected:
    void SetUp() override { DeclarePictures(); }
};

struct DialTurn {
    int index;
    int phase;
    int step;
    bool forward;
    int phaseAfter;
    int stepAfter;
};

} // namespace

TEST_F(ClockParts, DialsWrapOrReflectByTheirPlaceOnTheRing)
{
    const DialTurn turns[] = {
        // The right half reflects inside 0..6.
        {3, 6, 1, true, 5, -1},
        {3, 5, -1, true, 4, -1},
        {3, 0, -1, true, 1, 1},
        {1, 0, 1, false, 1, -1},
        // The left half reflects inside the arc 6..11, 0.
        {8, 0, 1, true, 11, -1},
        {8, 6, -1, true, 7, 1},
        {8, 11, 1, true, 0, 1},
        {8, 7, 1, false, 6, 1},
        // The top dial wraps both ways.
        {0, 11, 1, true, 0, 1},
        {0, 0, 1, false, 11, 1},
    };
    for (const DialTurn &turn : turns) {
        SCOPED_TRACE(::testing::Message() << "dial " << turn.index << " at " << turn.phase);
        Game::Minigame5ClockDial dial(turn.index, 100, 100);
        dial.phase = turn.phase;
        dial.step = turn.step;
        dial.lit = true;
        dial.Advance(turn.forward);
        EXPECT_EQ(dial.phase, turn.phaseAfter);
        EXPECT_EQ(dial.step, turn.stepAfter);
        EXPECT_EQ(dial.previousPhase, turn.phase);
        EXPECT_FALSE(dial.lit);
    }
}

TEST_F(ClockParts, AReflectingDialComesBackFromItsEnd)
{
    Game::Minigame5ClockDial dial(3, 100, 100);
    dial.phase = 6;
    dial.step = 1;
    dial.Advance(true);
    dial.Advance(true);
    EXPECT_EQ(dial.phase, 4);
}

TEST_F(ClockParts, StartPhasesStayInsideEachDialsRange)
{
    for (unsigned seed = 1; seed <= 50; ++seed) {
        QVCommon::SeedRandom(seed);
        for (int index = 0; index < 12; ++index) {
            Game::Minigame5ClockDial dial(index, 0, 0);
            if (index >= 6) {
                EXPECT_GE(dial.phase, 6);
                EXPECT_LE(dial.phase, 11);
                EXPECT_EQ(dial.step, 1);
            } else {
                EXPECT_GE(dial.phase, 0);
                EXPECT_LE(dial.phase, 6);
                // A dial starting on the end of its half starts back.
                EXPECT_EQ(dial.step, dial.phase == 6 ? -1 : 1);
            }
        }
    }
}

TEST_F(ClockParts, ADialCannotBeTurnedAgainWhileItsPhaseFadesIn)
{
    Game::Minigame5ClockDial dial(2, 100, 100);
    EXPECT_TRUE(dial.HitTest(140, 140));
    dial.Advance(true);
    EXPECT_FALSE(dial.HitTest(140, 140));
    for (int ms = 0; ms <= Game::Minigame5ClockDial::kFadeMs; ms += 20)
        dial.Current()->Update(20);
    EXPECT_TRUE(dial.HitTest(140, 140));
    dial.locked = true;
    EXPECT_FALSE(dial.HitTest(140, 140));
}

TEST_F(ClockParts, OnlyPiecesWithAPickedPictureChangeInTheHand)
{
    Game::Minigame5ClockLostPiece withPicture(0, 10, 20);
    Game::Minigame5ClockLostPiece without(1, 10, 20);
    ASSERT_NE(withPicture.pickedSprite, nullptr);
    EXPECT_EQ(without.pickedSprite, nullptr);
    const QVCommon::CFxSprite *shown = without.sprite.get();
    without.UsePickedPicture();
    EXPECT_EQ(without.sprite.get(), shown);
    const QVCommon::CFxSprite *picked = withPicture.pickedSprite.get();
    withPicture.UsePickedPicture();
    EXPECT_EQ(withPicture.sprite.get(), picked);
}

TEST_F(ClockParts, AnAnimatedPlacementSetsBothReferencesAtOnceAndTheLeftSlotKeepsItsOwn)
{
    Game::Minigame5ClockSlot from(0, 0.0f, 100, 100);
    Game::Minigame5ClockSlot to(1, -29.0f, 300, 200);
    Game::Minigame5ClockPiece piece(5);
    piece.AttachTo(&from, false);
    float x = 0.0f, y = 0.0f;
    piece.sprite->GetPosition(&x, &y);
    EXPECT_EQ(x, 145.0f);
    EXPECT_EQ(y, 145.0f);

    piece.AttachTo(&to, true);
    EXPECT_EQ(piece.slot, &to);
    EXPECT_EQ(to.piece, &piece);
    EXPECT_EQ(from.piece, &piece);
    piece.sprite->GetPosition(&x, &y);
    EXPECT_EQ(x, 145.0f);
    for (int ms = 0; ms < 2 * Game::Minigame5ClockPiece::kFadeMs + 40; ms += 20)
        piece.sprite->Update(20);
    piece.sprite->GetPosition(&x, &y);
    EXPECT_EQ(x, 345.0f);
    EXPECT_EQ(y, 245.0f);
    EXPECT_FLOAT_EQ(piece.sprite->GetAlpha(), 1.0f);
}
