#include "game/CEffectHOTake.h"

#include "framework/game/scene/CObjectState.h"

#include <algorithm>
#include <vector>

namespace Game {

namespace {

constexpr float kTurnsInDegrees = 720.0f;

} // namespace

void CEffectHOTake::ApplyToState(QVCommon::Graphics *g, float progress)
{
    QVGame::CObjectState *state = GetObjectState();
    if (!state || !g)
        return;
    const float p = std::clamp(progress, 0.0f, 1.0f);
    state->LoadResources();
    int width = 0, height = 0;
    state->GetFrameSize(width, height);
    const QVGame::CTransformParams &own = state->GetTransform();
    // The picture turns about its own middle, not about the state's pivot.
    const float middleX = static_cast<float>(width / 2) - own.centerX;
    const float middleY = static_cast<float>(height / 2) - own.centerY;
    QVGame::CTransformParams toMiddle;
    toMiddle.x = -middleX;
    toMiddle.y = -middleY;
    QVGame::CTransformParams spin;
    spin.angle = p * kTurnsInDegrees;
    // A zero scale would collapse the transform; the alpha hides the end anyway.
    if (p < 1.0f) {
        spin.scaleX = 1.0f - p;
        spin.scaleY = 1.0f - p;
    }
    spin.x = middleX;
    spin.y = middleY;
    spin.a = static_cast<int>(255.0f * (1.0f - p));
    std::vector<QVGame::CTransformParams> chain;
    state->CollectTransforms(chain, true);
    chain.insert(chain.begin(), {toMiddle, spin});
    state->DrawWithTransforms(g, chain, false, -1);
}

} // namespace Game
