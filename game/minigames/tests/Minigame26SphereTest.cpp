// The ritual room's rune sphere on the game folder's pictures: the levels'
// layout, a rune's flight and its light, wrong clicks and the runes trading
// places, the sphere's rings and indicators, the game's states and their
// effects, the shuffle intervals, the skip, the HUD panel and what a saved
// game brings back, damaged saves included.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/util/random_and_platform.h"
#include "game/minigames/mg26_sphere/Minigame26Sphere.h"
#include "game/minigames/mg26_sphere/sphere_tables.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <cmath>
#include <set>
#include <tuple>

using Game::CRuneLevel;
using Game::CRuneSphere;
using Game::CSphereRune;
using Game::Minigame26Sphere;
using minigametest::SoundLog;

namespace {

constexpr const wchar_t *kSphereId = L"MG_26_SPHERE";

// The game with the HUD messages it sends, as (sender, target, subtype, value).
class RecordingSphere : public Minigame26Sphere {
public:
    using Minigame26Sphere::Minigame26Sphere;
    void SendMessage(int sender, int target, int subtype, int value, const std::wstring *,
                     QVCommon::ISendMessageResult *) override
    {
        messages.emplace_back(sender, target, subtype, value);
    }
    std::vector<std::tuple<int, int, int, int>> messages;
};

QVCommon::Point RuneAt(const CSphereRune &rune)
{
    float x = 0.0f, y = 0.0f;
    rune.sprite->GetPosition(&x, &y);
    return {QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y)};
}

class SphereGame : public minigametest::MinigameFixture {
protected:
    // The first update starts play: the level at the index grows in at once.
    minigametest::Open<RecordingSphere> &Playing()
    {
        QVCommon::SeedRandom(26);
        auto &sphere = Make<RecordingSphere>(kSphereId);
        Step(sphere, 10);
        EXPECT_EQ(sphere.GameState, Minigame26Sphere::kPlaying);
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        return sphere;
    }
    // The level's targets in the sphere's order (its first owns light 1).
    static std::vector<CSphereRune *> Targets(const Minigame26Sphere &sphere)
    {
        const std::vector<CSphereRune *> *targets = sphere.sphere->CurrentTargets();
        return targets ? *targets : std::vector<CSphereRune *>();
    }
    static CSphereRune *AWrongRune(const Minigame26Sphere &sphere)
    {
        const std::vector<CSphereRune *> targets = Targets(sphere);
        for (const auto &rune : sphere.currentLevel->runes)
            if (std::find(targets.begin(), targets.end(), rune.get()) == targets.end())
                return rune.get();
        return nullptr;
    }
    static void Click(Minigame26Sphere &sphere, const CSphereRune &rune)
    {
        const QVCommon::Point at = RuneAt(rune);
        sphere.GameMouseUp(at.x, at.y, 0, 1);
    }
    static float LightAlpha(const Minigame26Sphere &sphere, int ring, int light)
    {
        return sphere.sphere->lights[static_cast<size_t>(ring)][static_cast<size_t>(light)]->GetAlpha();
    }
    static int LitIndicators(const Minigame26Sphere &sphere)
    {
        int lit = 0;
        for (const auto &indicator : sphere.sphere->indicators->indicators)
            lit += indicator->GetAlpha() == 1.0f ? 1 : 0;
        return lit;
    }
    // Both targets clicked, then the 2000 ms accept and the 1000 ms change.
    static void SolveLevel(Minigame26Sphere &sphere)
    {
        for (CSphereRune *target : Targets(sphere))
            Click(sphere, *target);
        Step(sphere, CRuneSphere::kAcceptMs + Minigame26Sphere::kLevelChangeMs + 20);
    }
};

} // namespace

