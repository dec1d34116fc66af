#include "game/minigames/mg14_rune_gate/rune_gate_actions.h"

#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"

namespace Game {

QVCommon::IFxSpriteActionBase *EndlessPulse(int rise, int wait, float low, int fall)
{
    auto *loop = new QVCommon::FxSpriteActionLoop(kEndlessLoop);
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, rise));
    loop->AddAction(new QVCommon::FxSpriteActionWait(wait));
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(low, fall));
    return loop;
}

QVCommon::IFxSpriteActionBase *AfterWait(int waitMs, QVCommon::IFxSpriteActionBase *action)
{
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionWait(waitMs));
    sequence->AddAction(action);
    return sequence;
}

} // namespace Game
