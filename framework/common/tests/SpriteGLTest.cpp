// Sprites drawn on a real OpenGL window and read back: placement of a
// translated sprite, render targets, pixel shaders and the card flip.
#include "framework/common/sprites/CSpriteRenderTarget.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_drawing.h"

#include "engine/tests/image_test_support.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/GraphicsOnGL.h"
#include "framework/common/util/string_helpers.h"

using namespace QVCommon;

namespace {

// Gives each test the window's drawing context, a fresh data folder and a sprite manager that is
// also the global one. The order of taking down matters: the global pointer is cleared before its
// manager is emptied, and the sprites and cached shaders are let go before the base class ends the
// graphics.
class SpriteGL : public GraphicsOnGL {
protected:
    void SetUp() override
    {
        GraphicsOnGL::SetUp();
        // After the application object, which enters its own folder.
        folder = std::make_unique<DataFolder>();
        g_spriteManager = &sprites;
    }
    void TearDown() override
    {
        g_spriteManager = nullptr;
        sprites.DeleteAllSprites();
        PixelShaderCache::Clear();
        GraphicsOnGL::TearDown();
        folder.reset();
    }

    std::unique_ptr<DataFolder> folder;
    SpriteManager sprites;
};

} // namespace

TEST_F(SpriteGL, ATranslatedSpriteLandsOnWholePixels)
{
    // The written pictures hold red in the lowest byte: 0xFF0000FF is opaque red, 0xFFFF0000
    // opaque blue.
    folder->writeFilled("dot.png", 5, 5, 0xFF0000FFu);
    CSpriteImage *dot = sprites.GetImageSprite(L"dot.png", false, false);
    QvTransform moved;
    moved.Translate(10.7f, 20.2f);
    // The picture is placed by its centre: 10.7 - 2.5 = 8.2 and 20.2 - 2.5 = 17.7, and it lands on
    // columns 8 to 12 and rows 18 to 22 with sharp edges.
    dot->DrawTransform(screen.get(), &moved, 0.0f, 0.0f);
    expectPixels({{8, 18, kRed}, {12, 22, kRed}, {7, 18, kBlack}, {8, 17, kBlack}, {13, 22, kBlack}}, "dot");
    // A missing picture draws nothing.
    sprites.GetImageSprite(L"none.png", false, false)->DrawXY(screen.get(), 40, 40);
    expectPixels({{40, 40, kBlack}}, "missing");
}

TEST_F(SpriteGL, ARenderTargetStartsTransparentAndKeepsWhatIsDrawnIntoIt)
{
    CSpriteRenderTarget *target = sprites.GetRenderTargetSprite(L"RT", 256, 128, true);
    Graphics *g = target->BeginRender();
    ASSERT_NE(g, nullptr);
    g->SetColor(Color(0, 255, 0, 255));
    // Fills 10 to 29 in both directions, so 29 is the last green pixel and 9 is still transparent.
    g->FillRect(10, 10, 20, 20);
    target->EndRender();
    EXPECT_EQ(target->GetFailureCount(), 0);

    clearTo(kBlue);
    target->Draw(screen.get(), 0, 0);
    expectPixels({{15, 15, kGreen}, {29, 29, kGreen}, {50, 50, kBlue}, {9, 9, kBlue}}, "target");

    clearTo(kBlue);
    target->useTransform = true;
    target->transform.Translate(100.0f, 50.0f);
    // The translation and the draw position add up, 100 + 10 and 50 + 10, and the fill begins 10
    // further in, at (120, 70); (119, 69) just misses it.
    target->Draw(screen.get(), 10, 10);
    expectPixels({{125, 75, kGreen}, {119, 69, kBlue}, {15, 15, kBlue}}, "moved target");
}

