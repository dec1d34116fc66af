// Effects drawn on the GL test window: the shader pass around a state and
// its children, lightning's second picture of the scene, the glare band's
// geometry, the scene seen through a grid and the switches of glints and
// sparkles.
#include "engine/tests/LogCapture.h"
#include "engine/texture/gl_draw_state.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/game/effects/CEffectGlare.h"
#include "framework/game/effects/CEffectGlint.h"
#include "framework/game/effects/CEffectGrid.h"
#include "framework/game/effects/CEffectLighting.h"
#include "framework/game/effects/CEffectShaderPass.h"
#include "framework/game/effects/CEffectSparkles.h"
#include "framework/game/effects/CSparkleSystem.h"
#include "framework/game/effects/ObjectShader.h"
#include "framework/game/tests/EffectFixture.h"
#include "framework/game/tests/SceneOnGL.h"
#include "framework/game/tests/WindowShot.h"
#include "framework/common/util/string_helpers.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace QVGame;

namespace {

// Records the textured triangles drawn, each with the colour of the moment,
// and counts the transformed pictures and batch quads.
class TriangleRecorder : public QVCommon::Graphics {
public:
    TriangleRecorder() : Graphics(nullptr) {}
    void DrawTriangleTex(QVCommon::CImageBase *, const QVCommon::TexturedVertex &a, const QVCommon::TexturedVertex &b,
                         const QVCommon::TexturedVertex &c, bool) override
    {
        triangles.push_back({a, b, c});
        colours.push_back(*GetColor());
    }
    void DrawImageTransformedXY(QVCommon::CImageBase *, QVCommon::QvTransform *, const QVCommon::Rect &, float,
                                float) override
    {
        ++pictures;
    }
    void BatchAddQuad(float, float, float, float, float, float, float, float, float, bool, bool, float,
                      float) override
    {
        ++pictures;
    }

    std::vector<std::array<QVCommon::TexturedVertex, 3>> triangles;
    std::vector<QVCommon::Color> colours;
    int pictures = 0;
};

// A 160 x 120 scene over a grey back, its pictures, and the game's shaders.
class EffectDrawingGL : public SceneOnGL {
protected:
    void TearDown() override
    {
        world.reset();
        QVCommon::PixelShaderCache::Clear();
        SceneOnGL::TearDown();
    }
    void MakeScene(bool rectangleTextures = true, uint32_t backColour = kGrey)
    {
        glDrawState().caps.nonSquareTextures = rectangleTextures;
        folder->writeFilled("gfx/back.png", 160, 120, backColour);
        folder->writeFilled("gfx/wide.png", 40, 20, kGreen);
        folder->writeFilled("gfx/blue.png", 10, 10, kBlue);
        folder->writeFilled("gfx/plate.png", 200, 100, kWhite);
        folder->writeFilled("gfx/glint.png", 64, 8, kWhite);
        folder->writeFilled("gfx/sparkle.png", 8, 8, kWhite);
        folder->writeText("resources.xml", "<ResourceManifest><Resources id=\"scene\">"
                                           "<Image id=\"IMAGE_BACK\" path=\"gfx/back.png\"/>"
                                           "<Image id=\"IMAGE_WIDE\" path=\"gfx/wide.png\"/>"
                                           "<Image id=\"IMAGE_BLUE\" path=\"gfx/blue.png\"/>"
                                           "<Image id=\"IMAGE_PLATE\" path=\"gfx/plate.png\"/>"
                                           "<Image id=\"IMAGE_PARTICLE_GLINT\" path=\"gfx/glint.png\" rows=\"1\" "
                                           "cols=\"8\" anim=\"loop\" framedelay=\"60\"/>"
                                           "<Image id=\"IMAGE_PARTICLE_SPARKLE\" path=\"gfx/sparkle.png\"/>"
                                           "</Resources></ResourceManifest>");
        for (const char *shader : {"draw_visible_red.bin", "desaturate_brightness_contrast.bin"})
            folder->writeText(std::string("shaders/") + shader,
                              testsupport::readFile(std::filesystem::path(ADVENTURE_GAME_DIR) / "shaders" / shader));
        folder->writeText("shaders/placement.bin", "!!ARBfp1.0\nMOV result.color.xyz, program.local[0];\n"
                                                  "MOV result.color.w, 1.0;\nEND\n");
        ASSERT_TRUE(resources.ParseResourcesFile(L"resources.xml"));
        QVCommon::SetSpriteResources(&resources);
        sprites = std::make_unique<QVCommon::SpriteManager>();
        QVCommon::g_spriteManager = sprites.get();
        auto effectWorld = std::make_unique<EffectWorld>();
        effects = effectWorld.get();
        world = std::move(effectWorld);
        scene = world->TopScene(L"S");
        back = world->State(world->Object(scene, L"back"), L"s", Picture(L"IMAGE_BACK", 0, 0));
    }
    static CObjectStateAttributes Picture(const std::wstring &image, int x, int y)
    {
        CObjectStateAttributes attributes = SceneWorld::Enabled();
        attributes.image = image;
        attributes.transform.x = static_cast<float>(x);
        attributes.transform.y = static_cast<float>(y);
        attributes.layer = 1;
        return attributes;
    }
    void DrawScene()
    {
        clearTo(rgba(0, 0, 0));
        scene->Draw(screen.get());
    }

