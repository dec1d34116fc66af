#pragma once
// Engine pixels (0xAABBGGRR, bytes red, green, blue, alpha in memory) packed
// into the texels of a locked Direct3D texture level, row by row at the
// level's pitch. Narrower channels keep their highest bits. The X formats keep
// what the texture module gives them: X8R8G8B8 carries the pixel's alpha byte
// as A8R8G8B8 does, X1R5G5B5 leaves bit 15 clear.
#include "platform/d3d/d3d9_types.h"

#include <cstdint>

// The seven colour formats, D3DFORMAT 20 to 26.
bool isD3DColourFormat(D3DFORMAT format);

// Writes width x height pixels (rows `width` apart) to `bits`, rows `pitch`
// bytes apart. False, writing nothing, for a format outside the seven.
bool packD3DTexels(D3DFORMAT format, const uint32_t *pixels, int width, int height, uint8_t *bits, int pitch);
