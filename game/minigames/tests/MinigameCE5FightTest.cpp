// The training room's duel on the game folder's pictures: the panel's slots,
// buttons, cursor and health bar; a dummy's raises, lunges, shield damage
// and exchanges; the duel's bout timeline, the answers as they play out,
// the defeat and its restart, the state changes, the skip, the HUD
// messages, and what a saved duel brings back.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/CBreakingSystem.h"
#include "framework/media/sound/CDelayedSound.h"
#include "game/minigames/ce5_fight/MinigameCE5Fight.h"
#include "game/minigames/ce5_fight/fight_tables.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <sstream>

using Game::MinigameCE5Fight;
using Game::MinigameCE5FightDummy;
using Game::sIntrface;
using minigametest::SoundLog;

namespace {

constexpr const wchar_t *kDuelId = L"MG_CE_5_FIGHT";
constexpr int kDuelStep = 20;

// The duel with the HUD messages it sends written down as
// "subtype value".
class RecordingDuel : public MinigameCE5Fight {
public:
    using MinigameCE5Fight::MinigameCE5Fight;
    void SendMessage(int sender, int target, int subtype, int value, const std::wstring *,
                     QVCommon::ISendMessageResult *) override
    {
        if (sender == 8 && target == 2)
            hud.push_back(std::to_wstring(subtype) + L" " + std::to_wstring(value));
    }
    std::vector<std::wstring> hud;
};

class DuelGame : public minigametest::MinigameFixture {
protected:
    RecordingDuel &Make()
    {
        manager = std::make_unique<Game::MinigameManager>();
        auto *duel = new RecordingDuel(manager.get(), std::wstring(), kDuelId);
        manager->Minigames[kDuelId].reset(duel);
        duel->Reset();
        return *duel;
    }
    // Made and stepped into its first programming phase.
    RecordingDuel &Fighting(unsigned seed = 1)
    {
        auto &duel = Make();
        QVCommon::SeedRandom(seed);
        Step(duel, MinigameCE5Fight::kResetMs);
        EXPECT_EQ(duel.GameState, MinigameCE5Fight::kFighting);
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        duel.hud.clear();
        return duel;
    }
    static void Step(MinigameCE5Fight &duel, int ms)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += kDuelStep)
            duel.UpdateGame(kDuelStep);
    }
    // The ms of stepping until the sound first plays; -1 when it never does.
    static int StepUntilSound(MinigameCE5Fight &duel, const std::wstring &sound, int limit)
    {
        const int before = SoundLog::Count(sound);
        for (int ms = kDuelStep; ms <= limit; ms += kDuelStep) {
            duel.UpdateGame(kDuelStep);
            if (SoundLog::Count(sound) > before)
                return ms;
        }
        return -1;
    }
    static void StepDummy(MinigameCE5FightDummy &dummy, int ms)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += kDuelStep)
            dummy.Update(kDuelStep);
    }
    // A seed whose first draw gives the kind (an even draw a sword).
    static unsigned SeedFor(int kind)
    {
        for (unsigned seed = 1;; ++seed) {
            QVCommon::SeedRandom(seed);
            if ((QVCommon::Random() & 1) + 1 == kind)
                return seed;
        }
    }
    static void RaiseAs(MinigameCE5FightDummy &dummy, int kind)
    {
        QVCommon::SeedRandom(SeedFor(kind));
        ASSERT_TRUE(dummy.RaiseWeapon());
        ASSERT_EQ(dummy.AttackKind(), kind);
    }
    static void Press(sIntrface &panel, int id)
    {
        QVCommon::UIButton &button = panel.Button(id);
        const int x = button.x + button.GetWidth() / 2, y = button.y + button.GetHeight() / 2;
        panel.MouseDown(x, y);
        button.MouseUp(x, y);
    }
    static float ScaleX(QVCommon::CFxSprite *sprite)
    {
        float x = 0.0f, y = 0.0f;
        sprite->GetScale(&x, &y);
        return x;
    }
    static QVCommon::Vector2 Position(QVCommon::CFxSprite *sprite)
    {
        float x = 0.0f, y = 0.0f;
        sprite->GetPosition(&x, &y);
        return {x, y};
    }
};

} // namespace

TEST_F(DuelGame, EverySpriteHasItsPicture)
{
    auto &duel = Make();
    std::vector<QVCommon::CFxSprite *> sprites(duel.Sprites.begin(), duel.Sprites.end());
    sprites.insert(sprites.end(), {duel.RightHand(), duel.Sword(), duel.Shield()});
    MinigameCE5FightDummy &dummy = duel.Dummy(3);
    sprites.insert(sprites.end(), {dummy.body, dummy.brokenOverlay, dummy.wholeShield, dummy.damagedShield,
                                   dummy.shieldPiece, dummy.chain1, dummy.chain2, dummy.sword});
    sIntrface &panel = duel.Panel();
    sprites.insert(sprites.end(), {panel.Plate(), panel.Cursor(), panel.HealthBar(), panel.LossLine(), panel.Cross(3),
                                   panel.SwordSymbol(3), panel.ShieldSymbol(3)});
    ExpectPicturesReady(sprites, L"IMAGE_CE5_MG_FIGHT_MG_MENU");
    EXPECT_EQ(panel.HealthBar()->GetWidth(), 223);
}

