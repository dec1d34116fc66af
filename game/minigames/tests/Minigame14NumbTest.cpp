// The gate's niches: a plate's press, wrong press and release timings, the
// minigame's judgement of the order, the stone plate's fade-in, skip, and
// what a saved game brings back.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/CMinigameGlint.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "game/minigames/mg14_niches/Minigame14Numb.h"
#include "game/minigames/tests/ArchAndGateFixture.h"

#include <gtest/gtest.h>

namespace {

using Game::Minigame14Numb;
using Game::Minigame14NumbNiche;

// Tests either press a niche directly, to time one plate, or click through the game, which also
// judges the order. The pruner and the note start out as taken; the note matters because hovering
// does nothing without it.
class NichesGame : public ArchAndGateFixture {
protected:
    void SetUp() override
    {
        ArchAndGateFixture::SetUp();
        game = std::make_unique<Minigame14Numb>(nullptr, std::wstring(), L"MG_14_NUMBS");
        game->prunerTaken = game->noteTaken = true;
    }
    // Milliseconds until the niche reaches the state (at most 3000).
    int MsUntil(Minigame14NumbNiche &niche, int state)
    {
        // Steps of 20 ms make the answer a multiple of 20: 0 when the niche is already in the
        // state, 3000 when it never gets there. Advance runs the whole game, so the other plates
        // and the judgement move on meanwhile.
        int ms = 0;
        while (niche.state != state && ms < 3000) {
            Advance(*game, 20);
            ms += 20;
        }
        return ms;
    }
    static void Click(Minigame14Numb &minigame, Minigame14NumbNiche &niche)
    {
        // The click lands 36 pixels in from the plate's current position, both ways, and goes
        // through the game's mouse handling rather than straight to the niche.
        float x = 0.0f, y = 0.0f;
        niche.normal->GetPosition(&x, &y);
        minigame.GameMouseUp(static_cast<int>(x) + 36, static_cast<int>(y) + 36, 0, 1);
    }
    std::unique_ptr<Minigame14Numb> game;
};

} // namespace

TEST_F(NichesGame, APressIsHeldAfter900MsAWrongOneIsOutAfter1300)
{
    Minigame14NumbNiche &right = game->Niche(0);
    // Pressing the niche itself leaves the game's order out of it: the argument alone decides
    // whether the plate stays in or comes out again.
    right.Press(true);
    EXPECT_EQ(right.state, Minigame14NumbNiche::kGoingIn);
    EXPECT_FALSE(right.HitTest(400, 100));
    Advance(*game, 400);
    EXPECT_EQ(right.delayedSound, nullptr);
    // The 400 ms already passed and these 500 make the 900 ms of a full press.
    EXPECT_EQ(MsUntil(right, Minigame14NumbNiche::kHeld), 500);
    EXPECT_GT(right.greenGlow->GetAlpha(), 0.99f);

    Minigame14NumbNiche &wrong = game->Niche(1);
    QVGame::GetServiceTrace().Clear();
    wrong.Press(false);
    const int in = MsUntil(wrong, Minigame14NumbNiche::kComingOut);
    EXPECT_EQ(in, 900);
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14_mg_niche_out"), 1);
    // A wrong plate goes in for the same 900 ms and then needs 400 ms to come out, 1300 in all.
    EXPECT_EQ(in + MsUntil(wrong, Minigame14NumbNiche::kOut), 1300);
    EXPECT_FLOAT_EQ(wrong.redGlow->GetAlpha(), 0.0f);

    right.Release();
    EXPECT_EQ(right.state, Minigame14NumbNiche::kComingOut);
    // Releasing a held plate is slower than the return after a wrong press: 1200 ms against 400.
    EXPECT_EQ(MsUntil(right, Minigame14NumbNiche::kOut), 1200);
}

TEST_F(NichesGame, ReleaseMovesOnlyAHeldPlate)
{
    Minigame14NumbNiche &niche = game->Niche(2);
    // These are the states other than held, set by hand. An unchanged state and no action on the
    // sprite show that Release left the plate alone.
    for (const int state : {Minigame14NumbNiche::kOut, Minigame14NumbNiche::kGoingIn, Minigame14NumbNiche::kComingOut}) {
        niche.state = state;
        niche.Release();
        EXPECT_EQ(niche.state, state);
        EXPECT_EQ(niche.normal->GetAction(), nullptr);
    }
}

