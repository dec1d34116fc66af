// The gate's eyes: the disc table's one chain of pairs played through the
// clicks, the clicks that do nothing, a wrong pair, a skip while a disc
// turns, the head videos' switch, and what a saved game brings back.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/minigames/mg14_eyes/Minigame14Eyes.h"
#include "game/minigames/tests/ArchAndGateFixture.h"

#include <gtest/gtest.h>

namespace {

using Game::Minigame14Eyes;
using Game::Minigame14EyesDisc;

// Each test gets a fresh, reset game of its own. Play takes it to the state where discs can be
// clicked. Click and Match then stand in for the player: Match finds the partner of the active
// disc and Click sends a mouse release to its place. Time moves only through Advance, so
// animations finish only where a test advances far enough.
class EyesGame : public ArchAndGateFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the game is built.
        ArchAndGateFixture::SetUp();
        game = std::make_unique<Minigame14Eyes>(nullptr, std::wstring(), L"MG_14_EYES");
        game->Reset();
    }
    // The intro ends with the first head clip; the discs turn to numbers.
    void Play()
    {
        // The order counts: the items start the intro, the end of the first clip moves it on, and
        // the last 1200 ms bring the numbers up. A failed ASSERT here leaves only Play, not the
        // calling test.
        game->ApplyRequiredItems();
        Advance(*game, 100);
        game->OnVideoCompleted(Minigame14Eyes::kFirstHead);
        Advance(*game, 1200);
        ASSERT_EQ(game->GameState, Minigame14Eyes::kPlay);
    }
    // Aims at a point 45 right of and 60 below the disc's own position, through the game's normal
    // mouse handling. The click therefore names a place, not a disc object, and a hidden disc
    // shares its place with the one above it.
    static void Click(Minigame14Eyes &minigame, const Minigame14EyesDisc &disc)
    {
        minigame.GameMouseUp(disc.x + 45, disc.y + 60, 0, 1);
    }
    // The other clickable disc of the active disc's number.
    Minigame14EyesDisc *Match() const
    {
        // Needs an active disc, since its number is read for the comparison. Hidden discs are
        // passed over because a click cannot mean them yet; null means the number has no partner
        // showing.
        for (int i = 0; i < Minigame14Eyes::kDiscCount; ++i) {
            Minigame14EyesDisc *disc = game->Disc(i);
            if (disc != game->activeDisc && disc->index == game->activeDisc->index && disc->visible &&
                !disc->hidden)
                return disc;
        }
        return nullptr;
    }
    std::unique_ptr<Minigame14Eyes> game;
};

} // namespace

TEST_F(EyesGame, TheTableIsOneChainOfFourteenPairs)
{
    // Every hidden disc lies exactly under one disc that shows.
    for (int i = 0; i < Minigame14Eyes::kDiscCount; ++i) {
        const Minigame14EyesDisc &hidden = *game->Disc(i);
        if (!hidden.hidden)
            continue;
        // Each comparison adds 0 or 1, so the sum counts the showing discs at exactly the same
        // position. None would leave the hidden disc bare, two would make the cover ambiguous.
        int over = 0;
        for (int j = 0; j < Minigame14Eyes::kDiscCount; ++j)
            over += !game->Disc(j)->hidden && game->Disc(j)->x == hidden.x && game->Disc(j)->y == hidden.y;
        EXPECT_EQ(over, 1) << i;
    }
    Play();
    EXPECT_EQ(game->BottomBand, 113);
    std::vector<int> chain;
    // The chain ends when no disc is active. The limit of 20 stops a table that loops back on
    // itself, well above the 14 pairs expected.
    while (game->activeDisc && chain.size() < 20) {
        // The number is noted before the click, because the click may change the active disc.
        chain.push_back(game->activeDisc->index);
        Minigame14EyesDisc *match = Match();
        ASSERT_NE(match, nullptr) << chain.size();
        Click(*game, *match);
        ASSERT_EQ(game->pendingDisc, match);
        // Two seconds let the pair finish turning; a click made earlier would be ignored.
        Advance(*game, 2000);
    }
    // The numbers run from 0 to 14 without 12, each once, which makes fourteen pairs.
    EXPECT_EQ(chain, (std::vector<int>{0, 10, 4, 9, 13, 2, 7, 3, 6, 14, 1, 8, 5, 11}));
    ASSERT_EQ(game->GameState, Minigame14Eyes::kFinale);
    // The red eyes light again while the second clip plays.
    Advance(*game, 1600);
    // The finale needs both its time and the end of the second clip; the next updates then mark
    // the game solved.
    game->OnVideoCompleted(Minigame14Eyes::kSecondHead);
    Advance(*game, 40);
    EXPECT_TRUE(game->IsSolved());
    EXPECT_EQ(TraceCount(L"Minigame.ExecuteAction(S_14_GATE.mask_gate.open)"), 1);
}

