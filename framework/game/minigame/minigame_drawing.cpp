// What the minigame base draws: the darkened scene behind a window, the game
// into its render target (or onto the screen), the target at the fade's
// opacity, the frame, the side buttons and the glints.
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteRenderTarget.h"
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CGameContainer.h"

namespace QVGame {

namespace {

// Half-open windows do not darken the scene; a fully open one darkens it to 168.
int BackdropOpacity(int alpha)
{
    return static_cast<int>(static_cast<float>(alpha - 128) / 128.0f * MinigameBase::kBackdropOpacity);
}

} // namespace

void MinigameBase::Draw(QVCommon::Graphics *g)
{
    if (State == kClosed || !g)
        return;
    const MinigameScreen screen = CurrentMinigameScreen();
    if (Windowed) {
        if (const int opacity = BackdropOpacity(Alpha); opacity > 0) {
            g->SetColor(QVCommon::Color(0, 0, 0, opacity));
            g->FillRect(0, 0, screen.width, screen.height);
        }
    }
    // Under a covering game the play screen is filled black, as the target
    // starts, and the target would be drawn at full opacity: drawn straight
    // onto the screen, the game gives the same picture without a full-screen
    // pass through the target.
    const bool throughTarget = UseRenderTarget && !CoversScene();
    DrawInto(throughTarget ? (RenderTarget ? RenderTarget->BeginRender() : nullptr) : g, throughTarget);
    if (throughTarget && RenderTarget) {
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(255, 255, 255, Alpha));
        const bool inWindow = Windowed && LocalCoordinates;
        RenderTarget->Draw(g, inWindow ? WindowX : 0, inWindow ? WindowY : 0);
        g->SetColorizeImages(false);
    }
    if (Windowed && WindowFrame)
        WindowFrame->Draw(g, Progress);
    LayoutSideButtons();
    for (QVCommon::UIButton *button : SideButtons)
        if (button)
            button->Draw(g, Progress);
    CGameContainer *container = GetContainer();
    if (container && container->GetGameModeParam(CGameMode::kGlintsAvailable) == 1)
        GlintSystem->Draw(g, Progress);
}

// The game's picture; nothing when the render target could not be made.
void MinigameBase::DrawInto(QVCommon::Graphics *target, bool throughTarget)
{
    if (!target)
        return;
    const bool clipped = Windowed && !LocalCoordinates;
    if (clipped)
        target->SetClipRect(WindowX, WindowY, WindowWidth, WindowHeight);
    DrawGame(target, UseRenderTarget ? 255 : Alpha);
    if (clipped)
        target->ClearClipRect();
    if (throughTarget)
        RenderTarget->EndRender();
}

} // namespace QVGame
