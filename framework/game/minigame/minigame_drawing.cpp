// What the minigame base draws: the darkened scene behind a window, the game
// into its render target (or onto the screen), the target at the fade's
// opacity, the frame, the side buttons and the glints.
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransformDidor.h"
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
    const bool straight = DrawsStraightIntoWindow(g);
    const bool throughTarget = UseRenderTarget && !CoversScene() && !straight;
    if (straight)
        DrawShiftedIntoWindow(g);
    else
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

// An opaque open window needs no pass through its target: the game is drawn
// in its place, the world matrix carrying the window's offset to every draw
// (meshes too, which the context's translation does not move), clipped to the
// window as the target's edges clipped it. Only a fading window goes through
// the target, so that its opacity applies to the picture as a whole. Under
// another transform the push would not compose, so the target is kept.
bool MinigameBase::DrawsStraightIntoWindow(QVCommon::Graphics *g) const
{
    return Windowed && LocalCoordinates && UseRenderTarget && RenderTarget && !Disposed && State == kOpen &&
           Alpha == 255 && !g->GetTransform();
}

void MinigameBase::DrawShiftedIntoWindow(QVCommon::Graphics *g)
{
    // The engine's translation moves the picture against its arguments.
    QVCommon::QvTransformDidor shift;
    shift.Translate(static_cast<float>(-WindowX), static_cast<float>(-WindowY));
    g->PushTransform(&shift);
    g->SetClipRect(0, 0, WindowWidth, WindowHeight);
    DrawGame(g, 255);
    g->ClearClipRect();
    g->PopTransform();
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
