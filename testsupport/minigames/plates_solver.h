#pragma once
// The shortest solution of a tree-arch plates board, found by a
// breadth-first search that moves the minigame's own plates with its own
// slide rule, so that a fault in a board's table or in the rule changes
// what it finds. Tests that solve the minigame through its input follow it.
#include <string>
#include <vector>

namespace Game {
class Minigame11Plates;
}

namespace testsupport {

struct PlatesMove {
    // Index in the board's plate list.
    int plate;
    int direction;
};

// The board of the minigame's current level from where its plates rest;
// empty when it is solved already or cannot be solved. The plates are put
// back where they were.
std::vector<PlatesMove> SolvePlatesBoard(Game::Minigame11Plates &game);

// A click list that plays the shortest solutions of the boards from the
// level on, each move a click on the plate and one on the first cell in its
// direction, waiting out the move (and after a board's last, its slide).
std::string PlatesSolutionClicks(int fromLevel);

} // namespace testsupport
