// The clock as the player works it: covers clicked away, lost pieces carried
// onto the empty slots (a release soon after the pick-up keeps the piece),
// the light round the slots, the swaps, the dials, the clip's state and the
// watch hands; the skip, and a save in the hands' state.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "game/minigames/mg5_clock/Minigame5Clock.h"
#include "game/minigames/mg5_clock/Minigame5ClockDial.h"
#include "game/minigames/mg5_clock/Minigame5ClockLostPiece.h"
#include "game/minigames/mg5_clock/Minigame5ClockPiece.h"
#include "game/minigames/mg5_clock/Minigame5ClockSlot.h"
#include "game/minigames/tests/Minigame5Fixture.h"

#include <memory>

namespace {

using Game::Minigame5Clock;

// The drop points, each the centre of a slot that starts empty.
const QVCommon::Point kClockTestDrops[4] = {{762, 188}, {854, 343}, {825, 438}, {520, 442}};

class ClockPlay : public Minigame5Fixture {
protected:
    void SetUp() override
    {
        DeclarePictures();
        QVCommon::SeedRandom(7);
        clock = std::make_unique<Minigame5Clock>(nullptr, std::wstring(), L"MG_5_CLOCK");
    }
    void Run(int ms)
    {
        for (; ms > 0; ms -= 20)
            clock->UpdateGame(20);
    }
    void Click(int x, int y, int button = 0)
    {
        clock->GameMouseDown(x, y, button, 1);
        clock->GameMouseUp(x, y, button, 1);
    }
    QVCommon::Point LostCentre(int k) const
    {
        const auto &lost = *clock->lostPieces[static_cast<size_t>(k)];
        return {lost.x + 35, lost.y + 35};
    }
    void UncoverAll()
    {
        for (int k = 0; k < 4; ++k) {
            float x = 0.0f, y = 0.0f;
            clock->Sprites[static_cast<size_t>(k)]->GetPosition(&x, &y);
            Click(static_cast<int>(x) + 5, static_cast<int>(y) + 5);
        }
        Run(600);
    }
    // Picks lost piece k up, waits past the hold time and drops it at (x, y).
    void Carry(int k, int x, int y)
    {
        const QVCommon::Point at = LostCentre(k);
        Click(at.x, at.y);
        ASSERT_EQ(clock->heldPiece, clock->lostPieces[static_cast<size_t>(k)].get());
        Run(300);
        clock->GameMouseDrag(x, y);
        clock->GameMouseUp(x, y, 0, 1);
    }
    QVCommon::Point SlotCentre(int s) const
    {
        const auto &slot = *clock->slots[static_cast<size_t>(s)];
        return {slot.x + 45, slot.y + 45};
    }
    // The four lost pieces into their slots, then the light round the slots.
    void FindAll()
    {
        UncoverAll();
        for (int k = 0; k < 4; ++k)
            Carry(k, kClockTestDrops[k].x, kClockTestDrops[k].y);
        Run(2400);
    }
    void SwapIntoOrder()
    {
        for (int s = 0; s < 10; ++s) {
            int holder = s;
            while (clock->slots[static_cast<size_t>(holder)]->piece->value != s)
                ++holder;
            if (holder == s)
                continue;
            const QVCommon::Point a = SlotCentre(s), b = SlotCentre(holder);
            Click(a.x, a.y);
            Click(b.x, b.y);
            Run(700);
        }
        Run(2800);
    }
    QVCommon::Point DialCentre(int d) const
    {
        float x = 0.0f, y = 0.0f;
        clock->dials[static_cast<size_t>(d)]->Current()->GetPosition(&x, &y);
        return {static_cast<int>(x) + 45, static_cast<int>(y) + 45};
    }
    void TurnDialsHome()
    {
        for (int d = 0; d < 12; ++d) {
            for (int turns = 0; turns < 30 && clock->dials[static_cast<size_t>(d)]->phase != d; ++turns) {
                const QVCommon::Point at = DialCentre(d);
                Click(at.x, at.y);
                Run(320);
            }
        }
    }

    std::unique_ptr<Minigame5Clock> clock;
};

} // namespace