TEST_F(EyesGame, ClicksBesideAPairDoNothing)
{
    Play();
    Minigame14EyesDisc *active = game->activeDisc;
    // The active disc is captured by reference, so the assignment further down also changes what
    // later calls compare with.
    const auto nothingChanged = [&](const char *what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(game->activeDisc, active);
        EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14_mg_eyes_"), 0);
    };
    // The trace keeps adding lines, so it is emptied before each stretch that must stay silent.
    QVGame::GetServiceTrace().Clear();
    Click(*game, *active);
    nothingChanged("the active disc");
    game->GameMouseUp(100, 650, 0, 1);
    nothingChanged("an empty spot");
    Minigame14EyesDisc *match = Match();
    Click(*game, *match);
    active = game->activeDisc;
    QVGame::GetServiceTrace().Clear();
    // Match is asked again for the new active disc. This click would be a right one if the pair
    // were not still turning, so only the timing can refuse it.
    Click(*game, *Match());
    nothingChanged("while the pair turns");
}

TEST_F(EyesGame, AWrongPairFlashesBothAndKeepsTheActiveDisc)
{
    Play();
    Minigame14EyesDisc *active = game->activeDisc;
    // The disc is picked by position in the table, so the assertion below guards against it
    // sharing the active number.
    Minigame14EyesDisc *wrong = game->Disc(Minigame14Eyes::kDiscCount - 2);
    ASSERT_NE(wrong->index, active->index);
    for (int tries = 0; tries < 3; ++tries) {
        Click(*game, *wrong);
        // A running flash shows as an action on the sprite; both discs of the wrong pair must have
        // one.
        EXPECT_NE(wrong->wrongFlash->GetAction(), nullptr);
        EXPECT_NE(active->wrongFlash->GetAction(), nullptr);
        Advance(*game, 700);
    }
    EXPECT_EQ(game->activeDisc, active);
    EXPECT_TRUE(active->active);
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14_mg_eyes_wrong"), 3);
}

TEST_F(EyesGame, ADiscStillTurningWhenSkippedWaitsOnItsNumberSide)
{
    Play();
    Click(*game, *Match());
    // After the right click the active disc is already the next one, still turning when the skip
    // arrives.
    Minigame14EyesDisc *uncovered = game->activeDisc;
    ASSERT_EQ(uncovered->state, Minigame14EyesDisc::kTurning);
    game->Skip();
    // Three seconds are enough for the skip to finish the other discs. The one caught turning
    // stays on its number, so one disc is short of done and the game stays in play.
    Advance(*game, 3000);
    EXPECT_EQ(uncovered->state, Minigame14EyesDisc::kNumber);
    EXPECT_EQ(game->GameState, Minigame14Eyes::kPlay);
    int eyes = 0;
    for (int i = 0; i < Minigame14Eyes::kDiscCount; ++i)
        eyes += game->Disc(i)->state == Minigame14EyesDisc::kDone;
    EXPECT_EQ(eyes, Minigame14Eyes::kDiscCount - 1);
}

