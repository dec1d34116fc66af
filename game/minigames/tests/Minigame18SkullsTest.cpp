// The square's skulls on the game folder's pictures: the sequences as
// transcribed (arrivals in slot order with their sounds), the clicks a
// sequence judges and the bar they grow, a wrong click's rush and the same
// sequence again, the tails and the attack, the way through the three
// sequences and their videos to the open wall, the skip, and what a saved
// game brings back.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg18_skulls/Minigame18Skulls.h"
#include "game/minigames/mg18_skulls/skull_tables.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <cmath>

using Game::Minigame18Level;
using Game::Minigame18Skull;
using Game::Minigame18Skulls;
using minigametest::SoundLog;

namespace {

constexpr const wchar_t *kSkullsId = L"MG_18_SKULLS";

class SkullsGame : public minigametest::MinigameFixture {
protected:
    minigametest::Open<Minigame18Skulls> &Make() { return MinigameFixture::Make<Minigame18Skulls>(kSkullsId); }
    // The blade used, and the first sequence in after its rush.
    minigametest::Open<Minigame18Skulls> &Playing()
    {
        auto &game = Make();
        game.ApplyRequiredItems();
        EXPECT_TRUE(WaitForClicks(game));
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        return game;
    }
    static bool WaitForClicks(Minigame18Skulls &game)
    {
        for (int ms = 0; ms < 10000; ms += 10) {
            if (game.level && game.level->state == Minigame18Level::kWaiting)
                return true;
            game.UpdateGame(10);
        }
        return false;
    }
    static void Click(Minigame18Skulls &game, int slot)
    {
        const Minigame18Skull &skull = game.level->Skull(slot);
        game.GameMouseUp(skull.perch.x, skull.perch.y, 0, 1);
    }
    static void ClickSequence(Minigame18Skulls &game)
    {
        for (int slot = 0; slot < game.level->count; ++slot)
            Click(game, slot);
    }
    static float BarScale(Minigame18Skulls &game)
    {
        float x = 0.0f, y = 0.0f;
        game.ProgressBar()->GetScale(&x, &y);
        return x;
    }
    // The start sounds in the order they played.
    static std::vector<std::wstring> StartSounds()
    {
        std::vector<std::wstring> sounds;
        for (const std::wstring &line : SoundLog::played)
            if (line.find(L"_start ") != std::wstring::npos)
                sounds.push_back(line.substr(0, line.find(L' ')));
        return sounds;
    }
    static std::vector<std::wstring> ExpectedStartSounds(int type)
    {
        std::vector<std::wstring> sounds;
        for (int slot = 0; slot < Game::kSkullLevels[type].count; ++slot)
            sounds.push_back(Game::kSkullLevels[type].soundPrefix + std::to_wstring(slot + 1) + L"_start");
        return sounds;
    }
};

} // namespace

// From a reset: the delay, the 200 ms fade and the flight at 1.3 px/ms. A
// slip in a point or a delay changes an arrival or the order.
TEST_F(SkullsGame, EachSequenceArrivesInSlotOrderWithItsOwnSounds)
{
    auto &game = Make();
    for (int type = 0; type < Game::kSkullLevelCount; ++type) {
        SCOPED_TRACE(type);
        Minigame18Level level(type, &game);
        SoundLog::played.clear();
        level.Restart();
        std::vector<int> arrivals(static_cast<size_t>(level.count), -1);
        for (int ms = 10; ms <= 5000; ms += 10) {
            level.Update(10);
            for (int slot = 0; slot < level.count; ++slot)
                if (arrivals[static_cast<size_t>(slot)] < 0 && level.Skull(slot).state == Minigame18Skull::kPerched)
                    arrivals[static_cast<size_t>(slot)] = ms;
        }
        for (int slot = 0; slot < level.count; ++slot) {
            const Game::SkullRow &row = Game::kSkullLevels[type].rows[slot];
            const double distance = std::hypot(row.perchX - row.startX, row.perchY - row.startY);
            const int expected = row.delayMs + 200 + static_cast<int>(static_cast<int>(distance) / 1.3);
            EXPECT_NEAR(arrivals[static_cast<size_t>(slot)], expected, 20) << "slot " << slot;
            if (slot > 0)
                EXPECT_GT(arrivals[static_cast<size_t>(slot)], arrivals[static_cast<size_t>(slot - 1)]);
        }
        EXPECT_EQ(StartSounds(), ExpectedStartSounds(type));
        EXPECT_EQ(level.state, Minigame18Level::kWaiting);
        if (type == 0)
            EXPECT_NEAR(arrivals[3], 2577, 20);
    }
}

