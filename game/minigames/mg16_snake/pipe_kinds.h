#pragma once
// What a pipe segment holds, or must end holding: a segment that must end
// empty also ends closed.

namespace Game {

enum class PipeLiquid { kGreen = 0, kYellow = 1, kNone = 2 };

inline constexpr int kMaxPipeNeighbours = 8;

} // namespace Game
