// The hint's reload and its sparkle flight: the flight state table, the
// circle round a target, the track of one sparkle, and the fade at the end.
#include "SceneWorld.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintParticle.h"
#include "framework/game/scene/CTrajectory.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

class HintFlightTest : public ::testing::Test {
protected:
    SceneWorld world;
    CHint hint{world.container.get(), 20000};
};

TEST_F(HintFlightTest, FlightStatesMoveOnlyAsTheTableAllows)
{
    struct Row {
        int from, request, ms;
        bool accepted;
        int state, remaining, flags;
    };
    // Each row starts from the state reached by a flight with flags 2 | 4 set.
    const Row rows[] = {
        {0, 0, 100, false, 0, 0, 1},    {0, 2, 100, false, 0, 0, 1},   {0, 1, 8000, true, 1, 8000, 1},
        {1, 1, 8000, true, 1, 8000, 7}, {1, 2, 500, true, 2, 500, 1},  {1, 0, 123, true, 0, 0, 1},
        {1, 5, 100, false, 1, 8000, 7}, {2, 0, 300, true, 0, 300, 1},  {2, 1, 8000, true, 1, 8000, 1},
        {2, 2, 100, false, 2, 500, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(&row - rows));
        CHint fresh(world.container.get(), 0);
        if (row.from >= 1) {
            fresh.SetFlightState(1, 8000);
            fresh.FlyToRect(0, 0, 10, 10, 10, 10, 0, 2 | 4);
        }
        if (row.from == 2)
            fresh.EndFlight();
        EXPECT_EQ(fresh.SetFlightState(row.request, row.ms), row.accepted);
        EXPECT_EQ(fresh.GetFlightState(), row.state);
        EXPECT_EQ(fresh.GetFlightRemaining(), row.remaining);
        EXPECT_EQ(fresh.GetFlightFlags(), row.flags);
    }
}

TEST_F(HintFlightTest, SixSparklesCircleTheTargetAtARadiusByItsSize)
{
    struct Row {
        float w, h, radius;
    };
    for (const Row &row : {Row{20, 10, 30}, Row{100, 200, 100}, Row{60, 40, 45}, Row{0, 0, 30}})
        EXPECT_FLOAT_EQ(HintSparkleRadius(row.w, row.h), row.radius) << row.w << "x" << row.h;

    hint.SetFlightState(1, 8000);
    hint.FlyToRect(1095, 718, 400, 300, 60, 40, 1000, 2);
    ASSERT_EQ(hint.GetParticles().size(), 6u);
    const CTrajectory *track = hint.GetParticles()[5]->GetTrack();
    const int start = 1000 + 5 * 256;
    // Resting at the start through its delay, then the arc to the bottom of
    // the circle round (430, 320), then a turn and a half, fading out.
    EXPECT_EQ(track->Sample(kChannelX, 0), 1095);
    EXPECT_EQ(track->Sample(kChannelY, start), 718);
    EXPECT_EQ(track->Sample(kChannelX, start + 1050), 430);
    EXPECT_EQ(track->Sample(kChannelY, start + 1050), 320 + 45);
    EXPECT_EQ(track->Sample(kChannelX, start + 1050 + 400), 430 - 45); // a quarter turn clockwise
    EXPECT_EQ(track->Sample(kChannelAlpha, start + 1050 + 3600), 255);
    EXPECT_EQ(track->Sample(kChannelAlpha, start + 1050 + 3700), 200);
    EXPECT_EQ(track->Sample(kChannelAlpha, start + 5550), 0);
    EXPECT_EQ(track->Sample(kChannelAngle, start + 5550), 360);
    EXPECT_EQ(hint.GetFlightFlags(), 1 | 2);
}

