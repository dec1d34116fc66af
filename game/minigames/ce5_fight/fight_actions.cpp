/*
 * Thin wrappers over the framework's sprite action classes, whose results nest into one tree:
 * Steps({Wait(200), Together({MoveBy(0, 50, 300), FadeTo(0, 300)})}) pauses for 200 ms, then
 * shifts and fades at once.
 */
#include "game/minigames/ce5_fight/fight_actions.h"

#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"

namespace Game::fight {

Action *Steps(std::initializer_list<Action *> steps)
{
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    for (Action *step : steps)
        sequence->AddAction(step);
    return sequence;
}

Action *Together(std::initializer_list<Action *> actions)
{
    auto *group = new QVCommon::FxSpriteActionParallel();
    for (Action *action : actions)
        group->AddAction(action);
    return group;
}

Action *Wait(int ms)
{
    return new QVCommon::FxSpriteActionWait(ms);
}

Action *Turn(float angle, bool increasing, int ms)
{
    return new QVCommon::FxSpriteActionRotateTo(angle, increasing, ms);
}

Action *MoveTo(float x, float y, int ms)
{
    return new QVCommon::FxSpriteActionMoveTo(x, y, ms, false);
}

// Uses the same class as MoveTo; the last argument alone makes x and y an offset instead of a
// point.
Action *MoveBy(float x, float y, int ms)
{
    return new QVCommon::FxSpriteActionMoveTo(x, y, ms, true);
}

// Passes one factor for both axes, so proportions are kept.
Action *ScaleTo(float scale, int ms)
{
    return new QVCommon::FxSpriteActionScaleTo(scale, scale, ms);
}

Action *FadeTo(float alpha, int ms)
{
    return new QVCommon::FxSpriteActionFadeTo(alpha, ms);
}

} // namespace Game::fight
