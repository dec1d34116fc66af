#pragma once
// The close-up of each of the rune gate's six places.
#include "game/minigames/mg14_rune_gate/Minigame14XZoomPattern.h"

#include <memory>

namespace Game {

// Closed, for its owner; null for a number outside 1 to 6.
std::unique_ptr<Minigame14XZoomPattern> MakeRuneGateCloseUp(int number, QVGame::MinigameBase *owner);

} // namespace Game
