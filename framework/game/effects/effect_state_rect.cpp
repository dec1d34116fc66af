/*
 * Builds an object's rectangle from its scene position and its resolved size, scaled by each
 * transform in its chain.
 */
#include "framework/game/effects/effect_state_rect.h"

#include "framework/common/fx/fx_math.h"
#include "framework/game/scene/CObjectState.h"

#include <vector>

namespace QVGame {

QVCommon::Rect StateWorldRect(CObjectState *state)
{
    if (!state)
        return QVCommon::Rect();
    float x = 0.0f, y = 0.0f;
    state->GetScenePosition(x, y);
    state->ResolveSize();
    std::vector<CTransformParams> chain;
    state->CollectTransforms(chain, false);
    // The scales multiply along the chain and are cut to integers only at the end: width 100 under
    // 0.5 and 1.5 gives 75. An empty chain leaves the size unscaled.
    double scaleX = 1.0, scaleY = 1.0;
    for (const CTransformParams &record : chain) {
        scaleX *= record.scaleX;
        scaleY *= record.scaleY;
    }
    return QVCommon::Rect(QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y),
                          QVCommon::TruncateToInt(state->GetWidth() * scaleX),
                          QVCommon::TruncateToInt(state->GetHeight() * scaleY));
}

} // namespace QVGame