TEST_F(NichesGame, TheStonePlateFadesInAndTheOrderOpensTheDoor)
{
    Advance(*game, 20);
    for (int index = 0; index < Minigame14Numb::kNiches; ++index)
        EXPECT_FLOAT_EQ(game->Niche(index).normal->GetAlpha(), index == Minigame14Numb::kStonePlate ? 0.0f : 1.0f);
    game->SetState(Minigame14Numb::kPressing, 0);
    // The fade takes about 400 ms: near the middle after 200, complete after 420. The wide bounds
    // leave room for the shape of the fade.
    Advance(*game, 200);
    EXPECT_GT(game->Niche(3).normal->GetAlpha(), 0.3f);
    EXPECT_LT(game->Niche(3).normal->GetAlpha(), 0.7f);
    Advance(*game, 220);
    EXPECT_FLOAT_EQ(game->Niche(3).normal->GetAlpha(), 1.0f);

    // Plates 1 and 2 in order, then plate 4 too early: all out, the count back at 0.
    for (const int index : {0, 1}) {
        Click(*game, game->Niche(index));
        MsUntil(game->Niche(index), Minigame14NumbNiche::kHeld);
        Advance(*game, 20);
    }
    EXPECT_EQ(game->nextPlate, 2);
    // The count is 2, so index 2 is due and index 3 is wrong. Once it is out again, the two plates
    // held before it must be out as well.
    Click(*game, game->Niche(3));
    MsUntil(game->Niche(3), Minigame14NumbNiche::kOut);
    Advance(*game, 20);
    EXPECT_EQ(game->nextPlate, 0);
    for (int index = 0; index < Minigame14Numb::kNiches; ++index)
        EXPECT_EQ(game->Niche(index).state, Minigame14NumbNiche::kOut) << index;

    // The same game is played again from the first plate, so this also shows that a failed try
    // leaves nothing behind that blocks the right order.
    for (int index = 0; index < Minigame14Numb::kNiches; ++index) {
        Click(*game, game->Niche(index));
        MsUntil(game->Niche(index), Minigame14NumbNiche::kHeld);
        Advance(*game, 20);
    }
    EXPECT_EQ(game->GameState, Minigame14Numb::kOpening);
    EXPECT_TRUE(Traced(L"Minigame.ExecuteAction(S_14_GATE.mask_niche.open)"));
    // The video's end is only noted in the callback; the state changes at the following update.
    game->OnVideoCompleted(Minigame14Numb::kVideo);
    Advance(*game, 20);
    EXPECT_EQ(game->GameState, Minigame14Numb::kOpen);
}

TEST_F(NichesGame, SkipPressesEveryPlateAndTheDoorOpens)
{
    // Before the required items are in, a skip must not press anything.
    game->Skip();
    EXPECT_EQ(game->Niche(0).state, Minigame14NumbNiche::kOut);
    game->ApplyRequiredItems();
    Advance(*game, 200);
    game->Skip();
    // One second covers the 900 ms of a press. The count reads 0 at the end, although every plate
    // went in.
    Advance(*game, 1000);
    EXPECT_EQ(game->GameState, Minigame14Numb::kOpening);
    EXPECT_EQ(game->nextPlate, 0);
}

