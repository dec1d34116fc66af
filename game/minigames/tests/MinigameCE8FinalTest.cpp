// The penthouse's final battle: its actors' geometry and timing, and the
// battle's states from the first aim to the close.
#include "game/minigames/ce8_final/MinigameCE8Final.h"

#include "engine/tests/LogCapture.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/minigames/tests/MinigameFixture.h"
#include "testsupport/DrawRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Game::CFinalBall;
using Game::CFinalFireball;
using Game::CFinalRing;
using Game::CFinalStaff;
using Game::MinigameCE8Final;
using minigametest::SoundLog;

// One id serves three uses: the battle's own id, its key in the manager (plus a suffix) and the
// name of the saved data node.
const std::wstring kBattleId = L"MG_CE_8_FINAL";
// Milliseconds per update. Expected times are often one step short because the update that starts
// a phase also counts a step of it.
constexpr int kBattleStep = 20;

// The HUD panel messages the battle sends, in order.
class RecordingBattle : public MinigameCE8Final {
public:
    using MinigameCE8Final::MinigameCE8Final;
    // Keeps the value of the panel message alone and passes nothing on to the base class. In these
    // tests 0 takes the panel away and 1 gives it back.
    void SendMessage(int sender, int target, int subtype, int value, const std::wstring *,
                     QVCommon::ISendMessageResult *) override
    {
        if (sender == 8 && target == 2 && subtype == 4)
            panel.push_back(value);
    }
    // Tests compare the whole list as well as its last value, so an extra or repeated message
    // makes them fail too.
    std::vector<int> panel;
};

class FinalBattle : public minigametest::MinigameFixture {
protected:
    // Replaces the manager, and the battles held by the old one go with it. A reference from an
    // earlier call must not be used after the next call.
    RecordingBattle &MakeBattle()
    {
        manager = std::make_unique<Game::MinigameManager>();
        return Keep(L"");
    }
    // A new battle the manager keeps under the id with the suffix.
    RecordingBattle &Keep(const std::wstring &suffix)
    {
        auto *battle = new RecordingBattle(manager.get(), std::wstring(), kBattleId);
        // The manager's entry takes ownership of the raw pointer. The suffix changes the key
        // alone; the battle itself is still built with the plain id.
        manager->Minigames[kBattleId + suffix].reset(battle);
        battle->Reset();
        return *battle;
    }
    // The "#loaded" key lets the loaded battle live beside the one from MakeBattle in the same
    // manager. Keep resets it first, so Load works on a reset battle.
    RecordingBattle &LoadBattle(QVCommon::CDataContainer &node)
    {
        RecordingBattle &battle = Keep(L"#loaded");
        battle.Load(&node);
        return battle;
    }
    static void Run(MinigameCE8Final &battle, int ms)
    {
        // Time passes in whole steps, rounded up: 900 ms is 45 updates, while 50 ms would be 3
        // updates, or 60 ms.
        for (int elapsed = 0; elapsed < ms; elapsed += kBattleStep)
            battle.UpdateGame(kBattleStep);
    }
    // Steps until the ring in play runs with its ball inside the sector, then clicks.
    static void HitCurrentRing(MinigameCE8Final &battle)
    {
        // The state is tested before the update, so the click falls on exactly the ball position
        // that was checked. The limit of 1000 updates is 20 seconds of battle time.
        for (int update = 0; update < 1000; ++update) {
            CFinalRing *ring = battle.currentRing;
            if (ring && ring->state == CFinalRing::kRunning && ring->ball.state == CFinalBall::kTurning &&
                ring->BallInSector() && !battle.hitPending) {
                // The point (10, 10) is far from the rings' centre at (681, 605): what decides a
                // hit is where the ball is at the click, not where the mouse is.
                battle.GameMouseDown(10, 10, 1, 1);
                return;
            }
            battle.UpdateGame(kBattleStep);
        }
        // FAIL returns from this helper alone; the calling test is marked as failed but goes on.
        FAIL() << "the ball never came into the sector";
    }
    // Unlike HitCurrentRing it does not wait for an earlier hit's flash to end, so call it when
    // none is running, since a click during a flash does not count.
    static void MissCurrentRing(MinigameCE8Final &battle)
    {
        for (int update = 0; update < 1000; ++update) {
            CFinalRing *ring = battle.currentRing;
            if (ring && ring->state == CFinalRing::kRunning && !ring->BallInSector()) {
                battle.GameMouseDown(10, 10, 1, 1);
                return;
            }
            battle.UpdateGame(kBattleStep);
        }
        FAIL() << "the ball never left the sector";
    }
    // Three good clicks, until the shot flies.
    static void AimAShot(MinigameCE8Final &battle)
    {
        for (int ring = 0; ring < CFinalRing::kCount; ++ring) {
            HitCurrentRing(battle);
            // Waits out the flash, for 2 seconds at most. After the last ring the loop stops in
            // the very update that fires the shot, so callers still see the recoil at its full
            // length.
            for (int update = 0; update < 100 && battle.hitPending; ++update)
                battle.UpdateGame(kBattleStep);
        }
    }
};