TEST_F(HintFlightTest, SparklesFollowAMovingObjectAndAnOriginCentreIsMovedDown)
{
    CObject *cart = world.Object(world.TopScene(L"S_1"), L"cart");
    world.State(cart, L"normal", SceneWorld::Enabled(0, 0));
    hint.SetFlightState(1, 8000);
    hint.FlyToObjectState(cart, 0, 0, 0);
    ASSERT_EQ(hint.GetParticles().size(), 6u);
    CHintParticle *particle = hint.GetParticles()[0];
    // The hint area of an object with no size at the origin counts as unset.
    EXPECT_EQ(particle->GetTrack()->Sample(kChannelY, 1050), 10 + 30);

    float dx = 0, dy = 0;
    cart->GetCurrentState()->SetPosition(40, 25);
    particle->GetFollowOffset(dx, dy);
    EXPECT_FLOAT_EQ(dx, 40);
    EXPECT_FLOAT_EQ(dy, 25);
}

TEST_F(HintFlightTest, ReloadRunsDownAndIsSavedWithItsInterval)
{
    EXPECT_FLOAT_EQ(hint.GetReloadFraction(), 1.0f);
    EXPECT_FALSE(hint.IsReady());
    hint.ClearReload();
    EXPECT_TRUE(hint.IsReady());
    EXPECT_FLOAT_EQ(hint.GetReloadFraction(), 0.0f);
    hint.SetFlightState(1, 8000);
    EXPECT_FALSE(hint.IsReady());
    hint.RestartReload();
    hint.Update(5000);
    EXPECT_FLOAT_EQ(hint.GetReloadFraction(), 0.75f);
    // The flight ends on its own after 8 s.
    hint.Update(3000);
    EXPECT_EQ(hint.GetFlightState(), CHint::kFlightIdle);

    QVCommon::CDataContainer root(L"root");
    hint.Save(&root);
    const QVCommon::CDataContainer *node = root.GetContainer(L"Hint");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetInt(L"Interval"), 20000);
    EXPECT_EQ(node->GetInt(L"Time"), 12000);
    CHint loaded(world.container.get(), 0);
    loaded.Load(&root);
    EXPECT_EQ(loaded.GetReloadTime(), 20000);
    EXPECT_EQ(loaded.GetReloadRemaining(), 12000);

    hint.Update(20000);
    hint.Save(&root);
    EXPECT_FALSE(root.GetContainer(L"Hint")->HasInt(L"Time"));

    // A damaged node cannot leave the hint waiting for ever or longer than its interval.
    QVCommon::CDataContainer damaged(L"root");
    damaged.AddContainer(L"Hint")->SetInt(L"Interval", -50);
    damaged.GetContainer(L"Hint")->SetInt(L"Time", 90000);
    loaded.Load(&damaged);
    EXPECT_EQ(loaded.GetReloadTime(), 0);
    EXPECT_EQ(loaded.GetReloadRemaining(), 0);
    EXPECT_TRUE(loaded.IsReady());

    // Without a reload time a hint is always fully charged.
    CHint free(world.container.get(), 0);
    EXPECT_FLOAT_EQ(free.GetReloadFraction(), 1.0f);
    EXPECT_TRUE(free.IsReady());
}

TEST_F(HintFlightTest, EndingFadesTheSparklesOutAndIsRefusedWhenIdle)
{
    hint.EndFlight();
    EXPECT_EQ(hint.GetFlightState(), CHint::kFlightIdle);
    hint.SetFlightState(1, 8000);
    hint.FlyToRect(0, 0, 100, 100, 20, 20, 0, 4);
    EXPECT_TRUE(hint.IsPanelFlightEarly());
    hint.Update(6001);
    EXPECT_FALSE(hint.IsFlightEarly());
    hint.EndFlight();
    EXPECT_EQ(hint.GetFlightState(), CHint::kFlightEnding);
    EXPECT_EQ(hint.GetParticles()[0]->GetElapsed(), 6001);
    hint.Update(499);
    EXPECT_EQ(hint.GetParticles()[0]->GetElapsed(), 6500);
    // The step that ends the fade no longer moves them, nor do later ones.
    hint.Update(1);
    EXPECT_EQ(hint.GetFlightState(), CHint::kFlightIdle);
    hint.Update(100);
    EXPECT_EQ(hint.GetParticles()[0]->GetElapsed(), 6500);
}

} // namespace