TEST_F(SphereGame, FiveLevelsOfSixRunesEachWithTwoTargetsOnItsRing)
{
    auto &sphere = Make<RecordingSphere>(kSphereId);
    ASSERT_EQ(sphere.levels.size(), 5u);
    ASSERT_EQ(sphere.sphere->targets.size(), 5u);
    std::vector<QVCommon::CFxSprite *> sprites = {sphere.sphere->orb.get()};
    for (size_t level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        const auto &runes = sphere.levels[level]->runes;
        ASSERT_EQ(runes.size(), 6u);
        std::set<QVCommon::CFxSprite *> distinct;
        int targets = 0;
        for (const auto &rune : runes) {
            distinct.insert(rune->sprite);
            targets += rune->targetScaleX != 0.0f ? 1 : 0;
            for (QVCommon::CFxSprite *part : {rune->sprite, rune->glow, rune->blue, rune->highlight, rune->redLayer})
                sprites.push_back(part);
            for (QVCommon::CFxSprite *red : rune->redLayer->children)
                sprites.push_back(red);
        }
        EXPECT_EQ(distinct.size(), 6u);
        EXPECT_EQ(targets, 2);
        ASSERT_EQ(sphere.sphere->targets[level].size(), 2u);
        for (CSphereRune *target : sphere.sphere->targets[level])
            EXPECT_EQ(target->level, sphere.levels[level].get());
        sprites.push_back(sphere.sphere->rings[level].get());
        for (const auto &light : sphere.sphere->lights[level]) {
            sprites.push_back(light.get());
            sprites.push_back(light->children.front());
        }
    }
    for (const auto &indicator : sphere.sphere->indicators->indicators) {
        sprites.push_back(indicator.get());
        sprites.push_back(indicator->children.front());
    }
    ExpectPicturesReady(sprites, L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_ORB");
    // Level 4's rune 2 and level 5's rune 3 come first in their lists and
    // own light 1.
    EXPECT_EQ(sphere.sphere->targets[3][0], sphere.levels[3]->runes[0].get());
    EXPECT_EQ(sphere.sphere->targets[3][0]->targetX, 689);
    EXPECT_EQ(sphere.sphere->targets[4][0], sphere.levels[4]->runes[0].get());
    EXPECT_EQ(sphere.sphere->targets[4][0]->targetY, 613);
    // A non-target's target is its own centre, with no angle or scale.
    const CSphereRune &first = *sphere.levels[0]->runes[0];
    EXPECT_EQ(first.targetX, 209 + first.sprite->GetWidth() / 2);
    EXPECT_EQ(first.targetY, 10 + first.sprite->GetHeight() / 2);
    EXPECT_EQ(first.targetAngle, 0.0f);
    // Only the first ring shows; every light and indicator is dark.
    EXPECT_EQ(sphere.sphere->rings[0]->GetAlpha(), 1.0f);
    EXPECT_EQ(sphere.sphere->rings[1]->GetAlpha(), 0.0f);
    EXPECT_EQ(LightAlpha(sphere, 0, 0), 0.0f);
    EXPECT_EQ(LitIndicators(sphere), 0);
}

TEST_F(SphereGame, ARightRuneFliesInWithItsSoundsAndItsLightComesLater)
{
    auto &sphere = Playing();
    CSphereRune &rune = *Targets(sphere)[1];
    Click(sphere, rune);
    EXPECT_EQ(rune.state, CSphereRune::kFlying);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_right"), 1);
    EXPECT_EQ(sphere.sphere->state, CRuneSphere::kAccepting);
    Step(sphere, 360);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_rune_start"), 0);
    Step(sphere, 20);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_rune_start"), 1);
    Step(sphere, 900); // 1280 ms
    EXPECT_EQ(LightAlpha(sphere, 0, 1), 0.0f);
    EXPECT_EQ(LightAlpha(sphere, 0, 0), 0.0f);
    Step(sphere, 200); // 1480 ms
    EXPECT_GT(LightAlpha(sphere, 0, 1), 0.0f);
    EXPECT_LT(LightAlpha(sphere, 0, 1), 1.0f);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_rune_stop"), 0);
    Step(sphere, 30); // 1510 ms
    EXPECT_EQ(rune.state, CSphereRune::kPlaced);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_rune_stop"), 1);
    EXPECT_EQ(RuneAt(rune).x, rune.targetX);
    EXPECT_EQ(RuneAt(rune).y, rune.targetY);
    Step(sphere, 300); // 1810 ms
    EXPECT_EQ(LightAlpha(sphere, 0, 1), 1.0f);
    // The light's glow child stays dark.
    EXPECT_EQ(sphere.sphere->lights[0][1]->children.front()->GetAlpha(), 0.0f);
    EXPECT_EQ(LightAlpha(sphere, 0, 0), 0.0f);
}

TEST_F(SphereGame, ARuneTurnsTheWayOfItsTargetAngle)
{
    auto &sphere = Playing();
    struct Case {
        int level;
        int list;
    };
    // Level 1's rune 3 turns to +4.31, level 4's rune 2 to -4.17.
    for (const Case c : {Case{0, 2}, Case{3, 0}}) {
        CSphereRune &rune = *sphere.levels[static_cast<size_t>(c.level)]->runes[static_cast<size_t>(c.list)];
        SCOPED_TRACE(rune.targetAngle);
        rune.FlyToTarget(1500);
        for (int ms = 0; ms < 375 + 375; ms += 10)
            rune.Update(10);
        // Halfway through the turn the angle lies halfway, not the long way round.
        const float angle = QVCommon::NormalizeAngle(rune.sprite->GetAngle());
        const float half = QVCommon::NormalizeAngle(rune.targetAngle / 2.0f);
        EXPECT_LT(std::fabs(QVCommon::NormalizeAngle(angle - half + 180.0f) - 180.0f), 1.0f) << angle;
    }
}

TEST_F(SphereGame, TheLevelCompletesNoEarlierThan2000MsAfterTheLastRightClick)
{
    auto &sphere = Playing();
    const std::vector<CSphereRune *> targets = Targets(sphere);
    Click(sphere, *targets[0]);
    Step(sphere, 1500);
    EXPECT_EQ(sphere.sphere->timer, 500);
    // The second right click renews the accept for a fresh 2000 ms.
    Click(sphere, *targets[1]);
    EXPECT_EQ(sphere.sphere->timer, CRuneSphere::kAcceptMs);
    Step(sphere, 1980);
    EXPECT_EQ(targets[1]->state, CSphereRune::kPlaced);
    EXPECT_EQ(sphere.GameState, Minigame26Sphere::kPlaying);
    Step(sphere, 30);
    EXPECT_EQ(sphere.GameState, Minigame26Sphere::kChangingLevel);
    EXPECT_EQ(sphere.levelIndex, 1);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_new"), 1);
    EXPECT_EQ(sphere.currentLevel, sphere.levels[1].get());
    EXPECT_EQ(sphere.levels[0]->state, CRuneLevel::kVanishing);
    EXPECT_EQ(sphere.levels[1]->state, CRuneLevel::kAppearing);
    // Clicks are ignored while the level changes.
    Click(sphere, *Targets(sphere)[0]);
    EXPECT_EQ(Targets(sphere)[0]->state, CSphereRune::kIdle);
    Step(sphere, 1000);
    EXPECT_EQ(sphere.GameState, Minigame26Sphere::kPlaying);
    EXPECT_EQ(sphere.sphere->currentRing, 1);
    EXPECT_EQ(LitIndicators(sphere), 1);
    EXPECT_EQ(sphere.sphere->rings[0]->GetAlpha(), 0.0f);
    EXPECT_EQ(sphere.sphere->rings[1]->GetAlpha(), 1.0f);
    EXPECT_EQ(LightAlpha(sphere, 0, 0), 0.0f);
}

TEST_F(SphereGame, AWrongRuneFlashesRedAndTheRunesTradePlacesAfter1200Ms)
{
    auto &sphere = Playing();
    ASSERT_EQ(sphere.currentLevel->state, CRuneLevel::kAppearing);
    // On the appearing level a wrong click flashes but schedules nothing.
    CSphereRune &wrong = *AWrongRune(sphere);
    Click(sphere, wrong);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_wrong"), 1);
    EXPECT_EQ(wrong.state, CSphereRune::kBusy);
    EXPECT_EQ(sphere.currentLevel->state, CRuneLevel::kAppearing);
    Step(sphere, 1000);
    EXPECT_EQ(sphere.currentLevel->state, CRuneLevel::kActive);
    EXPECT_EQ(wrong.state, CSphereRune::kIdle);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_swap"), 0);

    std::multiset<std::pair<int, int>> slots;
    for (const auto &rune : sphere.currentLevel->runes)
        slots.insert({rune->slotX, rune->slotY});
    Click(sphere, wrong);
    EXPECT_EQ(sphere.currentLevel->state, CRuneLevel::kWaitingToShuffle);
    Step(sphere, 1190);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_swap"), 0);
    Step(sphere, 10);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_swap"), 1);
    EXPECT_EQ(sphere.currentLevel->state, CRuneLevel::kActive);
    // The runes that moved are busy for 500 ms and took each other's slots.
    std::multiset<std::pair<int, int>> after;
    int moved = 0;
    for (const auto &rune : sphere.currentLevel->runes) {
        after.insert({rune->slotX, rune->slotY});
        moved += rune->state == CSphereRune::kBusy ? 1 : 0;
    }
    EXPECT_EQ(after, slots);
    EXPECT_GE(moved, 2);
    EXPECT_EQ(moved % 2, 0);
    Step(sphere, 500);
    for (const auto &rune : sphere.currentLevel->runes)
        EXPECT_EQ(rune->state, CSphereRune::kIdle);
}

TEST_F(SphereGame, AShuffleOfFewerThanTwoRunesOnlyPlaysItsSound)
{
    auto &sphere = Make<RecordingSphere>(kSphereId);
    for (const size_t kept : {1u, 0u}) {
        SCOPED_TRACE(kept);
        CRuneLevel level(sphere.sphere.get());
        if (kept == 1)
            level.runes.push_back(std::make_unique<CSphereRune>(&level, L"IMAGE_26_RITUAL_ROOM_MG_LEVEL1_RUNE_1_1", 100,
                                                                100, CSphereRune::Offset{0, 0},
                                                                CSphereRune::Offset{0, 0}));
        SoundLog::played.clear();
        level.Shuffle();
        EXPECT_EQ(SoundLog::Count(L"s_26_mg_swap"), 1);
        for (const auto &rune : level.runes)
            EXPECT_EQ(rune->state, CSphereRune::kIdle);
        // A level without runes counts as complete.
        EXPECT_EQ(level.IsComplete(), kept == 0);
    }
}

TEST_F(SphereGame, TheRunesTradePlacesOnTheirOwnSoonerLevelByLevel)
{
    struct Case {
        int levelIndex;
        int interval;
    };
    for (const Case c : {Case{0, 10000}, Case{1, 10000}, Case{2, 7500}, Case{3, 7500}, Case{4, 5000}})
        EXPECT_EQ(Minigame26Sphere::ShuffleInterval(c.levelIndex), c.interval) << c.levelIndex;

    auto &sphere = Playing();
    Step(sphere, 9980);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_swap"), 0);
    Step(sphere, 10);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_swap"), 1);
    EXPECT_EQ(sphere.shuffleTimer, 10000);
    // A shuffle due while a rune is busy is skipped until the next interval.
    Step(sphere, 9500);
    sphere.currentLevel->runes[0]->OnWrong();
    Step(sphere, 500);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_swap"), 1);
    EXPECT_EQ(sphere.shuffleTimer, 10000);

    SolveLevel(sphere);
    SolveLevel(sphere);
    ASSERT_EQ(sphere.levelIndex, 2);
    sphere.shuffleTimer = 10;
    Step(sphere, 10);
    EXPECT_EQ(sphere.shuffleTimer, 7500);
    // A shuffle due while the level appears is skipped too.
    sphere.currentLevel->state = CRuneLevel::kAppearing;
    sphere.currentLevel->timer = 1000;
    SoundLog::played.clear();
    sphere.shuffleTimer = 10;
    Step(sphere, 10);
    EXPECT_EQ(SoundLog::Count(L"s_26_mg_swap"), 0);
}

TEST_F(SphereGame, OnlyTheListedStepsChangeTheState)
{
    const std::set<std::pair<int, int>> listed = {{0, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 5}};
    for (int from = 0; from <= 5; ++from) {
        for (int to = 0; to <= 5; ++to) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            auto &sphere = Make<RecordingSphere>(kSphereId);
            sphere.GameState = from;
            QVGame::GetServiceTrace().Clear();
            SoundLog::played.clear();
            const bool accepted = sphere.SetState(to, 700);
            EXPECT_EQ(accepted, listed.count({from, to}) == 1);
            EXPECT_EQ(sphere.GameState, accepted ? to : from);
            EXPECT_EQ(sphere.GameTime, accepted ? 700 : 0);
            EXPECT_EQ(Started(Minigame26Sphere::kExitAction), from == 3 && to == 5);
            const bool changes = from == 1 && to == 2;
            EXPECT_EQ(sphere.levelIndex, changes ? 1 : 0);
            EXPECT_EQ(SoundLog::Count(L"s_26_mg_new"), changes ? 1 : 0);
            EXPECT_EQ(sphere.levels[0]->state, from == 0 && to == 1 ? CRuneLevel::kAppearing
                                               : changes            ? CRuneLevel::kVanishing
                                                                    : CRuneLevel::kHidden);
            EXPECT_EQ(sphere.levels[0]->timer, accepted && (changes || from == 0) ? 700 : 0);
        }
    }
}

