#pragma once
#include <cmath>

// Where a pen position lands on the pixel grid: halves go up (12.5 -> 13,
// -12.5 -> -12), everything else to the nearest pixel.
inline float roundTextPosition(float v)
{
    const float f = std::floor(v);
    return v - f >= 0.5f ? f + 1.0f : f;
}
