// Effects of many small pictures: splash, sparkles, dust motes, drops and
// drop dust; their counts, lives, fades and the faults of odd arguments.
#include "framework/common/tests/SpriteFixture.h"
#include "framework/game/effects/CEffectDrop.h"
#include "framework/game/effects/CEffectDropDust.h"
#include "framework/game/effects/CEffectDust.h"
#include "framework/game/effects/CEffectSparkles.h"
#include "framework/game/effects/CEffectSplash.h"
#include "framework/game/effects/CSparkleSystem.h"
#include "framework/game/scene/CTrajectory.h"
#include "testsupport/DrawRecorder.h"
#include "framework/game/tests/EffectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QVGame;

namespace {

// Steps the particle effects with fixed times in milliseconds and reads their public state instead
// of looking at pictures. A test makes an object state in a scene of a fresh EffectWorld, hands it
// to an effect with a list of text arguments, and calls Update until counts, fades or positions
// can be checked. The first Update comes before those checks because the counts and pictures taken
// from the arguments are read after it. Where random births would blur a result, a test builds the
// particle, emitter or drop source itself, or overwrites its fields. Performance level 0 is tried
// on four of the effects and must leave them empty or uninitialised.
class EffectParticleKindsTest : public SpriteFixture {
protected:
    void SetUp() override
    {
        folder.writeFilled("gfx/dark.png", 40, 40, 0xFF000000u);
        folder.writeFilled("gfx/light.png", 40, 40, 0xFFFFFFFFu);
        folder.writeFilled("gfx/dot.png", 4, 4, 0xFFFFFFFFu);
        // One row of four 10 x 10 frames at 25 ms each makes a 100 ms animation; the release test
        // counts on that length.
        folder.writeFilled("gfx/drip.png", 40, 10, 0xFFFFFFFFu);
        Declare("<Image id=\"DARK\" path=\"gfx/dark.png\"/><Image id=\"LIGHT\" path=\"gfx/light.png\"/>"
                "<Image id=\"DOT\" path=\"gfx/dot.png\"/><Image id=\"DRIP\" path=\"gfx/drip.png\" rows=\"1\" "
                "cols=\"4\" anim=\"once\" framedelay=\"25\"/>");
        world = std::make_unique<EffectWorld>();
        scene = world->TopScene(L"S");
    }
    void TearDown() override { world.reset(); }
    // The counter goes up before it is used, so the objects are named o1, o2 and so on. Two states
    // made in one test therefore sit on different objects, even though both are called "s".
    CObjectState *State(const std::wstring &image, int width = 0, int height = 0)
    {
        CObjectStateAttributes look = SceneWorld::Enabled(width, height);
        look.image = image;
        return world->State(world->Object(scene, L"o" + std::to_wstring(++m_objects)), L"s", look);
    }

    std::unique_ptr<EffectWorld> world;
    CScene *scene = nullptr;

private:
    int m_objects = 0;
};

} // namespace

TEST_F(EffectParticleKindsTest, SplashTargetCountsAndLevels)
{
    // Level 1 halves the wished count, 40 to 20. Level 2 keeps 40 as it is but holds 300 down to
    // 200.
    const struct {
        int level;
        const wchar_t *count;
        int target;
    } cases[] = {{1, L"40", 20}, {2, L"300", 200}, {2, L"40", 40}};
    for (const auto &c : cases) {
        // Declared inside the loop, so one level's object is destroyed before the next round makes
        // its own.
        AppAtPerformanceLevel app(c.level);
        auto *splash = world->MakeEffect<CEffectSplash>(
            State(L"", 100, 50), {L"1", c.count, L"50", L"100", L"1000", L"2000", L"DOT"}, kEffectSplash);
        splash->Update(20);
        EXPECT_EQ(splash->targetCount, c.target) << c.count;
        // The particle count is compared after one update and one draw, and must already be at the
        // target rather than growing towards it over the lives of 1000 to 2000 ms. The null
        // argument lets the test run without a drawing target.
        splash->Draw(nullptr);
        EXPECT_EQ(splash->ParticleCount(), c.target) << "the warm-up fills it";
    }
    AppAtPerformanceLevel off(0);
    auto *none = world->MakeEffect<CEffectSplash>(
        State(L"", 100, 50), {L"1", L"40", L"50", L"100", L"1000", L"2000", L"DOT"}, kEffectSplash);
    for (int update = 0; update < 10; ++update)
        none->Update(20);
    none->Draw(nullptr);
    EXPECT_EQ(none->ParticleCount(), 0);
}

