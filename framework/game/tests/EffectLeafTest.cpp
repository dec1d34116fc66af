// Falling leaves: the "Leaf" file's values and defaults, the birth count,
// the landing rhythm and band, a leaf's own fall, the drift line and the
// scene effect's laziness.
#include "framework/common/tests/SpriteFixture.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/CEffectLeafs.h"
#include "framework/game/effects/CLeafsSystem.h"
#include "framework/game/effects/CRainSystem.h"
#include "testsupport/DrawRecorder.h"
#include "framework/game/tests/EffectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using namespace QVGame;

namespace {

const QVCommon::Rect kLeafArea(100, 50, 600, 800);

class EffectLeafTest : public SpriteFixture {
protected:
    void SetUp() override
    {
        folder.writeFilled("gfx/leaf.png", 8, 8, 0xFF30A030u);
        folder.writeFilled("gfx/splash.png", 16, 4, 0xFFFFFFFFu);
        Declare("<Image id=\"IMAGE_LEAF\" path=\"gfx/leaf.png\"/><Image id=\"IMAGE_SPLASH\" path=\"gfx/splash.png\"/>");
    }
    // A system over kLeafArea read from a file whose root holds the text.
    CLeafsSystem &Load(const std::string &leafAttributes, const std::string &more = "")
    {
        folder.writeText("effects/leaves.xml", "<Leaf><Leaf " + leafAttributes +
                                                   "/><Images><Particle a=\"IMAGE_LEAF\"/></Images>" + more +
                                                   "</Leaf>");
        system = std::make_unique<CLeafsSystem>();
        EXPECT_TRUE(system->Load(L"effects/leaves.xml", kLeafArea));
        return *system;
    }
    // A leaf that neither moves nor is blown, already inside.
    CLeafParticle &ParkedLeaf(float x, float y, float depth)
    {
        system->Spawn();
        CLeafParticle &leaf = *system->leaves[system->leafCount - 1];
        leaf.x = x;
        leaf.y = y;
        leaf.depth = depth;
        leaf.entered = true;
        return leaf;
    }

    std::unique_ptr<CLeafsSystem> system;
};

} // namespace

TEST_F(EffectLeafTest, FileValuesDefaultsAndLifeRectangle)
{
    CLeafsSystem &bare = Load("");
    EXPECT_EQ(bare.count, 0);
    EXPECT_EQ(bare.perfBound, 1);
    EXPECT_EQ(bare.yPlaneSpan, 0);
    EXPECT_EQ(bare.speedMax, 0.0f);
    EXPECT_EQ(bare.lifeRect, kLeafArea);
    EXPECT_EQ(bare.leafImageCount, 1);
    EXPECT_EQ(bare.endEffectImage, nullptr);

    const struct {
        const char *attributes;
        QVCommon::Rect life;
        int yPlaneSpan;
    } cases[] = {
        {"LifeRect=\"10,20,0,30\"", kLeafArea, 0},
        {"LifeRect=\"10,20,30,0\"", kLeafArea, 0},
        {"LifeRect=\"10,20,30,40\"", QVCommon::Rect(10, 20, 30, 40), 0},
        {"YPlane=\"300\"", kLeafArea, 500},
        {"YPlane=\"0\"", kLeafArea, 0},
    };
    for (const auto &c : cases) {
        CLeafsSystem &leaves = Load(c.attributes);
        EXPECT_EQ(leaves.lifeRect, c.life) << c.attributes;
        EXPECT_EQ(leaves.area, kLeafArea) << c.attributes;
        EXPECT_EQ(leaves.yPlaneSpan, c.yPlaneSpan) << c.attributes;
    }

    // The last "Leaf" element wins; the end picture only when it loads;
    // end rectangles wherever they stand.
    CLeafsSystem &later = Load("Count=\"7\"", "<Leaf Count=\"9\"/><EndRects rect1=\"0,0,5,5\" rect3=\"1,1,2,2\"/>"
                                              "<Images><EndEffect Name=\"IMAGE_SPLASH\"/></Images>");
    EXPECT_EQ(later.count, 9);
    EXPECT_EQ(later.endRectCount, 2);
    EXPECT_NE(later.endEffectImage, nullptr);
    EXPECT_EQ(Load("", "<Images><EndEffect Name=\"IMAGE_GONE\"/></Images>").endEffectImage, nullptr);

    // A missing file changes nothing.
    CLeafsSystem untouched;
    EXPECT_FALSE(untouched.Load(L"effects/none.xml", kLeafArea));
    EXPECT_EQ(untouched.leafImageCount, 0);
}

