// The boat's river: how a river is built from the random numbers, the
// collision rules, the lane change, a run to the island, the steering home
// and the route; and the game around it: lives and the new river, the help
// that stops everything, skipping, saving and loading, the HUD messages and
// the music, the parallax and a boat that stays on the water when it is not
// drawn for a long time.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/minigames/mg8_boat/Minigame8Boat.h"
#include "game/minigames/mg8_boat/Minigame8BoatRoute.h"
#include "game/minigames/mg8_boat/Minigame8BoatTrack.h"
#include "game/minigames/tests/SewerRiverFixture.h"

#include <cmath>
#include <memory>

using Game::Minigame8Boat;
using Game::Minigame8BoatSegment;
using Game::Minigame8BoatTrack;

namespace {

// What the track tells its game.
class Boat8Owner : public Game::Minigame8BoatTrackOwner {
public:
    void OnHit(int) override { ++hits; }
    void OnTurnStarted(int lane) override { turns.push_back(lane); }
    void HideArrows() override { arrowsHidden = true; }
    int hits = 0;
    std::vector<int> turns;
    bool arrowsHidden = false;
};

class Boat8 : public SewerRiverFixture {
protected:
    void SetUp() override
    {
        SetUpPictures({{"IMAGE_8_BOAT_MG_ARROW_L", 110, 90}, {"IMAGE_8_BOAT_MG_ARROW_R", 110, 90},
                       {"IMAGE_8_BOAT_MG_LIVE", 40, 40}, {"IMAGE_8_BOAT_MG_BOAT", 1200, 640}});
    }
    std::unique_ptr<Minigame8BoatTrack> Track(unsigned seed)
    {
        QVCommon::SeedRandom(seed);
        return std::make_unique<Minigame8BoatTrack>(1366.0f, 800.0f, &owner, 60.0f);
    }
    // One segment in front of the camera, alone on the river.
    static Minigame8BoatSegment &Alone(Minigame8BoatTrack &track, int lane, int kind, float z)
    {
        track.segments.clear();
        track.segments.push_back(std::make_unique<Minigame8BoatSegment>(
            &track, Game::Boat8Vector3{0.0f, 0.0f, z}, Game::Boat8Vector3{0.0f, 0.0f, z + 1.8f}, 6.0f));
        track.segmentCount = 1;
        track.firstVisible = 0;
        track.segments[0]->SetObstacle(lane, kind);
        return *track.segments[0];
    }
    static void Step(Minigame8BoatTrack &track, int ms)
    {
        track.Update(ms);
        track.UpdateVisibleRange(ms);
        track.CheckCollision();
    }
    static std::unique_ptr<SewerRiverRecording<Minigame8Boat>> Game()
    {
        QVCommon::SeedRandom(8);
        auto game = std::make_unique<SewerRiverRecording<Minigame8Boat>>(nullptr, std::wstring(), L"MG_8_BOAT");
        game->Reset();
        return game;
    }
    static void Run(Minigame8Boat &game, int ms)
    {
        for (int t = 0; t < ms; t += 20)
            game.UpdateGame(20);
    }

    Boat8Owner owner;
};

} // namespace

