#pragma once
// A way through the boulevard's pipes found by a breadth-first search over
// the network table: for each colour its inlet, its segments and the empty
// segments on the shortest ways to them that avoid the other colour's
// segments. Opened, poured and closed again, they leave the network solved.
// Tests that solve the minigame through its input follow it.
#include "game/minigames/mg16_snake/pipe_kinds.h"

#include <string>
#include <vector>

namespace Game {
class Minigame16Snake;
}

namespace testsupport {

// The segments to open for the colour, in the order the search reached
// them; the empty ones among them are closed again after the pour.
std::vector<int> PipesOpenedFor(Game::PipeLiquid colour);

// A point of the segment's glow that no earlier segment's glow and no vial
// covers, nearest the glow's middle: a click there picks the segment.
// False when there is none.
bool PipeClickPoint(Game::Minigame16Snake &game, int segment, int &x, int &y);

// The click list of the pipes once play has started: the green way opened,
// poured and closed, then the yellow way.
std::string PipesSolutionClicks(Game::Minigame16Snake &game);

} // namespace testsupport