TEST_F(EffectLeafTest, CountHalvedAtLowPerformanceAndBirthsKeepIt)
{
    EXPECT_EQ(Load("Count=\"0\" LeafSpeedMax=\"100\"").count, 0);
    for (int update = 0; update < 20; ++update)
        system->Update(20);
    EXPECT_EQ(system->leafCount, 0);

    for (int level : {1, 2}) {
        AppAtPerformanceLevel app(level);
        // No speed: the crossing never ends, still one birth per update.
        CLeafsSystem &leaves = Load("Count=\"5\"");
        EXPECT_EQ(leaves.count, level == 1 ? 2 : 5);
        for (int update = 0; update < 20; ++update)
            leaves.Update(20);
        EXPECT_EQ(leaves.leafCount, leaves.count) << "level " << level;
    }

    // An area of no height gives a finite birth count: one update makes all.
    CLeafsSystem flat;
    folder.writeText("effects/flat.xml",
                     "<Leaf><Leaf Count=\"40\" LeafSpeedMax=\"50\"/><Images><Particle a=\"IMAGE_LEAF\"/></Images></Leaf>");
    ASSERT_TRUE(flat.Load(L"effects/flat.xml", QVCommon::Rect(0, 0, 300, 0)));
    flat.Update(20);
    EXPECT_EQ(flat.leafCount, 40);
}

TEST_F(EffectLeafTest, BirthsStayWithinTheFreeSlots)
{
    // A file without pictures asks for two billion leaves at once: every
    // update gives up at the first leaf it cannot make (without that, each
    // of these updates spins for seconds and the test runs out of time).
    AppAtPerformanceLevel app(2);
    folder.writeText("effects/bare.xml", "<Leaf><Leaf Count=\"2147483647\" LeafSpeedMax=\"100000000\"/></Leaf>");
    CLeafsSystem bare;
    ASSERT_TRUE(bare.Load(L"effects/bare.xml", kLeafArea));
    for (int update = 0; update < 200; ++update)
        bare.Update(20);
    EXPECT_EQ(bare.leafCount, 0);
    // With pictures, one update fills the free slots and no more.
    CLeafsSystem &full = Load("Count=\"2147483647\" LeafSpeedMax=\"100000000\"");
    full.Update(20);
    EXPECT_EQ(full.leafCount, CLeafsSystem::kMaxLeaves);
    full.Update(20);
    EXPECT_EQ(full.leafCount, CLeafsSystem::kMaxLeaves);
}

TEST_F(EffectLeafTest, LandingOnEveryPerfBoundthUpdateAndItsBand)
{
    // Below the life rectangle: the leaf lands when the test next runs.
    Load("PerfBound=\"3\"");
    CLeafParticle &leaf = ParkedLeaf(300.0f, 900.0f, 0.5f);
    for (int update = 1; update <= 3; ++update) {
        system->Update(20);
        EXPECT_EQ(leaf.fading, update == 3) << "update " << update;
    }
    // The fade runs from 1 to -1 over 500 ms: invisible at 250 ms, then gone.
    EXPECT_FLOAT_EQ(leaf.alpha, 1.0f);
    for (int update = 0; update < 12; ++update)
        system->Update(20);
    EXPECT_EQ(system->leafCount, 1) << "still showing after 240 ms";
    system->Update(20);
    EXPECT_EQ(system->leafCount, 0);

    // With a band, a far leaf lands higher: at depth 0 a whole span above the bottom.
    Load("YPlane=\"300\"");
    const int bottom = kLeafArea.y + kLeafArea.height;
    CLeafParticle &far = ParkedLeaf(300.0f, static_cast<float>(bottom - 510), 0.0f);
    CLeafParticle &near = ParkedLeaf(300.0f, static_cast<float>(bottom - 100), 1.0f);
    CLeafParticle &farLanding = ParkedLeaf(300.0f, static_cast<float>(bottom - 490), 0.0f);
    system->Update(20);
    EXPECT_FALSE(far.fading);
    EXPECT_FALSE(near.fading);
    EXPECT_TRUE(farLanding.fading);
}

