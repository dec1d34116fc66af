// The effects that follow the pointer: the hover glow and mouse follow.
#include "framework/common/fx/CFxSprite.h"
#include "framework/game/effects/CEffectHover.h"
#include "framework/game/effects/CEffectManager.h"
#include "framework/game/effects/CEffectMouseFollow.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/tests/EffectFixture.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

// A 1024 x 768 scene on the screen's origin with a 100 x 100 lamp at (200, 200).
class EffectPointerTest : public ::testing::Test {
protected:
    EffectPointerTest()
    {
        SetGameCursor(&cursor);
        scene = world.TopScene(L"S");
        world.State(world.Object(scene, L"back"), L"s", SceneWorld::Enabled(1024, 768));
        lamp = world.Object(scene, L"lamp");
        CObjectStateAttributes attributes = SceneWorld::Enabled(100, 100);
        attributes.transform.x = 200;
        attributes.transform.y = 200;
        attributes.layer = 5;
        attributes.hitTest.mode = kHitRect;
        lit = world.State(lamp, L"lit", attributes);
        world.Event(lamp, kEventLeftMouse, {}); // only objects that take the mouse are under it
        world.Enter(scene);
    }
    ~EffectPointerTest() override { SetGameCursor(nullptr); }

    // The pointer moves as the runner moves it: the cursor stores it, the scene hears of it.
    void PointAt(int x, int y)
    {
        cursor.mouseX = x;
        cursor.mouseY = y;
        scene->MouseMove(x, y);
    }
    float LevelAfter(CEffectHover *hover, int updates)
    {
        for (int i = 0; i < updates; ++i)
            hover->Update(20);
        return hover->glow->level;
    }

    CursorImplBase cursor{false};
    EffectWorld world;
    CScene *scene = nullptr;
    CObject *lamp = nullptr;
    CObjectState *lit = nullptr;
};

} // namespace

TEST(EffectHoverStandalone, FadesOneStepPerUpdateWhateverItsTime)
{
    CEffectHoverStandalone glow(L"", 0, 509);
    glow.active = true;
    for (int i = 0; i < 24; ++i)
        glow.Update(i % 2 ? 1 : 500);
    EXPECT_NEAR(glow.level, 0.96f, 1e-4f);
    glow.Update(20);
    glow.Update(20);
    EXPECT_EQ(glow.level, 1.0f);
    glow.active = false;
    for (int i = 0; i < 25; ++i)
        glow.Update(20);
    EXPECT_EQ(glow.level, 0.0f);
    float x = 0, y = 0;
    glow.sprite->GetPosition(&x, &y);
    EXPECT_EQ(y, 509.0f);
}

TEST_F(EffectPointerTest, HoverLightsWhileThePointerRestsOnItsObject)
{
    auto *hover = world.MakeEffect<CEffectHover>(lit, {L"IMAGE_GLOW", L"1,2,3"}, kEffectHover);
    hover->Update(20);
    float x = -1, y = -1;
    hover->glow->sprite->GetPosition(&x, &y);
    EXPECT_EQ(QVCommon::Point(static_cast<int>(x), static_cast<int>(y)), QVCommon::Point(0, 0)); // not "x,y"
    PointAt(250, 250);
    EXPECT_TRUE(hover->glow->active);
    EXPECT_EQ(LevelAfter(hover, 25), 1.0f);
    PointAt(50, 50);
    EXPECT_EQ(LevelAfter(hover, 25), 0.0f);

    // Restart in the middle of a fade starts again from dark.
    PointAt(250, 250);
    LevelAfter(hover, 10);
    hover->Restart();
    EXPECT_EQ(LevelAfter(hover, 1), 0.0f);

    // A disabled state never lights.
    lit->SetOwnEnabled(false);
    PointAt(251, 251);
    EXPECT_FALSE(hover->glow->active);
}

TEST_F(EffectPointerTest, HoverStaysDarkUnderACoveringObject)
{
    auto *hover = world.MakeEffect<CEffectHover>(lit, {L"IMAGE_GLOW", L"10,20"}, kEffectHover);
    CObjectStateAttributes attributes = SceneWorld::Enabled(400, 400);
    attributes.layer = 9;
    attributes.hitTest.mode = kHitRect;
    CObject *curtain = world.Object(scene, L"curtain");
    world.State(curtain, L"s", attributes);
    world.Event(curtain, kEventLeftMouse, {});
    scene->SortObjectsByLayer();
    hover->Update(20);
    PointAt(250, 250);
    EXPECT_NE(scene->GetObjectUnderMouse(), lamp);
    EXPECT_FALSE(hover->glow->active);
    // Without a glow (no update yet) the mouse changes nothing.
    auto *fresh = world.MakeEffect<CEffectHover>(lit, {}, kEffectHover);
    fresh->MouseMove(250, 250);
    EXPECT_EQ(fresh->glow, nullptr);
    fresh->Update(20);
    EXPECT_EQ(fresh->glow->sprite->GetImage(), nullptr); // no picture named
}

TEST_F(EffectPointerTest, MouseFollowMapsThePointerThroughTheRestPoint)
{
    const struct {
        const wchar_t *inverted;
        int px, py;
        float x, y;
    } cases[] = {
        {L"0", 0, 0, 100, 50},       {L"0", 200, 100, 200, 100}, {L"0", 1024, 768, 300, 150},
        {L"0", 612, 434, 250, 125},  {L"0", 5000, -40, 300, 50}, {L"1", 0, 0, 300, 150},
    };
    for (const auto &c : cases) {
        auto *follow = world.MakeEffect<CEffectMouseFollow>(
            lit, {L"100", L"50", L"200", L"100", L"200", L"100", c.inverted}, kEffectMouseFollow);
        cursor.mouseX = c.px;
        cursor.mouseY = c.py;
        follow->Update(20);
        EXPECT_FLOAT_EQ(lit->GetTransform().x, c.x) << c.px << "," << c.py << " inverted " << (c.inverted[0] == L'1');
        EXPECT_FLOAT_EQ(lit->GetTransform().y, c.y) << c.px << "," << c.py;
    }
    // A half without extent keeps its axis at the rest point: rest x 0 with
    // the pointer left of the scene.
    auto *edge = world.MakeEffect<CEffectMouseFollow>(lit, {L"10", L"10", L"20", L"20", L"0", L"5"}, kEffectMouseFollow);
    cursor.mouseX = -30;
    cursor.mouseY = 5;
    edge->Update(20);
    EXPECT_FLOAT_EQ(lit->GetTransform().x, 0.0f);
    EXPECT_FLOAT_EQ(lit->GetTransform().y, 5.0f);
}
