// Sprite layouts from XML, particle systems from property lists, and the
// Voronoi sweep.
#include "framework/common/fx/CFxParticleSystemQuad.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/CFxSpriteActionDescription.h"
#include "framework/common/fx/CSpriteLayout.h"
#include "framework/common/fx/CVoronoiDiagram.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/common/util/random_and_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

using namespace QVCommon;

// The layout repeats names on purpose: a wheel inside the wheel, a second top-level wheel and a
// second spin. Loading must keep the first holder of each name, and must skip actions and bindings
// that come to nothing without giving up the rest of the file.
TEST_F(SpriteFixture, LayoutReadsSpritesActionsAndBindingsFirstNameWins)
{
    folder.writeFilled("gfx/wheel.png", 128, 128, 0xFFFFFFFFu);
    Declare("<Image id=\"WHEEL\" path=\"gfx/wheel.png\"/>");
    folder.writeText("layout.xml",
                     "<Minigame><SpriteLayout><Sprites>"
                     "<wheel Image=\"WHEEL\" CenterX=\"64\" CenterY=\"64\" X=\"400\" Y=\"300\" Angle=\"-90\">"
                     "<hub Image=\"WHEEL\" DrawMode=\"Add\"/><wheel Image=\"WHEEL\" DrawMode=\"add\"/></wheel>"
                     "<plain Image=\"WHEEL\"/><wheel X=\"5\"/>"
                     "</Sprites><Actions><spin><Loop><RotateTo Angle=\"180\" Duration=\"1000\"/></Loop></spin>"
                     "<spin><Wait Duration=\"1\"/></spin><odd><Nothing/></odd></Actions>"
                     "<Bindings><start><wheel Action=\"spin\"/><hub/></start><empty><wheel/></empty></Bindings>"
                     "</SpriteLayout></Minigame>");
    CSpriteLayout layout;
    layout.Load(L"layout.xml");
    // Three elements stand at the top level, but the second wheel, at X 5, is dropped because its
    // name is taken. This leaves the first wheel and plain.
    ASSERT_EQ(layout.sprites.size(), 2u);
    CFxSprite *wheel = layout.spritesByName.at(L"wheel");
    float x = 0, cx = 0;
    wheel->GetPosition(&x, nullptr);
    wheel->GetCenter(&cx, nullptr);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(cx, 64);
    // Angles are read back within a full turn, so the -90 of the file becomes 360 - 90 = 270.
    EXPECT_EQ(wheel->GetAngle(), 270);
    // The nested wheel stays as a child although its name is taken. It only fails to replace the
    // outer one in spritesByName, which is why the X above is still 400.
    ASSERT_EQ(wheel->children.size(), 2u);
    // The draw mode is matched by exact case: "Add" makes the hub additive, while "add" leaves the
    // nested wheel with normal drawing.
    EXPECT_TRUE(wheel->children.front()->IsAdditive());
    EXPECT_FALSE(wheel->children.back()->IsAdditive());
    CFxSprite *plain = layout.spritesByName.at(L"plain");
    float sx = 0;
    plain->GetScale(&sx, nullptr);
    // Attributes missing from the file must leave usable values. A scale or alpha of 0 would make
    // the sprite invisible.
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(plain->GetAlpha(), 1);

    // Of three actions one is left: the second spin loses to the first, so the element is still
    // Loop and not Wait, and odd holds no known action element.
    ASSERT_EQ(layout.descriptions.size(), 1u);
    EXPECT_EQ(layout.descriptions.at(L"spin")->GetElementName(), L"Loop");
    // A binding needs an Action. The hub entry of start has none and adds nothing, and empty,
    // whose only entry lacks one too, is not stored at all.
    ASSERT_EQ(layout.bindings.size(), 1u);
    EXPECT_EQ(layout.bindings.at(L"start"), (std::vector<CSpriteLayout::Binding>{{L"spin", L"wheel"}}));

    wheel->RunAction(layout.descriptions.at(L"spin")->CreateAction());
    layout.Update(500);
    // Halfway through the 1000 ms the sprite has made 135 of the 270 degrees from -90 up to 180,
    // which gives 45. Turning the short way, from 270 down to 180, would show 225 here.
    EXPECT_NEAR(wheel->GetAngle(), 45.0f, 1e-3f);
    // One update of the layout reaches nested sprites too, and passes the elapsed milliseconds on
    // unchanged.
    EXPECT_EQ(wheel->children.front()->animationTime, 500);
}