TEST_F(EffectLeafTest, EachPictureIsDrawnFromItsOwnTexture)
{
    // Leaves and drops of two pictures, mixed in their slots: every quad
    // goes into a batch of its own particle's picture.
    AppAtPerformanceLevel app(2);
    folder.writeFilled("gfx/leaf_2.png", 8, 8, 0xFF2040C0u);
    Declare("<Image id=\"IMAGE_LEAF\" path=\"gfx/leaf.png\"/><Image id=\"IMAGE_LEAF_2\" path=\"gfx/leaf_2.png\"/>");
    folder.writeText("effects/two.xml", "<Leaf><Leaf Count=\"40\"/><Images><Particle a=\"IMAGE_LEAF\" "
                                        "b=\"IMAGE_LEAF_2\"/></Images></Leaf>");
    CLeafsSystem leaves;
    ASSERT_TRUE(leaves.Load(L"effects/two.xml", kLeafArea));
    RainSimulation rain;
    rain.dropImages = {leaves.leafImages[0], leaves.leafImages[1]};
    rain.dropImageCount = 2;
    rain.lifeRect = kLeafArea;
    for (int n = 0; n < 40; ++n) {
        leaves.Spawn();
        rain.Spawn(true);
    }
    const auto drawn = [](auto &particles, int count, auto draw) {
        DrawRecorder g;
        draw(&g);
        EXPECT_EQ(static_cast<int>(g.quads.size()), count);
        std::map<QVCommon::CImageBase *, int> perBatch, perParticle;
        for (QVCommon::CImageBase *picture : g.quadPictures)
            ++perBatch[picture];
        for (int slot = 0; slot < count; ++slot)
            ++perParticle[particles[slot]->image->GetImage()];
        EXPECT_EQ(perBatch.size(), 2u);
        EXPECT_EQ(perBatch, perParticle);
    };
    for (int slot = 0; slot < rain.dropCount; ++slot)
        rain.drops[slot]->Update(10);
    leaves.prewarmed = true;
    drawn(leaves.leaves, leaves.leafCount, [&](DrawRecorder *g) { leaves.Draw(g); });
    drawn(rain.drops, rain.dropCount, [&](DrawRecorder *g) { rain.DrawDrops(g); });
}

TEST_F(EffectLeafTest, OwnFallIsFixedOnceAndOnlyTheWindBendsIt)
{
    CLeafsSystem &leaves = Load("LeafAngleMin=\"180\" LeafAngleMax=\"180\" LeafSpeedMin=\"100\" LeafSpeedMax=\"100\" "
                                "LeafSpeedScaleRatio=\"1\" WindStrengthMin=\"50\" WindStrengthMax=\"50\"");
    leaves.Spawn();
    CLeafParticle &leaf = *leaves.leaves[0];
    leaf.x = 300.0f;
    leaf.y = 100.0f;
    leaf.Update(0.0f, 100);
    EXPECT_NEAR(leaf.x, 300.0f, 1e-3f);
    EXPECT_NEAR(leaf.y, 110.0f, 1e-3f);
    EXPECT_NEAR(leaf.rotation, 0.0f, 1e-3f);
    // Another draw of its tweens would not matter: the wind alone moves it aside.
    leaf.speedTween.minValue = leaf.speedTween.maxValue = 1000.0f;
    leaf.Update(50.0f, 100);
    EXPECT_NEAR(leaf.x, 305.0f, 1e-3f);
    EXPECT_NEAR(leaf.y, 120.0f, 1e-3f);
}