// With the video layer: the monster's clips are made, and a test ends each
// when it chooses (nothing steps the clips' own notifications here).
class FinalBattleWithClips : public FinalBattle {
protected:
    // This switch is what makes the clip pointers non-null in these tests; the plain fixture runs
    // without clips, and there a clip's end is taken for granted by the next update.
    bool PlaysClips() const override { return true; }
    // Steps until the condition holds; false when it never does.
    static bool RunUntil(MinigameCE8Final &battle, const std::function<bool()> &holds)
    {
        // The condition is asked before each update, so one that already holds costs no time. It
        // is asked once more for the result, so it must not change anything.
        for (int update = 0; update < 1000 && !holds(); ++update)
            battle.UpdateGame(kBattleStep);
        return holds();
    }
    static void HitAndWaitForTheFlash(MinigameCE8Final &battle)
    {
        HitCurrentRing(battle);
        // Returns right after the update that ends the flash, so the state it led to still has its
        // full time when the row compares GameTime.
        RunUntil(battle, [&] { return !battle.hitPending; });
    }
    // Aiming with the rings before the index hit.
    static void AimingOnRing(MinigameCE8Final &battle, int index)
    {
        // This first update takes the battle out of kNotStarted; until then there is no ring to
        // hit. Index 0 stops here, and index 2 adds two hits with their flashes.
        battle.UpdateGame(kBattleStep);
        for (int ring = 0; ring < index; ++ring)
            HitAndWaitForTheFlash(battle);
    }
    static void Attacked(MinigameCE8Final &battle)
    {
        AimingOnRing(battle, 0);
        // Sets the state directly instead of playing a miss and its flash, so the row starts with
        // the attack's full time and its clip just begun.
        battle.SetGameState(MinigameCE8Final::kAttack, MinigameCE8Final::kAttackMs);
    }
    static void ShotFlying(MinigameCE8Final &battle)
    {
        AimingOnRing(battle, 0);
        battle.SetGameState(MinigameCE8Final::kShot, MinigameCE8Final::kShotMs);
    }
    static void PainPlaying(MinigameCE8Final &battle)
    {
        ShotFlying(battle);
        // The pain clip appears when the flight ends. The element is left as it was, so a test
        // that wants the third hit sets it to 2 beforehand.
        RunUntil(battle, [&] { return battle.painClip != nullptr; });
    }
    static bool Loaded(const wchar_t *clip)
    {
        // Looks the clip up by name instead of through the battle's pointer, because the battle
        // clears its pointer before the sprite is unloaded. A clip that is not found counts as not
        // loaded.
        QVCommon::ISprite *sprite = QVCommon::GetSpriteManager()->FindSprite(clip);
        return sprite && sprite->IsLoaded();
    }
};

TEST(FinalBattleActors, BallSpeedsPerElementAndRingTurnRingOneBackForFireAndMagic)
{
    // Rows are elements (ice, fire, magic) and columns are rings, the reverse of BallSpeed's
    // argument order. A negative speed turns the ball the other way. Ring 1 runs 1.4125 times as
    // fast as ring 0: 3 * 1.4125 = 4.2375 and 4 * 1.4125 = 5.65.
    const float expected[3][3] = {{3.0f, 4.2375f, 5.982353f}, {3.0f, -4.2375f, 5.982353f}, {4.0f, -5.65f, 7.976471f}};
    for (int element = 0; element < 3; ++element)
        for (int ring = 0; ring < 3; ++ring)
            EXPECT_NEAR(CFinalRing::BallSpeed(ring, element), expected[element][ring], 1e-5f)
                << "element " << element << " ring " << ring;
}

TEST(FinalBattleActors, SectorStartSpansOneTo319WithoutOverflowAndWidthByElement)
{
    EXPECT_FLOAT_EQ(CFinalRing::SectorStart(0), 1.0f);
    // The largest random value gives the largest start. Multiplying it by the span of 318 would
    // not fit in 32 bits. Even with the widest sector, 319 + 40 = 359 stays within one turn.
    EXPECT_FLOAT_EQ(CFinalRing::SectorStart(2147483647), 319.0f);
    EXPECT_NEAR(CFinalRing::SectorStart(1073741823), 160.0f, 1e-3f);
    EXPECT_EQ(CFinalRing::SectorWidth(0), 40);
    EXPECT_EQ(CFinalRing::SectorWidth(1), 25);
    EXPECT_EQ(CFinalRing::SectorWidth(2), 30);
}

TEST(FinalBattleActors, ShotFliesFromTheStaffForItsDistanceAndShrinksWithDepth)
{
    // The depth counts as a third axis: the path (-164, -35, 1000) is about 1013.96 long, and a
    // third of that, cut to whole milliseconds, is 337.
    EXPECT_EQ(CFinalFireball::FlightTime(700.0f - 864.0f, 300.0f - 335.0f, 1000.0f), 337);
    EXPECT_NEAR(CFinalFireball::EndScale(1000.0f), 0.6818182f, 1e-6f);
    EXPECT_FLOAT_EQ(CFinalFireball::EndScale(0.0f), 3.5f);
}

TEST(FinalBattleActors, StaffRecoilShiftsXOutAndBackOverItsLength)
{
    CFinalStaff staff(L"IMAGE_CE_8_PENTHOUSE_MG_STAFF", 864, 335, 390, 465);
    // No recoil has been started here, so the test sets the length itself and then moves
    // recoilLeft by hand.
    staff.recoilLength = CFinalStaff::kRecoilMs;
    // recoilLeft counts down, so the rows run forward in time: at 700 the staff is at rest at 864,
    // at 350 it is furthest out at 864 + 50, and at 525 and 175 it is halfway, at 864 + 25.
    const std::pair<int, float> rows[] = {{700, 864.0f}, {525, 889.0f}, {350, 914.0f}, {175, 889.0f}};
    for (const auto &[left, x] : rows) {
        staff.recoilLeft = left;
        // The argument 123 must not show in the result: during a recoil the staff's own x is the
        // base. With no recoil left, as in the last check, the argument comes back unchanged.
        EXPECT_FLOAT_EQ(staff.RecoilX(123.0f), x) << left;
    }
    staff.recoilLeft = 0;
    EXPECT_FLOAT_EQ(staff.RecoilX(870.0f), 870.0f);
}

// Gives the tests that build single actors a suite name of their own; they need the fixture's
// sprites and sound log but no battle.
class FinalBattleApp : public FinalBattle {};

