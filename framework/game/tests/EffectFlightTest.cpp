// Effects that move a state's picture: the twist out of sight, the stretch
// along a trajectory, the fly-in, and the particle file's placement.
#include "framework/common/fx/CFxParticleSystem.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/game/effects/CEffectFlyIn.h"
#include "framework/game/effects/CEffectParticles.h"
#include "framework/game/effects/CEffectTransform.h"
#include "framework/game/effects/CEffectTwist.h"
#include "framework/game/scene/CTrajectory.h"
#include "testsupport/DrawRecorder.h"
#include "framework/game/tests/EffectFixture.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

// Drives the effects that move a state's picture in steps of chosen milliseconds, then compares
// their public fields and the geometry a DrawRecorder collects with numbers worked out by hand.
// Each test gets a new world with one scene; Picture puts a state with an image into it, and
// MakeEffect attaches the effect with string arguments as a scene file would give them. An Update
// must come before Draw, since the first update reads the arguments, finds the trajectory or loads
// the particle file. Static helpers such as LookAt, StartQuad and PlacementOf are also checked
// directly, without a world.
class EffectFlightTest : public SpriteFixture {
protected:
    void SetUp() override
    {
        // The sizes matter to the tests: 100 by 130 and 100 by 120 fall on different sides of the
        // twist's rule for tall pictures, and the 100 by 50 sign has its centre at (50, 25).
        folder.writeFilled("gfx/tall.png", 100, 130, 0xFF808080u);
        folder.writeFilled("gfx/wide.png", 100, 120, 0xFF808080u);
        folder.writeFilled("gfx/sign.png", 100, 50, 0xFF808080u);
        folder.writeFilled("gfx/ember.png", 8, 8, 0xFFFFFFFFu);
        Declare("<Image id=\"TALL\" path=\"gfx/tall.png\"/><Image id=\"WIDE\" path=\"gfx/wide.png\"/>"
                "<Image id=\"SIGN\" path=\"gfx/sign.png\"/><Image id=\"EMBER\" path=\"gfx/ember.png\"/>");
        // The images are declared first, so that states made in this world can name them by id.
        world = std::make_unique<EffectWorld>();
        scene = world->TopScene(L"S");
    }
    // Ends the world while the base fixture is still whole. States and effects are plain pointers
    // obtained through the world, so the tests never delete them and must not keep them beyond
    // this point.
    void TearDown() override { world.reset(); }
    // Returns an enabled state "s" on an object of the scene, with the picture's top-left corner
    // at (x, y). The expected coordinates in the tests are all counted from that corner.
    CObjectState *Picture(const wchar_t *object, const wchar_t *image, float x, float y)
    {
        CObjectStateAttributes look = SceneWorld::Enabled();
        look.image = image;
        look.transform.x = x;
        look.transform.y = y;
        return world->State(world->Object(scene, object), L"s", look);
    }

    std::unique_ptr<EffectWorld> world;
    // Borrowed from the world and set anew by SetUp; valid only as long as the world is.
    CScene *scene = nullptr;
};

} // namespace

TEST_F(EffectFlightTest, TwistPhasesAndTheirTurn)
{
    // With S = 100 the swell reads as a percentage: it peaks at 28 when p is 0.18, and by 0.40 the
    // picture has shrunk by 25 on each side. Fading has begun by 0.65, while the spread is still 0
    // there.
    const struct {
        float p;
        int swell, alpha, spreadX;
    } cases[] = {
        {0.18f, 28, 255, 0}, {0.40f, -25, 255, 0}, {0.65f, 0, 180, 0},
    };
    for (const auto &c : cases) {
        const TwistLook look = CEffectTwist::LookAt(c.p, 100, 100);
        EXPECT_EQ(look.swell, c.swell) << c.p;
        EXPECT_EQ(look.alpha, c.alpha) << c.p;
        EXPECT_EQ(look.spreadX, c.spreadX) << c.p;
    }
    // At the end: nearly transparent, spread by 0.35 of S.
    const TwistLook end = CEffectTwist::LookAt(1.0f, 100, 100);
    EXPECT_NEAR(end.alpha, 10, 1);
    EXPECT_NEAR(end.spreadX, 35, 1);
    EXPECT_NEAR(end.spreadY, 15, 1);
    // Even and odd widths turn opposite ways.
    EXPECT_GT(CEffectTwist::LookAt(0.9f, 100, 100).angle, 0.0f);
    EXPECT_LT(CEffectTwist::LookAt(0.9f, 101, 100).angle, 0.0f);
}

