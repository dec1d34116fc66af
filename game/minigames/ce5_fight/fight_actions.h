#pragma once
// The duel's animations in the words its moves are told in: sequences and
// parallel groups of waits, turns (rising or falling), moves to a point or
// by an offset, scalings and fades. Each returns a new action that the
// sprite given it takes over.
#include <initializer_list>

namespace QVCommon {
class IFxSpriteActionBase;
}

namespace Game::fight {

using Action = QVCommon::IFxSpriteActionBase;

Action *Steps(std::initializer_list<Action *> steps);
Action *Together(std::initializer_list<Action *> actions);
Action *Wait(int ms);
Action *Turn(float angle, bool increasing, int ms);
Action *MoveTo(float x, float y, int ms);
Action *MoveBy(float x, float y, int ms);
Action *ScaleTo(float scale, int ms);
Action *FadeTo(float alpha, int ms);

} // namespace Game::fight