// Bad input must end in a log message and a usable layout, not in a crash or endless recursion.
// The three files are loaded into the same layout one after another.
TEST_F(SpriteFixture, LayoutSurvivesMalformedAndDeeplyNestedFiles)
{
    LogCapture log;
    Declare("");
    std::string deep = "<SpriteLayout><Sprites>";
    // The 300 elements are opened inside one another and not closed, so the file passes the limit
    // of 256 levels and is also cut short.
    for (int i = 0; i < 300; ++i)
        deep += "<s" + std::to_string(i) + ">";
    folder.writeText("deep.xml", deep);
    folder.writeText("bad.xml", "<SpriteLayout><Sprites><a X=\"3\"/></Wrong><b/></Sprites></SpriteLayout>");
    CSpriteLayout layout;
    layout.Load(L"deep.xml");
    layout.Load(L"bad.xml");
    layout.Load(L"missing.xml");
    EXPECT_TRUE(log.mentions("nested deeper than 256 levels"));
    EXPECT_TRUE(log.mentions("[CSpriteLayout::Load] "));
    // In bad.xml sprite a is complete before the mismatched end tag and is kept, while b comes
    // after it and is not read. Loading the missing file afterwards does not remove a.
    EXPECT_EQ(layout.spritesByName.count(L"a"), 1u);
    EXPECT_EQ(layout.spritesByName.count(L"b"), 0u);
}

namespace {

// Writes a property list as the particle loader reads it, each key directly followed by its value
// element. Values must arrive already wrapped in their type tag, and nothing is escaped. The
// entries keep their order, which matters when a key occurs twice.
std::string PropertyList(const std::vector<std::pair<std::string, std::string>> &entries)
{
    std::string text = "<plist><dict>";
    for (const auto &[key, value] : entries)
        text += "<key>" + key + "</key>" + value;
    return text + "</dict></plist>";
}

std::string Real(double value)
{
    return "<real>" + std::to_string(value) + "</real>";
}

} // namespace

// Follows one burst through its life: a derived emission rate, movement, the end of emission after
// its duration, and the death of the last particles.
TEST_F(SpriteFixture, ParticleSystemsFromPropertyLists)
{
    Declare("");
    folder.writeText("burst.plist",
                     PropertyList({{"maxParticles", "<integer>100</integer>"}, {"particleLifespan", Real(2)},
                                   {"emissionRate", Real(0)}, {"duration", Real(1)}, {"angle", Real(90)},
                                   {"speed", Real(100)}, {"startParticleSize", Real(8)},
                                   {"finishParticleSize", Real(-1)}, {"startColorRed", Real(1)},
                                   {"startColorVarianceRed", Real(0.5)}, {"startColorGreen", Real(0.25)}}));
    std::unique_ptr<CFxParticleSystem> burst(CFxParticleSystem::CreateFromFile(L"burst.plist"));
    ASSERT_NE(burst, nullptr);
    // An emission rate of 0 in the file is replaced by one that keeps the system full: 100
    // particles / 2 seconds of life = 50 a second.
    EXPECT_EQ(burst->emissionRate, 50.0f);
    burst->Update(100);
    // At 50 a second a particle is due every 20 ms. The fifth falls exactly on the end of these
    // 100 ms and does not count yet, so four are expected.
    ASSERT_EQ(burst->GetParticleCount(), 4);
    const FxParticle &first = burst->GetParticles()[0];
    // A new particle moves by the whole step in which it is born, whenever in the step it was due:
    // 100 pixels a second * 0.1 s = 10. The angle of 90 degrees puts all of it into y.
    EXPECT_NEAR(first.y, 10.0f, 1e-3f);
    EXPECT_NEAR(first.x, 0.0f, 1e-3f);
    burst->Update(100);
    EXPECT_NEAR(burst->GetParticles()[0].y, 20.0f, 1e-3f);
    for (int i = 0; i < 12; ++i)
        burst->Update(100);
    // The fourteen steps so far make 1400 ms, past the duration of 1 second. The elapsed time is
    // held at the duration instead of running on, hence the exact comparison.
    EXPECT_FALSE(burst->active);
    EXPECT_EQ(burst->elapsed, 1.0f);
    // Seeded colours stay within 0..1 whatever the variance draws.
    SeedRandom(7);
    for (int i = 0; i < 200; ++i) {
        FxParticle p;
        burst->SpawnParticle(p);
        EXPECT_EQ(p.size, 8.0f);
        // A finish size of -1 means that the particle keeps its start size, so the size must not
        // change over its life.
        EXPECT_EQ(p.deltaSize, 0.0f);
        // Red is 1 with a variance of 0.5, so a draw can lie between 0.5 and 1.5 and is cut off at
        // 1. Green has no variance entry and must come out exactly as given.
        EXPECT_GE(p.r, 0.5f);
        EXPECT_LE(p.r, 1.0f);
        EXPECT_EQ(p.g, 0.25f);
    }
    // Particles die by age: none is left once every life is over.
    const int before = burst->GetParticleCount();
    // After 1400 ms even the oldest particle is younger than its 2 seconds, so some must be alive.
    // The next step of 2100 ms is longer than a whole life and outlasts the youngest as well.
    EXPECT_GT(before, 0);
    burst->Update(2100);
    EXPECT_EQ(burst->GetParticleCount(), 0);
}