TEST_F(ClockPlay, APressAndReleasePicksUpAndTheNextOneDropsWhereItHangs)
{
    UncoverAll();
    const QVCommon::Point at = LostCentre(1);
    Click(at.x, at.y);
    ASSERT_EQ(clock->heldPiece, clock->lostPieces[1].get());
    EXPECT_EQ(Sounds(L"s_5_mg_2_pickup"), 1);
    Run(300);
    Click(at.x, at.y);
    EXPECT_EQ(clock->heldPiece, nullptr);
    EXPECT_EQ(Sounds(L"s_5_mg_2_drop"), 1);
    // The picture's corner stays where it hung.
    EXPECT_EQ(clock->lostPieces[1]->x, at.x - 35);
    EXPECT_EQ(clock->lostPieces[1]->y, at.y - 35);
}

TEST_F(ClockPlay, AReleaseWithinTheHoldTimeKeepsThePiece)
{
    UncoverAll();
    const QVCommon::Point at = LostCentre(0);
    clock->GameMouseDown(at.x, at.y, 0, 1);
    clock->GameMouseDrag(at.x - 100, at.y + 50);
    Run(200);
    clock->GameMouseUp(at.x - 100, at.y + 50, 0, 1);
    EXPECT_NE(clock->heldPiece, nullptr);
    // Held on past the hold time, the next release drops it.
    clock->GameMouseDrag(at.x - 200, at.y + 50);
    clock->GameMouseUp(at.x - 200, at.y + 50, 0, 1);
    EXPECT_EQ(clock->heldPiece, nullptr);
}

TEST_F(ClockPlay, ADropPointTakesAPieceWithin69PixelsOnceOnly)
{
    UncoverAll();
    Carry(0, kClockTestDrops[0].x + 70, kClockTestDrops[0].y);
    EXPECT_EQ(clock->slots[1]->piece, nullptr);
    EXPECT_EQ(Sounds(L"s_5_mg_2_drop"), 1);

    Carry(0, kClockTestDrops[0].x + 69, kClockTestDrops[0].y);
    ASSERT_NE(clock->slots[1]->piece, nullptr);
    EXPECT_EQ(clock->slots[1]->piece->index, clock->lostPieces[0]->piece);
    EXPECT_EQ(Sounds(L"s_5_mg_2_set"), 1);
    EXPECT_FLOAT_EQ(clock->lostPieces[0]->sprite->GetAlpha(), 0.0f);

    // A second piece on the filled point lies on the table.
    Carry(1, kClockTestDrops[0].x, kClockTestDrops[0].y);
    EXPECT_EQ(clock->slots[1]->piece->index, clock->lostPieces[0]->piece);
    EXPECT_EQ(Sounds(L"s_5_mg_2_drop"), 2);
}

TEST_F(ClockPlay, TheSlotLightStartsFromTheSlotFilledLastAndRunsOnce)
{
    UncoverAll();
    const int order[4] = {2, 0, 3, 1};
    for (const int d : order)
        Carry(d, kClockTestDrops[d].x, kClockTestDrops[d].y);
    EXPECT_EQ(clock->sweepMode, Minigame5Clock::kSlotSweep);
    EXPECT_EQ(clock->sweepStartIndex, 3);
    EXPECT_TRUE(clock->IsBusy());
    Run(2400);
    EXPECT_EQ(clock->phase, Minigame5Clock::kSwap);
    EXPECT_FALSE(clock->IsBusy());
    EXPECT_EQ(Sounds(L"s_5_mg_2_light"), 10);
    for (const auto &slot : clock->slots)
        EXPECT_FALSE(slot->hovered);
}

TEST_F(ClockPlay, SolvedByHandTheClipAndTheWatchHandsEndIt)
{
    FindAll();
    ASSERT_EQ(clock->phase, Minigame5Clock::kSwap);
    SwapIntoOrder();
    ASSERT_EQ(clock->phase, Minigame5Clock::kTurnDials);
    EXPECT_FLOAT_EQ(clock->moons->GetAlpha(), 0.0f);

    // The locked dials ignore the mouse; a right click turns back.
    const int lockedPhase = clock->dials[3]->phase;
    const QVCommon::Point locked = DialCentre(3);
    Click(locked.x, locked.y);
    EXPECT_EQ(clock->dials[3]->phase, lockedPhase);
    auto &top = *clock->dials[0];
    top.phase = 5;
    top.step = 1;
    const QVCommon::Point topAt = DialCentre(0);
    Click(topAt.x, topAt.y, 1);
    EXPECT_EQ(top.phase, 4);
    Run(320);

    TurnDialsHome();
    Run(20);
    ASSERT_EQ(clock->GameState, Minigame5Clock::kClip);
    EXPECT_TRUE(clock->IsBusy());
    EXPECT_FALSE(clock->Skipped);
    Run(Minigame5Clock::kClipMs + 20);
    ASSERT_EQ(clock->GameState, Minigame5Clock::kHandsShown);
    EXPECT_EQ(clock->GlintSystem->glints.size(), 1u);
    Click(640, 340);
    EXPECT_EQ(clock->GameState, Minigame5Clock::kHandsTaken);
    // Without a play screen no scene is the main one.
    EXPECT_EQ(Actions(), std::vector<std::wstring>{L"Minigame.ExecuteAction(S_5_TOWER_WINDOW.watch_hands.take)"});
}

