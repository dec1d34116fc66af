#pragma once
// Reading a locked Direct3D back buffer into engine pixels: bytes red, green,
// blue, alpha in memory, alpha 255, rows top first.
#include "platform/d3d/d3d9_types.h"

#include <cstdint>
#include <vector>

struct KLockedSurface {
    D3DFORMAT format;
    const uint8_t *bits;
    int pitch;
    int width;
    int height;
};

// The area (x, y, width, height) of the surface into `pixels`; false, with
// `pixels` empty, for a format this cannot read or an area outside the surface.
// Channels narrower than 8 bits land in the top bits of their byte.
bool copyBackBufferArea(const KLockedSurface &surface, int x, int y, int width, int height,
                        std::vector<uint32_t> &pixels);