// A refused capacity still yields a system, but one with room for no particles, which can be
// updated without effect. Only a file that cannot be found gives null.
TEST_F(SpriteFixture, ParticleCapacityOutsideTheLimitsIsRefused)
{
    LogCapture log;
    Declare("");
    for (const char *count : {"0", "-5", "100001"}) {
        folder.writeText("many.plist", PropertyList({{"maxParticles", std::string("<integer>") + count + "</integer>"},
                                                     {"particleLifespan", Real(1)}}));
        std::unique_ptr<CFxParticleSystem> system(CFxParticleSystem::CreateFromFile(L"many.plist"));
        ASSERT_NE(system, nullptr) << count;
        EXPECT_EQ(system->totalParticles, 0) << count;
        system->Update(1000);
        EXPECT_EQ(system->GetParticleCount(), 0) << count;
    }
    EXPECT_TRUE(log.mentions("[CFxParticleSystem::SetCapacity] 100001 particles refused"));
    EXPECT_EQ(CFxParticleSystem::CreateFromFile(L"missing.plist"), nullptr);
    folder.writeText("bad.plist", "<plist><dict><key>maxParticles</key><integer>10</integer></wrong><key>angle");
    std::unique_ptr<CFxParticleSystem> bad(CFxParticleSystem::CreateFromFile(L"bad.plist"));
    ASSERT_NE(bad, nullptr);
    // The capacity stands before the mismatched tag in the broken file, so it is kept: a parse
    // error ends the reading but does not undo the entries already read.
    EXPECT_EQ(bad->totalParticles, 10);
    EXPECT_TRUE(log.mentions("[CFxParticleSystem::LoadConfig] "));
}

namespace {

// One particle every 100 ms, each living a second, 4 pixels wide, with no
// variance; the emitter's own entries follow.
std::unique_ptr<CFxParticleSystemQuad> SteadyEmitter(DataFolder &folder,
                                                     std::vector<std::pair<std::string, std::string>> entries)
{
    // The shared entries go in front so that an emitter's own entry for the same key comes later
    // and wins. The restart test relies on this: its duration of 0.2 replaces the endless -1.
    entries.insert(entries.begin(), {{"maxParticles", "<integer>4</integer>"},
                                     {"particleLifespan", Real(1)},
                                     {"emissionRate", Real(10)},
                                     {"duration", Real(-1)},
                                     {"startParticleSize", Real(4)},
                                     {"finishParticleSize", Real(-1)}});
    folder.writeText("steady.plist", PropertyList(entries));
    // The cast is unchecked and relies on CreateFromFile making quad systems. A null result stays
    // null, so callers assert before they use it.
    return std::unique_ptr<CFxParticleSystemQuad>(
        static_cast<CFxParticleSystemQuad *>(CFxParticleSystem::CreateFromFile(L"steady.plist")));
}

// The middle of particle i's quad.
Vector2 QuadCentre(const CFxParticleSystemQuad &system, int i)
{
    // Each particle owns four consecutive vertices. Corners 0 and 3 lie diagonally opposite, so
    // their mean is the middle of the quad even when it is turned.
    const TexturedVertex *quad = system.GetQuads() + 4 * i;
    return Vector2((quad[0].x + quad[3].x) / 2, (quad[0].y + quad[3].y) / 2);
}

} // namespace