    EffectWorld *effects = nullptr; // the world, with its effect maker
    CScene *scene = nullptr;
    CObjectState *back = nullptr;
};

} // namespace

TEST_F(EffectDrawingGL, ShaderPassCoversTheStateNotItsChildren)
{
    // Both ways the engine allocates the scene's target: power-of-two sides,
    // and square when rectangle textures are missing (256 x 256 here, not
    // 256 x 128).
    for (bool rectangles : {true, false}) {
        MakeScene(rectangles);
        CObject *sphere = world->Object(scene, L"sphere");
        CObjectState *glow = world->State(sphere, L"glow", Picture(L"IMAGE_WIDE", 20, 20));
        world->State(world->Child(sphere, L"spark"), L"s", Picture(L"IMAGE_BLUE", 60, 0));
        CObjectStateAttributes marker = Picture(L"IMAGE_BLUE", 120, 60);
        marker.layer = 3;
        world->State(world->Object(scene, L"marker"), L"s", marker);
        effects->MakeEffect<CEffectShaderStart>(glow, {L"shaders/draw_visible_red"}, kEffectShaderStart);
        effects->MakeEffect<CEffectShaderEnd>(glow, {}, kEffectShaderEnd);
        world->Enter(scene);
        const size_t depth = QVCommon::PixelShaderStack::Depth();
        DrawScene();
        EXPECT_EQ(QVCommon::PixelShaderStack::Depth(), depth);
        SaveWindowShot(rectangles ? "EffectShaderPass.png" : "EffectShaderPassSquare.png");
        // Half-transparent red over the grey where the state is seen; the
        // child and the back untouched.
        expectPixels({{30, 25, rgba(191, 64, 64)}, {58, 38, rgba(191, 64, 64)}, {85, 25, kBlue}, {5, 5, kGrey},
                      {65, 25, kGrey}},
                     rectangles ? "rectangle textures" : "square textures", 3);
        // A hidden state begins no pass: nothing stays on for what follows.
        glow->SetVisible(false);
        DrawScene();
        EXPECT_EQ(QVCommon::PixelShaderStack::Depth(), depth);
        expectPixels({{30, 25, kGrey}, {85, 25, kGrey}, {125, 65, kBlue}}, "hidden", 3);
        world.reset();
        QVCommon::PixelShaderCache::Clear();
    }
}

TEST_F(EffectDrawingGL, AShaderEndClosesOnlyItsOwnStatesPass)
{
    // Two states drawn in one frame, as while a state changes over time: the
    // old one's pass is open when the new one, which ends a pass but begins
    // none, is drawn. The new one leaves the old one's pass on the stack.
    MakeScene();
    CObject *sphere = world->Object(scene, L"sphere");
    CObjectState *glow = world->State(sphere, L"glow", Picture(L"IMAGE_WIDE", 20, 20));
    CObjectState *dull = world->State(sphere, L"dull", Picture(L"IMAGE_WIDE", 20, 20));
    auto *start = effects->MakeEffect<CEffectShaderStart>(glow, {L"shaders/draw_visible_red"}, kEffectShaderStart);
    auto *glowEnd = effects->MakeEffect<CEffectShaderEnd>(glow, {}, kEffectShaderEnd);
    auto *dullEnd = effects->MakeEffect<CEffectShaderEnd>(dull, {}, kEffectShaderEnd);
    world->Enter(scene);
    const size_t depth = QVCommon::PixelShaderStack::Depth();
    start->DrawUnder(screen.get());
    ASSERT_TRUE(start->HasShader());
    EXPECT_EQ(QVCommon::PixelShaderStack::Depth(), depth + 1);
    dullEnd->Draw(screen.get());
    EXPECT_EQ(QVCommon::PixelShaderStack::Depth(), depth + 1) << "the other state's pass stays";
    glowEnd->Draw(screen.get());
    EXPECT_EQ(QVCommon::PixelShaderStack::Depth(), depth);
    world.reset();
    QVCommon::PixelShaderCache::Clear();
}

