#include "framework/game/effects/CEffectLeafs.h"

#include "engine/core/log.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/effects/effect_state_rect.h"

namespace QVGame {

void CEffectLeafs::Init(const std::wstring &text)
{
    (void)text;
    const std::wstring path = ArgumentText(0);
    if (m_pathRefused || ArgumentCount() != 1 || path.empty())
        return;
    if (system.Load(path, StateWorldRect(ownerState))) {
        initialised = true;
    } else if (IsRefusedDataPath(path)) {
        m_pathRefused = true;
        logMessage("[CEffectLeafs] %ls: the leaf file \"%ls\" is outside the data folder; no leaves.",
                   GetPathText().c_str(), path.c_str());
    }
}

void CEffectLeafs::Update(int ms)
{
    CEffectLogicBase::Update(ms);
    if (EffectPerformanceLevel() < 1)
        return;
    if (!initialised)
        Init(settings);
    system.Update(ms);
    system.UpdateWind(ms);
}

void CEffectLeafs::Restart()
{
    CEffectLogicBase::Restart();
    system.Clear();
}

void CEffectLeafs::Draw(QVCommon::Graphics *g)
{
    // A scene may be drawn before its first update: the file is read here
    // too, so the pre-run of the first drawing has the leaves to run.
    if (!initialised && EffectPerformanceLevel() >= 1)
        Init(settings);
    if (initialised)
        system.Draw(g);
}

} // namespace QVGame