// A radius emitter's particle circles it while its radius shrinks towards
// the smallest radius; with -1 as that radius the circle stays.
TEST_F(SpriteFixture, RadiusEmittersCircleWhileTheRadiusChanges)
{
    Declare("");
    for (double smallest : {0.0, -1.0}) {
        auto system = SteadyEmitter(folder, {{"emitterType", "<integer>1</integer>"},
                                             {"maxRadius", Real(100)},
                                             {"minRadius", Real(smallest)},
                                             {"rotatePerSecond", Real(90)}});
        ASSERT_NE(system, nullptr);
        system->Update(150); // born at angle 0, then 150 ms on
        ASSERT_EQ(system->GetParticleCount(), 1);
        // At 90 degrees a second, 150 ms turn the particle by 13.5 degrees, since the step of its
        // birth counts in full.
        const float turned = 13.5f * 3.1415927f / 180.0f;
        // Shrinking from 100 to 0 within a life of 1 second takes off 15 in 150 ms, which leaves
        // 85.
        const float radius = smallest == 0.0 ? 85.0f : 100.0f;
        const FxParticle &p = system->GetParticles()[0];
        // Angle 0 lies to the left of the emitter, at x = -radius, hence the minus signs.
        EXPECT_NEAR(p.x, -std::cos(turned) * radius, 1e-2f) << smallest;
        EXPECT_NEAR(p.y, -std::sin(turned) * radius, 1e-2f) << smallest;
        EXPECT_NEAR(QuadCentre(*system, 0).x, p.x, 1e-3f) << smallest;
        EXPECT_NEAR(QuadCentre(*system, 0).y, p.y, 1e-3f) << smallest;
    }
}

// With rotation as direction, a particle flying down and to the right at
// 45 degrees is turned by -45: its first corner points straight up.
TEST_F(SpriteFixture, ParticlesTurnWithTheirDirection)
{
    Declare("");
    auto system = SteadyEmitter(
        folder, {{"angle", Real(45)}, {"speed", Real(100)}, {"rotationIsDir", "<integer>1</integer>"}});
    ASSERT_NE(system, nullptr);
    system->Update(150);
    ASSERT_EQ(system->GetParticleCount(), 1);
    EXPECT_NEAR(system->GetParticles()[0].rotation, -45.0f, 1e-3f);
    const Vector2 centre = QuadCentre(*system, 0);
    const TexturedVertex &corner = system->GetQuads()[0];
    EXPECT_NEAR(corner.x - centre.x, 0.0f, 1e-3f);
    // The quad is 4 pixels wide, so a corner lies 2 * sqrt(2), about 2.83, from the middle. Up is
    // negative y.
    EXPECT_NEAR(corner.y - centre.y, -2.0f * std::sqrt(2.0f), 1e-3f);
}

// In a relative system a particle is drawn at its offset from where the
// emitter was at its birth: it does not follow the emitter.
TEST_F(SpriteFixture, RelativeParticlesStayWhereTheyWereBorn)
{
    Declare("");
    auto system = SteadyEmitter(folder, {{"speed", Real(100)}});
    ASSERT_NE(system, nullptr);
    system->positionType = CFxParticleSystem::Relative;
    system->sourceX = 100;
    system->Update(150); // born at 100, 15 pixels on
    EXPECT_NEAR(QuadCentre(*system, 0).x, 115.0f, 1e-3f);
    system->sourceX = 300;
    system->Update(100); // another 10 pixels; the second particle is born at 300
    // The 50 ms left over from the first update carry over. With the 100 ms of this one they pass
    // the interval of 100 ms, and a second particle is born.
    ASSERT_EQ(system->GetParticleCount(), 2);
    EXPECT_NEAR(QuadCentre(*system, 0).x, 125.0f, 1e-3f);
    EXPECT_NEAR(QuadCentre(*system, 1).x, 310.0f, 1e-3f);
}