TEST_F(SkullsGame, EverySpriteHasItsPicture)
{
    auto &game = Make();
    std::vector<QVCommon::CFxSprite *> sprites(game.Sprites.begin(), game.Sprites.end());
    sprites.insert(sprites.end(), {game.ProgressBar(), game.AttackFlash(), game.AttackFlash()->children.front(),
                                   game.Indicator(0), game.Indicator(1), game.Indicator(2)});
    for (int type = 0; type < Game::kSkullLevelCount; ++type) {
        Minigame18Level level(type, &game);
        for (int slot = 0; slot < level.count; ++slot) {
            Minigame18Skull &skull = level.Skull(slot);
            for (QVCommon::CFxSprite *sprite : {skull.front, skull.eyes, skull.redEyes, skull.idleTail, skull.startTail,
                                                skull.flyTail, skull.stopTail})
                ExpectPicturesReady({sprite}, L"IMAGE_18_MG_BACK");
        }
    }
    ExpectPicturesReady(sprites, L"IMAGE_18_MG_BACK");
}

TEST_F(SkullsGame, RightClicksInOrderLightTheEyesGrowTheBarAndCompleteAfterTheLastEyes)
{
    auto &game = Playing();
    Minigame18Level &level = *game.level;
    // Outside every rectangle, and a lit skull: nothing judged.
    game.GameMouseUp(5, 5, 0, 1);
    EXPECT_EQ(level.progress, 0);
    for (int slot = 0; slot < level.count; ++slot) {
        SCOPED_TRACE(slot);
        Click(game, slot);
        EXPECT_EQ(level.Skull(slot).state, Minigame18Skull::kLighting);
        Click(game, slot);
        EXPECT_EQ(level.progress, slot + 1);
        Step(game, 500);
        EXPECT_FLOAT_EQ(BarScale(game), static_cast<float>(slot + 1) / 4.0f);
    }
    EXPECT_EQ(SoundLog::Count(L"s_18_mg_skull_right"), 4);
    EXPECT_EQ(SoundLog::Count(L"s_18_mg_skull_wrong"), 0);
    // The last eyes light in 300 ms and hold for 300 more.
    EXPECT_EQ(game.GameState, Minigame18Skulls::kPlaying);
    Step(game, 100);
    EXPECT_EQ(game.GameState, Minigame18Skulls::kFlying);
    EXPECT_EQ(game.step, 1);
}

TEST_F(SkullsGame, AWrongClickSendsAllRushingAndTheSameSequenceComesAgain)
{
    auto &game = Playing();
    Minigame18Level &level = *game.level;
    Click(game, 0);
    Step(game, 500);
    Click(game, 2);
    EXPECT_EQ(level.progress, 0);
    EXPECT_EQ(level.state, Minigame18Level::kAttacked);
    for (int slot = 0; slot < level.count; ++slot)
        EXPECT_EQ(level.Skull(slot).state, Minigame18Skull::kFlaring) << slot;
    EXPECT_EQ(SoundLog::Count(L"s_18_mg_skull_wrong"), 1);
    EXPECT_EQ(SoundLog::Count(L"s_18_mg_skulls_attack"), 1);
    // Clicks during the rush are not judged.
    Click(game, 1);
    EXPECT_EQ(level.progress, 0);
    Step(game, 500);
    EXPECT_FLOAT_EQ(BarScale(game), Minigame18Level::kEmptyBar);
    SoundLog::played.clear();
    ASSERT_TRUE(WaitForClicks(game));
    EXPECT_EQ(StartSounds(), ExpectedStartSounds(0));
    ClickSequence(game);
    EXPECT_TRUE(level.complete);
}

// Where two rectangles overlap, the lower slot is judged: here the right one.
TEST_F(SkullsGame, OverlappingRectanglesJudgeTheLowerSlot)
{
    auto &game = Playing();
    Minigame18Level &level = *game.level;
    Click(game, 0);
    level.Skull(2).hitRect = level.Skull(1).hitRect;
    Click(game, 1);
    EXPECT_EQ(level.progress, 2);
    EXPECT_EQ(level.Skull(1).state, Minigame18Skull::kLighting);
    EXPECT_EQ(level.Skull(2).state, Minigame18Skull::kPerched);
}

