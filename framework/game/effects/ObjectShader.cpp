#include "framework/game/effects/ObjectShader.h"

#include "framework/common/sprites/PixelShaderCache.h"

namespace QVGame {

void ObjectShader::Apply(QVCommon::Graphics *g, CObjectState *state, QVCommon::PixelShaderEntry *entry)
{
    (void)g;
    (void)state;
    QVCommon::PixelShaderStack::Push(entry);
}

} // namespace QVGame
