#pragma once
// The diary's sounds belong to no place on the screen: they play at its middle.
namespace QVGame {

inline constexpr int kBookSoundX = 512;

} // namespace QVGame
