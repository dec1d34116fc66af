#include "framework/common/graphics/Graphics.h"

#include "engine/texture/KGraphic.h"
#include "framework/common/media/QvImageDidor.h"

namespace QVCommon {

namespace {

// The target image that drawing goes into, across all contexts; null for the screen.
CImageBase *g_currentTarget = nullptr;

} // namespace

KGraphic *EngineTextureOf(CImageBase *image)
{
    QvImageDidor *didor = ToImageDidor(image);
    return didor ? didor->GetGraphic() : nullptr;
}

void Graphics::EndCurrentTarget()
{
    if (!g_currentTarget)
        return;
    if (KGraphic *texture = EngineTextureOf(g_currentTarget))
        texture->endRenderToTarget();
    g_currentTarget = nullptr;
}

void Graphics::PrepareTarget()
{
    if (!m_target) {
        EndCurrentTarget();
        return;
    }
    if (m_target == g_currentTarget) {
        if (m_target->IsRenderTargetLost())
            if (KGraphic *texture = EngineTextureOf(m_target))
                texture->beginRenderToTarget();
        return;
    }
    EndCurrentTarget();
    g_currentTarget = m_target;
    if (KGraphic *texture = EngineTextureOf(m_target))
        texture->beginRenderToTarget();
}

Graphics *CreateGraphics(CImageBase *target)
{
    return new Graphics(target);
}

} // namespace QVCommon
