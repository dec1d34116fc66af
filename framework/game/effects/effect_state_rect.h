#pragma once
// The rectangle an effect covers on its state: the state's position in the
// scene (its world transform without the scene's) and its size times the
// world scale, truncated to integers; all zero without a state.
#include "framework/common/graphics/geometry.h"

namespace QVGame {

class CObjectState;

QVCommon::Rect StateWorldRect(CObjectState *state);

} // namespace QVGame
