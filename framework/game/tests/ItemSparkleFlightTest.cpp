// The sparkle swarm that carries a found object into a task item: when each
// particle starts and lands, how it fades, the landing sound, re-aiming, and
// the targets of both kinds of flight, also for pictures and areas that give
// no point to aim at.
#include "framework/common/tests/SpriteFixture.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/tasks/CItemSparkleFlight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QVGame;

namespace {

// Particles appear 25 ms apart, so the last of 40 appears at 25 x 39 = 975 ms.
constexpr int kParticles = 40;
// A found object 1000 ms from its cell: the item flies it for 1000 + 1500 ms.
constexpr int kFlight = 2500;

// All particles start from one point, so any other position means a particle has set off.
std::vector<SparklePoint> Sources(int count, SparklePoint at = {100.0f, 100.0f})
{
    return std::vector<SparklePoint>(static_cast<size_t>(count), at);
}

class SparkleFlight : public SpriteFixture {
protected:
    void SetUp() override
    {
        // Delays and targets are random; a fixed seed makes every run draw the same ones. The
        // service trace outlives a single test, so it is cleared for the sound counts to start at
        // 0.
        QVCommon::SeedRandom(7);
        GetServiceTrace().Clear();
    }
    // The text stops before the position argument, so a landing sound is counted wherever it
    // plays.
    int LandingSounds() const { return GetServiceTrace().Count(L"Sound.PlaySound(ho_5_item_drop"); }
};

TEST_F(SparkleFlight, ParticlesSetOffInTurnAndAllLeaveWithinTheStaggerAndTheLongestDelay)
{
    CItemSparkleFlightRect flight({600, 680}, {90, 90});
    flight.SetSources(Sources(kParticles));
    flight.Start(kFlight);
    ASSERT_EQ(flight.GetState(), CItemSparkleFlight::kPlaying);
    std::vector<int> shownAt(kParticles, -1), movedAt(kParticles, -1);
    // Looks are taken before each update, so t is the time the flight has really run. The loop
    // includes kFlight itself and makes 251 updates, 2510 ms in all, enough to reach kDone.
    for (int t = 0; t <= kFlight; t += 10) {
        for (int i = 0; i < kParticles; ++i) {
            CItemSparkleFlight::Look look;
            // GetLook returns false for a particle that is not drawn, and its first true result
            // marks the moment it appears.
            if (!flight.GetLook(i, 1.0f, look))
                continue;
            if (shownAt[i] < 0)
                shownAt[i] = t;
            if (movedAt[i] < 0 && (look.position.x != 100.0f || look.position.y != 100.0f))
                movedAt[i] = t;
        }
        flight.Update(10);
    }
    for (int i = 0; i < kParticles; ++i) {
        // The exact moment 25 * i is rounded up to the 10 ms tick that first sees it: particle 1
        // is due at 25 and seen at 30, particle 2 is due at 50 and seen at 50.
        EXPECT_EQ(shownAt[i], 25 * i / 10 * 10 + (25 * i % 10 ? 10 : 0)) << i;
        EXPECT_GE(flight.GetDelay(i), 0);
        EXPECT_LT(flight.GetDelay(i), 200);
        ASSERT_GE(movedAt[i], 0) << i;
        // A particle waits on its source for its own delay of 0 to 199 ms after it appears. The
        // latest start is 975 + 199, plus one tick for the sampling: 1184 ms.
        EXPECT_LE(movedAt[i], 25 * 39 + 199 + 10) << i;
    }
    EXPECT_EQ(flight.GetState(), CItemSparkleFlight::kDone);
}

TEST_F(SparkleFlight, ParticlesFadeInOverTheFirst1300MsAndOutOverTheLast)
{
    CItemSparkleFlightRect flight({600, 680}, {90, 90});
    // A single particle has no stagger, so the flight's time is also the particle's time.
    flight.SetSources(Sources(1));
    flight.Start(4000);
    CItemSparkleFlight::Look look;
    // The drawn alpha is the smaller of the fade and the owner's factor. At 650 of 1300 ms the
    // fade is 0.5 and wins over 0.6, where a product would give 0.3. At 2690 there are 1310 ms
    // left, so the fade out has not begun; at 3350 there are 650 left, giving 0.5 again.
    const struct {
        int at;
        float alpha;
    } expected[] = {{0, 0.0f}, {650, 0.5f}, {1300, 0.6f}, {2690, 0.6f}, {3350, 0.5f}};
    // The clock runs on from row to row, so the rows must stay in rising order of time and in
    // multiples of 10.
    int now = 0;
    for (const auto &row : expected) {
        for (; now < row.at; now += 10)
            flight.Update(10);
        // The fade wins over the owner's factor (0.6) at both ends.
        if (flight.GetLook(0, 0.6f, look))
            EXPECT_NEAR(look.alpha, row.alpha, 0.02f) << row.at;
        else
            ADD_FAILURE() << "not drawn at " << row.at;
    }
}

TEST_F(SparkleFlight, TheLandingSoundPlaysOncePerStartWhenTheSwarmBeginsToFade)
{
    CItemSparkleFlightRect flight({600, 680}, {90, 90});
    flight.SetSources(Sources(kParticles));
    // The trace is not cleared between rounds, so the count must equal the round number: a second
    // sound in one flight, or none after a restart, would show.
    for (int round = 1; round <= 2; ++round) {
        flight.Start(kFlight);
        int soundAt = -1;
        for (int t = 10; t <= kFlight; t += 10) {
            flight.Update(10);
            if (soundAt < 0 && LandingSounds() == round)
                soundAt = t;
        }
        EXPECT_EQ(soundAt, kFlight - CItemSparkleFlight::kFadeTime) << round;
        EXPECT_EQ(LandingSounds(), round);
        EXPECT_TRUE(GetServiceTrace().Contains(L"Sound.PlaySound(ho_5_item_drop, 600)"));
        ASSERT_EQ(flight.GetState(), CItemSparkleFlight::kDone);
        // The finished flight is put back to idle before the next Start, so the second round
        // begins from the same state as the first.
        flight.SetState(CItemSparkleFlight::kIdle, 0);
    }
}

TEST_F(SparkleFlight, AFlightWithoutSourcesPlaysItsTimeSilently)
{
    CItemSparkleFlightRect flight({600, 680}, {90, 90});
    // No SetSources call comes before Start. The state runs on time alone and still reaches kDone
    // after 125 updates of 20 ms, but with nothing to land there is no sound.
    flight.Start(kFlight);
    for (int t = 0; t < kFlight; t += 20)
        flight.Update(20);
    EXPECT_EQ(flight.GetState(), CItemSparkleFlight::kDone);
    EXPECT_EQ(LandingSounds(), 0);
}

TEST_F(SparkleFlight, ParticlesEndInTheirAreaAndFollowItWhenItMoves)
{
    CItemSparkleFlightRect flight({600, 680}, {90, 90});
    flight.SetSources(Sources(kParticles, {900.0f, 200.0f}));
    flight.Start(kFlight);
    for (int t = 0; t < 600; t += 10)
        flight.Update(10);
    // The area moves while the swarm is under way, so both waiting and flying particles have to
    // take up new end points.
    flight.Aim({100, 20}, {30, 10});
    std::vector<SparklePoint> last(kParticles, SparklePoint{-1.0f, -1.0f});
    for (int t = 600; t < kFlight; t += 10) {
        flight.Update(10);
        for (int i = 0; i < kParticles; ++i) {
            CItemSparkleFlight::Look look;
            // Once a particle is no longer drawn its entry stays as it was, so after the loop it
            // holds the last place the particle was seen.
            if (flight.GetLook(i, 1.0f, look))
                last[i] = look.position;
        }
    }
    for (int i = 0; i < kParticles; ++i) {
        const SparklePoint target = flight.GetTarget(i);
        // The area is half-open: from (100, 20), with a size of 30 by 10, x reaches at most just
        // under 130 and y just under 30.
        EXPECT_TRUE(target.x >= 100 && target.x < 130 && target.y >= 20 && target.y < 30) << i;
        // Its last drawn place lies just short of the new end point.
        EXPECT_NEAR(last[i].x, target.x, 40.0f) << i;
        EXPECT_NEAR(last[i].y, target.y, 40.0f) << i;
    }
}

TEST_F(SparkleFlight, DegenerateAimsStayFinite)
{
    // An empty area leaves the targets at its origin.
    CItemSparkleFlightRect empty({50, 60}, {0, 0});
    // With no width or height there is no range to pick a random point from, so every target is
    // the origin (50, 60).
    empty.SetSources(Sources(3));
    empty.Start(kFlight);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(empty.GetTarget(i).x, 50.0f);
        EXPECT_EQ(empty.GetTarget(i).y, 60.0f);
    }
    // A target on the source itself has no normal to bend the curve by.
    CItemSparkleFlightRect onSource({100, 100}, {1, 1});
    // Source and target coincide, so the path has zero length; dividing by that length would give
    // NaN. The particle must simply stay at 100.
    onSource.SetSources(Sources(1, {100.0f, 100.0f}));
    onSource.Start(kFlight);
    for (int t = 0; t < 1500; t += 20) {
        onSource.Update(20);
        CItemSparkleFlight::Look look;
        if (onSource.GetLook(0, 1.0f, look)) {
            EXPECT_TRUE(std::isfinite(look.position.x) && std::isfinite(look.position.y)) << t;
            EXPECT_NEAR(look.position.x, 100.0f, 0.01f) << t;
        }
    }
}