TEST_F(EffectFlightTest, TwistSwellsByTheShorterSideOfTallPicturesThenHidesTheState)
{
    // Half-way through the swell: 0.14 of S on every side.
    const struct {
        // The 100 by 130 picture takes its shorter side as S, giving 0.14 x 100 = 14. The 100 by
        // 120 one is not tall enough for that and takes 120, giving 0.14 x 120 = 16.8.
        const wchar_t *image;
        float swell;
    } cases[] = {{L"TALL", 14.0f}, {L"WIDE", 16.8f}};
    for (const auto &c : cases) {
        CObjectState *portal = Picture(c.image, c.image, 200.0f, 100.0f);
        auto *twist = world->MakeEffect<CEffectTwist>(portal, {}, kEffectTwist);
        // The twist lasts 2000 ms, so 180 ms is p = 0.09, half of the 0.18 at which the swell
        // peaks.
        twist->Update(180);
        DrawRecorder g;
        twist->Draw(&g);
        ASSERT_EQ(g.triangles.size(), 6u) << c.image;
        const QVCommon::TexturedVertex &topLeft = g.triangles[0][0];
        // A tolerance of 1 is needed because the swell is a whole number, while 16.8 is not.
        EXPECT_NEAR(topLeft.x, 200.0f - c.swell, 1.0f) << c.image;
        EXPECT_NEAR(topLeft.y, 100.0f - c.swell, 1.0f) << c.image;
        EXPECT_EQ(g.triangleAlphas[0], 255);
        // This makes 1980 ms in all, so the state must still show; the 20 ms that follow reach
        // 2000 exactly and must both finish the effect and switch the state off.
        twist->Update(1800);
        EXPECT_TRUE(portal->IsVisible());
        twist->Update(20);
        EXPECT_TRUE(twist->IsFinished());
        EXPECT_FALSE(portal->IsVisible());
        EXPECT_FALSE(portal->IsEnabled());
    }
}

