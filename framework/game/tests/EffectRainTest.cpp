// Rain: the file's values and their limits, the birth rate, the landing
// band's rhythm, where drops are born, and the scene effect's two modes.
#include "engine/tests/LogCapture.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/CEffectRain.h"
#include "framework/game/effects/CRainSystem.h"
#include "framework/game/tests/EffectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace QVGame;

namespace {

class EffectRainTest : public ::testing::Test {
protected:
    // A system over 1366 x 800 read from a "Drop" element with the attributes.
    CRainSystem &Load(const std::string &attributes)
    {
        folder.writeText("effects/rain.xml", "<Drop " + attributes + "><Images><Particle a=\"IMAGE_DROP\"/></Images></Drop>");
        system = std::make_unique<CRainSystem>(L"effects/rain.xml", QVCommon::Rect(0, 0, 1366, 800), 1500.0f,
                                               L"IMAGE_PARTICLE_RAIN");
        system->Load(system->path);
        return *system;
    }

    DataFolder folder;
    std::unique_ptr<CRainSystem> system;
};

// A drop that stays where it is, inside the life rectangle, outside the band
// of its depth and far above its cut height.
std::unique_ptr<CRainDrop> ParkedDrop(float x, float y)
{
    RainDropSettings settings;
    settings.high = 500;
    auto drop = std::make_unique<CRainDrop>(x, y, nullptr, 0.0f, settings);
    drop->depth = 0.0f;
    drop->entered = true;
    return drop;
}

} // namespace

TEST_F(EffectRainTest, FileValuesAreClamped)
{
    const struct {
        const char *attributes;
        int high, cutHigh;
        float angle;
    } cases[] = {
        {"High=\"200\" CutHigh=\"300\"", 200, 200, 0.0f},
        {"High=\"-5\" CutHigh=\"-1\"", 0, 0, 0.0f},
        {"High=\"500\" DropAngle=\"20\"", 500, 0, 0.34906587f},
        {"High=\"500\" DropAngle=\"200\"", 500, 0, 0.0f},
        {"High=\"500\" DropAngle=\"-180\"", 500, 0, -3.1415927f},
    };
    for (const auto &c : cases) {
        RainSimulation &rain = Load(c.attributes).rain;
        EXPECT_EQ(rain.high, c.high) << c.attributes;
        EXPECT_EQ(rain.cutHigh, c.cutHigh) << c.attributes;
        EXPECT_FLOAT_EQ(rain.dropAngle, c.angle) << c.attributes;
    }
    // Defaults of a bare element; the centre of the life rectangle.
    RainSimulation &rain = Load("YPlane=\"300\"").rain;
    EXPECT_EQ(rain.perfBound, 1);
    EXPECT_FLOAT_EQ(rain.alpha, 1.0f);
    EXPECT_EQ(rain.yPlaneSpan, 500);
    EXPECT_EQ(rain.center, QVCommon::Point(683, 400));
    EXPECT_EQ(rain.dropImageCount, 2); // the default picture, then the file's
}

TEST_F(EffectRainTest, BirthsKeepCountDropsAlive)
{
    // Without speed a drop never falls: one birth per update until count.
    RainSimulation &still = Load("High=\"500\" CutHigh=\"100\" Count=\"3\"").rain;
    for (int update = 1; update <= 5; ++update) {
        system->Update(20);
        EXPECT_EQ(still.dropCount, std::min(update, 3)) << update;
    }
    // count / updates to fall: 40 / (400 / (20 x 1000 / 1000)) = 2 a step.
    RainSimulation &falling = Load("High=\"500\" CutHigh=\"100\" Count=\"40\" DropSpeedMin=\"1000\" "
                                   "DropSpeedMax=\"1000\"").rain;
    system->Update(20);
    EXPECT_EQ(falling.dropCount, 2);
    // No height to fall through: no drop at all.
    RainSimulation &flat = Load("High=\"300\" CutHigh=\"300\" Count=\"40\"").rain;
    system->Update(20);
    EXPECT_EQ(flat.dropCount, 0);
}

TEST_F(EffectRainTest, BirthsStopAtTheFirstDropThatCannotBeBorn)
{
    // Slanted away from the centre over a rectangle of no width: every try
    // picks a picture (one random number) and then finds no place. One
    // update tries once, not count times.
    RainSimulation &rain = Load("High=\"500\" CutHigh=\"0\" Count=\"100000\" DropAngle=\"-30\" "
                                "DropSpeedMax=\"100000000\"").rain;
    rain.lifeRect.width = 0;
    QVCommon::SeedRandom(11);
    rain.Update(20, true);
    EXPECT_EQ(rain.dropCount, 0);
    const int next = QVCommon::Random();
    QVCommon::SeedRandom(11);
    QVCommon::Random();
    EXPECT_EQ(next, QVCommon::Random());

    // With room to be born, births never go beyond the free slots.
    RainSimulation &full = Load("High=\"500\" CutHigh=\"0\" Count=\"2147483647\" DropSpeedMax=\"100000000\"").rain;
    full.Update(20, true);
    EXPECT_EQ(full.dropCount, RainSimulation::kMaxDrops);
}

