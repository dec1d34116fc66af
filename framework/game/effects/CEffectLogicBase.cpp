#include "framework/game/effects/CEffectLogicBase.h"

namespace QVGame {

void CEffectLogicBaseForScene::SetSceneTarget(const CSceneTargetRecord *record)
{
    m_sceneTarget = record ? *record : CSceneTargetRecord();
}

} // namespace QVGame