// Every quad shows the texture region, also after the system grows; a
// restart emits again from the start and the live particles die at once.
TEST_F(SpriteFixture, ParticleTextureRegionAndRestart)
{
    folder.writeFilled("gfx/spark.png", 32, 16, 0xFFFFFFFFu);
    Declare("<Image id=\"SPARK\" path=\"gfx/spark.png\"/>");
    auto system = SteadyEmitter(folder, {{"duration", Real(0.2)}});
    ASSERT_NE(system, nullptr);
    // Two is below the capacity of 4 from the file, so the later totals cover both cases: 4 fits
    // the existing room, while 8 needs more.
    system->SetParticleTotal(2);
    system->SetTextureRegion(sprites->GetImageSprite(L"SPARK", true, true), Rect(16, 0, 16, 16));
    const auto expectRegion = [&](const char *when) {
        // The region is the right half of a 32 by 16 image, so u runs from 16/32 = 0.5 to 1 and v
        // over the full height. Corners 0 and 1 have v = 1, corners 2 and 3 have v = 0.
        const float uv[4][2] = {{0.5f, 1}, {1, 1}, {0.5f, 0}, {1, 0}};
        // No particle is alive yet, so this checks that the region is written to the quads of the
        // whole total and not just to those in use.
        for (int i = 0; i < system->GetParticleTotal(); ++i)
            for (int corner = 0; corner < 4; ++corner) {
                const TexturedVertex &vertex = system->GetQuads()[4 * i + corner];
                ASSERT_EQ(vertex.u, uv[corner][0]) << when << ", quad " << i << " corner " << corner;
                ASSERT_EQ(vertex.v, uv[corner][1]) << when << ", quad " << i << " corner " << corner;
            }
    };
    expectRegion("set");
    system->SetParticleTotal(4);
    expectRegion("grown back to the capacity");
    system->SetParticleTotal(8);
    EXPECT_EQ(system->GetParticleTotal(), 8);
    expectRegion("grown");

    system->Update(150);
    system->Update(100);
    EXPECT_FALSE(system->active);
    // The 250 ms pass the duration of 200 ms, yet the particle due at 200 ms is still born in the
    // step that ends the emission.
    EXPECT_EQ(system->GetParticleCount(), 2);
    system->RestartEmission();
    EXPECT_TRUE(system->active);
    EXPECT_EQ(system->elapsed, 0.0f);
    system->Update(50);
    EXPECT_EQ(system->GetParticleCount(), 0) << "the live ones die, none is due yet";
    system->Update(60);
    EXPECT_EQ(system->GetParticleCount(), 1);
}