TEST_F(EffectFlightTest, TransformStartsUndeformedAndLoopsWithinAMillisecond)
{
    // The keys are offsets from the picture's top-left corner: the grabbed point moves from x = 50
    // to 90 over 3000 ms while y stays at 25. The first key is the centre of the 100 by 50 sign,
    // hence no deformation at time 0.
    auto *path = world->allocator()->Add(new CTrajectory(ResolveEntryName(scene, L"flap", 1), scene, world->db()));
    path->AddPoint(50, kChannelX, 0);
    path->AddPoint(90, kChannelX, 3000);
    path->AddPoint(25, kChannelY, 0);
    path->AddPoint(25, kChannelY, 3000);
    path->Finish(true, false);
    scene->AddTrajectory(path);
    CObjectState *gull = Picture(L"gull", L"SIGN", 300.0f, 200.0f);
    auto *transform = world->MakeEffect<CEffectTransform>(gull, {L"0.5,0.5", L"S.flap", L"1"}, kEffectTransform);
    EXPECT_TRUE(transform->DrawsInsteadOfState());
    // An update of no time is enough to look up "S.flap" in the scene, and leaves the clock at 0.
    transform->Update(0);
    ASSERT_EQ(transform->trajectory, path);
    DrawRecorder g;
    transform->Draw(&g);
    ASSERT_EQ(g.triangles.size(), 4u);
    // The third corner of each of the four triangles is the grabbed point they share: 300 + 50 and
    // 200 + 25, with the texture's middle at u = 0.5.
    for (const auto &triangle : g.triangles) {
        EXPECT_FLOAT_EQ(triangle[2].x, 350.0f);
        EXPECT_FLOAT_EQ(triangle[2].y, 225.0f);
        EXPECT_FLOAT_EQ(triangle[2].u, 0.5f);
    }
    // 149 updates of 20 ms give 2980; the next one would reach the last key at 3000 and starts
    // over at 0 instead.
    for (int update = 1; update < 150; ++update)
        transform->Update(20);
    EXPECT_EQ(transform->time, 2980);
    transform->Update(20);
    EXPECT_EQ(transform->time, 0) << "restarts within 1 ms of its end";

    // A trajectory whose keys begin later starts from its first key's values.
    auto *late = world->allocator()->Add(new CTrajectory(ResolveEntryName(scene, L"late", 1), scene, world->db()));
    late->AddPoint(10, kChannelX, 500);
    late->AddPoint(90, kChannelX, 1000);
    late->AddPoint(40, kChannelY, 500);
    late->AddPoint(0, kChannelY, 1000);
    late->Finish(true, false);
    scene->AddTrajectory(late);
    CObjectState *rope = Picture(L"rope", L"SIGN", 100.0f, 100.0f);
    auto *pulled = world->MakeEffect<CEffectTransform>(rope, {L"0.5,0.5", L"S.late", L"0"}, kEffectTransform);
    pulled->Update(0);
    DrawRecorder first;
    pulled->Draw(&first);
    ASSERT_EQ(first.triangles.size(), 4u);
    // At time 0, before the first key at 500 ms, the point already stands at that key's offsets:
    // 100 + 10 and 100 + 40.
    EXPECT_FLOAT_EQ(first.triangles[0][2].x, 110.0f);
    EXPECT_FLOAT_EQ(first.triangles[0][2].y, 140.0f);
}

