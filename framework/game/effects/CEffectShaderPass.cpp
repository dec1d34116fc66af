#include "framework/game/effects/CEffectShaderPass.h"

#include "engine/window/KWindow.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

namespace {

// Passes begun by a "ShaderStart" and not ended yet: an end without a begun
// pass must not pop a shader someone else pushed.
int g_openShaderPasses = 0;

} // namespace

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
    ++g_openShaderPasses;
}

void CEffectShaderEnd::Draw(QVCommon::Graphics *g)
{
    (void)g;
    if (g_openShaderPasses > 0) {
        --g_openShaderPasses;
        QVCommon::PixelShaderStack::Pop();
    }
    if (KWindow *window = EffectWindow())
        window->setPixelShader(nullptr);
}

} // namespace QVGame