TEST_F(Boat8, EveryRiverKeepsItsShape)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        auto track = Track(seed);
        const int n = track->segmentCount;
        ASSERT_EQ(n, 49);
        ASSERT_EQ(track->segments.size(), 49u);
        const Minigame8BoatSegment *previous = nullptr;
        for (int i = 0; i < n; ++i) {
            const Minigame8BoatSegment &s = *track->segments[static_cast<size_t>(i)];
            const bool block = s.obstacle && s.kindOfObstacle <= 6;
            if (i < n - 6) {
                EXPECT_EQ(block, i >= 6 && i % 2 == 0) << i;
                EXPECT_EQ(s.kindOfObstacle == Minigame8BoatSegment::kFog, i % 2 == 1 || i < 6) << i;
                EXPECT_EQ(s.leftCane != nullptr, i % 2 == 0) << i;
                EXPECT_GE(s.lane, -2);
                EXPECT_LE(s.lane, 2);
            }
            if (block && previous) {
                EXPECT_NE(s.kindOfObstacle, previous->kindOfObstacle) << i;
                EXPECT_NE(s.lane, previous->lane) << i;
            }
            if (block)
                previous = &s;
        }
        EXPECT_NEAR(track->segments[6]->obstaclePosition.z, 10.9f, 0.01f);
        const auto at = [&](int i) -> const Minigame8BoatSegment & { return *track->segments[static_cast<size_t>(i)]; };
        EXPECT_EQ(std::make_pair(at(n - 6).kindOfObstacle, at(n - 6).lane), std::make_pair(7, -2));
        EXPECT_EQ(std::make_pair(at(n - 5).kindOfObstacle, at(n - 5).lane), std::make_pair(9, 1));
        EXPECT_EQ(std::make_pair(at(n - 4).kindOfObstacle, at(n - 4).lane), std::make_pair(9, -1));
        EXPECT_EQ(std::make_pair(at(n - 3).kindOfObstacle, at(n - 3).lane), std::make_pair(9, 0));
        EXPECT_TRUE(at(n - 2).island);
        EXPECT_EQ(at(n - 2).lane, 0);
        EXPECT_EQ(at(n - 1).obstacle, nullptr);
        EXPECT_EQ(at(n - 1).lane, Minigame8BoatSegment::kNoLane);
    }
}