TEST_F(EffectFlightTest, FlyInStartShapeAndFlight)
{
    const CEffectFlyIn::Quad end = {QVCommon::Vector2(100, 100), QVCommon::Vector2(200, 100),
                                    QVCommon::Vector2(200, 150), QVCommon::Vector2(100, 150)};
    const CEffectFlyIn::Quad start =
        CEffectFlyIn::StartQuad(end, QVCommon::Vector2(150, 125), QVCommon::Point(0, 0), 0.0f);
    // Scaled to (110, 115)..(230, 175); the top edge to 146..194 and the bottom
    // to 74..266; the sides lengthened and shortened by a twentieth; 50 left, 25 up.
    const float expected[4][2] = {{99.6f, 87.0f}, {147.6f, 93.0f}, {212.4f, 147.0f}, {20.4f, 153.0f}};
    // Corner 0 as an example: the left side runs from (146, 115) to (74, 175), and a twentieth of
    // it is 3.6 across and 3 down. Lengthening moves its top to (149.6, 112), and the shift of 50
    // left and 25 up gives (99.6, 87).
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(start[i].x, expected[i][0], 1e-3f) << i;
        EXPECT_NEAR(start[i].y, expected[i][1], 1e-3f) << i;
    }

    CObjectState *sign = Picture(L"sign", L"SIGN", 100.0f, 100.0f);
    auto *flyIn = world->MakeEffect<CEffectFlyIn>(sign, {L"0,0", L"1000", L"0"}, kEffectFlyIn);
    EXPECT_TRUE(flyIn->DrawsInsteadOfState());
    flyIn->Update(0);
    // Without a hint point the pivot is the picture's centre, 100 + 50 and 100 + 25.
    EXPECT_FLOAT_EQ(flyIn->pivot.x, 150.0f);
    EXPECT_FLOAT_EQ(flyIn->pivot.y, 125.0f);
    flyIn->Update(250);
    // A quarter of the way the alpha is already 159, well above a quarter of 255, so the picture
    // does not start out fully transparent.
    EXPECT_EQ(flyIn->alpha, 159);
    // Corners move in a straight line from start to end: 74.7 + 25 = 99.7.
    EXPECT_NEAR(flyIn->vertices[0].x, 0.75f * 99.6f + 0.25f * 100.0f, 1e-2f);
    // This completes the 1000 ms; the end of the effect is checked only after one more update.
    flyIn->Update(750);
    flyIn->Update(10);
    EXPECT_TRUE(flyIn->IsFinished());
    DrawRecorder g;
    flyIn->Draw(&g);
    EXPECT_TRUE(g.mesh.empty()) << "nothing after the flight";
    flyIn->Resume();
    flyIn->Update(0);
    EXPECT_EQ(flyIn->phase, CEffectFlyIn::kFlying);

    // Nothing runs while the state is not its object's current, shown one.
    CObject *board = world->Object(scene, L"board");
    CObjectStateAttributes look = SceneWorld::Enabled();
    look.image = L"SIGN";
    world->State(board, L"plain", look);
    CObjectState *flying = world->State(board, L"flying", look);
    auto *waiting = world->MakeEffect<CEffectFlyIn>(flying, {L"0,0", L"1000", L"0"}, kEffectFlyIn);
    waiting->Update(100);
    EXPECT_EQ(waiting->phase, CEffectFlyIn::kNotStarted);
    // Being current is not sufficient: the state is hidden before the next update, so the flight
    // still must not begin. It starts once both conditions hold.
    board->ChangeState(L"flying", 0);
    flying->SetVisible(false);
    waiting->Update(100);
    EXPECT_EQ(waiting->phase, CEffectFlyIn::kNotStarted);
    flying->SetVisible(true);
    waiting->Update(100);
    EXPECT_EQ(waiting->phase, CEffectFlyIn::kFlying);

    // No flight time, or one below 0: the end at full alpha once, then done.
    for (const wchar_t *time : {L"0", L"-500"}) {
        CObjectState *quick = Picture(L"quick", L"SIGN", 10.0f, 10.0f);
        auto *instant = world->MakeEffect<CEffectFlyIn>(quick, {L"0,0", time, L"0"}, kEffectFlyIn);
        instant->Update(10);
        EXPECT_EQ(instant->alpha, 255) << time;
        // The vertices are not in the order of a Quad, whose corner 3 is the bottom left: this one
        // lies on the right edge, at 10 + 100.
        EXPECT_FLOAT_EQ(instant->vertices[3].x, 110.0f) << time;
        instant->Update(10);
        EXPECT_TRUE(instant->IsFinished()) << time;
    }

    // A hint point moves the pivot from the bounds' top-left corner.
    CObjectStateAttributes hinted = SceneWorld::Enabled();
    hinted.image = L"SIGN";
    hinted.hintX = 10;
    hinted.hintY = 20;
    auto *pointed = world->MakeEffect<CEffectFlyIn>(world->State(world->Object(scene, L"hinted"), L"s", hinted),
                                                    {L"0,0", L"500", L"0"}, kEffectFlyIn);
    pointed->Update(0);
    EXPECT_FLOAT_EQ(pointed->pivot.x, 10.0f);
    EXPECT_FLOAT_EQ(pointed->pivot.y, 20.0f);
}