TEST_F(EffectDrawingGL, ConstantsSetBeforeThePushReachTheShader)
{
    for (bool rectangles : {true, false}) {
        MakeScene(rectangles);
        CObjectState *glow = world->State(world->Object(scene, L"sphere"), L"glow", Picture(L"IMAGE_WIDE", 20, 20));
        effects->MakeEffect<CEffectShaderStart>(glow, {L"shaders/placement"}, kEffectShaderStart);
        effects->MakeEffect<CEffectShaderEnd>(glow, {}, kEffectShaderEnd);
        world->Enter(scene);
        DrawScene();
        // The 160 x 120 scene's texture: 256 x 128, or 256 x 256 when square;
        // the 40 x 20 state counts as 64 x 64.
        const float textureHeight = rectangles ? 128.0f : 256.0f;
        const ObjectShaderConstants constants = ComputeObjectShaderConstants(glow);
        const float placement[4] = {20.0f / 256, 64.0f / 256, 20.0f / textureHeight, 64.0f / textureHeight};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(constants.placement[i], placement[i]) << i;
            EXPECT_FLOAT_EQ(constants.colour[i], 1.0f) << i;
        }
        // Set before the shader was pushed, they reached it.
        expectPixels({{30, 25, rgba(20, 64, rectangles ? 40 : 20)}, {65, 25, kGrey}}, "placement", 2);
        world.reset();
        QVCommon::PixelShaderCache::Clear();
    }

    // A state outside any scene divides by 64; one of size 0 counts as 64 wide.
    EffectWorld alone;
    CObjectState loose(L"loose", nullptr, alone.db());
    loose.SetPosition(32, 16);
    const ObjectShaderConstants constants = ComputeObjectShaderConstants(&loose);
    const float expected[4] = {0.5f, 1.0f, 0.25f, 1.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(constants.placement[i], expected[i]) << i;
}

TEST_F(EffectDrawingGL, LightingDrawsTheSceneAgainAtTheFlashLevel)
{
    // Rectangle textures take the shader's rectangle twin; square ones the shader itself.
    for (bool rectangles : {true, false}) {
        const uint32_t backColour = rgba(200, 100, 50);
        MakeScene(rectangles, backColour);
        CObject *bolts = world->Object(scene, L"bolts");
        world->State(bolts, L"a", Picture(L"IMAGE_BLUE", 100, 10));
        world->State(bolts, L"b", Picture(L"IMAGE_BLUE", 120, 10));
        auto *lighting = effects->MakeEffect<CEffectLighting>(back, {L"bolts"}, kEffectLighting);
        world->Enter(scene);
        lighting->Update(20);
        ASSERT_NE(lighting->standalone, nullptr);
        ASSERT_EQ(lighting->standalone->lightningObject, bolts);
        const size_t depth = QVCommon::PixelShaderStack::Depth();
        DrawScene(); // level 0: drawn twice, no shader, no bolt
        expectPixels({{5, 5, backColour}, {105, 15, backColour}, {125, 15, backColour}}, "level 0", 2);
        while (lighting->standalone->level < 1.0f)
            lighting->Update(20);
        DrawScene();
        SaveWindowShot(rectangles ? "EffectLightingFlash.png" : "EffectLightingFlashSquare.png");
        EXPECT_EQ(QVCommon::PixelShaderStack::Depth(), depth);
        // The second picture is the flash colour at the level: white.
        expectPixels({{5, 5, kWhite}, {80, 100, kWhite}}, rectangles ? "rectangle textures" : "square textures", 3);
        // The bolt's alpha is restored after the frame.
        int r = 0, g = 0, b = 0, a = 0;
        bolts->GetCurrentState()->GetColor(r, g, b, a);
        EXPECT_EQ(a, 255);
        world.reset();
        QVCommon::PixelShaderCache::Clear();
    }
}