// Slots 0 and 2 crossed: the presses fill 1 and 3, the third and a later
// press change nothing; disabled buttons neither press nor click.
TEST_F(DuelGame, PanelPressesFillTheFreeSlotsInOrder)
{
    Make();
    sIntrface panel(Game::kFightPanelX, Game::kFightPanelY);
    Press(panel, sIntrface::kLeftButton);
    EXPECT_EQ(panel.Answer(0), sIntrface::kNoAnswer) << "a press while inactive";

    panel.SetActive(true, false);
    panel.MarkDefeated(0);
    panel.MarkDefeated(2);
    Press(panel, sIntrface::kLeftButton);
    Press(panel, sIntrface::kRightButton);
    EXPECT_EQ(panel.CurrentSlot(), 4);
    Press(panel, sIntrface::kLeftButton);
    EXPECT_EQ(std::vector<int>({panel.Answer(0), panel.Answer(1), panel.Answer(2), panel.Answer(3)}),
              std::vector<int>({0, sIntrface::kShieldAnswer, 0, sIntrface::kSwordAnswer}));
    EXPECT_EQ(SoundLog::Count(L"ce_5_mg_click"), 3);

    // A new bout keeps the crosses and clears the symbols.
    panel.SetActive(true, false);
    EXPECT_TRUE(panel.IsCrossed(0) && panel.IsCrossed(2));
    EXPECT_EQ(panel.Answer(1) + panel.Answer(3), 0);
    Press(panel, sIntrface::kRightButton);
    EXPECT_EQ(panel.Answer(1), sIntrface::kSwordAnswer);
    panel.SetActive(false, true);
    EXPECT_FALSE(panel.IsCrossed(0) || panel.IsCrossed(2));
    EXPECT_EQ(panel.Button(sIntrface::kLeftButton).state, QVCommon::UIButton::kDisabled);

    // A press of a button the panel does not have writes nothing but uses
    // up its slot.
    panel.SetActive(true, false);
    panel.OnButtonPressed(7);
    panel.OnButtonPressed(sIntrface::kLeftButton);
    EXPECT_EQ(panel.Answer(0), sIntrface::kNoAnswer);
    EXPECT_EQ(panel.Answer(1), sIntrface::kShieldAnswer);
}

// One quarter of 223 px per unit: the line starts at the old end of the
// bar and slides to its new end behind the shrinking bar.
TEST_F(DuelGame, PanelLosesHealthQuarterByQuarter)
{
    Make();
    sIntrface panel(Game::kFightPanelX, Game::kFightPanelY);
    const float left = Game::kFightPanelX + 156 + 3 - 5, top = Game::kFightPanelY + 133 + 2 - 4;
    for (int health = 4; health >= 1; --health) {
        SCOPED_TRACE(health);
        const bool emptied = panel.LoseHealth(100);
        EXPECT_EQ(emptied, health == 1);
        EXPECT_NEAR(Position(panel.LossLine()).x, left + health * 55.75f, 0.01f);
        EXPECT_NEAR(Position(panel.LossLine()).y, top, 0.01f);
        for (int ms = 0; ms < 100; ms += kDuelStep)
            panel.Update(kDuelStep);
        EXPECT_NEAR(ScaleX(panel.HealthBar()), health * 0.25f, 0.001f) << "the bar waits for the delay";
        for (int ms = 0; ms < 900; ms += kDuelStep)
            panel.Update(kDuelStep);
        EXPECT_NEAR(ScaleX(panel.HealthBar()), (health - 1) * 0.25f, 0.001f);
        EXPECT_NEAR(Position(panel.LossLine()).x, left + (health - 1) * 55.75f, 0.01f);
        EXPECT_NEAR(panel.LossLine()->GetAlpha(), 0.0f, 0.001f);
    }
    panel.RestoreHealth();
    EXPECT_EQ(panel.Health(), 4);
    for (int ms = 0; ms < 1100; ms += kDuelStep)
        panel.Update(kDuelStep);
    EXPECT_NEAR(ScaleX(panel.HealthBar()), 1.0f, 0.001f);
}