TEST_F(EffectLeafTest, LandedLeavesDriftByTheEmitterLine)
{
    const struct {
        float x0, y0, x1, y1;
        int mode;
        float leftDrift, rightDrift;
    } cases[] = {
        {5.0f, 1.0f, 5.0f, 1.0f, 1, 5.0f, 5.0f},
        {5.0f, 1.0f, -7.0f, 1.0f, 2, 5.0f, -7.0f},
    };
    for (const auto &c : cases) {
        Load("", "<Images><EndEffect Name=\"IMAGE_SPLASH\"/></Images>");
        system->SetEmitterLine(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(system->driftMode, c.mode);
        CLeafParticle &left = ParkedLeaf(150.0f, 2000.0f, 0.5f);
        CLeafParticle &right = ParkedLeaf(650.0f, 2000.0f, 0.5f);
        system->Update(20);
        EXPECT_EQ(left.image, system->endEffectImage);
        EXPECT_FLOAT_EQ(left.driftX, c.leftDrift);
        EXPECT_FLOAT_EQ(right.driftX, c.rightDrift);
    }
}

TEST_F(EffectLeafTest, ThePreRunHappensWhetherTheSceneIsDrawnOrUpdatedFirst)
{
    AppAtPerformanceLevel app(2);
    folder.writeText("effects/fall.xml", "<Leaf><Leaf Count=\"40\" LeafSpeedMin=\"60\" LeafSpeedMax=\"100\" "
                                         "LeafAngleMin=\"180\" LeafAngleMax=\"180\" LeafSpeedScaleRatio=\"1\"/>"
                                         "<Images><Particle a=\"IMAGE_LEAF\"/></Images></Leaf>");
    EffectWorld world;
    CObjectState *tree = world.State(world.Object(world.TopScene(L"S"), L"tree"), L"s", SceneWorld::Enabled(400, 300));
    int counts[2] = {};
    for (bool drawnFirst : {true, false}) {
        QVCommon::SeedRandom(3);
        auto *leaves = world.MakeEffect<CEffectLeafs>(tree, {L"effects/fall.xml"}, kEffectLeafs);
        if (drawnFirst)
            leaves->Draw(nullptr);
        leaves->Update(10);
        if (!drawnFirst)
            leaves->Draw(nullptr);
        // Five seconds of falling spread the leaves down the whole area.
        const CLeafsSystem &system = leaves->system;
        float lowest = -1e9f;
        for (int slot = 0; slot < system.leafCount; ++slot)
            lowest = std::max(lowest, system.leaves[slot]->y);
        EXPECT_GT(lowest, 200.0f) << (drawnFirst ? "drawn first" : "updated first");
        counts[drawnFirst] = system.leafCount;
    }
    EXPECT_GT(counts[0], 20);
    EXPECT_NEAR(counts[1], counts[0], 3);
}

TEST(EffectLeafs, ReadsItsFileLazilyAndRestartKeepsThePreRun)
{
    DataFolder folder;
    folder.writeText("effects/leaves.xml", "<Leaf><Leaf Count=\"6\" LeafSpeedMax=\"60\"/></Leaf>");
    EffectWorld world;
    CObjectState *tree = world.State(world.Object(world.TopScene(L"S"), L"tree"), L"s", SceneWorld::Enabled(400, 300));
    for (const wchar_t *path : {L"effects/leaves.xml", L"/etc/leaves.xml", L"../leaves.xml"}) {
        {
            AppAtPerformanceLevel slow(0);
            auto *leaves = world.MakeEffect<CEffectLeafs>(tree, {path}, kEffectLeafs);
            leaves->Update(20);
            EXPECT_FALSE(leaves->initialised) << "nothing at level 0";
        }
        auto *leaves = world.MakeEffect<CEffectLeafs>(tree, {path}, kEffectLeafs);
        leaves->Update(20);
        const bool inside = std::wstring(path) == L"effects/leaves.xml";
        EXPECT_EQ(leaves->initialised, inside);
        if (!inside)
            continue;
        EXPECT_EQ(leaves->system.area, QVCommon::Rect(0, 0, 400, 300));
        leaves->Draw(nullptr);
        EXPECT_TRUE(leaves->system.prewarmed);
        leaves->Restart();
        EXPECT_EQ(leaves->system.leafCount, 0);
        EXPECT_TRUE(leaves->system.prewarmed);
        EXPECT_EQ(leaves->system.count, 6);
    }
}