TEST_F(EffectDrawingGL, GridSceneDrawsTheSceneThroughItsGrid)
{
    // A grid that mirrors the scene left to right, drawn over the scene: the
    // blue square at the left shows at the right instead.
    MakeScene();
    world->State(world->Object(scene, L"marker"), L"s", Picture(L"IMAGE_BLUE", 10, 50));
    folder->writeText("effects/mirror.xml", "<grid width=\"2\" height=\"2\"><frames><f>"
                                            "<p x=\"0\" y=\"0\" u=\"1\" v=\"0\"/><p x=\"160\" y=\"0\" u=\"0\" v=\"0\"/>"
                                            "<p x=\"0\" y=\"120\" u=\"1\" v=\"1\"/><p x=\"160\" y=\"120\" u=\"0\" v=\"1\"/>"
                                            "</f></frames></grid>");
    auto *mirror = effects->MakeEffect<CEffectGridScene>(back, {L"effects/mirror.xml"}, kEffectGridScene);
    world->Enter(scene);
    mirror->Update(10);
    ASSERT_NE(mirror->grid, nullptr);
    DrawScene();
    SaveWindowShot("EffectGridScene.png");
    expectPixels({{15, 55, kGrey}, {145, 55, kBlue}, {80, 55, kGrey}}, "mirrored", 3);
}

TEST_F(EffectDrawingGL, GlareBandSweepsAcrossThePlate)
{
    MakeScene();
    CObjectState *plate = world->State(world->Object(scene, L"plate"), L"s", Picture(L"IMAGE_PLATE", 0, 0));
    const auto sweepOf = [&](std::initializer_list<std::wstring> arguments) {
        auto *glare = effects->MakeEffect<CEffectGlare>(plate, arguments, kEffectGlare);
        glare->Update(3001); // the first sweep once the period has passed
        return glare;
    };
    // Angle 0, band 40, 0.5 px/ms, period 3000, alpha 255: 400 ms left to right.
    CEffectGlare *glare = sweepOf({L"0", L"40", L"50", L"3000", L"255"});
    ASSERT_NE(glare->sweep, nullptr);
    EXPECT_EQ(glare->sweep->remaining, 400);
    glare->Update(200);
    TriangleRecorder recorder;
    glare->Draw(&recorder);
    ASSERT_EQ(recorder.triangles.size(), 2u);
    const auto &first = recorder.triangles[0];
    EXPECT_FLOAT_EQ(first[0].x, 60.0f); // tail: (100 - 40) px
    EXPECT_FLOAT_EQ(first[0].y, 100.0f);
    EXPECT_FLOAT_EQ(first[2].x, 100.0f); // head: 100 px
    EXPECT_EQ(recorder.colours[0].a, 255);
    glare->Update(200);
    EXPECT_NE(glare->sweep, nullptr);
    glare->Update(1); // past its 400 ms: done
    EXPECT_EQ(glare->sweep, nullptr);
    glare->Update(2598);
    EXPECT_EQ(glare->sweep, nullptr);
    glare->Update(2); // 3000 ms after the first began
    EXPECT_NE(glare->sweep, nullptr);

    const struct {
        const wchar_t *angle;
        int quarter;
        float slant; // texture units, across the band
        size_t triangles;
    } cases[] = {{L"30", 0, 0.57735f * 100 / 200, 2}, {L"120", 1, 0.57735f * 200 / 100, 2},
                 {L"-30", 0, -0.57735f * 100 / 200, 2}, {L"360", 4, 0.0f, 0}, {L"-360", 4, 0.0f, 0}};
    for (const auto &c : cases) {
        CEffectGlare *turned = sweepOf({c.angle, L"40", L"50", L"3000", L"255"});
        ASSERT_NE(turned->sweep, nullptr) << QVCommon::WStringToString(c.angle);
        EXPECT_EQ(turned->sweep->quarter, c.quarter);
        turned->Update(100);
        TriangleRecorder drawn;
        turned->Draw(&drawn);
        ASSERT_EQ(drawn.triangles.size(), c.triangles);
        if (c.triangles == 0)
            continue;
        const auto &band = drawn.triangles[0];
        const float slant = c.quarter == 0 ? band[1].u - band[0].u : band[1].v - band[0].v;
        EXPECT_NEAR(slant, c.slant, 2e-3f) << QVCommon::WStringToString(c.angle);
    }
    // Without the alpha argument the band is invisible.
    CEffectGlare *faint = sweepOf({L"0", L"40", L"50", L"3000"});
    TriangleRecorder drawn;
    faint->Draw(&drawn);
    ASSERT_FALSE(drawn.colours.empty());
    EXPECT_EQ(drawn.colours[0].a, 0);
    // No speed and no duration: no sweep at all; nor over a state without a picture.
    EXPECT_EQ(sweepOf({L"0", L"40", L"0", L"3000", L"255"})->sweep, nullptr);
    CObjectState *bare = world->State(world->Object(scene, L"bare"), L"s", SceneWorld::Enabled(50, 50));
    auto *blind = effects->MakeEffect<CEffectGlare>(bare, {L"0", L"40", L"50", L"3000", L"255"}, kEffectGlare);
    blind->Update(3001);
    EXPECT_EQ(blind->sweep, nullptr);
}