TEST_F(FinalBattleApp, AnAngleOnASectorLimitIsOutsideAndPlaysNoGreenSound)
{
    CFinalRing ring(0, 681, 605);
    ring.SetActive(true, 0, 0);
    // Set by hand after the ring is activated, so the limits are fixed numbers and not a random
    // sector.
    ring.greenStart = 100.0f;
    ring.greenEnd = 140.0f;
    ring.Update(kBattleStep);
    ASSERT_EQ(ring.state, CFinalRing::kRunning);
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_start"), 1);
    for (float angle : {100.0f, 140.0f, 99.0f, 141.0f}) {
        // An update adds the speed to the angle, so the ball is set back by one step: with a speed
        // of 3 it starts at 97 and lands on the limit 100. Both limits are outside the sector.
        ring.ball.angle = angle - ring.ball.speed;
        SoundLog::played.clear();
        ring.Update(kBattleStep);
        EXPECT_FALSE(ring.BallInSector()) << angle;
        EXPECT_EQ(SoundLog::Count(L"ce_8_mg_green"), 0) << angle;
    }
    // The ball was last at 141, outside, so this update brings it in, and that entry plays the
    // green sound.
    ring.ball.angle = 120.0f - ring.ball.speed;
    ring.Update(kBattleStep);
    EXPECT_TRUE(ring.BallInSector());
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_green"), 1);
}

TEST_F(FinalBattleApp, TheSectorIsOneTriangleFromTheCentreToTheImageBorder)
{
    CFinalRing ring(0, 681, 605);
    // Half the picture's width turns a texture coordinate into a screen distance from the centre.
    const float hw = static_cast<float>(ring.greenSprite->GetWidth()) / 2.0f;
    ASSERT_GT(hw, 0.0f);
    struct Row {
        float angle;
        // Where the sector's first edge meets the picture's border, with v running downwards. At
        // 30 degrees that is the right border, u = 1, at v = 0.5 - 0.5 * 0.577 = 0.211; at 330
        // degrees it is the same border at about 0.789.
        float u, v;
    };
    // One angle in each range of the border; t from 3.1415, negated past 225.
    const Row rows[] = {{30.0f, 1.0f, 0.5f - 0.5f * std::tan(30.0f * 3.1415f / 180.0f)},
                        {90.0f, 0.5f + 0.5f / std::tan(90.0f * 3.1415f / 180.0f), 0.0f},
                        {180.0f, 0.0f, 0.5f + 0.5f * std::tan(180.0f * 3.1415f / 180.0f)},
                        {270.0f, 0.5f - 0.5f / std::tan(270.0f * 3.1415f / 180.0f), 1.0f},
                        {330.0f, 1.0f, 0.5f - 0.5f * std::tan(330.0f * 3.1415f / 180.0f)}};
    for (const Row &row : rows) {
        // A new recorder for each angle, so the count of one triangle covers this draw alone.
        DrawRecorder recorder;
        ring.DrawSector(&recorder, 0.5f, row.angle, row.angle + 10.0f);
        ASSERT_EQ(recorder.triangles.size(), 1u) << row.angle;
        const QVCommon::TexturedVertex &start = recorder.triangles[0][0];
        const QVCommon::TexturedVertex &centre = recorder.triangles[0][1];
        EXPECT_NEAR(start.u, row.u, 1e-3f) << row.angle;
        EXPECT_NEAR(start.v, row.v, 1e-3f) << row.angle;
        // The picture is drawn at its own size around x = 681: u = 0 gives 681 - hw and u = 1
        // gives 681 + hw.
        EXPECT_NEAR(start.x, 681.0f - hw + 2.0f * row.u * hw, 0.5f) << row.angle;
        EXPECT_FLOAT_EQ(centre.x, 681.0f);
        EXPECT_FLOAT_EQ(centre.u, 0.5f);
        // The top byte of the colour is the opacity: 0.5 * 255 = 127.5, cut to 127.
        EXPECT_EQ(start.color >> 24, 127u);
        EXPECT_FALSE(recorder.GetColorizeImages()) << "the colour setting is given back";
    }
    DrawRecorder faint;
    // An opacity of 0.005 would still give a colour byte of 1, yet nothing is drawn: the sector is
    // skipped below a small limit, not just at zero.
    ring.DrawSector(&faint, 0.005f, 30.0f, 60.0f);
    EXPECT_TRUE(faint.triangles.empty());
}

TEST_F(FinalBattleApp, TheFireballBurstsWhereItsFlightEndsAndReportsTheBurstsEnd)
{
    CFinalFireball fireball(nullptr);
    // The same path as in the flight time test, so the flight itself should take 337 ms after the
    // swell.
    fireball.Launch(864.0f, 335.0f, 0.0f, 700.0f, 300.0f, 1000.0f);
    int ms = 0;
    // Steps of 1 ms measure the flight closely; the 2000 ms limit ends the loop if the fireball
    // never bursts. Update must return false throughout, even when the burst begins.
    while (fireball.state == CFinalFireball::kFlying && ms < 2000) {
        EXPECT_FALSE(fireball.Update(1));
        ++ms;
    }
    // The zero-length steps before the swell take an update each.
    EXPECT_NEAR(ms, CFinalFireball::kSwellMs + 337, 2);
    const QVCommon::Point at = minigametest::PositionOf(*fireball.burst);
    EXPECT_EQ(at.x, 700);
    EXPECT_EQ(at.y, 300);
    float scaleX = 0.0f, scaleY = 0.0f;
    fireball.burst->GetScale(&scaleX, &scaleY);
    // The burst takes over the scale at which the shot arrives, the one EndScale gives for a depth
    // of 1000.
    EXPECT_NEAR(scaleY, 0.6818182f, 1e-4f);
    EXPECT_FLOAT_EQ(fireball.burst->GetAlpha(), 1.0f);
    // The pictures change over in one update: the shot is gone as soon as the burst is fully
    // visible.
    EXPECT_FLOAT_EQ(fireball.shot->GetAlpha(), 0.0f);
    int burst = 0;
    while (!fireball.Update(10) && burst < 1000)
        burst += 10;
    // The update that returns true ends the loop before it is added, so its 10 ms are added here.
    EXPECT_EQ(burst + 10, CFinalFireball::kBurstMs);
    EXPECT_EQ(fireball.state, CFinalFireball::kIdle);
}

