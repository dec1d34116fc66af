#include "framework/game/effects/CEffectManager.h"

#include "engine/core/log.h"
#include "framework/game/effects/CEffectLogicBase.h"
#include "framework/game/flow/ServiceTrace.h"

#include <set>

namespace QVGame {

void CEffectManager::Update(int ms)
{
    for (CEffectLogicBase *effect : m_effects) {
        if (!effect->IsPaused())
            effect->Update(ms);
    }
}

void CEffectManager::AddEffect(CEffectLogicBase *effect)
{
    if (!effect)
        return;
    m_effects.push_back(effect);
    if (auto *sceneEffect = dynamic_cast<CEffectLogicBaseForScene *>(effect))
        m_sceneEffects.push_back(sceneEffect);
}

void CEffectManager::MouseMove(int x, int y)
{
    (void)x, (void)y;
}

void CEffectManager::MouseDown(int x, int y, int button, int clicks)
{
    (void)x, (void)y, (void)button, (void)clicks;
}

void CEffectManager::MouseUp(int x, int y, int button, int clicks)
{
    (void)x, (void)y, (void)button, (void)clicks;
}

void CEffectManager::MouseDrag(int x, int y)
{
    (void)x, (void)y;
}

CEffectLogicBase *CreateEffect(CEntryAllocator *allocator, const std::wstring &kind, const std::wstring &settings,
                               const std::wstring &name, CObjectState *state)
{
    (void)allocator;
    (void)state;
    GetServiceTrace().Record(L"Effects", L"CreateEffect", {kind, settings, name});
    static std::set<std::wstring> logged;
    if (logged.insert(kind).second)
        logMessage("[CreateEffect] No effect of the kind \"%ls\"; the scene shows it without.", kind.c_str());
    return nullptr;
}

} // namespace QVGame