TEST_F(SpriteGL, ShadersAreLoadedOnceAndPoppingTheLastLeavesNone)
{
    folder->writeText("shaders/red.bin", "!!ARBfp1.0\nMOV result.color, {1.0, 0.0, 0.0, 1.0};\nEND\n");
    folder->writeFilled("green.png", 8, 8, 0xFF00FF00u);
    PixelShaderEntry *red = PixelShaderCache::Get(L"shaders/red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(PixelShaderCache::Get(L"shaders/red"), red);
    // Entries are kept by the name as given, so the same file asked for with its extension is a
    // second entry.
    PixelShaderEntry *named = PixelShaderCache::Get(L"shaders/red.bin");
    EXPECT_NE(named, nullptr);
    EXPECT_NE(named, red);
    EXPECT_EQ(PixelShaderCache::Get(L"shaders/missing"), nullptr);

    CSpriteImage *green = sprites.GetImageSprite(L"green.png", false, false);
    PixelShaderStack::Push(red);
    green->DrawXY(screen.get(), 0, 0);
    PixelShaderStack::Pop();
    // Drawn after the pop: green shows that the shader has left the renderer and not just the
    // stack.
    green->DrawXY(screen.get(), 20, 0);
    EXPECT_EQ(PixelShaderStack::Depth(), 0u);
    expectPixels({{4, 4, kRed}, {24, 4, kGreen}}, "shader");
}

TEST_F(SpriteGL, AFlipAtAQuarterShowsTheFromSpriteHalfFoldedAndAtThreeQuartersTheTo)
{
    folder->writeFilled("from.png", 100, 20, 0xFF00FF00u);
    folder->writeFilled("to.png", 100, 20, 0xFF0000FFu);
    CSpriteImage *from = sprites.GetImageSprite(L"from.png", false, false);
    CSpriteImage *to = sprites.GetImageSprite(L"to.png", false, false);
    // The sprite to end on is passed first. A quarter through, the 100 wide picture is 50 wide
    // around its centre at 60, so from 35 to 85, and the other sprite's place at row 90 is still
    // empty.
    DrawSpriteFlip(screen.get(), to, from, Point(10, 80), Point(10, 50), 250, 1000);
    expectPixels({{34, 60, kBlack}, {36, 60, kGreen}, {84, 60, kGreen}, {86, 60, kBlack}, {50, 90, kBlack}}, "from");
    clearTo(kBlack);
    // At the full time only the second sprite is left, flat again from 10 to 110.
    DrawSpriteFlip(screen.get(), to, from, Point(10, 80), Point(10, 50), 1000, 1000);
    expectPixels({{11, 90, kRed}, {108, 90, kRed}, {50, 60, kBlack}}, "to");
    // Told by the time left: with a quarter of it left, the second sprite is half unfolded.
    clearTo(kBlack);
    // Unlike the flip, this takes the outgoing sprite and its position first.
    DrawImageCrossFade(screen.get(), from, to, Point(10, 50), Point(10, 80), 250, 1000);
    expectPixels({{34, 90, kBlack}, {36, 90, kRed}, {84, 90, kRed}, {86, 90, kBlack}, {50, 60, kBlack}}, "cross-fade");
}

TEST_F(SpriteGL, ARenderTargetDrawsThroughAMeshWithItsShaderAround)
{
    folder->writeText("shaders/red.bin", "!!ARBfp1.0\nMOV result.color, {1.0, 0.0, 0.0, 1.0};\nEND\n");
    CSpriteRenderTarget *target = sprites.GetRenderTargetSprite(L"RT", 64, 64, false);
    // Not loaded yet: nothing is drawn, nothing is pushed.
    const TexturedVertex mesh[4] = {{0, 0, 0, 0, 0xFFFFFFFFu}, {40, 0, 1, 0, 0xFFFFFFFFu},
                                    {0, 40, 0, 1, 0xFFFFFFFFu}, {40, 40, 1, 1, 0xFFFFFFFFu}};
    target->DrawRotated(screen.get(), mesh, 2, 2);
    expectPixels({{20, 20, kBlack}}, "unloaded");
    // BeginRender is what loads the target; the same draw call that did nothing above works after
    // it.
    Graphics *g = target->BeginRender();
    ASSERT_NE(g, nullptr);
    g->SetColor(Color(0, 255, 0, 255));
    g->FillRect(0, 0, 64, 64);
    target->EndRender();
    target->DrawRotated(screen.get(), mesh, 2, 2);
    // The mesh maps the whole 64 wide target onto 40 pixels, so 45 lies outside it.
    expectPixels({{20, 20, kGreen}, {45, 20, kBlack}}, "plain");
    // With a shader: drawn through it, and none stays on afterwards.
    target->pixelShader = PixelShaderCache::Get(L"shaders/red");
    ASSERT_NE(target->pixelShader, nullptr);
    target->DrawRotated(screen.get(), mesh, 2, 2);
    EXPECT_EQ(PixelShaderStack::Depth(), 0u);
    folder->writeFilled("blue.png", 8, 8, 0xFFFF0000u);
    // Red here would mean that the shader was still in use although the stack is empty.
    sprites.GetImageSprite(L"blue.png", false, false)->DrawXY(screen.get(), 50, 50);
    expectPixels({{20, 20, kRed}, {54, 54, kBlue}}, "shaded");
}

// The sample game's shaders compile, and the outline shader of the developer
// view turns what can be seen red.
TEST_F(SpriteGL, TheSampleGameShadersCompileAndTheOutlineIsRed)
{
    // Enters the game's folder on top of the fixture's; as a local it is gone before the fixture
    // takes its own down.
    DataFolder game{std::filesystem::path(ADVENTURE_GAME_DIR)};
    for (const wchar_t *name : {L"shaders/yuv_to_rgb", L"shaders/desaturate_brightness_contrast",
                                L"shaders/draw_visible_red.bin", L"shaders/task_quest_item.bin"})
        EXPECT_NE(PixelShaderCache::Get(name), nullptr) << WStringToString(name);

    // The lamp is a flat opaque picture.
    CSpriteImage *lamp = sprites.GetImageSprite(L"gfx/s01/lamp.png", false, false);
    PixelShaderStack::Push(PixelShaderCache::Get(L"shaders/draw_visible_red.bin"));
    lamp->DrawXY(screen.get(), 0, 0);
    PixelShaderStack::Pop();
    // The red expected is 128, not the full 255 of kRed, and beyond the lamp the window stays
    // black.
    expectPixels({{40, 40, rgba(128, 0, 0)}, {150, 40, kBlack}}, "outline");
}