TEST_F(DuelGame, PanelCursorSoundsAlsoWhenItStaysPut)
{
    Make();
    sIntrface panel(Game::kFightPanelX, Game::kFightPanelY);
    panel.MoveCursor(0);
    EXPECT_EQ(SoundLog::played, std::vector<std::wstring>({L"ce_5_mg_cursor_start 561"}));
    for (int ms = 0; ms < 400; ms += kDuelStep)
        panel.Update(kDuelStep);
    EXPECT_EQ(SoundLog::Count(L"ce_5_mg_cursor_stop"), 1);
    panel.MoveCursor(3);
    for (int ms = 0; ms < 1000; ms += kDuelStep)
        panel.Update(kDuelStep);
    EXPECT_EQ(SoundLog::played.back(), L"ce_5_mg_cursor_stop 726");
    EXPECT_NEAR(Position(panel.Cursor()).x, 561.0f + 3 * 55, 0.01f);
}

// The panel's places: shield symbols step 53 px, swords and crosses 55.
TEST_F(DuelGame, PanelSymbolsStandAtTheirSteps)
{
    Make();
    sIntrface panel(Game::kFightPanelX, Game::kFightPanelY);
    for (int slot = 0; slot < sIntrface::kSlotCount; ++slot) {
        EXPECT_FLOAT_EQ(Position(panel.ShieldSymbol(slot)).x, 408 + 172 + 53.0f * slot);
        EXPECT_FLOAT_EQ(Position(panel.SwordSymbol(slot)).x, 408 + 177 + 55.0f * slot);
        EXPECT_FLOAT_EQ(Position(panel.Cross(slot)).x, 408 + 169 + 55.0f * slot);
    }
}

// Whatever the draws, one kind never comes four times in a row; otherwise
// the draw's parity decides.
TEST_F(DuelGame, DummyNeverRaisesOneKindFourTimesInARow)
{
    Make();
    bool forced = false;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        MinigameCE5FightDummy dummy(1, nullptr, 319, 200, 320, -79);
        QVCommon::SeedRandom(seed);
        std::vector<int> draws;
        for (int i = 0; i < 60; ++i)
            draws.push_back((QVCommon::Random() & 1) + 1);
        QVCommon::SeedRandom(seed);
        int run = 0, previous = 0;
        for (int i = 0; i < 60; ++i) {
            ASSERT_TRUE(dummy.RaiseWeapon());
            const int kind = dummy.AttackKind();
            run = kind == previous ? run + 1 : 1;
            previous = kind;
            ASSERT_LE(run, 3) << "seed " << seed << " raise " << i;
            EXPECT_EQ(dummy.RunLength(), run);
            if (kind != draws[static_cast<size_t>(i)])
                forced = true;
        }
    }
    EXPECT_TRUE(forced) << "no seed drew a fourth of a kind: the rule went untested";
}

// Swords meeting lengthen the closing wait; the lunge ends 1000 ms plus it
// after the attack, with the arms where the attack left them.
TEST_F(DuelGame, DummyClosingWaitAndArmsByKindAndGuard)
{
    Make();
    struct Row {
        int kind, guard, closing;
        float swordShoulder, shieldHand;
    };
    const Row rows[] = {
        {MinigameCE5FightDummy::kSwordKind, 1, 500, 350.0f, 50.0f},
        {MinigameCE5FightDummy::kSwordKind, 2, 700, 357.0f, 50.0f},
        {MinigameCE5FightDummy::kSwordKind, 0, 500, 340.0f, 0.0f},
        {MinigameCE5FightDummy::kShieldKind, 0, 500, 0.0f, 50.0f},
        {MinigameCE5FightDummy::kShieldKind, 1, 500, 0.0f, 50.0f},
        {MinigameCE5FightDummy::kShieldKind, 2, 500, 0.0f, 50.0f},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " guard " << row.guard);
        MinigameCE5FightDummy dummy(2, nullptr, 524, 199, 320, -75);
        RaiseAs(dummy, row.kind);
        StepDummy(dummy, 700);
        EXPECT_EQ(dummy.GetState(), MinigameCE5FightDummy::kRaised);
        ASSERT_TRUE(dummy.Attack(row.guard));
        EXPECT_EQ(dummy.ClosingWait(), row.closing);
        int returned = 0;
        for (int ms = kDuelStep; ms <= 3000 && !returned; ms += kDuelStep) {
            dummy.Update(kDuelStep);
            if (dummy.GetState() == MinigameCE5FightDummy::kReturning)
                returned = ms;
        }
        EXPECT_EQ(returned, 1000 + row.closing + kDuelStep);
        EXPECT_NEAR(dummy.swordShoulder->GetAngle(), row.swordShoulder, 0.01f);
        if (row.kind == MinigameCE5FightDummy::kShieldKind || row.guard == 2)
            EXPECT_NEAR(dummy.shieldHand->GetAngle(), row.shieldHand, 0.01f);
        EXPECT_EQ(SoundLog::Count(L"ce_5_mg_out_2"), 1);
        StepDummy(dummy, 1000);
        EXPECT_EQ(dummy.GetState(), MinigameCE5FightDummy::kRest);
        SoundLog::played.clear();
    }
}

