// The ritual room's skull fight on the game folder's pictures: its state
// pairs, where a shot ends, how the bar stops aim, the shots it refuses, the
// skulls' places and pushes, the bars' sounds and middle, the fireballs'
// flights, drifts and bursts, the end of the skull phase, a clip that never
// ends, the cursor's switches and what a saved game brings back.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/minigames/mg26_skulls/Minigame26Skulls.h"
#include "game/minigames/mg26_skulls/skull_fight_tables.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <cmath>

using Game::CAimBar;
using Game::CFireball;
using Game::CFloatingSkull;
using Game::Minigame26Skulls;
using minigametest::SoundLog;

namespace {

// Used for the minigame and for its saved node alike, so a test's node is found under the game's
// own name.
constexpr const wchar_t *kFightId = L"MG_26_SKULLS";

// Every switch of the game cursor, by name.
class SwitchRecordingCursor : public QVGame::CursorImplBase {
public:
    SwitchRecordingCursor() : CursorImplBase(false) {}
    // Notes the call and then passes it on, so the real fade state still changes and can be
    // checked beside the list. A fading switch leaves a different word than the two immediate
    // ones.
    void Show(bool visible) override
    {
        switches.push_back(visible ? L"fade in" : L"fade out");
        CursorImplBase::Show(visible);
    }
    void HideAtOnce() override
    {
        switches.push_back(L"hide");
        CursorImplBase::HideAtOnce();
    }
    void ShowAtOnce() override
    {
        switches.push_back(L"show");
        CursorImplBase::ShowAtOnce();
    }
    std::vector<std::wstring> switches;
};

// Brings the fight to a chosen phase and then works on its parts directly. Most helpers step the
// game themselves, so bars, skulls, glove and fireballs all move on together.
class SkullFight : public minigametest::MinigameFixture {
protected:
    // Hides the base's Make, so the base's version has to be called by its full name here. It
    // binds the game's type and id for the tests below.
    minigametest::Open<Minigame26Skulls> &Make() { return MinigameFixture::Make<Minigame26Skulls>(kFightId); }
    // The arrival over, the four skulls shown and still.
    minigametest::Open<Minigame26Skulls> &SkullPhase()
    {
        auto &game = Make();
        Step(game, Minigame26Skulls::kArriveMs + 20);
        EXPECT_EQ(game.GameState, Minigame26Skulls::kSkullPhase);
        // All four must have finished fading in, or a test that pushes or hits a skull would start
        // in the middle of a fade.
        for (auto &skull : game.skulls)
            EXPECT_EQ(skull->state, CFloatingSkull::kShown);
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        return game;
    }
    // The clip (none without a video layer) over, the vertical bar moving.
    minigametest::Open<Minigame26Skulls> &BarPhase()
    {
        auto &game = SkullPhase();
        // Puts the skulls back to rest, because the jump to the clip skips the shots that would
        // have removed them.
        for (auto &skull : game.skulls)
            skull->ResetHome();
        game.SetState(Minigame26Skulls::kShotClip, 0);
        // One update is enough: with no clip to wait for, the shot state gives way to the bars at
        // once.
        game.UpdateGame(10);
        EXPECT_EQ(game.GameState, Minigame26Skulls::kBarPhase);
        SoundLog::played.clear();
        return game;
    }
    static QVCommon::Vector2 Position(QVCommon::CFxSprite &sprite)
    {
        QVCommon::Vector2 at;
        sprite.GetPosition(&at.x, &at.y);
        return at;
    }
    // Reads just the horizontal scale; the vertical one is fetched because the call fills both.
    static float ScaleX(QVCommon::CFxSprite &sprite)
    {
        float x = 0.0f, y = 0.0f;
        sprite.GetScale(&x, &y);
        return x;
    }
    // The flight time a shot from the glove to (x, y, depth) takes.
    static int FlightMs(Minigame26Skulls &game, int x, int y, int depth)
    {
        // The shot starts 200 right of and 333 below the glove's position. The glove can move
        // between updates, so this must be worked out before the shot, with no update in between.
        const QVCommon::Vector2 glove = Position(*game.Sprites[Minigame26Skulls::kGlove]);
        const float dx = static_cast<float>(x) - (glove.x + 200.0f), dy = static_cast<float>(y) - (glove.y + 333.0f);
        // The distance includes the depth, at 3 units per millisecond, and the fraction is
        // dropped. For 300 across, 400 down and 1100 deep it is 1208.3 / 3, which gives 402 ms.
        return QVCommon::TruncateToInt(std::sqrt(dx * dx + dy * dy + static_cast<float>(depth * depth)) / 3.0f);
    }
    // Steps until the fireball's flight ends (its burst, drift or way out
    // begins).
    static void FlyOut(Minigame26Skulls &game, CFireball &fireball)
    {
        // Ends when the state leaves kFlying or the sprite has no action left. The 5000 ms limit
        // keeps a shot that does not end from hanging the test.
        for (int ms = 0; ms < 5000 && fireball.state == CFireball::kFlying && fireball.fireball->GetAction(); ms += 10)
            game.UpdateGame(10);
    }
    // Two clicks of the bar phase, each one update after the bar's phase was
    // set one step short of where it stops.
    static void StopBarsAt(Minigame26Skulls &game, float vertical, float horizontal)
    {
        // The update that follows adds the missing step, so the click finds the bar at exactly the
        // wanted phase.
        game.verticalBar->phase = vertical - CAimBar::kPhaseStep;
        game.UpdateGame(10);
        game.GameMouseDown(0, 0, 0, 1);
        // The first click stopped the vertical bar and gave the horizontal one its turn, so this
        // phase is set just before the second click, which fires.
        game.horizontalBar->phase = horizontal - CAimBar::kPhaseStep;
        game.UpdateGame(10);
        game.GameMouseDown(0, 0, 0, 1);
    }
};

// With the video layer, so that the shot clip is had.
class SkullFightWithClips : public SkullFight {
protected:
    // Gives the fixture a video layer, which the tests on the clip's end need. With the plain
    // fixture the clip cannot be had.
    bool PlaysClips() const override { return true; }
};

} // namespace

