/*
 * Pairs a starting and an ending effect on the same owner state. The starting one applies its
 * shader in the under pass and counts the pass as open; the ending one searches the state's
 * effects for an open pass, takes it off the count and pops the shader stack once.
 */
#include "framework/game/effects/CEffectShaderPass.h"

#include "engine/window/KWindow.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

CEffectShaderStart::~CEffectShaderStart()
{
    if (objectShader)
        objectShader->shader = nullptr;
}

void CEffectShaderStart::DrawUnder(QVCommon::Graphics *g)
{
    if (!initialised) {
        initialised = true;
        objectShader = std::make_unique<ObjectShader>();
        objectShader->shader = QVCommon::PixelShaderCache::Get(ArgumentText(0));
        hasShader = objectShader->shader != nullptr;
    }
    if (!hasShader || !ownerState || !ownerState->IsVisible())
        return;
    objectShader->Apply(g, ownerState);
    // Counted only when Apply has run; after the early return above, EndPass finds nothing to
    // close and no pop follows.
    ++m_openPasses;
}

bool CEffectShaderStart::EndPass()
{
    if (m_openPasses == 0)
        return false;
    --m_openPasses;
    return true;
}

void CEffectShaderEnd::Draw(QVCommon::Graphics *g)
{
    (void)g;
    // Only a pass of this state's own: while a state changes over time the
    // other state's pass may be open too.
    if (ownerState) {
        for (CEffectLogicBase *effect : ownerState->GetEffects()) {
            auto *start = dynamic_cast<CEffectShaderStart *>(effect);
            // The first match ends the search, so one call pops at most one pass.
            if (start && start->EndPass()) {
                QVCommon::PixelShaderStack::Pop();
                break;
            }
        }
    }
    if (KWindow *window = EffectWindow())
        window->setPixelShader(nullptr);
}

} // namespace QVGame