// The lunge's two waypoints, a third and two thirds of the way, in floats.
TEST_F(DuelGame, DummyLungesThroughItsThirds)
{
    Make();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const Game::FightDummyRow &row = Game::kFightDummies[n - 1];
        MinigameCE5FightDummy dummy(n, nullptr, row.restX, row.restY, row.targetX, row.targetY);
        ASSERT_TRUE(dummy.Attack(0));
        dummy.Update(400);
        EXPECT_NEAR(Position(dummy.body).x, row.restX + (row.targetX - row.restX) / 3.0f, 0.01f);
        EXPECT_NEAR(Position(dummy.body).y, row.restY + (row.targetY - row.restY) / 3.0f, 0.01f);
        EXPECT_NEAR(ScaleX(dummy.body), 0.556f, 0.001f);
        dummy.Update(350);
        EXPECT_NEAR(Position(dummy.body).x, row.restX + 2.0f * (row.targetX - row.restX) / 3.0f, 0.01f);
        EXPECT_NEAR(Position(dummy.body).y, row.restY + 2.0f * (row.targetY - row.restY) / 3.0f, 0.01f);
        dummy.Update(250);
        EXPECT_NEAR(Position(dummy.body).x, static_cast<float>(row.targetX), 0.01f);
        EXPECT_NEAR(ScaleX(dummy.body), 1.0f, 0.001f);
    }
}

// The duel's own dummies lunge through the points of their rows: a third
// and two thirds of the way from rest to target, in floats.
TEST_F(DuelGame, EachDummyLungesThroughItsTwoPoints)
{
    auto &duel = Make();
    const QVCommon::Vector2 points[4][2] = {{{319.33334f, 107.0f}, {319.66666f, 14.0f}},
                                            {{456.0f, 107.66667f}, {388.0f, 16.333334f}},
                                            {{583.3333f, 106.66667f}, {451.66666f, 14.333333f}},
                                            {{721.3333f, 106.66667f}, {520.6667f, 13.333333f}}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        MinigameCE5FightDummy &dummy = duel.Dummy(i);
        ASSERT_TRUE(dummy.Attack(MinigameCE5FightDummy::kNoGuard));
        dummy.Update(400);
        EXPECT_NEAR(Position(dummy.body).x, points[i][0].x, 0.01f);
        EXPECT_NEAR(Position(dummy.body).y, points[i][0].y, 0.01f);
        dummy.Update(350);
        EXPECT_NEAR(Position(dummy.body).x, points[i][1].x, 0.01f);
        EXPECT_NEAR(Position(dummy.body).y, points[i][1].y, 0.01f);
    }
}

// Three hits: whole shield out and the damaged one in with 10 pieces, the
// damaged one out with 25, then the broken overlay and no pieces.
TEST_F(DuelGame, DummyShieldBreaksInThreeHits)
{
    Make();
    MinigameCE5FightDummy dummy(3, nullptr, 715, 199, 320, -78);
    const int pieces[] = {10, 25, 0};
    for (int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE(hit);
        SoundLog::played.clear();
        dummy.TakeShieldHit();
        EXPECT_EQ(dummy.ShieldDamage(), hit + 1);
        StepDummy(dummy, 1100);
        EXPECT_EQ(SoundLog::Count(L"ce_5_mg_hit_player_shield_" + std::to_wstring(hit + 1)), 1);
        StepDummy(dummy, 80);
        EXPECT_EQ(dummy.Breaking(), nullptr);
        StepDummy(dummy, 20);
        if (pieces[hit] == 0) {
            EXPECT_EQ(dummy.Breaking(), nullptr);
        } else {
            const QVGame::CBreakingSystem *breaking = dummy.Breaking();
            ASSERT_NE(breaking, nullptr);
            EXPECT_EQ(breaking->pieceCount, pieces[hit]);
            EXPECT_EQ(breaking->running, 1);
            EXPECT_EQ(breaking->runLength, 2000);
            EXPECT_FLOAT_EQ(breaking->speedMin.x, 8.0f);
            EXPECT_FLOAT_EQ(breaking->speedMax.y, 10.0f);
            EXPECT_FLOAT_EQ(breaking->acceleration.x, -1.5f);
            EXPECT_FLOAT_EQ(breaking->acceleration.y, 6.0f);
            EXPECT_FLOAT_EQ(breaking->spinMax.z, 0.0f);
        }
        StepDummy(dummy, 200);
        const float alphas[3][4] = {{0, 1, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 1}};
        EXPECT_NEAR(dummy.wholeShield->GetAlpha(), alphas[hit][0], 0.01f);
        EXPECT_NEAR(dummy.damagedShield->GetAlpha(), alphas[hit][1], 0.01f);
        EXPECT_NEAR(dummy.shieldShoulderPatch->GetAlpha(), alphas[hit][2], 0.01f);
        EXPECT_NEAR(dummy.brokenOverlay->GetAlpha(), alphas[hit][3], 0.01f);
        StepDummy(dummy, 2000);
        EXPECT_EQ(dummy.Breaking(), nullptr) << "a finished run is deleted";
    }
    EXPECT_FALSE(dummy.RaiseWeapon());
    EXPECT_FALSE(dummy.Attack(0));
}

