#pragma once
// Opaque colours as the 32-bit pixels the drawing tests read back: bytes R,
// G, B, A in memory order, so 0xAABBGGRR as a word on this machine.
#include <cstdint>

inline constexpr uint32_t kBlack = 0xFF000000u;
inline constexpr uint32_t kWhite = 0xFFFFFFFFu;
inline constexpr uint32_t kRed = 0xFF0000FFu;
inline constexpr uint32_t kGreen = 0xFF00FF00u;
inline constexpr uint32_t kBlue = 0xFFFF0000u;
inline constexpr uint32_t kYellow = 0xFF00FFFFu;
inline constexpr uint32_t kCyan = 0xFFFFFF00u;
inline constexpr uint32_t kMagenta = 0xFFFF00FFu;
inline constexpr uint32_t kGrey = 0xFF808080u;

// Red, green, blue and alpha bytes of a pixel 0xAABBGGRR (index 0 to 3).
inline int channel(uint32_t pixel, int index)
{
    return static_cast<int>((pixel >> (8 * index)) & 0xFF);
}