// The smallest diagram with a vertex, checked down to the order of its edges and which site is on
// which side.
TEST(VoronoiDiagram, ThreeSitesMeetInOneVertex)
{
    std::unique_ptr<CVoronoiDiagram> diagram(CVoronoiDiagram::Build({{50, 100}, {0, 0}, {100, 0}}));
    ASSERT_EQ(diagram->vertices.size(), 1u);
    EXPECT_NEAR(diagram->vertices[0].x, 50.0, 1e-9);
    // The vertex is equally far from all three sites: 50² + y² = (100 - y)² gives y = 37.5.
    EXPECT_NEAR(diagram->vertices[0].y, 37.5, 1e-9);
    // The sites are given out of order, but in each edge the left site is the one with the smaller
    // y, or the smaller x when the y are equal.
    const VoronoiPoint sites[3][2] = {{{0, 0}, {100, 0}}, {{100, 0}, {50, 100}}, {{0, 0}, {50, 100}}};
    ASSERT_EQ(diagram->edges.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(diagram->edges[i]->leftSite, sites[i][0]) << i;
        EXPECT_EQ(diagram->edges[i]->rightSite, sites[i][1]) << i;
        EXPECT_NEAR(diagram->edges[i]->vertexA.x, 50.0, 1e-9) << i;
        // All three edges run from the single vertex to infinity, so their second end stays unset.
        EXPECT_EQ(diagram->edges[i]->vertexB, kVoronoiUnset) << i;
    }
    std::unique_ptr<CVoronoiDiagram> level(CVoronoiDiagram::Build({{0, 0}, {10, 0}}));
    ASSERT_EQ(level->edges.size(), 1u);
    // Two sites are divided by one endless line: neither end is ever set, and there is no vertex.
    EXPECT_FALSE(level->edges[0]->IsComplete());
    EXPECT_TRUE(level->vertices.empty());
    // Coincident sites count once.
    std::unique_ptr<CVoronoiDiagram> twice(CVoronoiDiagram::Build({{0, 0}, {100, 0}, {50, 100}, {100, 1e-12}}));
    // The fourth site is only 1e-12 away from the second and is treated as the same one, so no
    // extra vertex appears. The list of sites still keeps all four.
    EXPECT_EQ(twice->vertices.size(), 1u);
    EXPECT_EQ(twice->sites.size(), 4u);
}

// Every finite vertex lies as far from the two sites of each edge through it.
TEST(VoronoiDiagram, VerticesAreEquidistantFromTheSitesOfTheirEdges)
{
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SeedRandom(seed);
        std::vector<VoronoiPoint> sites;
        for (int i = 0; i < 200; ++i)
            sites.push_back({static_cast<double>(Random() % 100000) / 100.0, static_cast<double>(Random() % 100000) / 100.0});
        std::unique_ptr<CVoronoiDiagram> diagram(CVoronoiDiagram::Build(sites));
        int complete = 0;
        for (const CVoronoiEdge *edge : diagram->edges) {
            for (const VoronoiPoint &v : {edge->vertexA, edge->vertexB}) {
                if (v == kVoronoiUnset)
                    continue;
                const double a = std::hypot(v.x - edge->leftSite.x, v.y - edge->leftSite.y);
                const double b = std::hypot(v.x - edge->rightSite.x, v.y - edge->rightSite.y);
                // The tolerance grows with the distance, because three sites almost in a line have
                // their vertex very far away, where rounding errors are larger too.
                EXPECT_NEAR(a, b, 1e-3 * std::max(1.0, a)) << "seed " << seed;
            }
            complete += edge->IsComplete();
        }
        // Unset ends are skipped above, so a diagram without finished edges would pass unchecked.
        // This count makes sure that there was something to measure.
        EXPECT_GT(complete, 100) << "seed " << seed;
    }
}