// A broken dummy returning is hauled up and crossed; lowered again it is
// fresh. A pending exchange swaps a damaged dummy (keeping its overlay)
// and leaves an intact one at rest.
TEST_F(DuelGame, DummyStatesFromRestToExchanged)
{
    Make();
    sIntrface panel(Game::kFightPanelX, Game::kFightPanelY);
    MinigameCE5FightDummy dummy(2, &panel, 524, 199, 320, -75);
    for (int hit = 0; hit < 3; ++hit)
        dummy.TakeShieldHit();
    StepDummy(dummy, 1400);
    dummy.ResetPose();
    EXPECT_EQ(dummy.GetState(), MinigameCE5FightDummy::kHauled);
    EXPECT_TRUE(panel.IsCrossed(1));
    StepDummy(dummy, 1400);
    EXPECT_EQ(dummy.GetState(), MinigameCE5FightDummy::kGone);
    EXPECT_NEAR(Position(dummy.body).y, -333.0f, 0.01f);
    dummy.LowerReplacement();
    EXPECT_EQ(dummy.GetState(), MinigameCE5FightDummy::kExchanging);
    EXPECT_EQ(dummy.brokenOverlay->GetAlpha(), 0.0f);
    StepDummy(dummy, 4100);
    EXPECT_EQ(dummy.GetState(), MinigameCE5FightDummy::kRest);
    EXPECT_EQ(dummy.ShieldDamage(), 0);
    EXPECT_NEAR(Position(dummy.body).y, 199.0f, 0.01f);

    // Pending with a damaged shield: exchanged, the overlay as it was.
    dummy.TakeShieldHit();
    dummy.brokenOverlay->SetAlpha(0.5f);
    dummy.SetExchangePending(true);
    dummy.ResetPose();
    EXPECT_EQ(dummy.GetState(), MinigameCE5FightDummy::kExchanging);
    EXPECT_FALSE(dummy.ExchangePending());
    StepDummy(dummy, 2200);
    EXPECT_EQ(dummy.GetState(), MinigameCE5FightDummy::kRest);
    EXPECT_EQ(dummy.ShieldDamage(), 0);
    EXPECT_EQ(dummy.wholeShield->GetAlpha(), 1.0f);
    EXPECT_EQ(dummy.brokenOverlay->GetAlpha(), 0.5f);
    EXPECT_EQ(SoundLog::Count(L"ce_5_mg_change_drop"), 2);

    // Pending with an intact shield: just back at rest.
    dummy.SetExchangePending(true);
    dummy.ResetPose();
    EXPECT_EQ(dummy.GetState(), MinigameCE5FightDummy::kRest);
    EXPECT_FALSE(dummy.ExchangePending());
}

// Raises at 0, 2000, 4000 and 6000 ms of the bout, attacks 8000 ms in and
// every 3000 after, the next bout 12000 ms into the execution plus 1200.
TEST_F(DuelGame, ABoutRunsOnItsTimeline)
{
    auto &duel = Fighting();
    // Every attack blocked: no defeat delays the next bout.
    for (int slot = 0; slot < 4; ++slot)
        Press(duel.Panel(), sIntrface::kLeftButton);
    std::vector<int> raised(4, -1), attacked(4, -1);
    int nextBout = -1, fighting = -1;
    for (int ms = 0; ms <= 22000; ms += kDuelStep) {
        for (int i = 0; i < 4; ++i) {
            const int state = duel.Dummy(i).GetState();
            if (raised[i] < 0 && state == MinigameCE5FightDummy::kRaising)
                raised[i] = ms;
            if (attacked[i] < 0 && state == MinigameCE5FightDummy::kLunging)
                attacked[i] = ms;
        }
        if (nextBout < 0 && duel.GameState == MinigameCE5Fight::kAboutToBegin)
            nextBout = ms;
        if (nextBout >= 0 && fighting < 0 && duel.GameState == MinigameCE5Fight::kFighting)
            fighting = ms;
        duel.UpdateGame(kDuelStep);
    }
    // The first raise comes in the update that starts the fight, the first
    // attack in the one that ends the programming (its own 20 ms counted).
    EXPECT_EQ(raised, std::vector<int>({0, 2000, 4000, 6000}));
    EXPECT_EQ(attacked, std::vector<int>({7980, 10980, 13980, 16980}));
    EXPECT_EQ(nextBout, 7980 + 12000 - 20);
    EXPECT_EQ(fighting, nextBout + 1200);
    EXPECT_EQ(duel.Panel().Health(), 4);
}

