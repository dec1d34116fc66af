/*
 * Builds one pass of the pulse as a sequence of timed steps inside a loop action, added in playing
 * order.
 */
#include "game/minigames/common/minigame_pulse.h"

#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"

namespace Game {

QVCommon::IFxSpriteActionBase *EndlessPulse(int rise, int wait, float low, int fall, int rest)
{
    auto *loop = new QVCommon::FxSpriteActionLoop(kEndlessLoop);
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, rise));
    loop->AddAction(new QVCommon::FxSpriteActionWait(wait));
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(low, fall));
    // Without a rest the next rise follows the fall directly.
    if (rest > 0)
        loop->AddAction(new QVCommon::FxSpriteActionWait(rest));
    return loop;
}

} // namespace Game