namespace {

// The number of sites on the convex hull's corners (Andrew's monotone chain).
size_t HullCorners(std::vector<VoronoiPoint> points)
{
    std::sort(points.begin(), points.end(),
              [](const VoronoiPoint &a, const VoronoiPoint &b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // The cross product of o-a and o-b: positive for a left turn at a, negative for a right turn,
    // 0 when the three points are in line.
    const auto turn = [](const VoronoiPoint &o, const VoronoiPoint &a, const VoronoiPoint &b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // The lower and the upper chain can each hold up to all points, hence room for twice their
    // number.
    std::vector<VoronoiPoint> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Equality drops points in the middle of a straight side as well, so that only true
        // corners are counted.
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The way back starts at the last point but one, because the last already ends the lower
    // chain. The bound k + 1 keeps the loop from removing that shared point or anything below it.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The first point was added again when the chain closed. For the corners of a square k ends at
    // 5, and the result is 4.
    return k - 1;
}

// What is wrong with a diagram of sites in general position, empty when
// nothing is: it has 2n - h - 2 vertices for n sites of which h are hull
// corners, and no site is nearer to a vertex than the sites of the edges
// through it (the vertex is the centre of an empty circle).
std::string VoronoiFaults(const std::vector<VoronoiPoint> &sites)
{
    std::unique_ptr<CVoronoiDiagram> diagram(CVoronoiDiagram::Build(sites));
    // Three sites in a triangle give 2 * 3 - 3 - 2 = 1 vertex, as in the first test.
    const size_t expected = 2 * sites.size() - HullCorners(sites) - 2;
    if (diagram->vertices.size() != expected)
        return std::to_string(diagram->vertices.size()) + " vertices instead of " + std::to_string(expected);
    for (const CVoronoiEdge *edge : diagram->edges) {
        for (const VoronoiPoint &v : {edge->vertexA, edge->vertexB}) {
            if (v == kVoronoiUnset)
                continue;
            // The distance to one site of the edge is enough, since a vertex is equally far from
            // both. These two sites are also met in the loop below, and the margin keeps rounding
            // from reporting them.
            const double radius = std::hypot(v.x - edge->leftSite.x, v.y - edge->leftSite.y);
            for (const VoronoiPoint &site : sites)
                if (std::hypot(v.x - site.x, v.y - site.y) < radius - 1e-6 * std::max(1.0, radius))
                    return "a site inside the circle of vertex " + std::to_string(v.x) + "," + std::to_string(v.y);
        }
    }
    return {};
}

} // namespace

// Near-degenerate sites: a circle event that is due must not be dropped as
// one that already passed.
TEST(VoronoiDiagram, NearlyCocircularSitesKeepEveryVertex)
{
    const std::vector<VoronoiPoint> sites = {
        {439.34979, 819.57919}, {162.896553, 990.236675}, {336.536442, 732.654482}, {327.713976, 962.399548}};
    std::unique_ptr<CVoronoiDiagram> diagram(CVoronoiDiagram::Build(sites));
    // All four sites are hull corners, so 2 * 4 - 4 - 2 = 2 vertices are due, lying very close
    // together. Four edges run to infinity and the fifth joins the two vertices.
    EXPECT_EQ(diagram->vertices.size(), 2u);
    EXPECT_EQ(diagram->edges.size(), 5u);
    EXPECT_EQ(VoronoiFaults(sites), "");
}

// Breaks of 25 and 60 pieces scattered over a picture and 75 pixels beyond,
// as the breaking effect makes them.
TEST(VoronoiDiagram, BreaksOfAPictureAreWholeDiagrams)
{
    // The fixed seed repeats the same breaks on every run, so the run number in a failure message
    // can be used to find the faulty one again.
    std::mt19937 random(5);
    // The ranges belong to a picture of 1366 by 800: 1366 + 75 = 1441 and 800 + 75 = 875.
    std::uniform_real_distribution<double> across(-75.0, 1441.0), down(-75.0, 875.0);
    for (size_t pieces : {25u, 60u}) {
        int faulty = 0;
        std::string first;
        for (int run = 0; run < 1000; ++run) {
            std::vector<VoronoiPoint> sites(pieces);
            for (VoronoiPoint &site : sites)
                site = {across(random), down(random)};
            const std::string fault = VoronoiFaults(sites);
            // Every faulty run is counted, but only the first is described, so a failure gives one
            // line instead of up to a thousand.
            if (!fault.empty() && faulty++ == 0)
                first = "run " + std::to_string(run) + ": " + fault;
        }
        EXPECT_EQ(faulty, 0) << pieces << " pieces, first " << first;
    }
}

// Finite coordinates at the ends of the double range: the sweep ends and
// keeps its bookkeeping in range (the spread of the sites is infinite).
TEST(VoronoiDiagram, ExtremeCoordinatesAreSwept)
{
    const std::vector<VoronoiPoint> sites = {{-1e308, 0}, {1e308, 0}, {0, -1e308}, {0, 1e308}, {1, 1}, {-1e308, 1e308}};
    std::unique_ptr<CVoronoiDiagram> diagram(CVoronoiDiagram::Build(sites));
    EXPECT_EQ(diagram->sites.size(), sites.size());
    // Only counts are checked, since distances between such sites overflow to infinity. Dividing
    // the plane among n sites takes at least n - 1 edges, here 5.
    EXPECT_GE(diagram->edges.size(), sites.size() - 1);
}
