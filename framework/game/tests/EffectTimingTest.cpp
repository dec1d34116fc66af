// The effects that run on time: alpha oscillation and its end, the
// lightning's flash cycle and the glint's period and place.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/CEffectGlint.h"
#include "framework/game/effects/CEffectLighting.h"
#include "framework/game/effects/CEffectWaveAlpha.h"
#include "framework/game/tests/EffectFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace QVGame;

namespace {

// A candle with a dark and a bright state (alpha 0 and 255, red 77 in both)
// and a lit state that blends between them.
class EffectOscillationTest : public ::testing::Test {
protected:
    EffectOscillationTest()
    {
        CScene *scene = world.TopScene(L"S");
        candle = world.Object(scene, L"candle");
        lit = world.State(candle, L"lit", Coloured(128));
        world.State(candle, L"dark", Coloured(0));
        world.State(candle, L"bright", Coloured(255));
        world.Enter(scene);
        GetServiceTrace().Clear();
    }
    static CObjectStateAttributes Coloured(int alpha)
    {
        CObjectStateAttributes attributes = SceneWorld::Enabled(10, 10);
        attributes.transform.r = 77;
        attributes.transform.a = alpha;
        return attributes;
    }
    int Alpha() const
    {
        int r = 0, g = 0, b = 0, a = 0;
        lit->GetColor(r, g, b, a);
        return a;
    }
    // The alpha after each of the updates of ms.
    template <typename Effect> std::vector<int> Alphas(Effect *effect, int updates, int ms)
    {
        std::vector<int> alphas;
        for (int i = 0; i < updates; ++i) {
            effect->Update(ms);
            alphas.push_back(Alpha());
        }
        return alphas;
    }

    EffectWorld world;
    CObject *candle = nullptr;
    CObjectState *lit = nullptr;
};

std::vector<std::wstring> SoundLines()
{
    std::vector<std::wstring> sounds;
    for (const std::wstring &line : GetServiceTrace().Lines()) {
        if (line.rfind(L"Sound.PlaySound", 0) == 0)
            sounds.push_back(line);
    }
    return sounds;
}

} // namespace

TEST_F(EffectOscillationTest, FullSwingsWithTheirSounds)
{
    // Not random, not smooth: 0.2 down to 0 first, then full swings of 1000 ms.
    auto *swing = world.MakeEffect<CEffectWaveAlpha>(
        lit, {L"dark", L"bright", L"1000", L"100", L"0", L"0", L"to_dark", L"to_bright"}, kEffectOscillation);
    const std::vector<int> alphas = Alphas(swing, 14, 100);
    EXPECT_EQ(alphas, (std::vector<int>{51, 25, 0, 0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255}));
    EXPECT_EQ(SoundLines(), (std::vector<std::wstring>{L"Sound.PlaySound(to_dark, 0)", L"Sound.PlaySound(to_bright, 0)",
                                                        L"Sound.PlaySound(to_dark, 0)"}));
    // Red is the same in both looks: never written, so it keeps what other code sets.
    lit->SetColor(12, 0, 0, Alpha());
    swing->Update(100);
    int r = 0, g = 0, b = 0, a = 0;
    lit->GetColor(r, g, b, a);
    EXPECT_EQ(r, 12);
    EXPECT_EQ(a, 255);
}

TEST_F(EffectOscillationTest, SmoothSwingsEaseInAndOut)
{
    auto *swing = world.MakeEffect<CEffectWaveAlpha>(lit, {L"dark", L"bright", L"1000", L"100", L"0", L"1"},
                                                     kEffectOscillation);
    // The first phase eases from 0.2 to 0 and ends one update late (the
    // eased value stops short of 0); then a full swing of 1000 ms.
    const std::vector<int> alphas = Alphas(swing, 10, 100);
    const int expected[] = {51, 25, 0, 0, 0, 6, 24, 52, 88, 127};
    for (size_t i = 0; i < alphas.size(); ++i)
        EXPECT_NEAR(alphas[i], expected[i], 1) << i;
    EXPECT_TRUE(SoundLines().empty()); // no sounds were named
}