// Each answer to each kind: the health lost and when the answer's sound
// plays after the attack.
TEST_F(DuelGame, EachAnswerPlaysOutWithItsSoundAndCost)
{
    const struct Row {
        int kind, guard;
        const wchar_t *sound;
        int soundAt;
        int healthLost;
    } rows[] = {
        {MinigameCE5FightDummy::kSwordKind, 1, L"ce_5_mg_hit_sword_shield", 1080, 0},
        {MinigameCE5FightDummy::kSwordKind, 2, L"ce_5_mg_hit_shield_body", 1600, 1},
        {MinigameCE5FightDummy::kSwordKind, 0, L"ce_5_mg_hit_sword_body", 1000, 1},
        {MinigameCE5FightDummy::kShieldKind, 1, L"ce_5_mg_hit_shield_shield", 1080, 0},
        {MinigameCE5FightDummy::kShieldKind, 2, L"ce_5_mg_hit_player_shield_1", 1100, 0},
        {MinigameCE5FightDummy::kShieldKind, 0, L"ce_5_mg_hit_shield_body", 1100, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " guard " << row.guard);
        auto &duel = Fighting(SeedFor(row.kind));
        if (row.guard != 0)
            Press(duel.Panel(), row.guard == 1 ? sIntrface::kLeftButton : sIntrface::kRightButton);
        Step(duel, 8000);
        ASSERT_EQ(duel.Dummy(0).GetState(), MinigameCE5FightDummy::kLunging);
        EXPECT_EQ(duel.Dummy(0).AttackKind(), row.kind);
        EXPECT_NEAR(StepUntilSound(duel, row.sound, 2000), row.soundAt, 2 * kDuelStep);
        Step(duel, 500);
        EXPECT_EQ(duel.Panel().Health(), 4 - row.healthLost);
    }
}

// A dummy without a shield cannot bash: no answer and sword answers to it
// cost nothing.
TEST_F(DuelGame, AShieldlessDummyCostsNothing)
{
    for (int guard : {0, 2}) {
        SCOPED_TRACE(guard);
        auto &duel = Fighting(SeedFor(guard == 0 ? MinigameCE5FightDummy::kShieldKind : MinigameCE5FightDummy::kSwordKind));
        duel.Dummy(0).TakeShieldHit();
        duel.Dummy(0).TakeShieldHit();
        if (guard == 2)
            Press(duel.Panel(), sIntrface::kRightButton);
        Step(duel, 9800);
        EXPECT_EQ(duel.Panel().Health(), 4);
        EXPECT_EQ(SoundLog::Count(L"ce_5_mg_hit_shield_body"), 0);
    }
}

// A broken dummy's slot is crossed at its turn and the next dummy raises
// in the very next update; presses skip the crossed slot.
TEST_F(DuelGame, ABrokenDummyIsCrossedAtItsTurn)
{
    auto &duel = Make();
    for (int hit = 0; hit < 3; ++hit)
        duel.Dummy(1).TakeShieldHit();
    Step(duel, MinigameCE5Fight::kResetMs);
    Step(duel, 1980);
    EXPECT_FALSE(duel.Panel().IsCrossed(1));
    duel.UpdateGame(kDuelStep);
    EXPECT_TRUE(duel.Panel().IsCrossed(1));
    EXPECT_EQ(duel.Dummy(2).GetState(), MinigameCE5FightDummy::kRest);
    duel.UpdateGame(kDuelStep);
    EXPECT_EQ(duel.Dummy(2).GetState(), MinigameCE5FightDummy::kRaising);
    Press(duel.Panel(), sIntrface::kLeftButton);
    Press(duel.Panel(), sIntrface::kRightButton);
    EXPECT_EQ(duel.Panel().Answer(2), sIntrface::kSwordAnswer);
}

// Four unanswered attacks: 4000 ms after the last quarter the bar refills,
// the crosses go, and 2000 ms later a fresh programming phase begins; the
// execution timer runs on where it was.
TEST_F(DuelGame, DefeatRefillsAndRestarts)
{
    auto &duel = Fighting();
    duel.Panel().MarkDefeated(3);
    for (int ms = 0; ms < 20000 && duel.defeatTimer == 0; ms += kDuelStep)
        duel.UpdateGame(kDuelStep);
    ASSERT_EQ(duel.Panel().Health(), 0);
    ASSERT_EQ(duel.defeatTimer, 4000);
    Step(duel, 3980);
    const int execution = duel.executionTimer;
    EXPECT_TRUE(duel.Panel().IsCrossed(3));
    duel.UpdateGame(kDuelStep);
    EXPECT_EQ(duel.Panel().Health(), 4);
    EXPECT_FALSE(duel.Panel().IsCrossed(3));
    EXPECT_EQ(duel.GameState, MinigameCE5Fight::kAboutToBegin);
    EXPECT_EQ(duel.GameTime, 2000);
    EXPECT_EQ(duel.executionTimer, execution) << "the execution timer is not reset";
    EXPECT_EQ(duel.programmingTimer, -1);
    Step(duel, 2000);
    EXPECT_EQ(duel.GameState, MinigameCE5Fight::kFighting);
    EXPECT_EQ(duel.hud, std::vector<std::wstring>({L"4 0", L"0 0"}));
}