TEST_F(FinalBattleApp, ASecondTriggerRestartsTheFlashAndPlaysTheHitAgain)
{
    Game::CFinalAttack attack;
    attack.Trigger();
    // Trigger makes no sound by itself; the hit is heard in the update after it.
    attack.Update(kBattleStep);
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_hit"), 1);
    attack.Update(kBattleStep);
    attack.Update(kBattleStep);
    EXPECT_GT(attack.layers[Game::CFinalAttack::kFireBlock]->GetAlpha(), 0.5f);
    EXPECT_GT(attack.layers[Game::CFinalAttack::kFireShadow]->GetAlpha(), 0.5f);
    attack.Trigger();
    attack.Update(kBattleStep);
    // A count of exactly 2 also shows that the plain updates in between did not repeat the sound.
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_hit"), 2);
    EXPECT_FLOAT_EQ(attack.layers[Game::CFinalAttack::kIceBlock]->GetAlpha(), 0.0f);
}

// The board and its five glows lie centred on the rings' centre, and so do
// the rings' own pictures.
TEST_F(FinalBattle, TheBoardTheGlowsAndTheRingsShareOneCentre)
{
    RecordingBattle &battle = MakeBattle();
    // Relies on the board and the glows having consecutive sprite indices, from kBoard to
    // kGlowCorrect.
    for (int index = MinigameCE8Final::kBoard; index <= MinigameCE8Final::kGlowCorrect; ++index) {
        QVCommon::CFxSprite *sprite = battle.Sprites[static_cast<size_t>(index)];
        const QVCommon::Point at = minigametest::PositionOf(*sprite);
        // These sprites are placed by their top left corner, so half the size is added to reach
        // the centre. The rings' pictures below have the centre itself as their position.
        EXPECT_EQ(at.x + sprite->GetWidth() / 2, 681) << index;
        EXPECT_EQ(at.y + sprite->GetHeight() / 2, 605) << index;
    }
    for (const auto &ring : battle.rings)
        EXPECT_EQ(minigametest::PositionOf(*ring->ringSprite), QVCommon::Point(681, 605)) << ring->index;
}

TEST_F(FinalBattle, TheFirstUpdateAimsTheOuterRingAndLocksThePanel)
{
    RecordingBattle &battle = MakeBattle();
    EXPECT_EQ(battle.GameState, MinigameCE8Final::kNotStarted);
    EXPECT_TRUE(battle.IsWaitingForItem());
    battle.UpdateGame(kBattleStep);
    EXPECT_EQ(battle.GameState, MinigameCE8Final::kAiming);
    EXPECT_EQ(battle.currentRing, battle.rings[0].get());
    // The update that starts the aim also takes its own 20 ms off the aiming time.
    EXPECT_EQ(battle.aimLeft, MinigameCE8Final::kAimMs - kBattleStep);
    EXPECT_EQ(battle.panel, std::vector<int>{0});
    EXPECT_EQ(battle.currentRing->state, CFinalRing::kFadingIn);
    battle.GameMouseDown(681, 605, 1, 1);
    EXPECT_FALSE(battle.hitPending || battle.missPending) << "a click while the ring fades in does nothing";
    Run(battle, 1000);
    EXPECT_EQ(battle.currentRing->state, CFinalRing::kRunning);
}

TEST_F(FinalBattle, ThreeShotsWinWithPainClipsLitButtonsAndTheFinishOnce)
{
    RecordingBattle &battle = MakeBattle();
    battle.UpdateGame(kBattleStep);
    for (int element = 0; element < 3; ++element) {
        AimAShot(battle);
        ASSERT_EQ(battle.GameState, MinigameCE8Final::kShot) << element;
        // The buttons follow kButtonIce in the order of the elements, so the index plus the
        // element finds the lit one.
        EXPECT_FLOAT_EQ(battle.Sprites[MinigameCE8Final::kButtonIce + element]->GetAlpha(), 1.0f);
        EXPECT_EQ(battle.staff->recoilLeft, CFinalStaff::kRecoilMs);
        // Long enough for the swell, the flight and the whole burst, after which the battle must
        // have dropped its fireball.
        Run(battle, 900);
        EXPECT_EQ(battle.fireball, nullptr) << "the battle deletes the fireball once its burst is over";
        // Without a clip the pain counts as ended in the update after the hit.
        if (battle.painClip)
            battle.OnVideoCompleted(MinigameCE8Final::kPainClip);
        battle.UpdateGame(kBattleStep);
    }
    // The element counts landed shots, so after the third it is 3, one past the last valid
    // element.
    EXPECT_EQ(battle.element, 3);
    EXPECT_EQ(battle.GameState, MinigameCE8Final::kFinished);
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Minigame.ExecuteAction(CE_8_PENTHOUSE.back.finish_mg)"), 1);
    EXPECT_TRUE(battle.IsSolved());
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_ice"), 1);
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_fire"), 1);
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_magic"), 1);
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_shot"), 3);
    EXPECT_EQ(battle.panel.back(), 0);
    battle.OnHide();
    EXPECT_EQ(battle.panel.back(), 1) << "the close gives the HUD its panel back";
}

