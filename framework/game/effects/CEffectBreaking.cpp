/*
 * Waits until the owner's picture can be had, builds the shattering system from it once, and hands
 * updates and drawing on to that system until Restart drops it.
 */
#include "framework/game/effects/CEffectBreaking.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

void CEffectBreaking::Update(int ms)
{
    if (!system && ownerState) {
        ownerState->LoadResources();
        QVCommon::CSpriteImage *image = ownerState->GetImage();
        // Leaves the system unbuilt, so the next update asks for the picture again.
        if (!image)
            return;
        float x = 0.0f, y = 0.0f;
        ownerState->GetScreenPosition(x, y);
        // Taken once per break: a state that moves later does not move this rectangle.
        const QVCommon::Rect rect(QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y), image->GetWidth(),
                                  image->GetHeight());
        system = std::make_unique<CBreakingSystem>(image, rect, ArgumentInt(1), 0);
        system->Start(ArgumentInt(0));
    }
    if (system)
        system->Update(ms);
}

void CEffectBreaking::Restart()
{
    system.reset();
}

void CEffectBreaking::Draw(QVCommon::Graphics *g)
{
    if (system)
        system->Draw(g);
}

void CEffectBreaking::MouseUp(int x, int y, int button, int clicks)
{
    (void)x, (void)y, (void)button, (void)clicks;
    Restart();
}

} // namespace QVGame