// After a defeat the damaged dummies are exchanged, the hauled ones
// lowered, and the lunging one is exchanged once back at rest.
TEST_F(DuelGame, DefeatExchangesDamagedDummies)
{
    auto &duel = Fighting();
    duel.Dummy(2).TakeShieldHit();
    for (int hit = 0; hit < 3; ++hit)
        duel.Dummy(3).TakeShieldHit();
    duel.Dummy(3).ResetPose();
    StepDummy(duel.Dummy(3), 1400);
    ASSERT_EQ(duel.Dummy(3).GetState(), MinigameCE5FightDummy::kGone);
    duel.OnPlayerDefeated();
    EXPECT_EQ(duel.Dummy(0).ExchangePending(), true);
    EXPECT_EQ(duel.Dummy(2).GetState(), MinigameCE5FightDummy::kExchanging);
    EXPECT_EQ(duel.Dummy(3).GetState(), MinigameCE5FightDummy::kExchanging);
    for (int i : {2, 3})
        StepDummy(duel.Dummy(i), 4600);
    for (int i : {2, 3}) {
        EXPECT_EQ(duel.Dummy(i).GetState(), MinigameCE5FightDummy::kRest) << i;
        EXPECT_EQ(duel.Dummy(i).ShieldDamage(), 0) << i;
    }
}

// Only (any, 1), (1, 2) and (2, 3) change anything.
TEST_F(DuelGame, SetStateActsOnlyOnItsPairs)
{
    for (int from = 0; from <= 4; ++from)
        for (int to = 0; to <= 4; ++to) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            auto &duel = Make();
            duel.GameState = from;
            duel.GameTime = duel.GameTimeFull = 7;
            duel.SetState(to, 300);
            const bool accepted = to == 1 || (from == 1 && to == 2) || (from == 2 && to == 3);
            EXPECT_EQ(duel.GameState, accepted ? to : from);
            EXPECT_EQ(duel.GameTime, accepted ? 300 : 7);
        }
}

TEST_F(DuelGame, SkipWinsOnlyWhileFighting)
{
    for (int state = 0; state <= 4; ++state) {
        SCOPED_TRACE(state);
        auto &duel = Make();
        duel.GameState = state;
        duel.Skip();
        EXPECT_EQ(duel.Skipped, state == MinigameCE5Fight::kFighting);
        EXPECT_EQ(duel.GameState, state == MinigameCE5Fight::kFighting ? MinigameCE5Fight::kWon : state);
    }
}

// The win: caption and voice, arms lowered, 2000 ms later the HUD opens,
// the end action runs once and the duel closes solved.
TEST_F(DuelGame, FourBrokenDummiesWin)
{
    auto &duel = Fighting();
    for (int i = 0; i < 4; ++i) {
        for (int hit = 0; hit < 3; ++hit)
            duel.Dummy(i).TakeShieldHit();
        duel.Dummy(i).ResetPose();
    }
    Step(duel, 1500);
    EXPECT_EQ(duel.GameState, MinigameCE5Fight::kWon);
    EXPECT_EQ(SoundLog::Count(L"ce_5_bbt_shiri"), 1);
    EXPECT_TRUE(duel.IsFinished());
    Step(duel, 2000);
    EXPECT_TRUE(duel.IsSolved());
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Minigame.ExecuteAction(CE_5_TRAINING_ROOM.mask_mg.end)"), 1);
    EXPECT_EQ(duel.hud, std::vector<std::wstring>({L"4 1", L"0 1"}));
}

// A skip during the defeat wait wins for good: the wait ends with the win,
// so the fight never starts over nor closes the HUD again.
TEST_F(DuelGame, AWinEndsTheDefeatWait)
{
    auto &duel = Fighting();
    duel.OnPlayerDefeated();
    Step(duel, 2500);
    duel.Skip();
    EXPECT_EQ(duel.defeatTimer, 0);
    Step(duel, 4000);
    EXPECT_EQ(duel.GameState, MinigameCE5Fight::kSolved);
    EXPECT_EQ(duel.hud, std::vector<std::wstring>({L"4 1", L"0 1"}));
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Minigame.ExecuteAction(CE_5_TRAINING_ROOM.mask_mg.end)"), 1);
}