TEST_F(EffectDrawingGL, FilesOutsideTheDataFolderAreRefused)
{
    MakeScene();
    folder->writeText("../outside.xml", "<grid width=\"1\" height=\"1\"/>");
    CObjectState *plate = world->State(world->Object(scene, L"plate"), L"s", Picture(L"IMAGE_PLATE", 0, 0));
    LogCapture log;
    auto *shader = effects->MakeEffect<CEffectShaderStart>(plate, {L"/etc/passwd"}, kEffectShaderStart);
    auto *grid = effects->MakeEffect<CEffectGrid>(plate, {L"../outside.xml"}, kEffectGrid);
    auto *sceneGrid = effects->MakeEffect<CEffectGridScene>(back, {L"/etc/hostname"}, kEffectGridScene);
    world->Enter(scene);
    grid->Update(20);
    sceneGrid->Update(20);
    DrawScene();
    EXPECT_FALSE(shader->HasShader());
    ASSERT_NE(grid->grid, nullptr);
    EXPECT_FALSE(grid->grid->loaded);
    ASSERT_NE(sceneGrid->grid, nullptr);
    EXPECT_FALSE(sceneGrid->grid->loaded);
    for (const char *path : {"/etc/passwd.bin", "../outside.xml", "/etc/hostname"})
        EXPECT_NE(log.text().find(std::string("Resource: refused path '") + path + "'"), std::string::npos) << path;
}

TEST_F(EffectDrawingGL, GlintsAndSparklesShowOnlyWhereTheGameAllows)
{
    MakeScene();
    CObjectState *key = world->State(world->Object(scene, L"key"), L"s", Picture(L"IMAGE_BLUE", 50, 50));
    CObjectStateAttributes shelfLook = SceneWorld::Enabled(60, 20);
    shelfLook.transform.x = 20.0f;
    shelfLook.transform.y = 20.0f;
    CObjectState *shelf = world->State(world->Object(scene, L"shelf"), L"s", shelfLook);
    world->Enter(scene);
    auto *glint = effects->MakeEffect<CEffectGlint>(key, {}, kEffectGlint);
    glint->hintTargetsOnly = false;
    glint->Update(1000);
    for (int ms = 0; ms < 4500; ms += 100) // past the wait, into the flare
        glint->Update(100);
    ASSERT_NE(glint->sprite, nullptr);
    ASSERT_GT(glint->sprite->GetAlpha(), 0.0f);
    auto *sparkles = effects->MakeEffect<CEffectSparkles>(shelf, {}, kEffectSparkles);
    sparkles->Update(10);
    ASSERT_GT(sparkles->emitter->count, 0);
    CGameContainer &container = *world->container;
    // Each effect asks for its own mode parameter and switch, whatever the
    // other one's say.
    const struct {
        CEffectLogicBase *effect;
        int parameter, otherParameter, effectSwitch;
    } effects[] = {{glint, 7, 6, CGameContainer::kEffectSwitchGlints},
                   {sparkles, 6, 7, CGameContainer::kEffectSwitchSparkles}};
    const struct {
        int available, otherAvailable;
        int effectSwitch; // -1: none
        bool drawn;
    } cases[] = {{1, 0, -1, true}, {0, 1, -1, false}, {2, 1, -1, false}, {1, 1, 0, false}, {1, 1, 3, true}};
    for (const auto &e : effects) {
        for (const auto &c : cases) {
            container.GetGameMode().SetParam(e.parameter, c.available);
            container.GetGameMode().SetParam(e.otherParameter, c.otherAvailable);
            container.effectSwitches.clear();
            const int otherSwitch = CGameContainer::kEffectSwitchGlints + CGameContainer::kEffectSwitchSparkles -
                                    e.effectSwitch;
            container.effectSwitches[otherSwitch] = c.effectSwitch < 0 ? 0 : 1;
            if (c.effectSwitch >= 0)
                container.effectSwitches[e.effectSwitch] = c.effectSwitch;
            TriangleRecorder recorder;
            e.effect->Draw(&recorder);
            EXPECT_EQ(recorder.pictures > 0, c.drawn)
                << e.parameter << ": " << c.available << " " << c.otherAvailable << " " << c.effectSwitch;
        }
    }
}