TEST_F(EffectParticleKindsTest, SplashSpawnsByPixelAndArgumentCounts)
{
    // Birth by pixel weighs by the red value: a dark picture grows nothing.
    auto *dark = world->MakeEffect<CEffectSplash>(
        State(L"DARK"), {L"1", L"40", L"50", L"100", L"1000", L"2000", L"DOT", L"0", L"1", L"0"}, kEffectSplash);
    auto *light = world->MakeEffect<CEffectSplash>(
        State(L"LIGHT"), {L"1", L"40", L"50", L"100", L"1000", L"2000", L"DOT", L"0", L"1", L"0", L"128"},
        kEffectSplash);
    for (CEffectSplash *splash : {dark, light})
        for (int update = 0; update < 20; ++update)
            splash->Update(20);
    EXPECT_EQ(dark->ParticleCount(), 0);
    EXPECT_GT(light->ParticleCount(), 0);
    EXPECT_NEAR(light->alphaFactor, 128.0f / 255.0f, 1e-6f);
    for (int i = 0; i < light->ParticleCount(); ++i) {
        // The dot is 4 pixels wide, so a left edge down to -2 still has its middle on the 40-pixel
        // picture.
        EXPECT_GE(light->Particle(i).x + 2.0f, 0.0f);
        EXPECT_LE(light->Particle(i).x, 40.0f);
    }
    // The alpha factor dims every particle drawn, however far its fade has come.
    DrawRecorder g;
    light->Draw(&g);
    ASSERT_FALSE(g.quads.empty());
    float brightest = 0.0f;
    for (const auto &quad : g.quads)
        brightest = std::max(brightest, quad[2]);
    // The lower bound shows that something visible was drawn; without it, quads that are wholly
    // transparent would also pass the upper bound of 128 / 255, about 0.502.
    EXPECT_GT(brightest, 0.1f);
    EXPECT_LE(brightest, 128.0f / 255.0f + 1e-4f);

    // A picture needs ten arguments; the alpha without one only with exactly eight.
    auto *short_ = world->MakeEffect<CEffectSplash>(
        State(L"LIGHT"), {L"1", L"40", L"50", L"100", L"1000", L"2000", L"DOT", L"0"}, kEffectSplash);
    // The eighth argument 51 gives 51 / 255 = 0.2. With a ninth argument behind it, as in boxNine,
    // the same 51 is not taken as alpha and the factor stays 1.
    auto *boxAlpha = world->MakeEffect<CEffectSplash>(
        State(L"", 10, 10), {L"1", L"40", L"50", L"100", L"1000", L"2000", L"DOT", L"51"}, kEffectSplash);
    auto *boxNine = world->MakeEffect<CEffectSplash>(
        State(L"", 10, 10), {L"1", L"40", L"50", L"100", L"1000", L"2000", L"DOT", L"51", L"0"}, kEffectSplash);
    for (CEffectSplash *splash : {short_, boxAlpha, boxNine})
        splash->Update(20);
    EXPECT_EQ(short_->targetCount, 0);
    EXPECT_NEAR(boxAlpha->alphaFactor, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(boxNine->alphaFactor, 1.0f);
}

TEST_F(EffectParticleKindsTest, SplashParticleLivesItsLifeEvenWhenShorterThanAStep)
{
    // A life of 1 ends within a 200 ms step, but a life of 0 does not count as run out: the
    // particle is still alive after the same step.
    const struct {
        int life, step;
        bool dead;
    } cases[] = {{1000, 400, false}, {100, 200, true}, {1, 200, true}, {0, 200, false}};
    for (const auto &c : cases) {
        CSplashParticle particle(0.0f, 0.0f, nullptr, 1.0f, 1.0f, c.life, c.life, 1.0f);
        particle.Update(c.step);
        EXPECT_EQ(particle.dead, c.dead) << c.life;
    }
    // Visible for the first half: the ramp crosses 0 at half the life.
    CSplashParticle half(0.0f, 0.0f, nullptr, 1.0f, 1.0f, 1000, 1000, 1.0f);
    half.Update(500);
    EXPECT_NEAR(half.fade.value, 0.0f, 1e-5f);
    // The fade reaching 0 does not end the particle; it lives on unseen for the other 500 ms and
    // still takes up a place in the count.
    EXPECT_FALSE(half.dead);
}

TEST_F(EffectParticleKindsTest, SparkleRisesGlowsAndShrinks)
{
    CSparkleSystem tiles(CSparkleSystem::kTileCapacity);
    for (int i = 0; i < 40; ++i)
        tiles.Emit(10.0f, 10.0f);
    // Ten of the forty calls find the emitter full. They leave the count at 30 and do not fail.
    EXPECT_EQ(tiles.count, 30);

    CSparkleSystem system(CSparkleSystem::kSceneCapacity);
    system.active = true;
    system.Emit(50.0f, 60.0f);
    CSparkleParticle &sparkle = system.particles[0];
    EXPECT_GE(sparkle.life, 1.0f);
    EXPECT_LT(sparkle.life, 4.0f);
    // The life is drawn at random from 1 up to 4 seconds, so it is pinned to 2 to make the times
    // below exact. Both fields are set because the fades depend on the share of life that is left.
    sparkle.life = sparkle.timeLeft = 2.0f;
    const float size = sparkle.scaleX;
    system.Update(0.79f);
    EXPECT_NEAR(sparkle.alpha, 225.0f, 3.0f);
    EXPECT_LT(sparkle.y, 60.0f) << "it rises";
    EXPECT_FLOAT_EQ(sparkle.scaleX, size);
    // A fifth of its life left: half of the last 40 %.
    system.Update(0.81f);
    EXPECT_NEAR(sparkle.alpha, 112.5f, 1.0f);
    // The scale shrinks towards 0.1, not 0. Halfway it is 0.1 + 0.5 * (size - 0.1), which is 0.5 *
    // size + 0.05; a size of 1.1 would give 0.6.
    EXPECT_NEAR(sparkle.scaleX, 0.5f * size + 0.05f, 1e-3f);
    // 0.79 + 0.81 + 0.4 adds up to the whole life of 2 seconds, so alpha and scale are at their
    // end values while the particle can still be read.
    system.Update(0.4f);
    EXPECT_NEAR(sparkle.alpha, 0.0f, 1e-3f);
    EXPECT_NEAR(sparkle.scaleX, 0.1f, 1e-4f);
    // Two short steps beyond the end leave time both to take out the spent particle and to stop
    // the empty emitter.
    system.Update(0.01f);
    system.Update(0.01f);
    EXPECT_EQ(system.count, 0);
    EXPECT_FALSE(system.active) << "an emptied emitter stops";

    // Removal copies the last particle into the place.
    CSparkleSystem three(CSparkleSystem::kSceneCapacity);
    for (float x : {1.0f, 2.0f, 3.0f})
        three.Emit(x, 0.0f);
    // The order is not kept: 1, 2, 3 becomes 3, 2. An index or reference held across a removal may
    // therefore name another particle.
    three.Remove(0);
    EXPECT_EQ(three.count, 2);
    EXPECT_FLOAT_EQ(three.particles[0].x, 3.0f);
}

TEST_F(EffectParticleKindsTest, SparklesSkipPointsAtTheOrigin)
{
    // In the same three updates the 1 x 1 state gives no birth at all, while the 200 x 40 one
    // fills its emitter to capacity.
    auto *nowhere = world->MakeEffect<CEffectSparkles>(State(L"", 1, 1), {}, kEffectSparkles);
    auto *shelf = world->MakeEffect<CEffectSparkles>(State(L"", 200, 40), {}, kEffectSparkles);
    for (CEffectSparkles *sparkles : {nowhere, shelf})
        for (int update = 0; update < 3; ++update)
            sparkles->Update(10);
    EXPECT_EQ(nowhere->emitter->count, 0);
    EXPECT_EQ(shelf->emitter->count, CSparkleSystem::kSceneCapacity);
    EXPECT_TRUE(shelf->emitter->active);
    shelf->Pause();
    // The emitter's flag is read after one more update, since that is where the pause has to have
    // reached it.
    shelf->Update(10);
    EXPECT_FALSE(shelf->emitter->active) << "a paused emitter stops";
}

TEST_F(EffectParticleKindsTest, DustMotesFadeInOutAndHideTheirState)
{
    CObjectState *beam = State(L"", 200, 200);
    auto *dust = world->MakeEffect<CEffectDust>(beam, {L"800", L"30", L"60"}, kEffectDust);
    dust->Update(10);
    // The 800 motes asked for are cut down to the limit.
    EXPECT_EQ(dust->targetCount, CEffectDust::kMaxMotes);
    int r = 0, g = 0, b = 0, a = 0;
    beam->GetColor(r, g, b, a);
    EXPECT_EQ(a, 0);
    for (int update = 0; update < 5; ++update)
        dust->Update(10);
    // Six updates have run but five motes exist: the first update set the effect up without a
    // birth.
    ASSERT_EQ(dust->emitter->count, 5) << "one birth per update";
    const CSparkleParticle &first = dust->emitter->particles[0];
    EXPECT_EQ(first.mote, dust);
    ASSERT_NE(dust->PathOf(first.moteId), nullptr);
    // The oldest mote has aged four updates of 10 ms since its birth, 0.04 seconds. Alpha grows by
    // 2 * 255 a second, so it is about 20 here and would be full after half a second.
    EXPECT_NEAR(first.alpha, 0.04f * 2.0f * 255.0f, 1.0f) << "fading in";
    // One update takes 0.3 down to 0.29 seconds, and 0.29 * 2 * 255 is about 148. The fade-out
    // follows the time left at the same rate as the fade-in.
    dust->emitter->particles[0].timeLeft = 0.3f;
    dust->Update(10);
    EXPECT_NEAR(dust->emitter->particles[0].alpha, 0.29f * 2.0f * 255.0f, 1.0f) << "fading out";

    // A mote that drifts out of its shape fades out and is let go.
    CSparkleParticle &stray = dust->emitter->particles[1];
    // The id is kept because the mote may change its place in the array when another one is
    // removed. If it is already gone, the loop below finds no match and passes.
    const int strayId = stray.moteId;
    stray.x = stray.y = -500.0f;
    for (int update = 0; update < 10; ++update)
        dust->Update(10);
    for (int i = 0; i < dust->emitter->count; ++i) {
        if (dust->emitter->particles[i].moteId == strayId)
            EXPECT_LE(dust->emitter->particles[i].timeLeft, CEffectDust::kFadeSeconds);
    }

    // A path whose next velocity is none ends at once, and the mote is given
    // another that moves it, even when it is not level with its target.
    CSparkleParticle &mote = dust->emitter->particles[0];
    CDustPath &path = *dust->PathOf(mote.moteId);
    mote.x = path.target.x + 30.0f;
    mote.y = path.target.y + 30.0f;
    // A long time left keeps this mote alive, and in its place, while its path is replaced twice.
    mote.timeLeft = 100.0f;
    path.endVelocity = QVCommon::Vector2(0.0f, 0.0f);
    // With elapsed equal to duration the path is over at the next update. The zero end velocity
    // then gives a follow-up path of duration 0, and the update after that must choose one that
    // moves.
    path.elapsed = path.duration = 1.0f;
    dust->Update(10);
    EXPECT_EQ(path.duration, 0.0f);
    dust->Update(10);
    // A duration got by dividing a distance by no speed would be infinite or not a number, and
    // would fail here.
    EXPECT_TRUE(std::isfinite(path.duration));
    EXPECT_FALSE(path.controlVelocity.x == 0.0f && path.controlVelocity.y == 0.0f);

    // No speed: every path ends at once and motes stay finite.
    auto *still = world->MakeEffect<CEffectDust>(State(L"", 100, 100), {L"20", L"0", L"30"}, kEffectDust);
    for (int update = 0; update < 200; ++update)
        still->Update(10);
    for (int i = 0; i < still->emitter->count; ++i)
        ASSERT_TRUE(std::isfinite(still->emitter->particles[i].x) && std::isfinite(still->emitter->particles[i].y));

    AppAtPerformanceLevel off(0);
    auto *idle = world->MakeEffect<CEffectDust>(State(L"", 100, 100), {L"20", L"30", L"30"}, kEffectDust);
    for (int update = 0; update < 20; ++update)
        idle->Update(10);
    EXPECT_EQ(idle->emitter->count, 0);
}

TEST_F(EffectParticleKindsTest, DropFallsOnTheUpdateClock)
{
    CDropParticle drop;
    for (int update = 0; update < 10; ++update)
        drop.Fall(1.0f, 0.0f, 0.0f, 0.0f, CDropParticle::kGravity);
    // Ten calls with a step of 1 bring t to 1, so one call adds 0.1. The fall is then 0.5 * 9.8 *
    // 1 * 1 = 4.9.
    EXPECT_NEAR(drop.t, 1.0f, 1e-5f);
    EXPECT_NEAR(drop.y, 4.9f, 1e-4f);

    auto *drip = world->MakeEffect<CEffectDrop>(State(L"", 10, 10), {L"", L"0", L"0", L"1", L"DOT"}, kEffectDrop);
    drip->Update(10);
    const struct {
        int clock, steps;
    } cases[] = {{100, 64}, {50, 128}};
    // The fall is 250 - 50 = 200, and 0.5 * 9.8 * t * t reaches 200 at t = 6.39. Steps of 0.1 need
    // 64 of them; a clock of 50 halves the step to 0.05 and needs 128.
    for (const auto &c : cases) {
        CDropSource source(drip, 100.0f, 50.0f, 120.0f, 250.0f, c.clock);
        // The sideways pull is 9.8 * 20 / 200 = 0.98, so the drop covers its 20 across in the same
        // time as its 200 down.
        EXPECT_NEAR(source.ax, 0.98f, 1e-4f);
        // The huge wait holds back a further drop, and clearing released lets the next step send
        // off exactly one. The step count then belongs to that single drop.
        source.wait = 1000000;
        source.released = false;
        source.Step(10);
        ASSERT_EQ(source.dropCount, 1);
        int steps = 0;
        // The limit of 1000 ends the test with a wrong count instead of a hang if the drop does
        // not land.
        while (source.dropCount > 0 && steps < 1000) {
            source.Step(10);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.clock;
    }
    // A source without a fall has no sideways pull; its drop ends at once.
    CDropSource level(drip, 10.0f, 50.0f, 30.0f, 50.0f, 100);
    // With no height to fall, the division in the pull would be by 0, so 0 is expected instead.
    EXPECT_EQ(level.ax, 0.0f);
    level.wait = 1000000;
    level.released = false;
    level.Step(10);
    level.Step(10);
    EXPECT_EQ(level.dropCount, 0);
}

TEST_F(EffectParticleKindsTest, DropSourcesFromTheArguments)
{
    // The fifth argument may be a picture or already a source. One starting with "0,0" is taken as
    // the picture, which leaves one source; an empty argument ends the list, so the source behind
    // it is not counted. A source may carry a fifth number.
    const struct {
        std::initializer_list<std::wstring> tail;
        bool dropImage;
        int sources;
    } cases[] = {
        {{L"DOT", L"1,2,3,4", L"5,6,7,8,50"}, true, 2},
        {{L"5,6,7,8", L"1,2,3,4"}, false, 2},
        {{L"0,0,30,40", L"1,2,3,4"}, true, 1},
        {{L"DOT", L"1,2,3,4", L"", L"5,6,7,8"}, true, 1},
    };
    for (const auto &c : cases) {
        std::vector<std::wstring> arguments = {L"DRIP", L"150", L"1000", L"1001"};
        arguments.insert(arguments.end(), c.tail.begin(), c.tail.end());
        auto *drip = world->MakeEffect<CEffectDrop>(State(L"", 10, 10), {}, kEffectDrop);
        // The list is put together at run time, so the arguments are added one by one, in order
        // and under different names. They have to be in place before the first update, after which
        // the picture and the sources are checked.
        for (size_t i = 0; i < arguments.size(); ++i) {
            CVariable *argument = world->allocator()->NewVariable(L"a" + std::to_wstring(i), drip->ownerState);
            AssignEffectArgument(*argument, arguments[i]);
            drip->AddArgument(argument);
        }
        drip->Update(10);
        EXPECT_EQ(drip->dropImage != nullptr, c.dropImage) << *c.tail.begin();
        EXPECT_EQ(drip->sourceCount, c.sources) << *c.tail.begin();
    }
}

TEST_F(EffectParticleKindsTest, DropReleaseAndFlightLimits)
{
    // Released every step, far from the end: never more than nine in flight.
    auto *rain = world->MakeEffect<CEffectDrop>(State(L"", 10, 10), {L"", L"0", L"0", L"0", L"DOT"}, kEffectDrop);
    rain->Update(10);
    CDropSource busy(rain, 0.0f, 0.0f, 0.0f, 100000.0f, 100);
    // Thirty steps bring t to 3 at most, a fall of about 44 out of 100000. No drop lands, so the
    // count is held by the limit alone.
    for (int step = 0; step < 30; ++step)
        busy.Step(10);
    EXPECT_EQ(busy.dropCount, CDropSource::kMaxDrops);

    // A release time beyond the 100 ms drip: the drop leaves while waiting.
    auto *slow = world->MakeEffect<CEffectDrop>(State(L"", 10, 10), {L"DRIP", L"150", L"1000", L"1001", L"DOT"},
                                                kEffectDrop);
    slow->Update(10);
    ASSERT_EQ(slow->dripImage->GetAnimDuration(), 100);
    CDropSource source(slow, 0.0f, 0.0f, 0.0f, 100000.0f, 100);
    // No wait left, so the next step starts a drip at once.
    source.wait = 0;
    source.Step(10);
    ASSERT_EQ(source.phase, CDropSource::kForming);
    int releasedAt = 0;
    // The 400 ms limit stays well below the wait of at least 1000 ms, so a drop seen here comes
    // from the first drip.
    for (int ms = 10; ms <= 400 && source.dropCount == 0; ms += 10) {
        source.Step(10);
        releasedAt = ms;
    }
    EXPECT_EQ(source.dropCount, 1);
    EXPECT_EQ(source.phase, CDropSource::kWaiting);
    // The drip takes 100 ms and the release time of 150 ms runs on in the wait after it: 100 + 150
    // = 250.
    EXPECT_GE(releasedAt, 250);
}

TEST_F(EffectParticleKindsTest, DropDustBurstsFillUpToTheMaximum)
{
    // The interval of about 100000 ms keeps bursts from coming by themselves, so the test decides
    // when one happens. "S.none" names no trajectory made here, and the effect has to work without
    // one.
    const std::initializer_list<std::wstring> arguments = {L"DOT", L"100000", L"100001", L"10,20,100,30", L"80",
                                                           L"1000", L"1000", L"100", L"100", L"S.none"};
    auto *dust = world->MakeEffect<CEffectDropDust>(State(L"", 10, 10), arguments, kEffectDropDust);
    dust->Update(10);
    EXPECT_EQ(dust->maximum, CEffectDropDust::kSlots);

    // Thirty alive and room for forty: a burst adds ten.
    dust->maximum = 40;
    // The slots are filled by hand with lives too long to end during the test, so alive has to be
    // set to match them.
    for (int i = 0; i < 30; ++i) {
        dust->particles[i] = std::make_unique<CDropParticle>();
        dust->particles[i]->life = 100000.0f;
    }
    dust->alive = 30;
    // An interval run down to 0 sets off a burst in the next update.
    dust->interval = 0;
    dust->Update(10);
    EXPECT_EQ(dust->alive, 40);
    // Slot 30 is the first free one behind the thirty filled by hand. The reference stays good
    // because this particle is read at 710 ms at the latest, well within its life of 1000.
    const CDropParticle &born = *dust->particles[30];
    // The area "10,20,100,30" starts at x 10 and is 100 wide, so births lie from 10 up to 110.
    EXPECT_GE(born.startX, 10.0f);
    EXPECT_LT(born.startX, 110.0f);
    for (int update = 0; update < 9; ++update)
        dust->Update(10);
    // The update of birth already moves the drop, so nine more make ten steps of 0.1.
    EXPECT_NEAR(born.t, 1.0f, 1e-4f);
    EXPECT_NEAR(born.y - born.startY, 4.9f, 1e-3f);
    // Opaque for 70 % of its thousand milliseconds, then fading.
    for (int update = 0; update < 59; ++update)
        dust->Update(10);
    EXPECT_EQ(born.alpha, 255);
    dust->Update(20);
    EXPECT_LT(born.alpha, 255);

    // Every burst shakes the pipe again along its trajectory, from its start.
    auto *shake = world->allocator()->Add(new CTrajectory(ResolveEntryName(scene, L"shake", 1), scene, world->db()));
    // The pipe goes out to x = 6 at 60 ms and is back at 0 by 120 ms, well before the next burst
    // 300 ms later. A shake that did not start over would leave the later bursts without movement.
    shake->AddPoint(0, kChannelX, 0);
    shake->AddPoint(6, kChannelX, 60);
    shake->AddPoint(0, kChannelX, 120);
    shake->Finish(true, false);
    scene->AddTrajectory(shake);
    CObjectState *pipe = State(L"", 10, 10);
    auto *shaken = world->MakeEffect<CEffectDropDust>(
        pipe, {L"DOT", L"300", L"300", L"10,20,100,30", L"80", L"1000", L"1000", L"100", L"100", L"S.shake"},
        kEffectDropDust);
    std::vector<float> farthest(3, 0.0f);
    for (int update = 0; update < 90; ++update) {
        shaken->Update(10);
        // Thirty updates of 10 ms make one interval of 300 ms, so update 45 counts towards slot 1.
        float &most = farthest[static_cast<size_t>(update / 30)];
        most = std::max(most, std::fabs(pipe->GetTransform().x));
    }
    // Slot 0 covers the first interval and is left unchecked. The bound of 3 is half the peak of
    // 6, which leaves room for looking at the pipe in 10 ms steps.
    for (size_t burst = 1; burst < farthest.size(); ++burst)
        EXPECT_GT(farthest[burst], 3.0f) << "burst " << burst;

    AppAtPerformanceLevel off(0);
    auto *idle = world->MakeEffect<CEffectDropDust>(State(L"", 10, 10), arguments, kEffectDropDust);
    idle->Update(10);
    idle->Draw(nullptr);
    // At level 0 neither the update nor the draw sets the effect up.
    EXPECT_FALSE(idle->initialised);
}