TEST_F(SphereGame, EachSkipSettlesOneLevelWithItsLightsDarkAndTheFifthEndsTheStory)
{
    auto &sphere = Playing();
    sphere.GameState = Minigame26Sphere::kChangingLevel;
    sphere.Skip();
    EXPECT_FALSE(sphere.Skipped);
    sphere.GameState = Minigame26Sphere::kPlaying;
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        sphere.Skip();
        EXPECT_TRUE(sphere.Skipped);
        for (const auto &rune : sphere.currentLevel->runes)
            EXPECT_EQ(rune->state, CSphereRune::kFlying);
        // A skip during the flight or the level change does nothing more.
        Step(sphere, 600);
        EXPECT_EQ(LightAlpha(sphere, level, 0), 0.0f);
        EXPECT_EQ(LightAlpha(sphere, level, 1), 0.0f);
        EXPECT_EQ(sphere.GameState, Minigame26Sphere::kChangingLevel);
        sphere.Skip();
        EXPECT_EQ(sphere.levelIndex, level + 1);
        Step(sphere, 1000);
        EXPECT_EQ(LitIndicators(sphere), level + 1);
    }
    EXPECT_TRUE(Started(Minigame26Sphere::kExitAction));
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Minigame.ExecuteAction(S_26_RITUAL_ROOM_MG1.back.exit)"), 1);
    EXPECT_TRUE(sphere.IsSolved());
    sphere.Skip();
    EXPECT_TRUE(sphere.IsSolved());
}

