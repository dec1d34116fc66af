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

#include <cmath>
#include <memory>

using namespace QVCommon;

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
    ASSERT_EQ(layout.sprites.size(), 2u);
    CFxSprite *wheel = layout.spritesByName.at(L"wheel");
    float x = 0, cx = 0;
    wheel->GetPosition(&x, nullptr);
    wheel->GetCenter(&cx, nullptr);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(cx, 64);
    EXPECT_EQ(wheel->GetAngle(), 270);
    ASSERT_EQ(wheel->children.size(), 2u);
    EXPECT_TRUE(wheel->children.front()->IsAdditive());
    EXPECT_FALSE(wheel->children.back()->IsAdditive());
    CFxSprite *plain = layout.spritesByName.at(L"plain");
    float sx = 0;
    plain->GetScale(&sx, nullptr);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(plain->GetAlpha(), 1);

    ASSERT_EQ(layout.descriptions.size(), 1u);
    EXPECT_EQ(layout.descriptions.at(L"spin")->GetElementName(), L"Loop");
    ASSERT_EQ(layout.bindings.size(), 1u);
    EXPECT_EQ(layout.bindings.at(L"start"), (std::vector<CSpriteLayout::Binding>{{L"spin", L"wheel"}}));

    wheel->RunAction(layout.descriptions.at(L"spin")->CreateAction());
    layout.Update(500);
    EXPECT_NEAR(wheel->GetAngle(), 45.0f, 1e-3f);
    EXPECT_EQ(wheel->children.front()->animationTime, 500);
}

TEST_F(SpriteFixture, LayoutSurvivesMalformedAndDeeplyNestedFiles)
{
    LogCapture log;
    Declare("");
    std::string deep = "<SpriteLayout><Sprites>";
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
    EXPECT_EQ(layout.spritesByName.count(L"a"), 1u);
    EXPECT_EQ(layout.spritesByName.count(L"b"), 0u);
}

namespace {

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
    EXPECT_EQ(burst->emissionRate, 50.0f);
    burst->Update(100);
    ASSERT_EQ(burst->GetParticleCount(), 4);
    const FxParticle &first = burst->GetParticles()[0];
    EXPECT_NEAR(first.y, 10.0f, 1e-3f);
    EXPECT_NEAR(first.x, 0.0f, 1e-3f);
    burst->Update(100);
    EXPECT_NEAR(burst->GetParticles()[0].y, 20.0f, 1e-3f);
    for (int i = 0; i < 12; ++i)
        burst->Update(100);
    EXPECT_FALSE(burst->active);
    EXPECT_EQ(burst->elapsed, 1.0f);
    // Seeded colours stay within 0..1 whatever the variance draws.
    SeedRandom(7);
    for (int i = 0; i < 200; ++i) {
        FxParticle p;
        burst->SpawnParticle(p);
        EXPECT_EQ(p.size, 8.0f);
        EXPECT_EQ(p.deltaSize, 0.0f);
        EXPECT_GE(p.r, 0.5f);
        EXPECT_LE(p.r, 1.0f);
        EXPECT_EQ(p.g, 0.25f);
    }
    // Particles die by age: none is left once every life is over.
    const int before = burst->GetParticleCount();
    EXPECT_GT(before, 0);
    burst->Update(2100);
    EXPECT_EQ(burst->GetParticleCount(), 0);
}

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
    EXPECT_EQ(bad->totalParticles, 10);
    EXPECT_TRUE(log.mentions("[CFxParticleSystem::LoadConfig] "));
}

TEST(VoronoiDiagram, ThreeSitesMeetInOneVertex)
{
    std::unique_ptr<CVoronoiDiagram> diagram(CVoronoiDiagram::Build({{50, 100}, {0, 0}, {100, 0}}));
    ASSERT_EQ(diagram->vertices.size(), 1u);
    EXPECT_NEAR(diagram->vertices[0].x, 50.0, 1e-9);
    EXPECT_NEAR(diagram->vertices[0].y, 37.5, 1e-9);
    const VoronoiPoint sites[3][2] = {{{0, 0}, {100, 0}}, {{100, 0}, {50, 100}}, {{0, 0}, {50, 100}}};
    ASSERT_EQ(diagram->edges.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(diagram->edges[i]->leftSite, sites[i][0]) << i;
        EXPECT_EQ(diagram->edges[i]->rightSite, sites[i][1]) << i;
        EXPECT_NEAR(diagram->edges[i]->vertexA.x, 50.0, 1e-9) << i;
        EXPECT_EQ(diagram->edges[i]->vertexB, kVoronoiUnset) << i;
    }
    std::unique_ptr<CVoronoiDiagram> level(CVoronoiDiagram::Build({{0, 0}, {10, 0}}));
    ASSERT_EQ(level->edges.size(), 1u);
    EXPECT_FALSE(level->edges[0]->IsComplete());
    EXPECT_TRUE(level->vertices.empty());
    // Coincident sites count once.
    std::unique_ptr<CVoronoiDiagram> twice(CVoronoiDiagram::Build({{0, 0}, {100, 0}, {50, 100}, {100, 1e-12}}));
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
                EXPECT_NEAR(a, b, 1e-3 * std::max(1.0, a)) << "seed " << seed;
            }
            complete += edge->IsComplete();
        }
        EXPECT_GT(complete, 100) << "seed " << seed;
    }
}