TEST_F(EffectOscillationTest, ByDefaultWandersSmoothlyToRandomPoints)
{
    // Without the random and smooth arguments the first stretch leaves 0.2
    // towards 0.5 and bends on to a random point: it rises, ever slower
    // (full swings would first fall to 0, straight ones keep their pace).
    QVCommon::SeedRandom(5);
    auto *wander = world.MakeEffect<CEffectWaveAlpha>(lit, {L"dark", L"bright", L"1000", L"100"}, kEffectOscillation);
    const std::vector<int> alphas = Alphas(wander, 10, 20);
    EXPECT_EQ(alphas[0], 51);
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_GT(alphas[i], alphas[i - 1]) << i;
    EXPECT_LT(2 * (alphas[9] - alphas[8]), alphas[1] - alphas[0]);
}

TEST_F(EffectOscillationTest, WritesNothingWithoutASwingOrItsStates)
{
    auto *still = world.MakeEffect<CEffectWaveAlpha>(lit, {L"dark", L"bright", L"0", L"1111"}, kEffectOscillation);
    auto *lost = world.MakeEffect<CEffectWaveAlpha>(lit, {L"dark", L"nowhere", L"500", L"1111"}, kEffectOscillation);
    auto *orphan = world.MakeEffect<CEffectWaveAlpha>(nullptr, {L"dark", L"bright", L"500", L"1111"});
    auto *endLost = world.MakeEffect<CEffectWaveAlphaEnd>(lit, {L"nowhere", L"500"}, kEffectOscillationEnd);
    for (int i = 0; i < 10; ++i) {
        still->Update(100);
        lost->Update(100);
        orphan->Update(100);
        endLost->Update(100);
    }
    EXPECT_EQ(Alpha(), 128);
    EXPECT_EQ(lit->GetChangeBits(), 0);
}

TEST_F(EffectOscillationTest, EndBlendsOnceFromTheNamedLook)
{
    auto *end = world.MakeEffect<CEffectWaveAlphaEnd>(lit, {L"dark", L"500", L"0"}, kEffectOscillationEnd);
    EXPECT_EQ(Alphas(end, 6, 100), (std::vector<int>{0, 25, 51, 76, 102, 128}));
    EXPECT_TRUE(end->finished);
    lit->SetColor(77, 0, 0, 3);
    end->Update(100);
    EXPECT_EQ(Alpha(), 3);
}