TEST_F(SphereGame, ThePanelIsLockedWhileShownAndGivenBackWhenHidden)
{
    auto &sphere = Playing();
    sphere.OnShow();
    EXPECT_EQ(sphere.messages, (std::vector<std::tuple<int, int, int, int>>{{8, 2, 4, 0}}));
    sphere.OnHide();
    EXPECT_EQ(sphere.messages.back(), std::make_tuple(8, 2, 4, 1));
    sphere.messages.clear();
    // Hidden before its play starts, too.
    auto &fresh = Make<RecordingSphere>(kSphereId);
    fresh.OnShow();
    fresh.OnHide();
    EXPECT_EQ(fresh.messages, (std::vector<std::tuple<int, int, int, int>>{{8, 2, 4, 0}, {8, 2, 4, 1}}));
}

TEST_F(SphereGame, ASavedGameComesBackOnItsRingWithItsLevelShown)
{
    auto &sphere = Playing();
    for (int level = 0; level < 3; ++level)
        SolveLevel(sphere);
    ASSERT_EQ(sphere.levelIndex, 3);
    QVCommon::CDataContainer node(kSphereId);
    sphere.Save(&node);
    EXPECT_EQ(node.GetInt(L"CurLevel", -1), 3);
    EXPECT_EQ(node.GetInt(L"GameState", -1), 1);
    EXPECT_EQ(node.GetInt(L"GameTime", -1), -1);

    auto &loaded = LoadInto<RecordingSphere>(node, kSphereId);
    EXPECT_EQ(loaded.GameState, Minigame26Sphere::kPlaying);
    EXPECT_EQ(loaded.currentLevel, loaded.levels[3].get());
    EXPECT_EQ(loaded.sphere->currentRing, 3);
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(loaded.levels[static_cast<size_t>(level)]->state, CRuneLevel::kVanishing);
    // Shown at once, not grown in.
    float scaleX = 0.0f, scaleY = 0.0f;
    loaded.currentLevel->runes[0]->sprite->GetScale(&scaleX, &scaleY);
    EXPECT_EQ(scaleX, 1.0f);
    Step(loaded, 500);
    EXPECT_EQ(LitIndicators(loaded), 3);
    EXPECT_EQ(loaded.sphere->rings[3]->GetAlpha(), 1.0f);
    EXPECT_EQ(loaded.sphere->rings[0]->GetAlpha(), 0.0f);
    // And it plays on: the fourth ring takes the fourth level's runes.
    SolveLevel(loaded);
    EXPECT_EQ(loaded.levelIndex, 4);
}