TEST_F(EffectRainTest, TheLandingBandIsTestedEveryPerfBoundUpdates)
{
    const struct {
        int perfBound;
        int landsAt;
    } cases[] = {{3, 3}, {1, 1}, {0, 0}};
    for (const auto &c : cases) {
        RainSimulation &rain = Load("High=\"500\" CutHigh=\"500\" PerfBound=\"" + std::to_string(c.perfBound) + "\"").rain;
        rain.drops[0] = ParkedDrop(50, 700);
        rain.dropCount = 1;
        int landedAt = 0;
        for (int update = 1; update <= 9 && landedAt == 0; ++update) {
            system->Update(10);
            if (rain.dropCount == 0)
                landedAt = update;
        }
        EXPECT_EQ(landedAt, c.landsAt) << c.perfBound;
    }
}

TEST_F(EffectRainTest, DropsAreBornWhereTheAngleSays)
{
    // Steep rain starts on a circle of radius high around the centre and flies towards it.
    RainSimulation &rain = Load("High=\"300\" Center=\"683,0\" DropAngle=\"50\" DropSpeedMin=\"100\" "
                                "DropSpeedMax=\"100\" DropSpeedScaleRatio=\"1\"").rain;
    for (int i = 0; i < 20; ++i)
        rain.Spawn(true);
    for (int i = 0; i < rain.dropCount; ++i) {
        CRainDrop &drop = *rain.drops[i];
        const float dx = drop.x - 683.0f, dy = drop.y;
        EXPECT_NEAR(std::hypot(dx, dy), 300.0f, 0.1f);
        EXPECT_LE(std::fabs(std::atan2(dx, -dy)), 50.0f * 3.1415927f / 180.0f + 1e-4f);
        drop.Update(10);
        EXPECT_LT(drop.vx * dx + drop.vy * dy, 0.0f); // towards the centre
    }
    // Slanting away from a centre at x 0: no division, the drops fall straight.
    RainSimulation &away = Load("High=\"300\" Center=\"0,0\" DropAngle=\"-20\"").rain;
    away.Spawn(true);
    ASSERT_EQ(away.dropCount, 1);
    away.drops[0]->Update(10);
    EXPECT_FLOAT_EQ(away.drops[0]->vx, 0.0f);
    // No width to be born in: no drop.
    away.lifeRect.width = 0;
    away.Spawn(true);
    EXPECT_EQ(away.dropCount, 1);
    // Without an area a drop starts at the origin and falls straight.
    away.Spawn(false);
    ASSERT_EQ(away.dropCount, 2);
    EXPECT_EQ(away.drops[1]->x, 0.0f);
    EXPECT_FLOAT_EQ(away.drops[1]->rotation, 3.1415927f);
}

TEST(EffectRain, ArgumentsChooseTheFileOrTheValues)
{
    DataFolder folder;
    LogCapture log;
    EffectWorld world;
    CObject *sky = world.Object(world.TopScene(L"S"), L"sky");
    CObjectState *state = world.State(sky, L"s", SceneWorld::Enabled(400, 300));
    // File mode retries until the file is there, then rains over the state.
    auto *file = world.MakeEffect<CEffectRain>(state, {L"effects/later.xml"});
    file->Update(20);
    EXPECT_FALSE(file->initialised);
    folder.writeText("effects/later.xml",
                     R"(<Drop High="500" CutHigh="100" Count="4"><Images><Particle a="IMAGE_DROP"/></Images></Drop>)");
    file->Update(20);
    EXPECT_TRUE(file->initialised);
    EXPECT_EQ(file->rain.lifeRect, QVCommon::Rect(0, 0, 400, 300));
    EXPECT_EQ(file->rain.count, 4);
    file->Draw(nullptr); // the pre-run: five seconds of rain
    EXPECT_TRUE(file->rain.prewarmed);
    EXPECT_GT(file->rain.dropCount, 0);
    file->Restart();
    EXPECT_EQ(file->rain.dropCount, 0);
    file->Update(20);
    EXPECT_EQ(file->rain.dropCount, 1); // refills at the birth rate, without a new pre-run

    // A path the data folder refuses is given up at once, with one line.
    auto *refused = world.MakeEffect<CEffectRain>(state, {L"/etc/passwd"});
    for (int i = 0; i < 3; ++i)
        refused->Update(20);
    EXPECT_FALSE(refused->initialised);
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string &line) { return line.find("[CEffectRain]") != std::string::npos; }),
              1);

    // Argument mode: count and speed (thousandths); high equals cut high, so no births.
    auto *values = world.MakeEffect<CEffectRain>(state, {L"30", L"250000", L"IMAGE_PARTICLE_RAIN"});
    values->Update(20);
    EXPECT_TRUE(values->initialised);
    EXPECT_EQ(values->rain.count, 30);
    EXPECT_FLOAT_EQ(values->rain.speedMax, 250.0f);
    EXPECT_FLOAT_EQ(values->rain.speedMin, 125.0f);
    EXPECT_EQ(values->rain.dropCount, 0);
}

TEST(EffectRain, NothingRunsBelowPerformanceLevelOne)
{
    AppAtPerformanceLevel slow(0);
    EffectWorld world;
    CObject *sky = world.Object(world.TopScene(L"S"), L"sky");
    auto *rain = world.MakeEffect<CEffectRain>(world.State(sky, L"s"), {L"10", L"1000", L""});
    rain->Update(20);
    rain->Draw(nullptr);
    EXPECT_FALSE(rain->initialised);
    EXPECT_FALSE(rain->rain.prewarmed);
}
