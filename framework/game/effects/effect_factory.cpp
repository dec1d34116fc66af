// The effect factory: one maker per kind, in kind order. A kind without a
// maker is not built yet; its elements give no effect.
#include "framework/game/effects/CEffectGlare.h"
#include "framework/game/effects/CEffectGlint.h"
#include "framework/game/effects/CEffectGrid.h"
#include "framework/game/effects/CEffectHover.h"
#include "framework/game/effects/CEffectLighting.h"
#include "framework/game/effects/CEffectManager.h"
#include "framework/game/effects/CEffectMouseFollow.h"
#include "framework/game/effects/CEffectRain.h"
#include "framework/game/effects/CEffectShaderPass.h"
#include "framework/game/effects/CEffectWaveAlpha.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CObjectState.h"

#include "engine/core/log.h"

#include <mutex>
#include <set>

namespace QVGame {

namespace {

using EffectMaker = CEffectLogicBase *(*)(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database);

template <typename Effect> CEffectLogicBase *MakeEffect(const std::wstring &name, CEntryBase *parent,
                                                         CSceneDatabase *database)
{
    return new Effect(name, parent, database);
}

const EffectMaker kEffectMakers[kEffectKindCount] = {
    nullptr, // Leafs
    &MakeEffect<CEffectGlint>, // Glint
    nullptr, // Sparkles
    &MakeEffect<CEffectWaveAlpha>, // Oscillation
    &MakeEffect<CEffectWaveAlphaEnd>, // OscillationEnd
    nullptr, // Dust
    nullptr, // Drop
    nullptr, // Drop_dust
    &MakeEffect<CEffectShaderStart>, // ShaderStart
    &MakeEffect<CEffectShaderEnd>, // ShaderEnd
    nullptr, // Twist
    &MakeEffect<CEffectMouseFollow>, // MouseFollow
    nullptr, // Transform
    &MakeEffect<CEffectGlare>, // Glare
    &MakeEffect<CEffectHover>, // Hover
    nullptr, // Cloth
    nullptr, // FlyIn
    &MakeEffect<CEffectRain>, // Rain
    nullptr, // Breaking
    &MakeEffect<CEffectGrid>, // Grid
    &MakeEffect<CEffectGridScene>, // GridScene
    nullptr, // Splash
    &MakeEffect<CEffectLighting>, // Lighting
    nullptr, // Particles
};

// Each name once per run, however many elements carry it.
void LogUnknownEffect(const std::wstring &kindName)
{
    static std::mutex guard;
    static std::set<std::wstring> logged;
    const std::lock_guard<std::mutex> lock(guard);
    if (logged.insert(kindName).second)
        logMessage("[CreateEffect] No effect of the kind \"%ls\"; the scene shows it without.", kindName.c_str());
}

} // namespace

CEffectLogicBase *CreateEffect(CEntryAllocator *allocator, const std::wstring &kindName, const std::wstring &settings,
                               const std::wstring &name, CObjectState *state)
{
    const int kind = GetEffectKind(kindName);
    const EffectMaker make = kind >= 0 ? kEffectMakers[kind] : nullptr;
    if (!make || !allocator) {
        GetServiceTrace().Record(L"Effects", L"UnknownEffect", {kindName});
        LogUnknownEffect(kindName);
        return nullptr;
    }
    CEffectLogicBase *effect = allocator->Add(make(name, state, allocator->GetDatabase()));
    effect->kind = kind;
    effect->settings = settings;
    GetServiceTrace().Record(L"Effects", L"CreateEffect", {kindName, settings, name});
    return effect;
}

} // namespace QVGame