TEST_F(SphereGame, ARestoredStateResumesAndADamagedOneLoadsAsANewGame)
{
    struct Case {
        int state;     // -9: no key
        int curLevel;  // -9: no key
        int loaded;
        int index;
        bool logged;
        bool exits;    // the exit action within the next updates
    };
    const Case cases[] = {
        {-9, -9, 0, 0, false, false}, {0, 0, 0, 0, false, false}, {1, 2, 1, 2, false, false},
        {2, 1, 1, 1, false, false},   {3, 5, 3, 5, false, true},  {5, 5, 3, 5, false, true},
        {4, 2, 0, 0, true, false},    {6, 2, 0, 0, true, false},  {-1, 2, 0, 0, true, false},
        {1, -1, 0, 0, true, false},   {1, 6, 0, 0, true, false},  {1, 99, 0, 0, true, false},
        {1, 5, 1, 5, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " level " << c.curLevel);
        Make<RecordingSphere>(kSphereId);
        QVCommon::CDataContainer node(kSphereId);
        if (c.state != -9)
            node.SetInt(L"GameState", c.state);
        if (c.curLevel != -9)
            node.SetInt(L"CurLevel", c.curLevel);
        node.SetInt(L"GameTime", -50);
        QVGame::GetServiceTrace().Clear();
        LogCapture log;
        auto &loaded = LoadInto<RecordingSphere>(node, kSphereId);
        EXPECT_EQ(loaded.GameState, c.loaded);
        EXPECT_EQ(loaded.levelIndex, c.index);
        EXPECT_GE(loaded.GameTime, 0);
        EXPECT_EQ(log.text().find("loads as a new game") != std::string::npos, c.logged);
        EXPECT_EQ(loaded.currentLevel, loaded.LevelAt(c.index));
        Step(loaded, 600);
        EXPECT_EQ(Started(Minigame26Sphere::kExitAction), c.exits);
        EXPECT_EQ(loaded.IsSolved(), c.exits);
    }
}