TEST_F(EyesGame, TheFirstHeadClipSwitchesToTheSecondOnce)
{
    game->ApplyRequiredItems();
    game->OnVideoCompleted(Minigame14Eyes::kFirstHead);
    QVGame::CVideoPlayerBase *second = game->HeadVideo();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(game->retiredVideo, nullptr);
    // Pausing the retired player may report it stopped.
    game->OnVideoStopped(Minigame14Eyes::kFirstHead);
    // A second report of the same clip must not switch again: the player is compared by pointer
    // with the one chosen the first time.
    game->OnVideoCompleted(Minigame14Eyes::kFirstHead);
    EXPECT_EQ(game->HeadVideo(), second);
    // The retired player outlives the callback that replaced it and is let go at the next update.
    Advance(*game, 20);
    EXPECT_EQ(game->retiredVideo, nullptr);
    EXPECT_EQ(game->GameState, Minigame14Eyes::kPlay);
}

TEST_F(EyesGame, TheLoosePieceIsSavedWhileInPlace)
{
    QVCommon::CDataContainer node(L"MG");
    game->Save(&node);
    // The key reads the other way round from its name: 1 means the piece is still in place, and a
    // missing key means it has fallen.
    EXPECT_EQ(node.GetInt(L"Crashed", 0), 1);
    Minigame14Eyes loaded(nullptr, std::wstring(), L"MG_14_EYES");
    loaded.Load(&node);
    EXPECT_TRUE(loaded.pieceInPlace);
    EXPECT_FLOAT_EQ(loaded.Sprites[Minigame14Eyes::kLoosePiece]->GetAlpha(), 1.0f);
    node.RemoveInt(L"Crashed");
    Minigame14Eyes fallen(nullptr, std::wstring(), L"MG_14_EYES");
    fallen.Load(&node);
    EXPECT_FALSE(fallen.pieceInPlace);
    EXPECT_FLOAT_EQ(fallen.Sprites[Minigame14Eyes::kLoosePiece]->GetAlpha(), 0.0f);
}

TEST_F(EyesGame, ASavedGameRestartsItsChainOrEndsItsFinale)
{
    QVCommon::CDataContainer inPlay(L"MG");
    inPlay.SetInt(L"GameState", 2);
    Minigame14Eyes play(nullptr, std::wstring(), L"MG_14_EYES");
    play.Load(&inPlay);
    EXPECT_EQ(play.GameState, Minigame14Eyes::kPlay);
    // The progress along the chain is not restored: play begins again at disc 0 with the covered
    // discs hidden.
    EXPECT_EQ(play.activeDisc, play.Disc(0));
    EXPECT_TRUE(play.Disc(1)->hidden);

    QVCommon::CDataContainer inFinale(L"MG");
    inFinale.SetInt(L"GameState", 3);
    inFinale.SetInt(L"GameTime", 300);
    Minigame14Eyes finale(nullptr, std::wstring(), L"MG_14_EYES");
    finale.Load(&inFinale);
    // The saved 300 ms come back as 1000. Here the first clip's end closes the finale, where a
    // played-through game waits for the second clip.
    EXPECT_EQ(finale.GameTime, 1000);
    Advance(finale, 1600);
    finale.OnVideoCompleted(Minigame14Eyes::kFirstHead);
    Advance(finale, 40);
    EXPECT_TRUE(finale.IsSolved());

    QVCommon::CDataContainer damaged(L"MG");
    // A state outside the known range falls back to waiting, a negative time becomes 0, and the
    // log names the bad number.
    damaged.SetInt(L"GameState", 7);
    damaged.SetInt(L"GameTime", -50);
    Minigame14Eyes restarted(nullptr, std::wstring(), L"MG_14_EYES");
    restarted.Load(&damaged);
    EXPECT_EQ(restarted.GameState, Minigame14Eyes::kWaiting);
    EXPECT_EQ(restarted.GameTime, 0);
    EXPECT_TRUE(log.mentions("the saved game state 7"));
}

TEST_F(EyesGame, NoHintWithoutTheThreeParts)
{
    int x = 0, y = 0, w = 0, h = 0;
    std::wstring item;
    EXPECT_FALSE(game->GetHintTarget(&x, &y, &w, &h, &item));
    EXPECT_FALSE(game->GetHintTarget(&x, &y, &w, nullptr, &item));
}
