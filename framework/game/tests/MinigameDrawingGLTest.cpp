// A full-screen minigame on a real OpenGL window: while it fades, the game is
// drawn into its render target at full opacity and the target onto the
// screen at the fade's; once fully open it covers the scene, so the play
// screen may leave the scene undrawn, and the game is drawn straight onto
// the screen.
#include "framework/common/graphics/Graphics.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/tests/SceneOnGL.h"

#include <gtest/gtest.h>

namespace {

// Fills the whole screen with green at the opacity it is handed.
class CoveringGame : public QVGame::MinigameBase {
public:
    CoveringGame() : MinigameBase(nullptr, std::wstring(), L"MG_COVER") {}
    void DrawGame(QVCommon::Graphics *g, int alpha) override
    {
        drawnAt = alpha;
        drawnInto = g;
        g->SetColor(QVCommon::Color(0, 255, 0, alpha));
        g->FillRect(0, 0, GraphicsOnGL::kWidth, GraphicsOnGL::kHeight);
    }
    int drawnAt = -1;
    QVCommon::Graphics *drawnInto = nullptr;
};

class MinigameDrawingGL : public SceneOnGL {};

} // namespace

TEST_F(MinigameDrawingGL, AFullScreenGameFadesThroughItsTargetAndOnceItCoversTheSceneIsDrawnStraight)
{
    MakeWorld(8, 8, 8);
    CoveringGame game;
    game.Show(false, std::wstring(), std::wstring());
    ASSERT_NE(game.RenderTarget, nullptr);
    for (int i = 0; i < 12; ++i)
        game.Update(20);
    EXPECT_FALSE(game.CoversScene());
    clearTo(rgba(255, 0, 0));
    game.Draw(screen.get());
    EXPECT_EQ(game.drawnAt, 255);
    EXPECT_NE(game.drawnInto, screen.get()) << "a fading game goes through its target";
    const uint32_t halfway = pixelAt(80, 60);
    EXPECT_GT(halfway & 0xff, 80u) << "the scene still shows through while the game fades in";
    EXPECT_GT(halfway >> 8 & 0xff, 80u);

    for (int i = 0; i < 13; ++i)
        game.Update(20);
    EXPECT_TRUE(game.CoversScene());
    clearTo(rgba(255, 0, 0));
    game.Draw(screen.get());
    EXPECT_EQ(game.drawnInto, screen.get()) << "a covering game needs no pass through its target";
    expectPixels({{0, 0, rgba(0, 255, 0)}, {80, 60, rgba(0, 255, 0)}, {159, 119, rgba(0, 255, 0)}}, "open");
    game.Windowed = true;
    EXPECT_FALSE(game.CoversScene());
}
