/*
 * Passes ticks and mouse input to the effects of one kind, in list order. The plain node walks the
 * whole list through one helper that skips null entries; it filters updates by owner state but
 * sends restarts and mouse input to hidden effects too. The sequence node keeps an index into the
 * same list: Update moves it and the mouse handlers read it through Current, so input goes to the
 * effect the last tick left selected.
 */
#include "framework/game/effects/CEffectManagerNode.h"

#include "framework/game/effects/CEffectLogicBase.h"

namespace QVGame {

namespace {

template <typename Call> void ForEachNodeEffect(const std::vector<CEffectLogicBase *> &effects, Call call)
{
    for (CEffectLogicBase *effect : effects) {
        if (effect)
            call(effect);
    }
}

} // namespace

void CEffectManagerNodeBase::Update(int ms)
{
    ForEachNodeEffect(effects, [ms](CEffectLogicBase *effect) {
        if (effect->IsOwnerStateCurrent())
            effect->Update(ms);
    });
}

void CEffectManagerNodeBase::RestartAll()
{
    ForEachNodeEffect(effects, [](CEffectLogicBase *effect) { effect->Restart(); });
}

void CEffectManagerNodeBase::MouseMove(int x, int y)
{
    ForEachNodeEffect(effects, [&](CEffectLogicBase *effect) { effect->MouseMove(x, y); });
}

void CEffectManagerNodeBase::MouseDown(int x, int y, int button, int clicks)
{
    ForEachNodeEffect(effects, [&](CEffectLogicBase *effect) { effect->MouseDown(x, y, button, clicks); });
}

void CEffectManagerNodeBase::MouseUp(int x, int y, int button, int clicks)
{
    ForEachNodeEffect(effects, [&](CEffectLogicBase *effect) { effect->MouseUp(x, y, button, clicks); });
}

void CEffectManagerNodeBase::MouseDrag(int x, int y)
{
    ForEachNodeEffect(effects, [&](CEffectLogicBase *effect) { effect->MouseDrag(x, y); });
}

void CEffectManagerNodeSequence::Update(int ms)
{
    const int count = static_cast<int>(effects.size());
    // The index stands one past the end once the last effect has finished or been skipped. It
    // wraps only here, on the next tick; until then Current gives null and mouse input goes
    // nowhere.
    if (current >= count)
        current = 0;
    while (current >= 0 && current < count) {
        CEffectLogicBase *effect = effects[current];
        if (!effect) {
            ++current;
            continue;
        }
        if (effect->IsOwnerStateCurrent()) {
            effect->Update(ms);
            if (effect->IsFinished())
                ++current;
            return;
        }
        // Skipping costs no tick: with three effects, current at 0 and only the third showing, the
        // first two are rewound and the third is updated in this same call. If none shows, the
        // loop stops at the end of the list instead of circling.
        effect->Restart();
        ++current;
    }
}

CEffectLogicBase *CEffectManagerNodeSequence::Current() const
{
    return current >= 0 && current < static_cast<int>(effects.size()) ? effects[current] : nullptr;
}

void CEffectManagerNodeSequence::MouseMove(int x, int y)
{
    if (CEffectLogicBase *effect = Current())
        effect->MouseMove(x, y);
}

void CEffectManagerNodeSequence::MouseDown(int x, int y, int button, int clicks)
{
    if (CEffectLogicBase *effect = Current())
        effect->MouseDown(x, y, button, clicks);
}

void CEffectManagerNodeSequence::MouseUp(int x, int y, int button, int clicks)
{
    if (CEffectLogicBase *effect = Current())
        effect->MouseUp(x, y, button, clicks);
}

void CEffectManagerNodeSequence::MouseDrag(int x, int y)
{
    if (CEffectLogicBase *effect = Current())
        effect->MouseDrag(x, y);
}

} // namespace QVGame
