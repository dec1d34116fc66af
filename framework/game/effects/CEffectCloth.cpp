/*
 * Hangs the owner's picture as a cloth mesh at the first update that finds it, and passes steps,
 * drawing and pointer events on to that mesh; until then they do nothing.
 */
#include "framework/game/effects/CEffectCloth.h"

#include "framework/common/fx/fx_math.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

void CEffectCloth::Update(int ms)
{
    if (!mesh && ownerState) {
        ownerState->LoadResources();
        if (QVCommon::CSpriteImage *image = ownerState->GetImage()) {
            float x = 0.0f, y = 0.0f;
            ownerState->GetScreenPosition(x, y);
            // The screen position is read only here, so the mesh hangs where the state lay when it
            // was built.
            mesh = std::make_unique<CClothMesh>(image, QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y));
        }
    }
    if (mesh)
        mesh->Step(ms);
}

void CEffectCloth::Draw(QVCommon::Graphics *g)
{
    if (mesh && g)
        mesh->Draw(g);
}

void CEffectCloth::MouseMove(int x, int y)
{
    if (mesh)
        mesh->MouseMove(x, y);
}

void CEffectCloth::MouseDown(int x, int y, int button, int clicks)
{
    (void)clicks;
    if (mesh)
        mesh->MouseDown(x, y, button);
}

} // namespace QVGame