TEST_F(EffectFlightTest, ParticlePlacementWords)
{
    // The words are matched with their case, and an unknown or empty one falls back to kInstead.
    EXPECT_EQ(CEffectParticles::PlacementOf(L"instead"), CEffectParticles::kInstead);
    EXPECT_EQ(CEffectParticles::PlacementOf(L"before"), CEffectParticles::kBefore);
    EXPECT_EQ(CEffectParticles::PlacementOf(L"after"), CEffectParticles::kAfter);
    EXPECT_EQ(CEffectParticles::PlacementOf(L"after_children"), CEffectParticles::kAfterChildren);
    EXPECT_EQ(CEffectParticles::PlacementOf(L"After"), CEffectParticles::kInstead);
    EXPECT_EQ(CEffectParticles::PlacementOf(L""), CEffectParticles::kInstead);

    folder.writeText("effects/embers.plist", "<plist><dict><key>maxParticles</key><integer>20</integer>"
                                             "<key>textureFileName</key><string>EMBER</string></dict></plist>");
    // Where the word stands depends on the settings path. If that is given, the word is the first
    // argument; if it is empty, the first argument is the file and the word comes second. A
    // missing word means kInstead.
    const struct {
        const wchar_t *settings;
        std::initializer_list<std::wstring> arguments;
        int placement;
    } cases[] = {
        {L"effects/embers.plist", {L"before"}, CEffectParticles::kBefore},
        {L"", {L"effects/embers.plist", L"after_children"}, CEffectParticles::kAfterChildren},
        {L"", {L"effects/embers.plist", L"after"}, CEffectParticles::kAfter},
        {L"", {L"effects/embers.plist"}, CEffectParticles::kInstead},
        {L"", {L"effects/embers.plist", L"After"}, CEffectParticles::kInstead},
    };
    int index = 0;
    for (const auto &c : cases) {
        CObjectStateAttributes look = SceneWorld::Enabled(40, 40);
        look.hintX = 10;
        look.hintY = 20;
        CObjectState *embers = world->State(world->Object(scene, L"embers" + std::to_wstring(index++)), L"s", look);
        auto *particles = world->MakeEffect<CEffectParticles>(embers, c.arguments, kEffectParticles);
        // Set before the first update, because that update picks the file and reads the word.
        particles->settings = c.settings;
        particles->Update(10);
        ASSERT_NE(particles->system, nullptr);
        EXPECT_EQ(particles->placement, c.placement);
        EXPECT_EQ(particles->DrawsInsteadOfState(), c.placement == CEffectParticles::kInstead);
        EXPECT_FLOAT_EQ(particles->system->sourceX, 10.0f);
        EXPECT_FLOAT_EQ(particles->system->sourceY, 20.0f);
        EXPECT_EQ(particles->system->positionType, QVCommon::CFxParticleSystem::Relative);
        // Restart reads the word again from the arguments.
        particles->placement = CEffectParticles::kAfter;
        particles->Restart();
        particles->Update(10);
        EXPECT_EQ(particles->placement, c.placement);

        // The particles are drawn in their placement's pass only.
        for (int pass = 0; pass < 3; ++pass) {
            // Each pass needs a new effect, since warmedUp would stay set from an earlier pass.
            // With no graphics to record into, that flag is the sign that the particles were
            // drawn.
            auto *drawn = world->MakeEffect<CEffectParticles>(embers, c.arguments, kEffectParticles);
            drawn->settings = c.settings;
            drawn->Update(10);
            bool expected = false;
            if (pass == 0) {
                drawn->DrawUnder(nullptr);
                expected = c.placement == CEffectParticles::kBefore;
            } else if (pass == 1) {
                drawn->Draw(nullptr);
                // Both placements draw in the ordinary pass; they differ in whether the state's
                // own picture is drawn too.
                expected = c.placement == CEffectParticles::kInstead || c.placement == CEffectParticles::kAfter;
            } else {
                drawn->DrawOver(nullptr);
                expected = c.placement == CEffectParticles::kAfterChildren;
            }
            EXPECT_EQ(drawn->warmedUp, expected) << "pass " << pass << ", placement " << c.placement;
        }

        // A slow machine runs no particles, and the word still decides
        // whether the state's own picture shows.
        AppAtPerformanceLevel slow(0);
        auto *still = world->MakeEffect<CEffectParticles>(embers, c.arguments, kEffectParticles);
        still->settings = c.settings;
        still->Update(10);
        EXPECT_EQ(still->DrawsInsteadOfState(), c.placement == CEffectParticles::kInstead);
        EXPECT_EQ(still->system, nullptr);
    }
}
