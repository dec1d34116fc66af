// The sample game's pixel shaders compile on the GL renderer, and the outline
// shader of the developer view turns what can be seen red.
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/common/sprites/SpriteManager.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/GraphicsOnGL.h"
#include "framework/common/util/string_helpers.h"

using namespace QVCommon;

namespace {

class SampleShadersGL : public GraphicsOnGL {
protected:
    void SetUp() override
    {
        GraphicsOnGL::SetUp();
        // After the application object, which enters its own folder.
        game = std::make_unique<DataFolder>(std::filesystem::path(ADVENTURE_GAME_DIR));
        g_spriteManager = &sprites;
    }
    void TearDown() override
    {
        g_spriteManager = nullptr;
        sprites.DeleteAllSprites();
        PixelShaderCache::Clear();
        GraphicsOnGL::TearDown();
        game.reset();
    }

    std::unique_ptr<DataFolder> game;
    SpriteManager sprites;
};

} // namespace

TEST_F(SampleShadersGL, EveryShaderCompilesAndTheOutlineIsRed)
{
    for (const wchar_t *name : {L"shaders/yuv_to_rgb", L"shaders/desaturate_brightness_contrast",
                                L"shaders/draw_visible_red.bin", L"shaders/task_quest_item.bin"})
        EXPECT_NE(PixelShaderCache::Get(name), nullptr) << WStringToString(name);

    // The lamp is a flat opaque picture.
    CSpriteImage *lamp = sprites.GetImageSprite(L"gfx/s01/lamp.png", false, false);
    PixelShaderStack::Push(PixelShaderCache::Get(L"shaders/draw_visible_red.bin"));
    lamp->DrawXY(screen.get(), 0, 0);
    PixelShaderStack::Pop();
    expectPixels({{40, 40, rgba(128, 0, 0)}, {150, 40, kBlack}}, "outline");
}