TEST_F(FinalBattle, AMissBringsTheAttackAndTheSameElementIsAimedAgain)
{
    RecordingBattle &battle = MakeBattle();
    battle.UpdateGame(kBattleStep);
    // One shot is won first, so the battle is at element 1. Otherwise keeping the element after a
    // miss could not be told from going back to 0.
    AimAShot(battle);
    Run(battle, 900);
    if (battle.painClip)
        battle.OnVideoCompleted(MinigameCE8Final::kPainClip);
    battle.UpdateGame(kBattleStep);
    ASSERT_EQ(battle.element, 1);
    MissCurrentRing(battle);
    EXPECT_TRUE(battle.missPending);
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_wrong"), 1);
    battle.GameMouseDown(0, 0, 1, 1);
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_wrong"), 1) << "no click counts during the flash";
    // Outlasts the flash of the miss; the attack starts when that flash is over, not at the click.
    Run(battle, 900);
    ASSERT_EQ(battle.GameState, MinigameCE8Final::kAttack);
    EXPECT_EQ(battle.currentRing, nullptr);
    if (battle.aggressionClip)
        battle.OnVideoCompleted(MinigameCE8Final::kAggressionClip);
    // One update may be needed to end the attack clip and the next one to play the hit.
    battle.UpdateGame(kBattleStep);
    battle.UpdateGame(kBattleStep);
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_hit"), 1);
    EXPECT_EQ(battle.GameState, MinigameCE8Final::kAttack);
    Run(battle, MinigameCE8Final::kAfterAttackMs);
    EXPECT_EQ(battle.GameState, MinigameCE8Final::kAiming);
    EXPECT_EQ(battle.element, 1);
    EXPECT_EQ(battle.currentRing, battle.rings[0].get());
}

TEST_F(FinalBattle, TheAimingTimeRunsAcrossRingsUnlessTheInnerHitFlashRuns)
{
    RecordingBattle &battle = MakeBattle();
    battle.UpdateGame(kBattleStep);
    HitCurrentRing(battle);
    const int left = battle.aimLeft;
    Run(battle, 800);
    ASSERT_EQ(battle.currentRing, battle.rings[1].get());
    // 800 ms is exactly 40 updates, and all of them must come off the time, those during the flash
    // and the change of ring included.
    EXPECT_EQ(battle.aimLeft, left - 800) << "the next ring does not reset the time";
    // Two steps of time are left with no hit pending, so the second update uses them up and brings
    // the attack.
    battle.aimLeft = 40;
    Run(battle, 40);
    EXPECT_EQ(battle.GameState, MinigameCE8Final::kAttack);

    // This call deletes the first battle, so the variable battle must not be used from here on.
    RecordingBattle &second = MakeBattle();
    second.UpdateGame(kBattleStep);
    HitCurrentRing(second);
    Run(second, 800);
    HitCurrentRing(second);
    Run(second, 800);
    HitCurrentRing(second);
    ASSERT_TRUE(second.hitPending);
    // The time runs out while the inner ring's flash is still running. Neither that nor the end of
    // the idle clip, the other cause of an attack, may cancel a shot already earned.
    second.aimLeft = kBattleStep;
    second.UpdateGame(kBattleStep);
    second.OnVideoCompleted(MinigameCE8Final::kIdleClip);
    EXPECT_EQ(second.GameState, MinigameCE8Final::kAiming);
    Run(second, 800);
    EXPECT_EQ(second.GameState, MinigameCE8Final::kShot) << "the shot goes ahead";
}

TEST_F(FinalBattle, SkipFiresTheMagicShotOnlyWhileAiming)
{
    RecordingBattle &battle = MakeBattle();
    battle.Skip();
    EXPECT_EQ(battle.GameState, MinigameCE8Final::kNotStarted);
    battle.UpdateGame(kBattleStep);
    battle.Skip();
    EXPECT_EQ(battle.GameState, MinigameCE8Final::kShot);
    // Skipping jumps to the last element, so this single shot raises it to 3 and wins the battle.
    EXPECT_EQ(battle.element, 2);
    EXPECT_TRUE(battle.Skipped);
    ASSERT_NE(battle.fireball, nullptr);
    // The shot is already flying, so a second skip must not fire again; the sound count stays at
    // 1.
    battle.Skip();
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_shot"), 1);
    Run(battle, 900);
    if (battle.painClip)
        battle.OnVideoCompleted(MinigameCE8Final::kPainClip);
    battle.UpdateGame(kBattleStep);
    EXPECT_EQ(battle.GameState, MinigameCE8Final::kFinished);
}

// Outside the aim neither a click nor the skip does anything.
TEST_F(FinalBattle, ClicksAndSkipsOutsideTheAimChangeNothing)
{
    for (int state : {MinigameCE8Final::kNotStarted, MinigameCE8Final::kAttack, MinigameCE8Final::kShot,
                      MinigameCE8Final::kWon}) {
        SCOPED_TRACE(state);
        RecordingBattle &battle = MakeBattle();
        // The first update would start the aim, so kNotStarted has to be tested on a battle that
        // has not been updated.
        if (state != MinigameCE8Final::kNotStarted) {
            battle.UpdateGame(kBattleStep);
            Run(battle, 1000);
            battle.SetGameState(state, 500);
        }
        ASSERT_EQ(battle.GameState, state);
        // A ring left running under the attack or the shot would take the click.
        battle.currentRing = battle.rings[0].get();
        // With a running ring in place, the battle's state is the one thing left that can refuse
        // the click.
        battle.currentRing->state = CFinalRing::kRunning;
        SoundLog::played.clear();
        battle.GameMouseDown(681, 605, 1, 1);
        battle.Skip();
        EXPECT_FALSE(battle.hitPending || battle.missPending);
        EXPECT_TRUE(SoundLog::played.empty());
        EXPECT_EQ(battle.GameState, state);
        EXPECT_FALSE(battle.Skipped);
    }
}