TEST_F(Boat8, CollisionsByLaneAndLaneChange)
{
    struct Case {
        const char *what;
        int obstacleLane;
        int kind;
        float dz;
        float cameraX;
        bool changing;
        bool hits;
    };
    const Case cases[] = {
        {"own lane, steady, inside 1.6", 0, 1, 1.2f, 0.0f, false, true},
        {"own lane, steady, outside 1.6", 0, 1, 1.3f, 0.0f, false, false},
        {"own lane, changing, inside 0.85", 0, 1, 0.9f, 0.0f, true, true},
        {"own lane, changing, outside 0.85", 0, 1, 0.95f, 0.0f, true, false},
        {"next lane, changing, inside 0.3", 1, 2, 0.4f, 0.6f, true, true},
        {"next lane, changing, outside 0.3", 1, 2, 0.5f, 0.6f, true, false},
        {"next lane, steady", 1, 2, 0.4f, 0.6f, false, false},
        {"two lanes away, changing", 2, 2, 0.1f, 1.7f, true, false},
        {"behind the camera", 0, 1, -0.3f, 0.0f, false, false},
        {"a fog patch", 0, 9, 0.1f, 0.0f, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto track = Track(1);
        owner.hits = 0;
        Minigame8BoatSegment &segment = Alone(*track, c.obstacleLane, c.kind, 20.0f);
        track->distance = 20.0f - c.dz;
        track->cameraX = c.cameraX;
        track->targetLane = c.changing ? 1 : 0;
        track->CheckCollision();
        EXPECT_EQ(segment.hit, c.hits);
        EXPECT_EQ(owner.hits, c.hits ? 1 : 0);
        // A block is hit once.
        track->CheckCollision();
        EXPECT_EQ(owner.hits, c.hits ? 1 : 0);
    }
    auto track = Track(1);
    Alone(*track, 0, Minigame8BoatSegment::kIsland, 20.0f);
    track->distance = 20.0f - 4.4f;
    track->CheckCollision();
    EXPECT_TRUE(track->finished);
    EXPECT_EQ(owner.hits, 0);
}

TEST_F(Boat8, AHitDrivesTheBoatBackToWhereItHitAfterTwoThirdsOfASecond)
{
    auto track = Track(1);
    Alone(*track, 0, 1, 20.0f);
    track->distance = 18.9f;
    track->CheckCollision();
    ASSERT_EQ(owner.hits, 1);
    EXPECT_FLOAT_EQ(track->knockBack, -2.0f * track->forwardSpeed);
    // Back, within a step, once the knock-back has died away.
    for (int t = 0; t < 660; t += 20)
        track->Update(20);
    EXPECT_LT(track->knockBack, 0.0f);
    EXPECT_LT(track->distance, 18.9f - 0.02f);
    track->Update(20);
    EXPECT_EQ(track->knockBack, 0.0f);
    EXPECT_NEAR(track->distance, 18.9f, 0.015f);
}

TEST_F(Boat8, ALaneChangeEndsNearPhaseOnePointSixAndSlowsTheBoat)
{
    auto track = Track(1);
    track->segments.clear();
    track->segmentCount = 0;
    track->SetTargetLane(1);
    EXPECT_EQ(owner.turns, std::vector<int>{1});
    track->Update(10);
    track->SetTargetLane(-1);
    EXPECT_EQ(track->targetLane, 1);
    float lastPhase = 0.0f;
    int t = 10;
    while (track->currentLane != 1 && t < 5000) {
        lastPhase = track->turnPhase;
        track->Update(10);
        t += 10;
    }
    EXPECT_NEAR(lastPhase, 1.6f, 0.03f);
    EXPECT_FLOAT_EQ(track->cameraX, 0.9f);
    EXPECT_EQ(track->lateralStep, 0.0f);
    EXPECT_LT(track->distance, t * track->forwardSpeed);
    // Far outside the river, a lane is the outermost one.
    track->SetTargetLane(7);
    EXPECT_EQ(track->targetLane, 2);
    EXPECT_FLOAT_EQ(track->targetX, 1.8f);
}

// The fog before the island is the nearest in view until the island is
// within reach: a run without hits ends on the finish distance.
TEST_F(Boat8, ARunWithoutHitsEndsInAboutFiftyEightSeconds)
{
    auto track = Track(3);
    for (auto &segment : track->segments)
        if (!segment->island)
            segment->hit = true;
    int t = 0;
    while (!track->finished && t < 70000) {
        Step(*track, 20);
        t += 20;
    }
    EXPECT_NEAR(track->distance, 82.0f, 0.03f);
    EXPECT_NEAR(t / 1000.0f, 58.6f, 0.1f);
    EXPECT_TRUE(owner.arrowsHidden);
    EXPECT_EQ(owner.hits, 0);
}

TEST_F(Boat8, PastTheLastBlockTheBoatIsSteeredHomeALaneAtATime)
{
    auto track = Track(4);
    track->currentLane = track->targetLane = 2;
    track->cameraX = 1.8f;
    track->distance = 79.0f;
    track->firstVisible = 40;
    track->UpdateVisibleRange(20);
    EXPECT_EQ(track->firstVisible, 44);
    EXPECT_TRUE(owner.arrowsHidden);
    for (int t = 0; t < 5000 && track->currentLane != 0; t += 20)
        Step(*track, 20);
    EXPECT_EQ(owner.turns, (std::vector<int>{1, 0}));
    EXPECT_EQ(Sounds(L"s_8_mg_turn_left"), 2);
    EXPECT_EQ(track->currentLane, 0);
}

TEST_F(Boat8, TheRouteIsAbout295Long)
{
    Minigame8Boat game(nullptr, std::wstring(), L"MG_8_BOAT");
    EXPECT_NEAR(game.Route->Length(), 295.3, 0.05);
    const QVCommon::Vector2 start = game.Route->At(0.0f);
    const QVCommon::Vector2 end = game.Route->At(1.5f);
    EXPECT_FLOAT_EQ(start.x, -116.0f);
    EXPECT_NEAR(end.y, -156.0f, 0.05f);
}

TEST_F(Boat8, TheRouteStripIsCutFromTheLeftThenFromTheBottom)
{
    QVCommon::Rect source;
    QVCommon::Point place;
    ASSERT_TRUE(Minigame8Boat::RouteStripPart(0.0f, {-116.0f, -62.0f}, 210, 80, &source, &place));
    EXPECT_EQ(source, QVCommon::Rect(0, 0, 210, 80));
    ASSERT_TRUE(Minigame8Boat::RouteStripPart(0.3f, {-16.0f, -90.0f}, 210, 80, &source, &place));
    EXPECT_EQ(source, QVCommon::Rect(100, 0, 110, 80));
    EXPECT_EQ(place, QVCommon::Point(-68, -160));
    ASSERT_TRUE(Minigame8Boat::RouteStripPart(0.8f, {52.0f, -140.0f}, 210, 80, &source, &place));
    EXPECT_EQ(source, QVCommon::Rect(148, 0, 62, 20));
    // Without its picture the strip is simply not drawn.
    EXPECT_FALSE(Minigame8Boat::RouteStripPart(0.3f, {-16.0f, -90.0f}, 0, 0, &source, &place));
    EXPECT_FALSE(Minigame8Boat::RouteStripPart(0.8f, {52.0f, -140.0f}, 0, 0, &source, &place));
}

TEST_F(Boat8, ThreeHitsDarkenTheMarksThenANewRiverStarts)
{
    auto game = Game();
    Minigame8BoatTrack *first = game->Track.get();
    game->Track->distance = 30.0f;
    for (int hit = 0; hit < 3; ++hit)
        game->OnHit(0);
    EXPECT_EQ(Sounds(L"s_8_mg_hit"), 3);
    EXPECT_EQ(game->Lives, 3);
    EXPECT_EQ(game->ResetDelay, Minigame8Boat::kResetDelayMs);
    Run(*game, 540);
    EXPECT_EQ(game->Track.get(), first);
    for (QVCommon::CFxSprite *mark : game->LifeMarks)
        EXPECT_FLOAT_EQ(mark->GetAlpha(), 0.0f);
    Run(*game, 20);
    EXPECT_NE(game->Track.get(), first);
    EXPECT_EQ(game->Track->distance, 0.0f);
    for (QVCommon::CFxSprite *mark : game->LifeMarks)
        EXPECT_FLOAT_EQ(mark->GetAlpha(), 1.0f);
}

TEST_F(Boat8, TheIslandOrASkipEndsTheGameAfterItsPause)
{
    struct Case {
        bool skip;
        int pause;
    };
    for (const Case c : {Case{false, 500}, Case{true, 1000}}) {
        SCOPED_TRACE(c.skip);
        QVGame::GetServiceTrace().Clear();
        auto game = Game();
        game->SetOpenState(QVGame::MinigameBase::kOpening, 0);
        game->SetOpenState(QVGame::MinigameBase::kOpen, 0);
        if (c.skip) {
            game->Skip();
        } else {
            game->Track->finished = true;
            game->UpdateGame(20);
        }
        EXPECT_EQ(game->GameState, Minigame8Boat::kWon);
        EXPECT_EQ(game->Skipped, c.skip);
        EXPECT_EQ(game->messages.back(), std::make_tuple(8, 2, 4, 1));
        int waited = 0;
        while (game->GameState == Minigame8Boat::kWon && waited < 5000) {
            game->UpdateGame(20);
            waited += 20;
        }
        EXPECT_EQ(waited, c.pause);
        EXPECT_EQ(game->GameState, Minigame8Boat::kSolved);
        EXPECT_EQ(Traced(L"Minigame.ExecuteAction(S_8_BOAT.back.exit_mg)"), 1);
        EXPECT_EQ(game->State, QVGame::MinigameBase::kClosing);
        // Skipping now changes nothing.
        game->Skip();
        EXPECT_EQ(game->GameState, Minigame8Boat::kSolved);
    }
}

TEST_F(Boat8, LeavingAndComingBackDuringPlay)
{
    auto game = Game();
    game->OnHide();
    game->OnShow();
    EXPECT_EQ(game->messages, (std::vector<std::tuple<int, int, int, int>>{{8, 2, 4, 1}, {8, 2, 4, 0}}));
    const auto &lines = QVGame::GetServiceTrace().Lines();
    EXPECT_EQ(std::vector<std::wstring>(lines.end() - 2, lines.end()),
              (std::vector<std::wstring>{L"Sound.PlayMusic(empty)", L"Sound.PlayMusic(music_8_mg)"}));
}

TEST_F(Boat8, ASaveKeepsTheWonAndSolvedStates)
{
    struct Case {
        int saved;
        int loaded;
        int exitActions;
    };
    for (const Case c : {Case{1, 1, 0}, Case{2, 2, 0}, Case{3, 3, 1}, Case{0, 1, 0}, Case{7, 1, 0}}) {
        SCOPED_TRACE(c.saved);
        QVGame::GetServiceTrace().Clear();
        QVCommon::CDataContainer node(L"MG_8_BOAT");
        node.SetInt(L"State", QVGame::MinigameBase::kOpen);
        node.SetInt(L"GameState", c.saved);
        auto game = Game();
        game->Load(&node);
        EXPECT_EQ(game->GameState, c.loaded);
        EXPECT_EQ(Traced(L"Minigame.ExecuteAction(S_8_BOAT.back.exit_mg)"), c.exitActions);
        game->UpdateGame(20);
        // A pause saved with no time left ends at once.
        EXPECT_EQ(game->State == QVGame::MinigameBase::kClosing, c.loaded >= 2);
        QVCommon::CDataContainer saved(L"MG_8_BOAT");
        game->Save(&saved);
        EXPECT_EQ(saved.HasInt(L"GameState"), c.loaded != 1);
    }
    EXPECT_TRUE(log.mentions("the saved game state 0 never starts the river"));
    EXPECT_TRUE(log.mentions("the saved game state 7"));
}

TEST_F(Boat8, ATurnMovesTheBackgroundWhichKeepsItsPlaceAfterwards)
{
    auto game = Game();
    const float before = game->BackgroundX;
    game->Track->SetTargetLane(1);
    EXPECT_FLOAT_EQ(game->RockAmplitude, 6.0f);
    EXPECT_FLOAT_EQ(game->ShiftFactor, -1.0f);
    Run(*game, 2000);
    EXPECT_EQ(game->Track->currentLane, 1);
    const float after = game->BackgroundX;
    EXPECT_LT(after, before);
    Run(*game, 1000);
    EXPECT_FLOAT_EQ(game->BackgroundX, after);
}

TEST_F(Boat8, ABoatNotDrawnForLongStaysOnTheWater)
{
    auto game = Game();
    // Turns and hits swing the boat out; the phases are matched to the pose
    // last drawn, and here it never was.
    for (int i = 0; i < 6; ++i) {
        game->OnTurnStarted(i % 2 ? 1 : -1);
        game->OnHit(0);
        game->ResetDelay = 0;
        Run(*game, 3000);
    }
    EXPECT_TRUE(std::isfinite(game->RockPhase));
    EXPECT_TRUE(std::isfinite(game->BobPhase));
    EXPECT_TRUE(std::isfinite(game->BoatY()));
    EXPECT_TRUE(std::isfinite(game->BoatAngle()));
}

TEST_F(Boat8, ABoatNeverShownGetsItsRiverOnItsFirstUpdate)
{
    Minigame8Boat boat(nullptr, std::wstring(), L"MG_8_BOAT");
    EXPECT_EQ(boat.GameMouseUp(475, 679, 0, 1), 0);
    boat.UpdateGame(20);
    ASSERT_NE(boat.Track, nullptr);
    EXPECT_EQ(boat.Track->segmentCount, 49);
}
