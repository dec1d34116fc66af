#pragma once
// The gold house's arrows: where each of the five arrows stands before play,
// the slot it moves into when play starts and the slot it holds in the
// solution, and the marks on the rim of the turning disc. The rows are in
// the order the game makes the arrows, which is also their first slot order.
#include <array>

namespace Game {

struct ArrowsArrowRow {
    int id;
    // The sprite's centre and angle before play.
    float startX, startY;
    float startAngle;
    // Its own slot, where it rests once play starts.
    int setX, setY;
    // The slot it holds in the solution, and that slot's angle.
    int solvedX, solvedY;
    float solvedAngle;
    // Can neither be selected nor swapped.
    bool fixed;
};

constexpr int kArrowsCount = 5;

constexpr ArrowsArrowRow kArrowsTable[kArrowsCount] = {
    {1, 325.0f, 48.0f, 0.0f, 325, 65, 325, 65, 0.0f, true},
    {2, 128.0f, 175.0f, -17.21f, 161, 183, 161, 183, -17.21f, false},
    {3, 207.0f, 406.0f, 55.08f, 218, 381, 421, 378, 124.77f, false},
    {4, 450.0f, 405.0f, 124.77f, 421, 378, 493, 186, -160.67f, false},
    {5, 517.0f, 176.0f, -160.67f, 493, 186, 218, 381, 55.08f, false},
};

constexpr int kArrowsRimSlots = 10;
using ArrowsRing = std::array<int, kArrowsRimSlots>;

// The marks in rim-slot order; 0 marks no arrow. Slot 2 i faces the arrow
// in slot i.
constexpr ArrowsRing kArrowsStartRing = {0, 2, 0, 5, 0, 3, 0, 4, 0, 1};
// The start ring turned by one step.
constexpr ArrowsRing kArrowsSolvedRing = {1, 0, 2, 0, 5, 0, 3, 0, 4, 0};

} // namespace Game