TEST_F(FinalBattle, ANewShotReplacesAFireballStillBursting)
{
    RecordingBattle &battle = MakeBattle();
    battle.UpdateGame(kBattleStep);
    battle.Skip();
    // 600 ms is past the flight but still within the burst, which the check on kBursting confirms
    // before the new shot is made.
    Run(battle, 600);
    ASSERT_NE(battle.fireball, nullptr);
    ASSERT_EQ(battle.fireball->state, CFinalFireball::kBursting);
    battle.CreateFireball();
    EXPECT_EQ(battle.fireball->state, CFinalFireball::kFlying);
}

TEST_F(FinalBattle, WithoutAVideoLayerThePainAndTheAttackEndInTheNextUpdate)
{
    RecordingBattle &battle = MakeBattle();
    ASSERT_EQ(battle.idleClip, nullptr) << "the fixture installs no video layer";
    battle.UpdateGame(kBattleStep);
    battle.Skip();
    // Capturing starts before the shot lands, because the message about the missing clip is
    // written at that moment.
    LogCapture log;
    // Stops at the update that raises the element or leaves the shot, and after 2 seconds at the
    // latest.
    for (int update = 0; update < 100 && battle.GameState == MinigameCE8Final::kShot && battle.element == 2; ++update)
        battle.UpdateGame(kBattleStep);
    EXPECT_EQ(battle.element, 3) << "the missing pain clip ended the shot";
    EXPECT_NE(log.text().find("VIDEO_CE_8_LEO_MONSTER_PAIN cannot be made"), std::string::npos);
    EXPECT_TRUE(battle.IsFinished());

    RecordingBattle &attacked = MakeBattle();
    attacked.UpdateGame(kBattleStep);
    attacked.SetGameState(MinigameCE8Final::kAttack, MinigameCE8Final::kAttackMs);
    attacked.UpdateGame(kBattleStep);
    // One update both ends the attack for want of a clip and takes its 20 ms off the new waiting
    // time. The hit is heard one update later.
    EXPECT_EQ(attacked.GameTime, MinigameCE8Final::kAfterAttackMs - kBattleStep) << "the missing attack clip ended";
    attacked.UpdateGame(kBattleStep);
    EXPECT_EQ(SoundLog::Count(L"ce_8_mg_hit"), 1);
}

TEST_F(FinalBattle, HudPanelMessagesOfShowHideAndEveryAim)
{
    RecordingBattle &battle = MakeBattle();
    battle.OnShow();
    battle.OnHide();
    // OnShow and OnHide leave the panel alone until the battle has taken it with the first aim;
    // afterwards hiding sends 1 and showing sends 0.
    EXPECT_TRUE(battle.panel.empty()) << "nothing before the first aim";
    battle.UpdateGame(kBattleStep);
    battle.OnHide();
    battle.OnShow();
    EXPECT_EQ(battle.panel, (std::vector<int>{0, 1, 0}));
}

TEST_F(FinalBattle, TheHintPointsAtTheScreenOnlyBeforeTheStartWithTheItem)
{
    RecordingBattle &battle = MakeBattle();
    int x = -1, y = -1, w = -1, h = -1;
    std::wstring item = L"unchanged";
    // The test puts no item on the panel, so the hint is refused and the item name stays
    // untouched. The case with the item is in MinigameCE8FinalHintRunTest.cpp, which has an
    // inventory.
    EXPECT_FALSE(battle.GetHintTarget(&x, &y, &w, &h, &item));
    EXPECT_FALSE(battle.GetHintTarget(nullptr, &y, &w, &h, &item));
    EXPECT_EQ(item, L"unchanged");
}

struct BattleLoadRow {
    int state;
    int time;
    int loadedState;
    int loadedTime;
    // Whether loading by itself runs the finish action, as it does for a battle saved as finished.
    bool finishes;
};

TEST_F(FinalBattle, LoadResumesAFreshAimAndReplaysTheOthers)
{
    // An attack (2) or a shot (3) loads as aiming (1) and keeps its time. Times are held in range:
    // -50 becomes 0, 2000000000 becomes 15000 while aiming, and 99999 becomes 10 once won. A
    // finished battle (5) gets time 0, and the unknown states 9 and -1 give a fresh start.
    const BattleLoadRow rows[] = {
        {0, 0, 0, 0, false},      {1, 500, 1, 500, false},   {2, 9000, 1, 9000, false}, {3, 700, 1, 700, false},
        {4, 10, 4, 10, false},    {4, 99999, 4, 10, false},  {5, 0, 5, 0, true},        {5, 4000, 5, 0, true},
        {9, 300, 0, 0, false},    {-1, 300, 0, 0, false},    {1, -50, 1, 0, false},     {2, 2000000000, 1, 15000, false},
    };
    for (const BattleLoadRow &row : rows) {
        // Called for the new manager alone; the battle under test is the one LoadBattle adds to
        // it.
        MakeBattle();
        QVGame::GetServiceTrace().Clear();
        QVCommon::CDataContainer node(kBattleId);
        node.SetInt(L"GameState", row.state);
        node.SetInt(L"GameTime", row.time);
        node.SetInt(L"GameTimeFull", row.time);
        LogCapture log;
        RecordingBattle &loaded = LoadBattle(node);
        // Checks both directions: the message must appear for a state outside 0 to 5 and must be
        // absent for the others.
        EXPECT_EQ(log.text().find("loads as a fresh start") != std::string::npos, row.state < 0 || row.state > 5)
            << row.state;
        EXPECT_EQ(loaded.GameState, row.loadedState) << row.state << " " << row.time;
        EXPECT_EQ(loaded.GameTime, row.loadedTime) << row.state << " " << row.time;
        EXPECT_EQ(Started(MinigameCE8Final::kFinishAction), row.finishes) << row.state;
        if (row.loadedState == 1)
            EXPECT_EQ(loaded.currentRing, loaded.rings[0].get());
        EXPECT_EQ(loaded.element, 0) << "the element is not saved";
        QVCommon::CDataContainer again(kBattleId);
        loaded.Save(&again);
        // -7 is the default for a missing entry, so a battle that has not started must save no
        // state at all. The others save the state they loaded into: a saved attack comes back as
        // 1.
        EXPECT_EQ(again.GetInt(L"GameState", -7), row.loadedState == 0 ? -7 : row.loadedState);
    }
}