TEST_F(ClockPlay, TheClipsEndShortensItsState)
{
    clock->Skip();
    Run(20);
    ASSERT_EQ(clock->GameState, Minigame5Clock::kClip);
    clock->OnVideoCompleted(L"VIDEO_5_MG_ARROWS");
    Run(20);
    EXPECT_EQ(clock->GameState, Minigame5Clock::kHandsShown);
}

TEST_F(ClockPlay, SkipFromTheFirstPhaseShowsTheSolvedClock)
{
    UncoverAll();
    Carry(0, kClockTestDrops[0].x, kClockTestDrops[0].y);
    clock->Skip();
    EXPECT_TRUE(clock->Skipped);
    EXPECT_TRUE(clock->CompletedPosted);
    Run(20);
    EXPECT_EQ(clock->GameState, Minigame5Clock::kClip);
    EXPECT_FLOAT_EQ(clock->moons->GetAlpha(), 0.0f);
    for (const auto &piece : clock->pieces)
        EXPECT_EQ(piece->slot->index, piece->value);
    for (const auto &dial : clock->dials)
        EXPECT_EQ(dial->phase, dial->index);
    for (const auto &lost : clock->lostPieces)
        EXPECT_FLOAT_EQ(lost->sprite->GetAlpha(), 0.0f);
    // Skipping again does nothing outside play.
    clock->Skip();
    EXPECT_EQ(clock->GameState, Minigame5Clock::kClip);
}

TEST_F(ClockPlay, ASkipDuringTheSlotLightStillSolves)
{
    UncoverAll();
    for (int d = 0; d < 4; ++d)
        Carry(d, kClockTestDrops[d].x, kClockTestDrops[d].y);
    Run(1980);
    clock->Skip();
    Run(40);
    EXPECT_EQ(clock->GameState, Minigame5Clock::kClip);
}

TEST_F(ClockPlay, ASaveWithTheWatchHandsLoadsThemWithTheirGlint)
{
    clock->Skip();
    Run(Minigame5Clock::kClipMs + 40);
    ASSERT_EQ(clock->GameState, Minigame5Clock::kHandsShown);
    QVCommon::CDataContainer node(L"MG_5_CLOCK");
    clock->Save(&node);
    EXPECT_EQ(node.GetInt(L"GameState"), 3);

    Minigame5Clock loaded(nullptr, std::wstring(), L"MG_5_CLOCK");
    loaded.Load(&node);
    EXPECT_EQ(loaded.GameState, Minigame5Clock::kHandsShown);
    EXPECT_FLOAT_EQ(loaded.Sprites[Minigame5Clock::kHands]->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(loaded.Sprites[Minigame5Clock::kArrow0]->GetAlpha(), 0.0f);
    EXPECT_EQ(loaded.GlintSystem->glints.size(), 1u);
    int x = 0, y = 0, width = 0, height = 0;
    std::wstring item;
    ASSERT_TRUE(loaded.GetHintTarget(&x, &y, &width, &height, &item));
    EXPECT_EQ(x, 536);
    EXPECT_EQ(width, 200);
}

TEST_F(ClockPlay, PlayIsSavedWithoutAStateAndAStrangeStateLoadsAsPlay)
{
    QVCommon::CDataContainer node(L"MG_5_CLOCK");
    clock->Save(&node);
    EXPECT_FALSE(node.HasInt(L"GameState"));
    for (const int saved : {9, -1, 0}) {
        SCOPED_TRACE(saved);
        LogCapture log;
        node.SetInt(L"GameState", saved);
        node.SetInt(L"GameTime", -500);
        Minigame5Clock loaded(nullptr, std::wstring(), L"MG_5_CLOCK");
        loaded.Load(&node);
        EXPECT_EQ(loaded.GameState, Minigame5Clock::kPlaying);
        EXPECT_EQ(loaded.GameTime, 0);
        EXPECT_FALSE(loaded.IsWaitingForItem());
        if (saved != 0)
            EXPECT_NE(log.text().find("saved game state"), std::string::npos);
    }
}
