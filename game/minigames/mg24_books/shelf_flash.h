#pragma once
// The solved shelf's flash of a light or a book's glow: on in 200 ms, held
// for the delay, off in 300 ms.
// Callers hand the sequence to RunAction, which takes it as an action.
#include "framework/common/fx/FxSpriteCompositeActions.h"

namespace Game {

QVCommon::FxSpriteActionSequence *ShelfFlash(int delay);

} // namespace Game