// The battle's lifecycle, row by row: each row brings a new battle to its
// state, raises its event (a clip's end when the test says so) and finds the
// state, its time and the row's steps.
TEST_F(FinalBattleWithClips, EveryLifecycleRowLeadsToItsStateWithItsSteps)
{
    using Battle = RecordingBattle;
    // A glow counts as running while its sprite's action is not over, whatever its opacity is at
    // that moment.
    const auto glowing = [](Battle &b, int sprite) { return !Game::SpriteActionOver(*b.Sprites[sprite]); };
    const struct Row {
        const char *row;
        std::function<void(Battle &)> from;
        std::function<void(Battle &)> event;
        int to;
        int time; // right after the event; -1 not asked
        std::function<void(Battle &)> steps;
    } rows[] = {
        {"0, first update", [](Battle &) {}, [](Battle &b) { b.UpdateGame(kBattleStep); }, MinigameCE8Final::kAiming,
         MinigameCE8Final::kFirstRingMs,
         [&](Battle &b) {
             EXPECT_EQ(b.currentRing, b.rings[0].get());
             EXPECT_EQ(b.currentRing->state, CFinalRing::kFadingIn);
             EXPECT_TRUE(glowing(b, MinigameCE8Final::kGlowIce));
             // The aiming time has already lost this update's step, while GameTime still holds the
             // full kFirstRingMs.
             EXPECT_EQ(b.aimLeft, MinigameCE8Final::kAimMs - kBattleStep);
             EXPECT_EQ(b.panel, std::vector<int>{0});
         }},
        {"1, hit on ring 0, flash over", [](Battle &b) { AimingOnRing(b, 0); }, HitAndWaitForTheFlash,
         MinigameCE8Final::kAiming, -1,
         [&](Battle &b) {
             EXPECT_EQ(b.currentRing, b.rings[1].get());
             EXPECT_EQ(b.rings[0]->state, CFinalRing::kFadingOut);
             EXPECT_EQ(b.rings[1]->state, CFinalRing::kFadingIn);
             // The glow goes with the ring, not the element: ring 1 lights the fire glow although
             // the element is still ice.
             EXPECT_TRUE(glowing(b, MinigameCE8Final::kGlowFire));
         }},
        {"1, hit on ring 1, flash over", [](Battle &b) { AimingOnRing(b, 1); }, HitAndWaitForTheFlash,
         MinigameCE8Final::kAiming, -1, [&](Battle &b) { EXPECT_EQ(b.currentRing, b.rings[2].get()); }},
        {"1, hit on ring 2, flash over", [](Battle &b) { AimingOnRing(b, 2); }, HitAndWaitForTheFlash,
         MinigameCE8Final::kShot, MinigameCE8Final::kShotMs,
         [&](Battle &b) {
             EXPECT_EQ(b.currentRing, nullptr);
             EXPECT_EQ(b.rings[2]->state, CFinalRing::kFadingOut);
             ASSERT_NE(b.fireball, nullptr);
             EXPECT_EQ(b.fireball->state, CFinalFireball::kFlying);
             EXPECT_EQ(b.staff->recoilLeft, CFinalStaff::kRecoilMs);
             EXPECT_EQ(SoundLog::Count(L"ce_8_mg_shot"), 1);
             EXPECT_EQ(SoundLog::Count(L"ce_8_mg_ice"), 1);
         }},
        {"1, skip", [](Battle &b) { AimingOnRing(b, 0); }, [](Battle &b) { b.Skip(); }, MinigameCE8Final::kShot,
         MinigameCE8Final::kShotMs,
         [&](Battle &b) {
             EXPECT_EQ(b.element, 2);
             EXPECT_EQ(b.currentRing, nullptr);
             EXPECT_NE(b.fireball, nullptr);
             EXPECT_EQ(SoundLog::Count(L"ce_8_mg_shot"), 1);
         }},
        {"1, miss, flash over", [](Battle &b) { AimingOnRing(b, 0); },
         [](Battle &b) {
             MissCurrentRing(b);
             RunUntil(b, [&] { return !b.missPending; });
         },
         MinigameCE8Final::kAttack, MinigameCE8Final::kAttackMs,
         [&](Battle &b) {
             EXPECT_NE(b.aggressionClip, nullptr);
             EXPECT_EQ(b.currentRing, nullptr);
             EXPECT_EQ(b.rings[0]->state, CFinalRing::kFadingOut);
         }},
        {"1, the aiming time runs out", [](Battle &b) { AimingOnRing(b, 1); },
         [](Battle &b) {
             // Leaves a single step of time, so the next update brings it to 0 and starts the
             // attack.
             b.aimLeft = kBattleStep;
             b.UpdateGame(kBattleStep);
         },
         MinigameCE8Final::kAttack, MinigameCE8Final::kAttackMs,
         [&](Battle &b) {
             EXPECT_NE(b.aggressionClip, nullptr);
             EXPECT_EQ(b.rings[1]->state, CFinalRing::kFadingOut);
             Run(b, 600);
             EXPECT_FLOAT_EQ(b.Sprites[MinigameCE8Final::kGlowFire]->GetAlpha(), 0.0f) << "the glow faded";
         }},
        {"1, the idle clip ends", [](Battle &b) { AimingOnRing(b, 0); },
         [](Battle &b) { b.OnVideoCompleted(MinigameCE8Final::kIdleClip); }, MinigameCE8Final::kAttack,
         MinigameCE8Final::kAttackMs, [&](Battle &b) { EXPECT_NE(b.aggressionClip, nullptr); }},
        {"2, the aggression clip ends", Attacked,
         [](Battle &b) { b.OnVideoCompleted(MinigameCE8Final::kAggressionClip); }, MinigameCE8Final::kAttack,
         MinigameCE8Final::kAfterAttackMs,
         [&](Battle &b) {
             // The battle drops its pointer as soon as the clip ends, but the sprite stays loaded
             // until the next update.
             EXPECT_EQ(b.aggressionClip, nullptr);
             EXPECT_TRUE(Loaded(MinigameCE8Final::kAggressionClip)) << "released one update late";
             b.UpdateGame(kBattleStep);
             EXPECT_FALSE(Loaded(MinigameCE8Final::kAggressionClip));
             EXPECT_EQ(SoundLog::Count(L"ce_8_mg_hit"), 1);
             Run(b, 2 * kBattleStep);
             EXPECT_GT(b.attack->layers[Game::CFinalAttack::kFireBlock]->GetAlpha(), 0.0f) << "the fire flashes";
         }},
        {"2, the time runs out",
         [](Battle &b) {
             Attacked(b);
             // Ending the clip first puts the short kAfterAttackMs in place, so the event waits
             // for that time and not for the attack's own.
             b.OnVideoCompleted(MinigameCE8Final::kAggressionClip);
         },
         [](Battle &b) { RunUntil(b, [&] { return b.GameState != MinigameCE8Final::kAttack; }); },
         MinigameCE8Final::kAiming, MinigameCE8Final::kFirstRingMs,
         [&](Battle &b) {
             EXPECT_EQ(b.currentRing, b.rings[0].get());
             EXPECT_EQ(b.aimLeft, MinigameCE8Final::kAimMs - kBattleStep);
             EXPECT_EQ(b.panel, std::vector<int>{0});
         }},
        {"3, the flight ends", ShotFlying, [](Battle &b) { RunUntil(b, [&] { return b.painClip != nullptr; }); },
         MinigameCE8Final::kShot, -1,
         [&](Battle &b) {
             ASSERT_NE(b.fireball, nullptr);
             EXPECT_EQ(b.fireball->state, CFinalFireball::kBursting);
             // The element changes when the pain clip ends, not when the fireball lands.
             EXPECT_EQ(b.element, 0);
         }},
        {"3, the pain clip ends, a first hit", PainPlaying,
         [](Battle &b) { b.OnVideoCompleted(MinigameCE8Final::kPainClip); }, MinigameCE8Final::kAiming,
         MinigameCE8Final::kFirstRingMs,
         [&](Battle &b) {
             EXPECT_EQ(b.element, 1);
             EXPECT_EQ(b.painClip, nullptr);
             EXPECT_NE(b.idleClip, nullptr);
             EXPECT_EQ(b.currentRing, b.rings[0].get());
             b.UpdateGame(kBattleStep);
             EXPECT_FALSE(Loaded(MinigameCE8Final::kPainClip));
         }},
        {"3, the pain clip ends, the third hit",
         [](Battle &b) {
             // Set before the shot, so one landed shot counts as the third and no rings have to be
             // played.
             b.element = 2;
             PainPlaying(b);
         },
         [](Battle &b) { b.OnVideoCompleted(MinigameCE8Final::kPainClip); }, MinigameCE8Final::kWon,
         MinigameCE8Final::kWonMs,
         [&](Battle &b) {
             EXPECT_EQ(b.element, 3);
             EXPECT_EQ(b.idleClip, nullptr);
             EXPECT_FALSE(Loaded(MinigameCE8Final::kIdleClip));
             EXPECT_TRUE(b.IsBusy());
             // The finish action has to wait until the won time is over, which the next row
             // covers.
             EXPECT_FALSE(Started(MinigameCE8Final::kFinishAction));
         }},
        {"4, the time runs out, closing at once",
         [](Battle &b) {
             b.element = 2;
             PainPlaying(b);
             b.OnVideoCompleted(MinigameCE8Final::kPainClip);
             // The state is forced to open so that the row can see the battle start to close by
             // leaving it.
             b.State = QVGame::MinigameBase::kOpen;
         },
         [](Battle &b) { b.UpdateGame(kBattleStep); }, MinigameCE8Final::kFinished, 0,
         [&](Battle &b) {
             EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Minigame.ExecuteAction(CE_8_PENTHOUSE.back.finish_mg)"), 1);
             EXPECT_EQ(b.panel, std::vector<int>{0});
             EXPECT_TRUE(b.IsSolved());
             EXPECT_NE(b.State, QVGame::MinigameBase::kOpen);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.row);
        RecordingBattle &battle = MakeBattle();
        ASSERT_NE(battle.idleClip, nullptr) << "the video layer makes the idle clip";
        row.from(battle);
        // What the preparation played, traced and sent is cleared here, so the row's counts and
        // panel list hold the effects of its event and steps alone.
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        battle.panel.clear();
        row.event(battle);
        EXPECT_EQ(battle.GameState, row.to);
        if (row.time >= 0)
            EXPECT_EQ(battle.GameTime, row.time);
        row.steps(battle);
    }
}

} // namespace
