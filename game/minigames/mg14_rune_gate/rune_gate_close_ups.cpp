/*
 * Turns a place's number into the matching close-up object, handed to the caller as an owning
 * pointer to the shared base type.
 */
#include "game/minigames/mg14_rune_gate/rune_gate_close_ups.h"

#include "game/minigames/mg14_rune_gate/Minigame14XZoom1.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom2.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom3.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom4.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom5.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom6.h"

namespace Game {

std::unique_ptr<Minigame14XZoomPattern> MakeRuneGateCloseUp(int number, QVGame::MinigameBase *owner)
{
    switch (number) {
    case 1:
        return std::make_unique<Minigame14XZoom1>(owner);
    case 2:
        return std::make_unique<Minigame14XZoom2>(owner);
    case 3:
        return std::make_unique<Minigame14XZoom3>(owner);
    case 4:
        return std::make_unique<Minigame14XZoom4>(owner);
    case 5:
        return std::make_unique<Minigame14XZoom5>(owner);
    case 6:
        return std::make_unique<Minigame14XZoom6>(owner);
    default:
        // Numbers such as 0 or 7 are not clamped here as they are in RuneGateCloseUpValues, so the
        // caller has to test for null.
        return nullptr;
    }
}

} // namespace Game