TEST_F(SkullsGame, TheTailStartsFliesAndStopsAndTheAttackEndsInOneFlash)
{
    auto &game = Make();
    Minigame18Level level(0, &game);
    Minigame18Skull &skull = level.Skull(0);
    skull.Reset();
    auto tailAt = [&](int ms) {
        for (int elapsed = 0; elapsed < ms; elapsed += 10)
            skull.Update(10);
        return skull.tailState;
    };
    // The delay and the fade, then the flight with the start tail's 90 ms.
    EXPECT_EQ(tailAt(710), Minigame18Skull::kTailStarting);
    EXPECT_EQ(skull.state, Minigame18Skull::kFlying);
    EXPECT_EQ(tailAt(90), Minigame18Skull::kTailFlying);
    EXPECT_FLOAT_EQ(skull.flyTail->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(skull.idleTail->GetAlpha(), 0.0f);
    // The stop tail begins under 30 ms before the perch, and ends idle.
    EXPECT_EQ(tailAt(skull.travelTime - 150), Minigame18Skull::kTailFlying);
    EXPECT_EQ(tailAt(30), Minigame18Skull::kTailStopping);
    EXPECT_EQ(tailAt(100), Minigame18Skull::kTailIdle);
    EXPECT_EQ(skull.state, Minigame18Skull::kPerched);
    // Flights to the right mirror the tails.
    float mirror = 0.0f, unused = 0.0f;
    skull.flyTail->GetScale(&mirror, &unused);
    EXPECT_FLOAT_EQ(mirror, 1.0f);
    EXPECT_LT(skull.perch.x, skull.start.x);

    // Red eyes in 300 ms, a third of the delay, then 400 ms at the player.
    for (int slot = 0; slot < level.count; ++slot)
        level.Skull(slot).state = Minigame18Skull::kPerched;
    level.Attack();
    int rushMs = 0;
    for (; rushMs < 2000 && skull.state != Minigame18Skull::kHidden; rushMs += 10) {
        level.Update(10);
        if (rushMs == 300)
            EXPECT_EQ(skull.state, Minigame18Skull::kAttacking);
        if (rushMs == 300 + skull.delay / 3 + 100)
            EXPECT_NE(skull.idleTail->GetAngle(), 0.0f);
    }
    EXPECT_NEAR(rushMs, 300 + skull.delay / 3 + 400, 20);
    EXPECT_EQ(skull.delayTimer, 1);
    EXPECT_FLOAT_EQ(skull.idleTail->GetAngle(), 0.0f);
    // Its flash runs; another skull ending meanwhile starts none.
    QVCommon::CFxSprite &flash = *game.AttackFlash();
    ASSERT_FALSE(Game::SpriteActionOver(flash));
    const QVCommon::IFxSpriteActionBase *first = flash.GetAction();
    level.Flash();
    EXPECT_EQ(flash.GetAction(), first);
}

TEST_F(SkullsGame, TheSwordRisesAndSwaysOnlyInPlayAndWhenDone)
{
    auto &game = Make();
    QVCommon::CFxSprite &sword = *game.Sprites[Minigame18Skulls::kSword];
    Step(game, 1000);
    float x = 0.0f, y = 0.0f;
    sword.GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(y, 895.0f);
    game.ApplyRequiredItems();
    EXPECT_EQ(SoundLog::Count(L"s_18_mg_start"), 1);
    EXPECT_EQ(SoundLog::Count(L"s_18_mg_skulls_attack"), 1);
    Step(game, 500);
    Step(game, 10);
    sword.GetPosition(&x, &y);
    EXPECT_NEAR(y, 595.0f, 2.0f);
    EXPECT_NE(sword.GetAngle(), 0.0f);
    // Between sequences the sword stays where it is.
    ASSERT_TRUE(WaitForClicks(game));
    ClickSequence(game);
    Step(game, 700);
    ASSERT_EQ(game.GameState, Minigame18Skulls::kFlying);
    const float angle = sword.GetAngle();
    Step(game, 200);
    EXPECT_FLOAT_EQ(sword.GetAngle(), angle);
}

// Each fly video brings the next sequence with its mark alone on the
// sword; the last one opens the wall, and a click goes in.
TEST_F(SkullsGame, TheVideosLeadThroughTheSequencesToTheOpenWall)
{
    auto &game = Playing();
    game.State = QVGame::MinigameBase::kOpen;
    QVCommon::CFxSprite &sword = *game.Sprites[Minigame18Skulls::kSword];
    for (int next = 1; next <= 2; ++next) {
        SCOPED_TRACE(next);
        ClickSequence(game);
        Step(game, 700);
        ASSERT_EQ(game.GameState, Minigame18Skulls::kFlying);
        EXPECT_TRUE(game.IsBusy());
        // Only a fly video's end brings the next sequence.
        game.OnVideoCompleted(next == 1 ? L"VIDEO_18_MG_FLY_1" : L"VIDEO_18_MG_FLY_2");
        EXPECT_EQ(game.GameState, Minigame18Skulls::kPlaying);
        EXPECT_EQ(game.level->levelType, next);
        EXPECT_EQ(game.level->count, 4 + next);
        EXPECT_FLOAT_EQ(BarScale(game), Minigame18Level::kEmptyBar);
        EXPECT_EQ(std::vector<QVCommon::CFxSprite *>(sword.children.begin(), sword.children.end()),
                  (std::vector<QVCommon::CFxSprite *>{game.ProgressBar(), game.Indicator(next)}));
        ASSERT_TRUE(WaitForClicks(game));
    }
    ClickSequence(game);
    Step(game, 700);
    ASSERT_EQ(game.GameState, Minigame18Skulls::kLastVideo);
    EXPECT_FLOAT_EQ(sword.GetAlpha(), 0.0f);
    EXPECT_FALSE(game.IsFinished());
    game.OnVideoCompleted(L"VIDEO_18_MG_FLY_3");
    EXPECT_EQ(game.GameState, Minigame18Skulls::kLastVideo);
    Step(game, 10);
    ASSERT_EQ(game.GameState, Minigame18Skulls::kDone);
    EXPECT_TRUE(Started(L"S_18_SQUARE.mask_rite_room.open"));
    EXPECT_EQ(game.level, nullptr);
    EXPECT_TRUE(game.IsFinished());
    EXPECT_GT(game.fogFade, 0.9f);
    Step(game, 1000);
    EXPECT_FLOAT_EQ(game.fogFade, 0.0f);

    // The hint points at the screen above the band that leaves unsolved.
    int x = 0, y = 0, width = 0, height = 0;
    std::wstring item = L"x";
    ASSERT_TRUE(game.GetHintTarget(&x, &y, &width, &height, &item));
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    EXPECT_EQ(std::vector<int>({x, y, width, height}),
              std::vector<int>({0, 0, screen.width, screen.VisibleBottom() - game.BottomBand}));
    EXPECT_TRUE(item.empty());
    EXPECT_FALSE(game.IsOutside(x + width / 2, y + height - 1));

    game.GameMouseUp(683, 300, 0, 1);
    EXPECT_EQ(game.GameState, Minigame18Skulls::kSolved);
    EXPECT_TRUE(Started(L"S_18_SQUARE.mask_rite_room.go"));
    Step(game, 190);
    EXPECT_EQ(game.State, QVGame::MinigameBase::kOpen);
    Step(game, 10);
    EXPECT_EQ(game.State, QVGame::MinigameBase::kClosing);
    EXPECT_TRUE(game.IsSolved());
}

// Without a video layer there is no clip to end: the video's time does.
TEST_F(SkullsGame, AFlyVideoWithoutAnEndGoesOnWhenItsTimeRunsOut)
{
    auto &game = Playing();
    ClickSequence(game);
    Step(game, 700);
    ASSERT_EQ(game.GameState, Minigame18Skulls::kFlying);
    EXPECT_EQ(game.FlyClip(), nullptr);
    int ms = 0;
    for (; ms < 30000 && game.GameState == Minigame18Skulls::kFlying; ms += 10)
        game.UpdateGame(10);
    EXPECT_NEAR(ms, Minigame18Skulls::kVideoMs, 200);
    EXPECT_EQ(game.GameState, Minigame18Skulls::kPlaying);
    EXPECT_EQ(game.level->levelType, 1);
    EXPECT_TRUE(WaitForClicks(game));
}

TEST_F(SkullsGame, SkipActsOnlyWhileASequenceWaitsAndLeadsToTheLastVideo)
{
    auto &game = Make();
    game.Skip();
    EXPECT_FALSE(game.Skipped);
    game.ApplyRequiredItems();
    Step(game, 1500);
    ASSERT_NE(game.level->state, Minigame18Level::kWaiting);
    game.Skip();
    EXPECT_FALSE(game.Skipped);
    ASSERT_TRUE(WaitForClicks(game));
    Click(game, 0);
    Step(game, 600);
    game.Skip();
    EXPECT_TRUE(game.Skipped);
    EXPECT_EQ(game.step, Minigame18Skulls::kLastStep);
    for (int slot = 0; slot < game.level->count; ++slot)
        EXPECT_EQ(game.level->Skull(slot).state, Minigame18Skull::kLighting) << slot;
    Step(game, 600);
    EXPECT_EQ(game.GameState, Minigame18Skulls::kLastVideo);
}

TEST_F(SkullsGame, ASavedGameComesBackByReplayingTheWayIntoItsState)
{
    struct Row {
        int saved; // -2: no "GameState"
        int step;
        int state;
        int loadedStep;
        const wchar_t *action;
        bool logged;
    };
    const Row rows[] = {
        {-2, 0, Minigame18Skulls::kPlaying, 0, nullptr, false},
        {0, 0, Minigame18Skulls::kWaiting, 0, nullptr, false},
        {1, 0, Minigame18Skulls::kPlaying, 0, nullptr, false},
        {1, 1, Minigame18Skulls::kPlaying, 1, nullptr, false},
        {1, 2, Minigame18Skulls::kPlaying, 2, nullptr, false},
        {2, 1, Minigame18Skulls::kFlying, 1, nullptr, false},
        {2, 2, Minigame18Skulls::kFlying, 2, nullptr, false},
        {2, 0, Minigame18Skulls::kFlying, 0, nullptr, false},
        {3, 2, Minigame18Skulls::kLastVideo, 2, nullptr, false},
        {4, 2, Minigame18Skulls::kDone, 2, L"S_18_SQUARE.mask_rite_room.open", false},
        {5, 2, Minigame18Skulls::kSolved, 2, nullptr, false},
        {9, 0, Minigame18Skulls::kWaiting, 0, nullptr, true},
        {-1, 0, Minigame18Skulls::kWaiting, 0, nullptr, true},
        {1, 3, Minigame18Skulls::kWaiting, 0, nullptr, true},
        {1, -1, Minigame18Skulls::kWaiting, 0, nullptr, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.saved << " at step " << row.step);
        Make();
        QVCommon::CDataContainer node(kSkullsId);
        if (row.saved != -2)
            node.SetInt(L"GameState", row.saved);
        node.SetInt(L"GameTime", -40);
        node.SetInt(L"GameTimeFull", -3);
        node.SetInt(L"step", row.step);
        QVGame::GetServiceTrace().Clear();
        LogCapture log;
        auto &loaded = LoadInto<Minigame18Skulls>(node, kSkullsId);
        EXPECT_EQ(loaded.GameState, row.state);
        EXPECT_EQ(loaded.step, row.loadedStep);
        EXPECT_GE(loaded.GameTime, 0);
        EXPECT_GE(loaded.GameTimeFull, 0);
        EXPECT_EQ(log.text().find("loads at the start") != std::string::npos, row.logged);
        if (row.action)
            EXPECT_TRUE(Started(row.action));
        // Only a loaded start shows the caption; its time out, the skulls
        // already hover.
        EXPECT_EQ(loaded.captionTimer > 0, row.state == Minigame18Skulls::kWaiting);
        if (row.state == Minigame18Skulls::kWaiting)
            EXPECT_EQ(loaded.level->Skull(0).state, Minigame18Skull::kPerched);
        if (row.state == Minigame18Skulls::kPlaying) {
            EXPECT_EQ(loaded.level->levelType, row.loadedStep);
            if (row.loadedStep > 0)
                EXPECT_EQ(loaded.Sprites[Minigame18Skulls::kSword]->children.back(), loaded.Indicator(row.loadedStep));
            // The sword is at rest at once, and the sequence comes in again.
            Step(loaded, 10);
            float x = 0.0f, y = 0.0f;
            loaded.Sprites[Minigame18Skulls::kSword]->GetPosition(&x, &y);
            EXPECT_NEAR(y, 595.0f, 2.0f);
            EXPECT_TRUE(WaitForClicks(loaded));
        }
        // The video plays again; without a step to fly to, its 400 ms.
        if (row.state == Minigame18Skulls::kFlying)
            EXPECT_EQ(loaded.GameTime, row.loadedStep == 0 ? 400 : Minigame18Skulls::kVideoMs);
        if (row.state == Minigame18Skulls::kLastVideo)
            EXPECT_EQ(loaded.GameTime, Minigame18Skulls::kVideoMs);
        // The saved state goes out as it came in.
        QVCommon::CDataContainer again(kSkullsId);
        loaded.Save(&again);
        EXPECT_EQ(again.GetInt(L"GameState", Minigame18Skulls::kPlaying), loaded.GameState);
        EXPECT_EQ(again.GetInt(L"step", -9), loaded.step);
    }
}
