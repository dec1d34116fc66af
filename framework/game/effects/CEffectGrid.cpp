/*
 * Both effects make a CGridAnimation from the owner state's picture when first needed and then run
 * it. Updates and draws call Init while there is no grid, so a picture that is not there yet is
 * looked for again on the next call. CEffectGrid lets the grid draw itself; CEffectGridScene uses
 * only its mesh and size, to draw the scene's target.
 */
#include "framework/game/effects/CEffectGrid.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/CSpriteRenderTarget.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

namespace {

// A grid over the state's picture at the state's screen position; null
// without a state or picture.
std::unique_ptr<CGridAnimation> MakeStateGrid(CObjectState *state)
{
    if (!state)
        return nullptr;
    state->LoadResources();
    QVCommon::CSpriteImage *image = state->GetImage();
    if (!image)
        return nullptr;
    float x = 0.0f, y = 0.0f;
    state->GetScreenPosition(x, y);
    return std::make_unique<CGridAnimation>(
        image,
        QVCommon::Rect(QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y), image->GetWidth(), image->GetHeight()));
}

} // namespace

void CEffectGrid::Init(const std::wstring &text)
{
    if (grid)
        return;
    grid = MakeStateGrid(ownerState);
    if (!grid)
        return;
    // A grid exists only if MakeStateGrid found a state, so ownerState is not null here. Angle,
    // scale and draw mode are copied this once; position and colour are taken anew in each update.
    grid->angle = ownerState->GetAngle();
    ownerState->GetScale(grid->scaleX, grid->scaleY);
    grid->drawMode = ownerState->GetDrawMode();
    grid->Load(text);
}

void CEffectGrid::Update(int ms)
{
    if (!grid)
        Init(ArgumentText(0));
    if (!grid)
        return;
    QVCommon::Vector2 corners[4];
    // Replaces the whole-pixel position from MakeStateGrid with the unrounded first corner, so the
    // grid follows a moving state.
    ownerState->GetScreenQuad(corners, false);
    grid->SetPosition(corners[0].x, corners[0].y);
    int r = 0, g = 0, b = 0, a = 255;
    ownerState->GetColor(r, g, b, a);
    grid->colour = QVCommon::Color(r, g, b, a);
    grid->Update(ms);
}

void CEffectGrid::Draw(QVCommon::Graphics *g)
{
    if (!grid)
        Init(ArgumentText(0));
    if (grid)
        grid->Draw(g);
}

void CEffectGridScene::Init(const std::wstring &text)
{
    if (grid)
        return;
    grid = MakeStateGrid(ownerState);
    if (grid)
        grid->Load(text);
}

void CEffectGridScene::Update(int ms)
{
    if (!grid)
        Init(ArgumentText(0));
    if (grid)
        grid->Update(ms);
}

void CEffectGridScene::DrawOver(QVCommon::Graphics *g)
{
    if (!grid)
        Init(ArgumentText(0));
    if (!g || !grid || !sceneTarget.target || !grid->GetMesh())
        return;
    if (grid->drawMode != 0)
        g->SetDrawMode(grid->drawMode);
    sceneTarget.target->DrawRotated(g, grid->GetMesh(), grid->width, grid->height);
    // Mode 0 is set back so that later drawing does not inherit the grid's mode.
    if (grid->drawMode != 0)
        g->SetDrawMode(0);
}

} // namespace QVGame