// A hand-set owner for the piece flight. It only points at the image, which the sprite manager
// owns, and the flight asks it again through these getters, so changing a field changes later
// answers.
class PieceOwner : public ISparklePieceOwner {
public:
    int GetTargetWidth() const override { return targetWidth; }
    QVCommon::CSpriteImage *GetSparkleTargetImage() const override { return image; }
    QVCommon::Rect GetSparkleCellRect() const override { return cell; }

    int targetWidth = 0;
    QVCommon::CSpriteImage *image = nullptr;
    QVCommon::Rect cell;
};

TEST_F(SparkleFlight, APieceAimsAtOpaquePixelsInsideTheRevealedBand)
{
    // Opaque everywhere but the top row.
    std::vector<uint32_t> pixels(40 * 20, 0xFFFFFFFFu);
    // Clearing row 0 is what makes the check on y meaningful: a pick that ignored transparency
    // could return 0.
    for (int x = 0; x < 40; ++x)
        pixels[static_cast<size_t>(x)] = 0;
    folder.writePicture("gfx/piece.png", 40, 20, pixels);
    Declare("<Image id=\"PIECE\" path=\"gfx/piece.png\"/>");
    PieceOwner owner;
    owner.image = sprites->GetImageSprite(L"PIECE", true, true);
    owner.cell = {300, 400, 40, 20};
    // The band is as wide as the revealed part but at least 20: 25 stays 25, while 10 and 0 both
    // become 20.
    const struct {
        int revealed;
        int band;
    } rows[] = {{25, 25}, {10, 20}, {0, 20}};
    for (const auto &row : rows) {
        owner.targetWidth = row.revealed;
        CItemSparkleFlightPiece flight(&owner, {300, 400}, {40, 20});
        // The picks are random, so one good point proves little; 30 are drawn for each width.
        for (int i = 0; i < 30; ++i) {
            const SparklePoint point = flight.PickTarget();
            EXPECT_EQ(flight.GetBand().width, row.band);
            EXPECT_LT(point.x, row.band) << row.revealed;
            EXPECT_GE(point.y, 1.0f);
        }
    }
    // Start lands the particles on the cell where it stands now.
    owner.targetWidth = 40;
    // The cell is now away from the position given to the constructor. Targets between 500 and 540
    // show that Start used the owner's current cell, not (300, 400).
    owner.cell = {500, 600, 40, 20};
    CItemSparkleFlightPiece flight(&owner, {300, 400}, {40, 20});
    flight.SetSources(Sources(5));
    flight.Start(kFlight);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(flight.GetTarget(i).x >= 500 && flight.GetTarget(i).x < 540) << i;
}

TEST_F(SparkleFlight, APictureWithoutOpaquePixelsGivesItsCentre)
{
    folder.writePicture("gfx/clear.png", 30, 10, transparentPicture(30, 10));
    Declare("<Image id=\"CLEAR\" path=\"gfx/clear.png\"/>");
    // With no opaque pixel to choose, the search must still end and give the middle: 30 / 2 and 10
    // / 2. A null image gives x 0.
    const QVCommon::Point centre = RandomOpaquePoint(sprites->GetImageSprite(L"CLEAR", true, true));
    EXPECT_EQ(centre.x, 15);
    EXPECT_EQ(centre.y, 5);
    EXPECT_EQ(RandomOpaquePoint(nullptr).x, 0);
    PieceOwner owner;
    owner.image = sprites->GetImageSprite(L"CLEAR", true, true);
    // The whole width of 30 is revealed, so the band does not narrow the picture and the centre
    // stays at 15.
    owner.targetWidth = 30;
    CItemSparkleFlightPiece flight(&owner, {0, 0}, {30, 10});
    const SparklePoint point = flight.PickTarget();
    EXPECT_EQ(point.x, 15.0f);
}

} // namespace
