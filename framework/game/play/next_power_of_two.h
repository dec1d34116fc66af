#pragma once
// Sizes of power-of-two pictures as the game lays them out (render targets
// of scenes, shader placement): never below 64. The engine's own rounding
// of texture sizes (engine/texture/texture_pixels.h) has no minimum.
namespace QVGame {

// The smallest power of two not below n, and at least 64.
int NextPowerOfTwo(int n);

} // namespace QVGame
