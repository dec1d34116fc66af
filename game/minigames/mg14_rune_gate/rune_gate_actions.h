#pragma once
// The rune gate's sprite actions that its map and close-ups share.
#include "game/minigames/common/minigame_pulse.h"

namespace QVCommon {
class IFxSpriteActionBase;
}

namespace Game {

// The action after a wait.
QVCommon::IFxSpriteActionBase *AfterWait(int waitMs, QVCommon::IFxSpriteActionBase *action);

} // namespace Game
