/*
 * Combines child actions held as raw pointers, which the composite deletes. A sequence or loop
 * keeps the index of its running child in m_current, where -1 means nothing left to run; a
 * parallel works out its done flag from all children at each update.
 */
#include "framework/common/fx/FxSpriteCompositeActions.h"

#include <cstddef>

namespace QVCommon {

FxSpriteActionComposite::~FxSpriteActionComposite()
{
    for (IFxSpriteActionBase *action : m_actions)
        delete action;
}

void FxSpriteActionComposite::ResetChildren()
{
    for (IFxSpriteActionBase *action : m_actions)
        if (action)
            action->Reset();
}

void FxSpriteActionSequence::AddAction(IFxSpriteActionBase *action)
{
    m_actions.push_back(action);
    if (m_current < 0)
        m_current = 0;
}

bool FxSpriteActionSequence::StepCurrent(CFxSprite *sprite, int ms)
{
    if (!sprite || m_current < 0 || m_current >= static_cast<int>(m_actions.size()))
        return false;
    IFxSpriteActionBase *action = m_actions[static_cast<size_t>(m_current)];
    if (!action)
        return false;
    action->Update(sprite, ms);
    return action->IsDone();
}

void FxSpriteActionSequence::Update(CFxSprite *sprite, int ms)
{
    if (!StepCurrent(sprite, ms))
        return;
    // Time the finished child did not use is not handed on to the next one.
    ++m_current;
    if (m_current >= static_cast<int>(m_actions.size()))
        m_current = -1;
}

void FxSpriteActionSequence::Reset()
{
    ResetChildren();
    m_current = 0;
}

void FxSpriteActionLoop::Update(CFxSprite *sprite, int ms)
{
    if (!StepCurrent(sprite, ms))
        return;
    ++m_current;
    if (m_current < static_cast<int>(m_actions.size()))
        return;
    m_current = 0;
    ++m_passes;
    // The children have just finished, so they must be rewound before another pass. With 2
    // iterations the loop ends once m_passes reaches 3.
    ResetChildren();
    if (m_iterations > 0 && m_passes > m_iterations)
        m_current = -1;
}

void FxSpriteActionLoop::Reset()
{
    FxSpriteActionSequence::Reset();
    m_passes = 0;
}

void FxSpriteActionParallel::AddAction(IFxSpriteActionBase *action)
{
    m_actions.push_back(action);
    m_done = false;
}

void FxSpriteActionParallel::Update(CFxSprite *sprite, int ms)
{
    if (!sprite)
        return;
    // Worked out afresh each time: one unfinished child clears it, and finished children are still
    // updated meanwhile.
    bool done = true;
    for (IFxSpriteActionBase *action : m_actions) {
        if (!action)
            continue;
        action->Update(sprite, ms);
        if (!action->IsDone())
            done = false;
    }
    m_done = done;
}

void FxSpriteActionParallel::Reset()
{
    ResetChildren();
    m_done = false;
}

} // namespace QVCommon