TEST_F(DuelGame, HudPanelFollowsShowAndHideWhileFighting)
{
    auto &duel = Make();
    EXPECT_EQ(duel.hud, std::vector<std::wstring>({L"4 0", L"0 0"})) << "reset";
    for (int state = 0; state <= 4; ++state) {
        SCOPED_TRACE(state);
        duel.GameState = state;
        duel.hud.clear();
        duel.OnShow();
        duel.OnHide();
        const bool fighting = state == 1 || state == 2;
        EXPECT_EQ(duel.hud, fighting ? std::vector<std::wstring>({L"4 0", L"4 1"}) : std::vector<std::wstring>());
    }
}

// Input counts only on the buttons while fighting; nothing is outside.
TEST_F(DuelGame, AClickInTheBottomBandNeverCloses)
{
    auto &duel = Fighting();
    duel.State = QVGame::MinigameBase::kOpen;
    duel.MouseDown(683, 790, 0, 1);
    duel.MouseUp(683, 790, 0, 1);
    EXPECT_EQ(duel.State, QVGame::MinigameBase::kOpen);
    EXPECT_FALSE(duel.IsOutside(0, 799));
    duel.GameState = MinigameCE5Fight::kAboutToBegin;
    QVCommon::UIButton &left = duel.Panel().Button(sIntrface::kLeftButton);
    const int x = left.x + left.GetWidth() / 2, y = left.y + left.GetHeight() / 2;
    duel.GameMouseDown(x, y, 0, 1);
    duel.GameMouseUp(x, y, 0, 1);
    EXPECT_EQ(duel.Panel().Answer(0), sIntrface::kNoAnswer) << "released outside the fight";
}

// Each saved state comes back by its way in; values no play writes begin
// the fight afresh or are cut into bounds.
TEST_F(DuelGame, SavedDuelsComeBackByTheirWayIn)
{
    const struct Row {
        const wchar_t *node;
        int state, time;
        int voices;
    } rows[] = {
        {L"", 1, 1000, 0},
        {L"GameState=1 GameTime=500", 1, 500, 0},
        {L"GameState=2", 2, 0, 0},
        {L"GameState=3 GameTime=1500", 3, 1000, 1},
        {L"GameState=4", 4, 0, 0},
        {L"GameState=9 GameTime=500", 1, 1000, 0},
        {L"GameState=-1", 1, 1000, 0},
        {L"GameState=1 GameTime=-50", 1, 0, 0},
        {L"GameState=1 GameTime=2147483647", 1, 2000, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QVCommon::WStringToString(row.node));
        Make();
        QVCommon::CDataContainer node(kDuelId);
        std::wistringstream keys(row.node);
        for (std::wstring pair; keys >> pair;)
            node.SetInt(pair.substr(0, pair.find(L'=')), std::stoi(pair.substr(pair.find(L'=') + 1)));
        SoundLog::played.clear();
        auto *loaded = new RecordingDuel(manager.get(), std::wstring(), kDuelId);
        manager->Minigames[L"loaded"].reset(loaded);
        LogCapture log;
        loaded->Load(&node);
        const bool resumable = node.HasInt(L"GameState") && node.GetInt(L"GameState", 0) >= 1 &&
                               node.GetInt(L"GameState", 0) <= 4;
        EXPECT_EQ(log.text().find("starts afresh") == std::string::npos, resumable) << "a fresh start is logged";
        EXPECT_EQ(loaded->GameState, row.state);
        EXPECT_EQ(loaded->GameTime, row.time);
        EXPECT_EQ(SoundLog::Count(L"ce_5_bbt_shiri"), row.voices);
        EXPECT_EQ(loaded->Panel().Health(), 4);
        QVGame::GetServiceTrace().Clear();
        loaded->State = QVGame::MinigameBase::kOpen;
        Step(*loaded, 3000);
        EXPECT_GE(loaded->GameState, MinigameCE5Fight::kAboutToBegin) << "a loaded duel never waits for a reset";
        const int ends = QVGame::GetServiceTrace().Count(L"Minigame.ExecuteAction(CE_5_TRAINING_ROOM.mask_mg.end)");
        EXPECT_EQ(ends, row.state == 3 ? 1 : 0) << "state 4 closes without a second end action";
        EXPECT_EQ(loaded->State != QVGame::MinigameBase::kOpen, row.state >= 3) << "only a won duel closes";
        if (row.state >= 3)
            EXPECT_EQ(std::vector<std::wstring>(loaded->hud.end() - 2, loaded->hud.end()),
                      std::vector<std::wstring>({L"4 1", L"0 1"}))
                << "a won duel closes with the HUD given back";
    }
}

TEST_F(DuelGame, SaveWritesOnlyWhatIsNotZero)
{
    auto &duel = Fighting();
    QVCommon::CDataContainer node(kDuelId);
    duel.Save(&node);
    EXPECT_EQ(node.GetInt(L"GameState", 0), 2);
    EXPECT_FALSE(node.HasInt(L"GameTime"));
    EXPECT_FALSE(node.HasInt(L"GameTimeFull"));
}