TEST_F(NichesGame, ASavedGameKeepsOnlyWhatWasTaken)
{
    Minigame14Numb fresh(nullptr, std::wstring(), L"MG_14_NUMBS");
    QVCommon::CDataContainer empty(L"MG");
    fresh.Save(&empty);
    // Nothing is written for an untouched game. The default of -1 tells a missing key from a
    // stored 0.
    for (const wchar_t *key : {L"GameState", L"Pruner", L"item", L"note"})
        EXPECT_EQ(empty.GetInt(key, -1), -1) << key;
    Minigame14Numb reloaded(nullptr, std::wstring(), L"MG_14_NUMBS");
    reloaded.Load(&empty);
    ASSERT_EQ(reloaded.GlintSystem->glints.size(), 1u);
    EXPECT_FLOAT_EQ(reloaded.Sprites[Minigame14Numb::kPruner]->GetAlpha(), 1.0f);

    QVCommon::CDataContainer taken(L"MG");
    taken.SetInt(L"Pruner", 1);
    taken.SetInt(L"item", 1);
    taken.SetInt(L"note", 1);
    // A saved state of 3 is the open niche. With everything taken, the pruner, the tongs, the note
    // and the door must all be invisible.
    taken.SetInt(L"GameState", 3);
    Minigame14Numb open(nullptr, std::wstring(), L"MG_14_NUMBS");
    open.Load(&taken);
    EXPECT_EQ(open.GameState, Minigame14Numb::kOpen);
    for (const int sprite : {Minigame14Numb::kPruner, Minigame14Numb::kTongs, Minigame14Numb::kNoteSpot,
                             Minigame14Numb::kDoor})
        EXPECT_FLOAT_EQ(open.Sprites[static_cast<size_t>(sprite)]->GetAlpha(), 0.0f) << sprite;

    QVCommon::CDataContainer pruner(L"MG");
    pruner.SetInt(L"Pruner", 1);
    Minigame14Numb waiting(nullptr, std::wstring(), L"MG_14_NUMBS");
    waiting.Load(&pruner);
    ASSERT_EQ(waiting.GlintSystem->glints.size(), 1u);
    // Glints are kept in screen coordinates, so the window's offset is added to the spot at 362,
    // 123 inside the window.
    EXPECT_EQ(waiting.GlintSystem->glints.begin()->second->x, 362 + waiting.WindowX);
    EXPECT_EQ(waiting.GlintSystem->glints.begin()->second->y, 123 + Minigame14Numb::kWindowY);

    QVCommon::CDataContainer damaged(L"MG");
    // The time is dropped together with the bad state: 500 would be valid by itself, but it
    // belongs to a state that is not restored.
    damaged.SetInt(L"GameState", -4);
    damaged.SetInt(L"GameTime", 500);
    Minigame14Numb restarted(nullptr, std::wstring(), L"MG_14_NUMBS");
    restarted.Load(&damaged);
    EXPECT_EQ(restarted.GameState, Minigame14Numb::kWaiting);
    EXPECT_EQ(restarted.GameTime, 0);
    EXPECT_TRUE(log.mentions("the saved game state -4"));
}

