#pragma once
// A Direct3D colour word (alpha in the top byte, then red, green, blue) from
// float channels: each channel is the low 8 bits of channel x 255 truncated,
// so 1.0 gives 255 and values beyond 0..1 wrap as the renderer has always
// drawn them. Out-of-range and non-finite channels are converted without
// undefined behaviour.
#include <cstdint>

uint32_t d3dColourWord(float red, float green, float blue, float alpha);