// Every (from, to) pair: only the listed ones change the state, each with
// its entry.
TEST_F(SkullFight, TheStatePairsAndTheirEntries)
{
    for (int from = 0; from <= Minigame26Skulls::kSolved; ++from) {
        for (int to = 0; to <= Minigame26Skulls::kSolved; ++to) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            // A fresh game for each pair, so that what one entry changes cannot help or spoil the
            // next.
            auto &game = Make();
            game.GameState = from;
            // States 1 to 3 may go anywhere, themselves included; 0 goes just to 1, 4 just to 5,
            // and 5 nowhere. That makes 20 allowed pairs out of 36.
            const bool listed = (from >= 1 && from <= 3) || (from == 0 && to == 1) || (from == 4 && to == 5);
            EXPECT_EQ(game.SetState(to, 70), listed);
            EXPECT_EQ(game.GameState, listed ? to : from);
            if (listed)
                EXPECT_EQ(game.GameTime, 70);
        }
    }

    auto &game = Make();
    QVGame::GetServiceTrace().Clear();
    // These values are set to differ from what the entry into the skull phase must leave behind,
    // so an entry that skips one of them fails below.
    game.skullsRemaining = 0;
    game.gloveAmplitude = 6;
    game.shieldActive = false;
    game.fieldHits = 3;
    game.Sprites[Minigame26Skulls::kOverlay]->SetAlpha(0.5f);
    ASSERT_TRUE(game.SetState(Minigame26Skulls::kSkullPhase, 0));
    EXPECT_EQ(game.skullsRemaining, 4);
    // The glove sways less here than with the bars, where the amplitude is 6.
    EXPECT_EQ(game.gloveAmplitude, 2);
    EXPECT_TRUE(game.shieldActive);
    EXPECT_EQ(game.fieldHits, 0);
    EXPECT_FLOAT_EQ(game.Sprites[Minigame26Skulls::kOverlay]->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(game.Sprites[Minigame26Skulls::kAimCursor]->GetAlpha(), 1.0f);
    EXPECT_TRUE(Started(L"S_26_RITUAL_ROOM.video_mg.end_skulls"));
    for (auto &skull : game.skulls)
        EXPECT_EQ(skull->state, CFloatingSkull::kFadingIn);

    // The aim cursor vanishes at once rather than fading, while the glove gets an action of its
    // own for the shot.
    ASSERT_TRUE(game.SetState(Minigame26Skulls::kShotClip, 0));
    EXPECT_FLOAT_EQ(game.Sprites[Minigame26Skulls::kAimCursor]->GetAlpha(), 0.0f);
    EXPECT_NE(game.Sprites[Minigame26Skulls::kGlove]->GetAction(), nullptr);
    ASSERT_TRUE(game.SetState(Minigame26Skulls::kBarPhase, 0));
    // The vertical bar goes first; the horizontal one stays idle until a click has stopped it.
    EXPECT_EQ(game.verticalBar->state, CAimBar::kMoving);
    EXPECT_EQ(game.horizontalBar->state, CAimBar::kIdle);
    EXPECT_EQ(game.gloveAmplitude, 6);
    EXPECT_NE(game.Sprites[Minigame26Skulls::kOverlay]->GetAction(), nullptr);

    // The hand is shown and moved away on purpose, so that the checks below prove that the arrival
    // hides it and puts it back.
    game.Hand()->SetAlpha(1.0f);
    game.Hand()->SetPosition(0, 0);
    QVGame::GetServiceTrace().Clear();
    ASSERT_TRUE(game.SetState(Minigame26Skulls::kArriving, Minigame26Skulls::kArriveMs));
    EXPECT_FLOAT_EQ(game.Hand()->GetAlpha(), 0.0f);
    EXPECT_EQ(Position(*game.Hand()), QVCommon::Vector2(-740.0f, 730.0f));
    EXPECT_FLOAT_EQ(game.Hand()->GetAngle(), 10.0f);
    EXPECT_TRUE(Started(L"S_26_RITUAL_ROOM.video_mg.show_skulls"));

    // Written directly, because this part tests the entry into the close and not the way to the
    // skull phase.
    game.GameState = Minigame26Skulls::kSkullPhase;
    ASSERT_TRUE(game.SetState(Minigame26Skulls::kClosing, 100));
    // Closing out of the skull phase jumps to the last step, whatever step was being played.
    EXPECT_EQ(game.step, Minigame26Skulls::kLastStep);
    // From the bar phase the close keeps the step.
    game.GameState = Minigame26Skulls::kBarPhase;
    game.step = 2;
    ASSERT_TRUE(game.SetState(Minigame26Skulls::kClosing, 100));
    EXPECT_EQ(game.step, 2);
    ASSERT_TRUE(game.SetState(Minigame26Skulls::kSolved, 0));
    EXPECT_TRUE(Started(L"S_26_RITUAL_ROOM.back.end_mg"));
    EXPECT_TRUE(game.IsSolved());
    EXPECT_TRUE(game.IsFinished());
}

TEST_F(SkullFight, TheRoomsDepthByThePoint)
{
    struct Row {
        int x, y, depth;
    };
    // Below y 570 the depth falls by 5 for each pixel: 571 gives 1095, and 660 gives 1100 - 90 * 5
    // = 650. Towards the left it is down to 500 at x 83 and gets no smaller at 50.
    const Row rows[] = {{683, 300, 1100}, {683, 660, 650}, {83, 300, 500}, {50, 300, 500}, {683, 570, 1100},
                        {683, 571, 1095}};
    for (const Row &row : rows)
        EXPECT_EQ(Minigame26Skulls::RoomDepth(row.x, row.y), row.depth) << row.x << ", " << row.y;
}

