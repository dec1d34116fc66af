/*
 * Joins a wait and a given action into one new sequence, so that a sprite can be handed both as a
 * single action.
 */
#include "game/minigames/mg14_rune_gate/rune_gate_actions.h"

#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"

namespace Game {

QVCommon::IFxSpriteActionBase *AfterWait(int waitMs, QVCommon::IFxSpriteActionBase *action)
{
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionWait(waitMs));
    sequence->AddAction(action);
    return sequence;
}

} // namespace Game