// Loaded with the niche open, the glint sits on the first thing still to
// take, as it does in play: the tongs, then the pruner, then nothing.
TEST_F(NichesGame, TheOpenNichesGlintFollowsTheFirstThingStillToTake)
{
    // Each row gives what was taken and the sprite that must carry the glint. The tongs come first
    // whether or not the pruner is gone.
    const struct {
        const char *what;
        bool tongs;
        bool pruner;
        int glintOn; // -1: none
    } cases[] = {
        {"nothing taken", false, false, Minigame14Numb::kTongs},
        {"the pruner taken", false, true, Minigame14Numb::kTongs},
        {"the tongs taken", true, false, Minigame14Numb::kPruner},
        {"both taken", true, true, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QVCommon::CDataContainer node(L"MG");
        node.SetInt(L"GameState", Minigame14Numb::kOpen);
        node.SetInt(L"item", c.tongs ? 1 : 0);
        node.SetInt(L"Pruner", c.pruner ? 1 : 0);
        // The note counts as taken in every row, so only the tongs and the pruner vary.
        node.SetInt(L"note", 1);
        Minigame14Numb loaded(nullptr, std::wstring(), L"MG_14_NUMBS");
        loaded.Load(&node);
        // There is at most one glint, and none once both things are gone; that row has no sprite
        // to compare with and stops here.
        ASSERT_EQ(loaded.GlintSystem->glints.size(), c.glintOn < 0 ? 0u : 1u);
        if (c.glintOn < 0)
            continue;
        QVCommon::CFxSprite *sprite = loaded.Sprites[static_cast<size_t>(c.glintOn)];
        float x = 0.0f, y = 0.0f;
        sprite->GetPosition(&x, &y);
        const auto &glint = *loaded.GlintSystem->glints.begin()->second;
        // The sprite's centre is worked out in whole pixels, position cut to an integer and size
        // halved without remainder, then moved by the window's offset to match the glint.
        EXPECT_EQ(glint.x, static_cast<int>(x) + sprite->GetWidth() / 2 + loaded.WindowX);
        EXPECT_EQ(glint.y, static_cast<int>(y) + sprite->GetHeight() / 2 + loaded.WindowY);
    }
}

TEST_F(NichesGame, AResetTakesTheConstructorsGlint)
{
    // The constructor puts up one glint by itself, and Reset has to remove it rather than keep it
    // or add another.
    Minigame14Numb fresh(nullptr, std::wstring(), L"MG_14_NUMBS");
    EXPECT_EQ(fresh.GlintSystem->glints.size(), 1u);
    fresh.Reset();
    EXPECT_TRUE(fresh.GlintSystem->glints.empty());
}

TEST_F(NichesGame, AHeldPlateClickedAgainIsAWrongPress)
{
    game->SetState(Minigame14Numb::kPressing, 0);
    Click(*game, game->Niche(0));
    MsUntil(game->Niche(0), Minigame14NumbNiche::kHeld);
    Advance(*game, 20);
    ASSERT_EQ(game->nextPlate, 1);
    // The count stands at 1, so plate 0 is no longer the one due. It leaves the held state, goes
    // through a press that does not hold, and takes the count back to 0.
    Click(*game, game->Niche(0));
    EXPECT_EQ(game->Niche(0).state, Minigame14NumbNiche::kGoingIn);
    EXPECT_FALSE(game->Niche(0).hold);
    MsUntil(game->Niche(0), Minigame14NumbNiche::kOut);
    Advance(*game, 20);
    EXPECT_EQ(game->nextPlate, 0);
}

TEST_F(NichesGame, ClicksWaitForTheJudgementAndTheStart)
{
    game->ApplyRequiredItems();
    // The start lasts 200 ms: at 180 the click is refused, and 20 ms later the same click is
    // accepted.
    Advance(*game, 180);
    Click(*game, game->Niche(0));
    EXPECT_EQ(game->Niche(0).state, Minigame14NumbNiche::kOut) << "within 200 ms of the start";
    Advance(*game, 20);
    Click(*game, game->Niche(0));
    EXPECT_EQ(game->Niche(0).state, Minigame14NumbNiche::kGoingIn);
    // One press is judged at a time, so even the plate that comes next in the order stays out
    // while the first is going in.
    Click(*game, game->Niche(1));
    EXPECT_EQ(game->Niche(1).state, Minigame14NumbNiche::kOut) << "while the first press is judged";
}

TEST_F(NichesGame, TheDoorOpensTenSecondsAfterTheLastPlateWithoutTheVideosEnd)
{
    game->SetState(Minigame14Numb::kPressing, 0);
    // The limit is handed over as the state's time and runs down: after 9980 ms the door is still
    // opening, and the last 20 make the 10000. No video end is reported here.
    game->SetState(Minigame14Numb::kOpening, Minigame14Numb::kOpeningLimitMs);
    Advance(*game, 9980);
    EXPECT_EQ(game->GameState, Minigame14Numb::kOpening);
    Advance(*game, 20);
    EXPECT_EQ(game->GameState, Minigame14Numb::kOpen);
}

TEST_F(NichesGame, HoveringIsSilentUntilTheNoteIsTaken)
{
    game->SetState(Minigame14Numb::kPressing, 0);
    float x = 0.0f, y = 0.0f;
    game->Niche(0).normal->GetPosition(&x, &y);
    for (const bool noteTaken : {false, true}) {
        game->noteTaken = noteTaken;
        // The hover mark is cleared for each pass. Left set, it could hide the change from not
        // hovered to hovered, which is what plays the sound.
        game->Niche(0).hovered = false;
        QVGame::GetServiceTrace().Clear();
        game->GameMouseMove(static_cast<int>(x) + 36, static_cast<int>(y) + 36);
        EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14_mg_niche_toggle,"), noteTaken ? 1 : 0) << noteTaken;
        EXPECT_EQ(game->Niche(0).hovered, noteTaken);
    }
}