TEST(EffectLighting, FlashCycleOnASteppedClock)
{
    EffectWorld world;
    CScene *scene = world.TopScene(L"S");
    CObject *bolts = world.Object(scene, L"bolts");
    world.State(bolts, L"a", SceneWorld::Enabled(100, 100));
    world.State(bolts, L"b", SceneWorld::Enabled(100, 100));
    world.Enter(scene);
    GetServiceTrace().Clear();
    CEffectLightingStandalone flash;
    flash.lightningObject = bolts;
    int updates = 0;
    const auto step = [&] {
        flash.Update(20);
        ++updates;
    };
    while (flash.levelStep <= 0.0f)
        step();
    EXPECT_EQ(updates, 500); // the first series after 10 s
    const int rise = flash.timer;
    EXPECT_TRUE(rise == 160 || rise == 200 || rise == 240) << rise;
    for (int i = 0; i < rise / 20; ++i) {
        EXPECT_LT(flash.level, 1.0f) << i;
        step();
    }
    EXPECT_FLOAT_EQ(flash.level, 1.0f);
    EXPECT_LT(flash.levelStep, 0.0f); // the fall starts as the rise ends
    EXPECT_EQ(flash.flashesLeft, 3);
    ASSERT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(lightning"), 1);
    // The last flash of the series falls for 700 ms; then 5 to 10 s of quiet.
    while (flash.flashesLeft > 0)
        step();
    EXPECT_EQ(flash.timer, CEffectLightingStandalone::kLastFallMs);
    for (int i = 0; i < 35; ++i)
        step();
    EXPECT_GE(flash.timer, 5000);
    EXPECT_LE(flash.timer, 9999);
    EXPECT_GE(flash.flashesLeft, 2);
    EXPECT_LE(flash.flashesLeft, 4);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(lightning"), 4);

    // A bolt object without states: no bolt, no thunder, the flashes still run.
    CObject *empty = world.Object(scene, L"empty");
    CEffectLightingStandalone dry;
    dry.lightningObject = empty;
    GetServiceTrace().Clear();
    for (int i = 0; i < 600; ++i)
        dry.Update(20);
    EXPECT_LT(dry.flashesLeft, 4);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound"), 0);
    EXPECT_EQ(dry.BoltAlpha(), -1);
}

TEST(EffectGlint, StartsOncePerPeriodAtTheHintPoint)
{
    DataFolder folder;
    folder.writeText("game_info.xml", "<!-- QVL_XML_DATA_V2 -->\n<Info><Game AutoGlint=\"0\"/></Info>");
    EffectWorld world(std::make_unique<CGameDescription>(L"", L"game_info.xml"));
    CScene *scene = world.TopScene(L"S");
    CObjectStateAttributes attributes = SceneWorld::Enabled(100, 50);
    attributes.transform.x = 300;
    attributes.transform.y = 200;
    attributes.hintX = 10;
    attributes.hintY = 20;
    CObjectState *key = world.State(world.Object(scene, L"key"), L"s", attributes);
    world.Enter(scene);
    auto *glint = world.MakeEffect<CEffectGlint>(key, {}, kEffectGlint);
    EXPECT_EQ(glint->period, CEffectGlint::kPeriodMs);
    EXPECT_FALSE(glint->hintTargetsOnly);
    glint->Update(980);
    EXPECT_EQ(glint->sprite, nullptr);
    EXPECT_TRUE(glint->IsFinished());
    glint->Update(20);
    ASSERT_NE(glint->sprite, nullptr);
    EXPECT_FALSE(glint->IsFinished());
    float x = 0, y = 0;
    glint->sprite->GetPosition(&x, &y);
    EXPECT_EQ(QVCommon::Point(static_cast<int>(x), static_cast<int>(y)), QVCommon::Point(310, 220));
    // It follows its object.
    key->SetPosition(340.0f, 260.0f);
    glint->Update(10);
    glint->sprite->GetPosition(&x, &y);
    EXPECT_EQ(QVCommon::Point(static_cast<int>(x), static_cast<int>(y)), QVCommon::Point(350, 280));
    // The flare lasts 5.5 to 7 s, then the glint is gone.
    int shown = 0;
    while (glint->sprite && shown < 10000) {
        glint->Update(100);
        shown += 100;
    }
    EXPECT_GE(shown, 5490);
    EXPECT_LE(shown, 6990);

    // Only one of the hint coordinates set: the other counts as unset.
    attributes.hintY = kUnsetValue;
    CObjectState *coin = world.State(world.Object(scene, L"coin"), L"s", attributes);
    auto *other = world.MakeEffect<CEffectGlint>(coin, {}, kEffectGlint);
    other->Update(1000);
    ASSERT_NE(other->sprite, nullptr);
    other->sprite->GetPosition(&x, &y);
    EXPECT_EQ(QVCommon::Point(static_cast<int>(x), static_cast<int>(y)), QVCommon::Point(310, 200 - 9999));
}

TEST(EffectGlint, SlowMachinesAndHintTargetsOnly)
{
    AppAtPerformanceLevel slow(1);
    EffectWorld world;
    CScene *scene = world.TopScene(L"S");
    CObjectState *key = world.State(world.Object(scene, L"key"), L"s", SceneWorld::Enabled(10, 10));
    world.Enter(scene);
    auto *glint = world.MakeEffect<CEffectGlint>(key, {}, kEffectGlint);
    EXPECT_EQ(glint->period, CEffectGlint::kSlowPeriodMs);
    EXPECT_TRUE(glint->hintTargetsOnly); // no "AutoGlint": glints only on hint targets
    glint->Update(2000);
    EXPECT_EQ(glint->sprite, nullptr); // the key is no hint target: refused
    EXPECT_EQ(glint->timer, 0);        // ... and tried again only a period later
}