TEST_F(SkullFight, WhereAShotEnds)
{
    struct Row {
        int x, y;
        bool shieldActive;
        int kind;
        int depth;
        bool bounce;
        int skullA; // -1: none
    };
    // The first two rows aim at the same point: with the shield up the shot ends on the field,
    // without it in the room behind. The third lies 5 px below the first skull's hit box, which
    // ends at y 245, yet inside its zone, which reaches 335.
    const Row rows[] = {
        {700, 400, true, CFireball::kField, Minigame26Skulls::kFieldDepth, false, -1},
        {700, 400, false, CFireball::kRoom, Minigame26Skulls::RoomDepth(700, 400), false, -1},
        // In opening 2, within the first skull's zone but not its hit box.
        {390, 250, true, CFireball::kOpening, Minigame26Skulls::RoomDepth(390, 250), true, 0},
        {1000, 500, true, CFireball::kRoom, Minigame26Skulls::RoomDepth(1000, 500), false, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        auto &game = SkullPhase();
        game.shieldActive = row.shieldActive;
        // Taken before the shot, since the expected time depends on where the glove is at this
        // moment.
        const int expected = FlightMs(game, row.x, row.y, row.depth);
        CFireball *fireball = game.Shoot(row.x, row.y, 0, false);
        EXPECT_EQ(fireball->kind, row.kind);
        EXPECT_EQ(fireball->bounce, row.bounce);
        EXPECT_EQ(fireball->passDepth, 0);
        // A skull is noted even when the aim only falls within its zone; the other shots must hold
        // none.
        EXPECT_EQ(fireball->skullA, row.skullA < 0 ? nullptr : game.skulls[static_cast<size_t>(row.skullA)].get());
        EXPECT_EQ(fireball->skullB, nullptr);
        // The field holds the flight time with 200 already added, so the expected value gets the
        // same addition.
        EXPECT_EQ(fireball->flightTimePlus200, expected + 200);
        EXPECT_EQ(SoundLog::Count(L"s_26_skulls_shot"), 1);
    }

    // Into a skull's hit box: the skull's depth, the room's beyond it.
    auto &game = SkullPhase();
    CFloatingSkull &skull = *game.skulls[1];
    // Aims at the middle of the current hit box. At rest, the second skull's box of 66 by 105 at
    // (515, 78) gives (548, 130).
    const int x = skull.hitBox.x + skull.hitBox.width / 2, y = skull.hitBox.y + skull.hitBox.height / 2;
    const int expected = FlightMs(game, x, y, 750);
    CFireball *fireball = game.Shoot(x, y, 0, false);
    EXPECT_EQ(fireball->skullA, &skull);
    // The skull lies at depth 750. The room's depth is kept as well, because a shot that misses
    // the skull has to go on to it.
    EXPECT_EQ(fireball->passDepth, Minigame26Skulls::RoomDepth(x, y));
    EXPECT_EQ(fireball->flightTimePlus200, expected + 200);
    // The skull starts to fade and the count drops when the flight ends, so these checks have to
    // wait for it.
    FlyOut(game, *fireball);
    EXPECT_EQ(skull.state, CFloatingSkull::kFadingOut);
    EXPECT_EQ(game.skullsRemaining, 3);
    EXPECT_EQ(fireball->kind, CFireball::kSkull);
    EXPECT_EQ(SoundLog::Count(L"s_26_skulls_hit"), 1);
}

// A skull-phase click throws at the aim cursor; the field's flash and, at
// the cooldown's end, its caption once.
TEST_F(SkullFight, AShotAtTheShieldFlashesItAndCountsOneFieldHit)
{
    auto &game = SkullPhase();
    // The move comes first because the throw goes to the aim cursor, which follows the pointer's
    // moves.
    game.GameMouseMove(700, 400);
    game.GameMouseUp(700, 400, 0, 1);
    ASSERT_EQ(game.fireballs.size(), 1u);
    EXPECT_EQ(game.fireballs[0]->kind, CFireball::kField);
    // The hit is counted when the shot is thrown, before the fireball has reached the field.
    EXPECT_EQ(game.fieldHits, 1);
    EXPECT_EQ(game.shotCooldown, Minigame26Skulls::kShotCooldownMs);
    EXPECT_NE(game.Sprites[Minigame26Skulls::kShield]->GetAction(), nullptr);
    EXPECT_NE(game.Sprites[Minigame26Skulls::kShieldGlow]->GetAction(), nullptr);
    // The end of the cooldown sets the count back to 0, so a later shot starts counting afresh. By
    // then the fireball has also burst, with one field sound.
    Step(game, Minigame26Skulls::kShotCooldownMs);
    EXPECT_EQ(game.shotCooldown, 0);
    EXPECT_EQ(game.fieldHits, 0);
    EXPECT_EQ(SoundLog::Count(L"s_26_skulls_hit_field"), 1);
}

TEST_F(SkullFight, RefusedShots)
{
    struct Row {
        const char *why;
        int x, y;
        int cooldown;
        int timer;
        int inFlight;
    };
    // Each refusal changes one condition of a shot that would otherwise pass. The last row is the
    // counterpart: with eight in flight the ninth is still allowed.
    const Row rows[] = {
        {"outside the field", 150, 400, 0, 0, 0},
        {"below the field", 600, 700, 0, 0, 0},
        {"within the cooldown", 600, 400, 10, 0, 0},
        {"while the timer runs", 600, 400, 0, 50, 0},
        {"nine in flight", 600, 400, 0, 0, Minigame26Skulls::kMaxFireballs},
        {"a shot", 600, 400, 0, 0, Minigame26Skulls::kMaxFireballs - 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        auto &game = SkullPhase();
        // These fireballs are not launched; they just fill the list up to the wanted number.
        for (int n = 0; n < row.inFlight; ++n)
            game.fireballs.push_back(std::make_unique<CFireball>(&game));
        game.GameMouseMove(row.x, row.y);
        game.shotCooldown = row.cooldown;
        // A running state timer blocks shots even when the cooldown is 0.
        game.GameTime = row.timer;
        game.GameMouseUp(row.x, row.y, 0, 1);
        // One row alone adds a fireball; in the others the list keeps the length it was given.
        const bool shot = std::string(row.why) == "a shot";
        EXPECT_EQ(static_cast<int>(game.fireballs.size()), row.inFlight + (shot ? 1 : 0));
    }
}

TEST_F(SkullFight, TheBarStopsAim)
{
    struct Row {
        const char *what;
        float vertical, horizontal;
        int x, y;
    };
    // 30 sin of the phase: the vertical bar's aim times 20, the horizontal's times 12.
    const float nearV = std::asin(4.5f / 30.0f), nearH = std::asin(5.0f / 30.0f), farH = std::asin(10.0f / 30.0f);
    // Aims of 4.5 and 5 lie just outside the middle, which ends at 4, so they throw a normal shot.
    // They give 4.5 * 20 = 90 down and 5 * 12 = 60 across, and 10 gives 120 across. The sine -0.5
    // is an aim of -15, or 300 up.
    const Row rows[] = {
        {"near the middle", nearV, nearH, 673 + 60, 400 + 90},
        {"off to the right", nearV, farH, 733 + 120, 400 + 90},
        {"low and left", std::asin(-0.5f), -farH, 733 - 120, 400 - 300},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        auto &game = BarPhase();
        StopBarsAt(game, row.vertical, row.horizontal);
        ASSERT_EQ(game.verticalBar->state, CAimBar::kStopped);
        ASSERT_EQ(game.fireballs.size(), 1u);
        // A shot off the middle takes the shield away, where the centred strike puts it up.
        EXPECT_FALSE(game.shieldActive);
        EXPECT_EQ(game.shotCooldown, Minigame26Skulls::kBarShotCooldownMs);
        CFireball &fireball = *game.fireballs[0];
        FlyOut(game, fireball);
        const QVCommon::Vector2 end = Position(*fireball.fireball);
        EXPECT_NEAR(end.x, static_cast<float>(row.x), 1.5f);
        EXPECT_NEAR(end.y, static_cast<float>(row.y), 1.5f);
        // While neither bar moves a click does nothing; the vertical bar
        // swings again when the cooldown is out.
        const size_t flying = game.fireballs.size();
        // Both bars stand still now, so this extra click must neither fire again nor set a bar
        // moving.
        game.GameMouseDown(0, 0, 0, 1);
        EXPECT_EQ(game.fireballs.size(), flying);
        EXPECT_EQ(game.verticalBar->state, CAimBar::kStopped);
        EXPECT_EQ(game.horizontalBar->state, CAimBar::kStopped);
        Step(game, Minigame26Skulls::kBarShotCooldownMs);
        EXPECT_EQ(game.verticalBar->state, CAimBar::kMoving);
    }
}

TEST_F(SkullFight, BothBarsInTheMiddleStrikeWithTheHandAndEndTheStep)
{
    auto &game = BarPhase();
    // Switched off first, so that finding it on after the stop proves that the strike raised it.
    game.shieldActive = false;
    const QVCommon::Vector2 rest = Position(*game.Sprites[Minigame26Skulls::kGlove]);
    // 6.28 is almost a full turn: 30 * sin(6.28) is about -0.1, well inside the middle's limit of
    // 4.
    StopBarsAt(game, 6.28f, 6.28f);
    ASSERT_TRUE(game.verticalBar->IsCentred());
    ASSERT_TRUE(game.horizontalBar->IsCentred());
    ASSERT_EQ(game.fireballs.size(), 1u);
    EXPECT_TRUE(game.shieldActive);
    EXPECT_EQ(game.fireballs[0]->kind, CFireball::kHandShot);
    EXPECT_FLOAT_EQ(game.Hand()->GetAlpha(), 1.0f);
    EXPECT_EQ(SoundLog::Count(L"s_26_skulls_hand"), 1);
    // The hand sounds at once, but the sound of its shot is held back until about 1600 ms; the
    // steps of 1590 and 20 ms enclose that moment.
    EXPECT_EQ(SoundLog::Count(L"s_26_skulls_hand_shot"), 0);
    Step(game, 1590);
    EXPECT_EQ(SoundLog::Count(L"s_26_skulls_hand_shot"), 0);
    EXPECT_LT(std::fabs(Position(*game.Sprites[Minigame26Skulls::kGlove]).x - rest.x), 1.0f);
    Step(game, 20);
    EXPECT_EQ(SoundLog::Count(L"s_26_skulls_hand_shot"), 1);
    // Emptied once it has played, so the delayed sound cannot come a second time.
    EXPECT_EQ(game.delayedSound, nullptr);
    Step(game, 150);
    // The recoil from 1700 ms.
    EXPECT_GT(Position(*game.Sprites[Minigame26Skulls::kGlove]).x, rest.x + 5.0f);

    // The fireball bursts on the field with the hand's sound; the step ends.
    for (int ms = 0; ms < 3000 && game.GameState == Minigame26Skulls::kBarPhase; ms += 10)
        game.UpdateGame(10);
    EXPECT_EQ(SoundLog::Count(L"s_26_skulls_hand_hit"), 1);
    EXPECT_EQ(game.GameState, Minigame26Skulls::kArriving);
    // The loop stops in the very update that changes the state, so the arrival's time is still
    // whole.
    EXPECT_EQ(game.GameTime, Minigame26Skulls::kArriveMs);
    EXPECT_EQ(game.step, 2);
    EXPECT_EQ(SoundLog::Count(L"s_26_bbt_spirit_3"), 1);
    Step(game, 300);
    // One step done lights one stone. The 300 ms before this let its fade finish.
    EXPECT_FLOAT_EQ(game.Stone(0)->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(game.Stone(1)->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(game.Hand()->GetAlpha(), 0.0f);
}

// In the third step the centred stop closes the fight without a strike.
TEST_F(SkullFight, TheThirdCentredStopEndsTheFightSolved)
{
    auto &game = BarPhase();
    // Set to open by hand so that the change to kClosing at the end can be seen.
    game.State = QVGame::MinigameBase::kOpen;
    game.step = 3;
    StopBarsAt(game, 6.28f, 6.28f);
    // The earlier steps throw the hand's fireball here and wait for its burst; the third goes
    // straight to the close.
    EXPECT_TRUE(game.fireballs.empty());
    EXPECT_EQ(game.GameState, Minigame26Skulls::kClosing);
    // Long enough to run out the close and enter the solved state, which starts the room's
    // trigger.
    Step(game, 110);
    EXPECT_EQ(game.GameState, Minigame26Skulls::kSolved);
    EXPECT_TRUE(Started(L"S_26_RITUAL_ROOM.back.end_mg"));
    EXPECT_EQ(game.State, QVGame::MinigameBase::kClosing);
    EXPECT_EQ(SoundLog::Count(L"s_26_skulls_hand"), 0);
    EXPECT_EQ(SoundLog::Count(L"s_26_bbt_spirit_3"), 0);
}

TEST_F(SkullFight, TheSkullsRestWhereTheTableSaysAndShyFromTheCursor)
{
    struct Row {
        QVCommon::Vector2 base;
        QVCommon::Rect hitBox, zone;
    };
    // The hit box is centred on the base, to within a pixel. The zone reaches 110 px to each side,
    // 100 up and 140 down: for base (400, 195) it starts at (290, 95) and is 220 by 240.
    const Row rows[] = {
        {{400.0f, 195.0f}, {365, 145, 70, 100}, {290, 95, 220, 240}},
        {{548.0f, 130.0f}, {515, 78, 66, 105}, {438, 30, 220, 240}},
        {{730.0f, 117.0f}, {690, 65, 80, 104}, {620, 17, 220, 240}},
        {{902.0f, 147.0f}, {867, 94, 70, 106}, {792, 47, 220, 240}},
    };
    auto &game = Make();
    for (size_t index = 0; index < std::size(rows); ++index) {
        SCOPED_TRACE(index);
        const CFloatingSkull &skull = *game.skulls[index];
        EXPECT_EQ(QVCommon::Vector2(skull.baseX, skull.baseY), rows[index].base);
        EXPECT_EQ(skull.hitBox, rows[index].hitBox);
        EXPECT_EQ(skull.zone, rows[index].zone);
        // The starting phase is checked by range and not by value; one full swing is 6.28.
        EXPECT_GE(skull.phase, 0.0f);
        EXPECT_LE(skull.phase, 6.28f);
    }

    auto &fight = SkullPhase();
    CFloatingSkull &skull = *fight.skulls[0];
    // From 50 px to the skull's left: a push right by 15 px less the share
    // of its way from home, over 60 ms; a move during the push is ignored.
    const auto pushFromTheLeft = [&](bool moveAgain) {
        const QVCommon::Vector2 from = Position(*skull.skull);
        // The pointer takes whole pixels, so its y may differ from the skull's by a fraction. The
        // expected direction is worked out from the rounded point for that reason.
        const int x = static_cast<int>(from.x) - 50, y = static_cast<int>(from.y);
        const QVCommon::Vector2 d =
            QVCommon::Vector2(from.x - static_cast<float>(x), from.y - static_cast<float>(y)).Normalized();
        // The push weakens with the distance from home: the full 15 px at home, 7.5 at 55 px away
        // and nothing at 110. Vertically the same rule uses 120.
        const float dx = d.x * 15.0f * (1.0f - std::fabs(from.x - skull.homeX) / 110.0f);
        const float dy = d.y * 15.0f * (1.0f - std::fabs(from.y - skull.homeY) / 120.0f);
        fight.GameMouseMove(x, y);
        EXPECT_TRUE(skull.moving);
        // This second move comes from the skull's other side. If it counted, the push would turn
        // back and the end position would not fit.
        if (moveAgain)
            fight.GameMouseMove(x + 100, y);
        Step(fight, 60);
        const QVCommon::Vector2 to = Position(*skull.skull);
        EXPECT_NEAR(to.x, from.x + dx, 0.01f);
        EXPECT_NEAR(to.y, from.y + dy, 0.01f);
        // The push is over after 60 ms; the further 20 ms let the flag clear, so that the next
        // move can push again.
        Step(fight, 20);
        EXPECT_FALSE(skull.moving);
        return dx;
    };
    const float first = pushFromTheLeft(true);
    EXPECT_GT(first, 13.0f);
    EXPECT_EQ(SoundLog::Count(L"s_26_skulls_toggle"), 1);
    // Pushed again from as far away, it goes less far.
    EXPECT_LT(pushFromTheLeft(false), first - 1.0f);
    // Leaving the zone sends it home; re-entering on the way does not stop it.
    Step(fight, 20);
    // Leaving the zone just marks the return; the next update starts it. That is why the two
    // states are checked one after the other.
    fight.GameMouseMove(skull.zone.x - 20, skull.zone.y + 20);
    EXPECT_EQ(skull.away, CFloatingSkull::kReturnPending);
    fight.UpdateGame(10);
    EXPECT_EQ(skull.away, CFloatingSkull::kReturning);
    // In again and out again while the skull is on its way: the return must go on and not start
    // over.
    fight.GameMouseMove(skull.zone.x + 5, skull.zone.y + 20);
    fight.GameMouseMove(skull.zone.x - 20, skull.zone.y + 20);
    EXPECT_EQ(skull.away, CFloatingSkull::kReturning);
    Step(fight, 600);
    EXPECT_NEAR(Position(*skull.skull).x, skull.homeX, 2.5f);
}

TEST_F(SkullFight, TheBarsSoundOnlyAtTheEndsAndCountTheMiddleStrictly)
{
    Make();
    CAimBar vertical(CAimBar::kVertical, 204, 35);
    vertical.state = CAimBar::kMoving;
    // Each update adds 0.05 to the phase, so 126 of them make 6.3, just over one full swing of
    // 6.283.
    int updates = 0;
    for (; updates < 126; ++updates)
        vertical.Update(10);
    // One whole swing: a few updates at each end, nothing between.
    const int up = SoundLog::Count(L"s_26_skulls_bar_v_up"), down = SoundLog::Count(L"s_26_skulls_bar_v_dn");
    EXPECT_GE(up, 2);
    EXPECT_GE(down, 2);
    // The two counts must account for the whole log, so nothing sounds in the middle of the swing.
    EXPECT_EQ(static_cast<int>(SoundLog::played.size()), up + down);
    vertical.state = CAimBar::kStopped;
    SoundLog::played.clear();
    // The lower end of the swing, where the sine is -1 and a moving bar would sound. A stopped bar
    // must stay silent there.
    vertical.phase = 3.0f * 3.14159265f / 2.0f;
    for (int n = 0; n < 10; ++n)
        vertical.Update(10);
    EXPECT_TRUE(SoundLog::played.empty());

    CAimBar horizontal(CAimBar::kHorizontal, 407, 626);
    horizontal.state = CAimBar::kMoving;
    // One update brings the phase to 1.55, where the sine is about 0.9998: right at the end of the
    // swing, so the sound comes once and the slide stands near 279 + 280 = 559.
    horizontal.phase = 1.5f;
    horizontal.Update(10);
    EXPECT_EQ(SoundLog::Count(L"s_26_skulls_bar_h_right"), 1);
    EXPECT_NEAR(Position(*horizontal.Slide()).x, 279.0f + 280.0f * std::sin(1.55f), 0.01f);
    // The sixth power keeps the glow to the middle: the cosine is 1 there, and here, at about
    // 0.02, the glow is practically out.
    EXPECT_NEAR(horizontal.Glow()->GetAlpha(), std::pow(std::cos(1.55f), 6.0f), 1e-4f);

    struct Row {
        float aim;
        bool centred;
    };
    for (const Row &row : {Row{3.99f, true}, Row{-3.99f, true}, Row{4.01f, false}, Row{-4.01f, false}}) {
        // The inverse of the bar's own formula, so the aim can be given directly on either side of
        // the limit of 4.
        horizontal.phase = std::asin(row.aim / 30.0f);
        horizontal.state = CAimBar::kStopped;
        EXPECT_EQ(horizontal.IsCentred(), row.centred) << row.aim;
        // The same phase does not count while the bar still moves; the middle is judged on a
        // stopped bar.
        horizontal.state = CAimBar::kMoving;
        EXPECT_FALSE(horizontal.IsCentred()) << row.aim;
    }
}

TEST_F(SkullFight, AFireballsFlightDriftAndBurst)
{
    auto &game = SkullPhase();
    CFireball launched(&game);
    // 300 across, 400 down and 1100 deep come to 1208.3 units, so 402 ms of flight and 602 in the
    // field.
    launched.Launch(100.0f, 200.0f, 0.0f, 400.0f, 600.0f, 1100.0f, 0, 50, false);
    EXPECT_EQ(launched.flightTimePlus200,
              static_cast<int>(std::sqrt(300.0 * 300 + 400 * 400 + 1100 * 1100) / 3.0) + 200);
    // The direction leaves the depth out: 300 / 500 and 400 / 500. With the depth counted, the
    // first would be about 0.25.
    EXPECT_FLOAT_EQ(launched.direction[0], 0.6f);
    EXPECT_FLOAT_EQ(launched.direction[1], 0.8f);
    EXPECT_EQ(launched.layer, CFireball::kBeforeSkulls);
    for (int ms = 0; ms < 5000 && launched.fireball->GetAction(); ms += 10)
        launched.Update(10);
    // At the end of a flight to depth 1100 the fireball has shrunk to 0.4 of its size.
    EXPECT_NEAR(ScaleX(*launched.fireball), 0.4f, 1e-4f);
    EXPECT_EQ(Position(*launched.fireball), QVCommon::Vector2(400.0f, 600.0f));
    CFireball still(&game);
    // Start and end are the same point. The direction has to be zero, not the result of dividing
    // by a length of 0.
    still.Launch(10.0f, 10.0f, 0.0f, 10.0f, 10.0f, 0.0f, 0, 0, false);
    EXPECT_EQ(still.direction, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));

    // A miss past a skull drifts on by its direction: far left 20, the
    // slanting band 4, elsewhere 10; a pass depth of 0 ends at once.
    struct Row {
        float dx, dy;
        int passDepth;
        float k;
    };
    const Row rows[] = {{-0.95f, 0.312f, 900, 20.0f}, {-0.75f, 0.661f, 900, 4.0f}, {0.6f, 0.8f, 900, 10.0f},
                        {0.6f, 0.8f, 0, 10.0f}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.dx << " pass " << row.passDepth);
        CFloatingSkull &skull = *game.skulls[0];
        CFireball fireball(&game);
        fireball.Launch(0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 750.0f, row.passDepth, 0, row.passDepth == 0);
        // Put in place of the direction Launch worked out, so that each row falls into the band it
        // is meant to test.
        fireball.direction = {row.dx, row.dy, 0.0f};
        fireball.skullA = &skull;
        fireball.fireball->StopAction();
        // The flight has been ended by hand, and this point is far from the skull, so the update
        // of 0 ms judges a miss.
        fireball.fireball->SetPosition(-500, -500);
        fireball.Update(0);
        EXPECT_EQ(fireball.skullA, nullptr);
        EXPECT_EQ(fireball.layer, CFireball::kBehindSkulls);
        // Two milliseconds for each unit of depth behind the skull: 2 * (900 - 750) = 300. A pass
        // depth of 0 gives a negative time, cut to 0 below, yet the whole shift is still applied.
        const int driftMs = 2 * (row.passDepth - 750);
        fireball.Update(std::max(driftMs, 0));
        const QVCommon::Vector2 end = Position(*fireball.fireball);
        EXPECT_NEAR(end.x, -500.0f + row.dx * row.k, 1e-3f);
        EXPECT_NEAR(end.y, -500.0f + row.dy * row.k, 1e-3f);
        // The drift over, a bounce flies on out through the opening, any
        // other shot bursts.
        if (row.passDepth == 0)
            EXPECT_EQ(fireball.layer, CFireball::kBehindWindows);
        else
            EXPECT_EQ(fireball.state, CFireball::kBursting);
    }

    // Kinds 2 and 3 burst silently, the others with their sounds.
    struct Burst {
        int kind;
        const wchar_t *sound;
    };
    for (const Burst &burst : {Burst{CFireball::kSkull, nullptr}, Burst{CFireball::kOpening, nullptr},
                               Burst{CFireball::kRoom, L"s_26_skulls_hit_out"},
                               Burst{CFireball::kField, L"s_26_skulls_hit_field"},
                               Burst{CFireball::kHandShot, L"s_26_skulls_hand_hit"}}) {
        SCOPED_TRACE(burst.kind);
        SoundLog::played.clear();
        CFireball fireball(&game);
        fireball.Launch(0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 100.0f, 0, 0, false);
        // Set after Launch, which was given no kind, so one simple flight serves for all five
        // bursts.
        fireball.kind = burst.kind;
        // The flight takes about 33 ms. The loop leaves in the update that starts the burst, so
        // the burst's time begins at 0 for the checks below.
        for (int ms = 0; ms < 1000 && fireball.state == CFireball::kFlying; ms += 10)
            fireball.Update(10);
        EXPECT_EQ(fireball.state, CFireball::kBursting);
        EXPECT_FLOAT_EQ(fireball.fireball->GetAlpha(), 0.0f);
        EXPECT_FLOAT_EQ(fireball.burst->GetAlpha(), 1.0f);
        // The size of the log shows that a silent kind plays nothing and the others just their own
        // sound.
        EXPECT_EQ(SoundLog::played.size(), burst.sound ? 1u : 0u);
        if (burst.sound)
            EXPECT_EQ(SoundLog::Count(burst.sound), 1);
        fireball.Update(CFireball::kBurstMs - 10);
        EXPECT_FALSE(fireball.finished);
        fireball.Update(10);
        EXPECT_EQ(fireball.burst->animationTime, CFireball::kBurstMs);
        EXPECT_TRUE(fireball.finished);
    }
}

// While a hit skull still fades, bars, overlay and glove stand still.
TEST_F(SkullFight, TheSkullPhaseEndsOnceTheLastSkullHasFaded)
{
    auto &game = SkullPhase();
    // The other three are put away at once, so the fade of the first skull alone holds the phase
    // open.
    for (size_t index = 1; index < game.skulls.size(); ++index)
        game.skulls[index]->ResetHome();
    game.skulls[0]->Show(false, 400);
    game.skullsRemaining = 0;
    // A bar does not normally move in this phase. Set moving here, it would show a changed phase
    // if the update did not hold it still.
    game.verticalBar->state = CAimBar::kMoving;
    const float phase = game.verticalBar->phase;
    const QVCommon::Vector2 glove = Position(*game.Sprites[Minigame26Skulls::kGlove]);
    Step(game, 300);
    EXPECT_EQ(game.GameState, Minigame26Skulls::kSkullPhase);
    EXPECT_FLOAT_EQ(game.verticalBar->phase, phase);
    EXPECT_EQ(Position(*game.Sprites[Minigame26Skulls::kGlove]), glove);
    int ms = 0;
    for (; ms < 1000 && game.GameState == Minigame26Skulls::kSkullPhase; ms += 10)
        game.UpdateGame(10);
    // Of the 400 ms fade 300 have passed, so about 100 remain; the margin allows for two updates.
    EXPECT_NEAR(ms, 100, 20);
    EXPECT_EQ(game.GameState, Minigame26Skulls::kShotClip);
}

// Without a video layer there is no clip: the bars follow at the next
// update, logged, instead of a wait nothing would end.
TEST_F(SkullFight, AShotClipThatCannotBeHadEndsAtOnce)
{
    auto &game = SkullPhase();
    // The capture must exist before the state changes, because the message is written on entry.
    LogCapture log;
    game.SetState(Minigame26Skulls::kShotClip, 0);
    EXPECT_EQ(game.ShotClip(), nullptr);
    EXPECT_NE(log.text().find("cannot be had"), std::string::npos);
    // The entry itself leaves the state alone even without a clip; the next update makes the
    // change.
    EXPECT_EQ(game.GameState, Minigame26Skulls::kShotClip);
    game.UpdateGame(10);
    EXPECT_EQ(game.GameState, Minigame26Skulls::kBarPhase);
    EXPECT_EQ(game.verticalBar->state, CAimBar::kMoving);
}

// A clip that reports neither its end nor a stop ends by the limit; one
// that reports either ends at once.
TEST_F(SkullFightWithClips, AShotClipWithoutAnEndGivesWayToTheBarsAfterItsLimit)
{
    auto &game = SkullPhase();
    game.SetState(Minigame26Skulls::kShotClip, 0);
    ASSERT_NE(game.ShotClip(), nullptr);
    // A paused clip reaches no end of its own, so just the time limit can get the game out of this
    // state.
    game.ShotClip()->Pause();
    LogCapture log;
    Step(game, Minigame26Skulls::kShotClipLimitMs - 10);
    EXPECT_EQ(game.GameState, Minigame26Skulls::kShotClip);
    Step(game, 10);
    EXPECT_EQ(game.GameState, Minigame26Skulls::kBarPhase);
    // The clip must be let go as well, or it would stay behind the bars.
    EXPECT_EQ(game.ShotClip(), nullptr);
    EXPECT_NE(log.text().find("reported no end"), std::string::npos);

    for (bool stopped : {false, true}) {
        // Written directly to get back to a state from which the clip may start again, once for
        // each way of ending.
        game.GameState = Minigame26Skulls::kSkullPhase;
        game.SetState(Minigame26Skulls::kShotClip, 0);
        ASSERT_NE(game.ShotClip(), nullptr);
        if (stopped)
            game.OnVideoStopped(Minigame26Skulls::kShotVideo);
        else
            game.OnVideoCompleted(Minigame26Skulls::kShotVideo);
        // Checked without an update in between: the report itself changes the state.
        EXPECT_EQ(game.GameState, Minigame26Skulls::kBarPhase) << stopped;
        EXPECT_EQ(game.ShotClip(), nullptr);
    }
}

TEST_F(SkullFight, SkipActsInEitherPhaseWithoutTheSkippedFlag)
{
    const int states[] = {0, 1, 2, 3, 4, 5};
    for (int state : states) {
        SCOPED_TRACE(state);
        auto &game = Make();
        game.GameState = state;
        game.step = 1;
        game.Skip();
        // In the arrival, the clip, the close and the solved state a skip changes neither the
        // state nor the step.
        const bool acts = state == Minigame26Skulls::kSkullPhase || state == Minigame26Skulls::kBarPhase;
        EXPECT_EQ(game.GameState, acts ? Minigame26Skulls::kClosing : state);
        // From the skull phase the skip jumps to step 3, while from the bars it keeps the step it
        // had.
        EXPECT_EQ(game.step, state == Minigame26Skulls::kSkullPhase ? 3 : 1);
        EXPECT_FALSE(game.Skipped);
    }
}

TEST_F(SkullFight, TheGameCursorGivesWayWithoutAFade)
{
    SwitchRecordingCursor cursor;
    // The cursor that was set before is kept and put back at the end, because the recording one
    // lives just as long as this test.
    QVGame::CursorImplBase *before = QVGame::GetGameCursor();
    QVGame::SetGameCursor(&cursor);
    auto &game = SkullPhase();
    // Reaching the skull phase may already have switched the cursor; just the switches from here
    // on are compared.
    cursor.switches.clear();
    game.GameMouseMove(600, 400);
    // A move to x 100 leaves the field, so the game's own cursor returns and the aim cursor is
    // hidden, held at the field's edge at x 200.
    game.GameMouseMove(100, 400);
    EXPECT_FLOAT_EQ(game.Sprites[Minigame26Skulls::kAimCursor]->GetAlpha(), 0.0f);
    EXPECT_EQ(Position(*game.Sprites[Minigame26Skulls::kAimCursor]), QVCommon::Vector2(200.0f, 400.0f));
    game.OnShow();
    game.OnHide();
    // The exact list rules out any fading switch. Entering the field and showing the game hide the
    // cursor; leaving and hiding the game bring it back.
    EXPECT_EQ(cursor.switches, (std::vector<std::wstring>{L"hide", L"show", L"hide", L"show"}));
    EXPECT_EQ(cursor.GetFadeState(), QVGame::CursorImplBase::kShown);
    EXPECT_EQ(cursor.GetFadeRemaining(), 0);
    QVGame::SetGameCursor(before);
}

TEST_F(SkullFight, ASavedGameComesBack)
{
    struct Row {
        int saved; // -1: no "GameState"
        int step;  // -100: no "step"
        int time;
        int state;
        int gameTime;
        int loadedStep;
        int stones;
        bool logged;
    };
    // Saved states 1 and 4 come back as they were, with their time; the others start the arrival
    // again with its 2800 ms. A step outside 1 to 3, or none, is brought into range and logged: -3
    // becomes 1 and 99 becomes 3. States 1 and 2 light one stone fewer than the step.
    const Row rows[] = {
        {-1, 1, 0, 0, 2800, 1, 0, false},   {0, 2, 0, 0, 2800, 2, 0, false},    {3, 2, 0, 0, 2800, 2, 0, false},
        {5, 3, 0, 0, 2800, 3, 0, false},    {1, 2, 300, 1, 300, 2, 1, false},   {2, 3, 0, 0, 2800, 3, 2, false},
        {4, 3, 60, 4, 60, 3, 0, false},     {6, 1, 0, 0, 2800, 1, 0, false},    {1, -100, 0, 1, 0, 1, 0, true},
        {1, 0, 0, 1, 0, 1, 0, true},        {2, -3, 0, 0, 2800, 1, 0, true},    {2, 4, 0, 0, 2800, 3, 2, true},
        {1, 99, 0, 1, 0, 3, 2, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.saved << " at step " << row.step);
        Make();
        QVCommon::CDataContainer node(kFightId);
        if (row.saved != -1)
            node.SetInt(L"GameState", row.saved);
        // Left out when 0, the way the game itself writes it, so loading has to manage without the
        // key.
        if (row.time)
            node.SetInt(L"GameTime", row.time);
        if (row.step != -100)
            node.SetInt(L"step", row.step);
        QVGame::GetServiceTrace().Clear();
        LogCapture log;
        auto &loaded = LoadInto<Minigame26Skulls>(node, kFightId);
        EXPECT_EQ(loaded.GameState, row.state);
        EXPECT_EQ(loaded.GameTime, row.gameTime);
        EXPECT_EQ(loaded.step, row.loadedStep);
        EXPECT_EQ(log.text().find("saved step") != std::string::npos, row.logged);
        EXPECT_TRUE(Started(L"S_26_RITUAL_ROOM.video_mg.show_skulls"));
        EXPECT_EQ(Started(L"S_26_RITUAL_ROOM.video_mg.end_skulls"), row.state == Minigame26Skulls::kSkullPhase);
        // Lets the stones' fade finish. It also runs out the 60 ms close of one row, which is
        // checked as solved below.
        Step(loaded, 300);
        for (int stone = 0; stone < 3; ++stone)
            EXPECT_FLOAT_EQ(loaded.Stone(stone)->GetAlpha(), stone < row.stones ? 1.0f : 0.0f) << stone;
        // The saved bar phase waits out the arrival, then plays the skulls.
        if (row.saved == 2) {
            // With the 300 ms already stepped this makes 2900, just past the arrival's 2800.
            Step(loaded, 2600);
            EXPECT_EQ(loaded.GameState, Minigame26Skulls::kSkullPhase);
        }
        if (row.saved == 4) {
            EXPECT_EQ(loaded.GameState, Minigame26Skulls::kSolved);
            EXPECT_TRUE(Started(L"S_26_RITUAL_ROOM.back.end_mg"));
        }
    }

    // What a game writes: "step" always, the state and its times when not 0.
    auto &game = SkullPhase();
    game.step = 2;
    QVCommon::CDataContainer node(kFightId);
    game.Save(&node);
    EXPECT_EQ(node.GetInt(L"GameState", -1), 1);
    // The default of -1 comes back, so a time of 0 is left out of the node rather than written.
    EXPECT_EQ(node.GetInt(L"GameTime", -1), -1);
    EXPECT_EQ(node.GetInt(L"step", -1), 2);
    auto &fresh = Make();
    // Cleared by hand so that the state and both times are 0 and the save has just the step to
    // write.
    fresh.GameState = 0;
    fresh.GameTime = 0;
    fresh.GameTimeFull = 0;
    QVCommon::CDataContainer empty(kFightId);
    fresh.Save(&empty);
    EXPECT_EQ(empty.GetInt(L"GameState", -1), -1);
    EXPECT_EQ(empty.GetInt(L"step", -1), 1);
}

TEST_F(SkullFight, EverySpriteHasItsPicture)
{
    auto &game = Make();
    // The first sprite is left out of the list, so the check starts with the second.
    std::vector<QVCommon::CFxSprite *> sprites(game.Sprites.begin() + 1, game.Sprites.end());
    // The glove's children are held by the glove, so they are gathered from there.
    for (QVCommon::CFxSprite *child : game.Sprites[Minigame26Skulls::kGlove]->children)
        sprites.push_back(child);
    for (auto &skull : game.skulls)
        sprites.insert(sprites.end(), {skull->fog.get(), skull->skull.get()});
    for (CAimBar *bar : {game.verticalBar.get(), game.horizontalBar.get()})
        sprites.insert(sprites.end(), {bar->bar.get(), bar->Slide(), bar->Glow()});
    // A new game has no fireball in flight, so one is made here for its two sprites. It has to
    // outlive the check, which uses plain pointers to them.
    CFireball fireball(&game);
    sprites.insert(sprites.end(), {fireball.fireball.get(), fireball.burst.get()});
    ExpectPicturesReady(sprites, L"IMAGE_26_MG_SKULLS_BACK");
}
