#pragma once
// What the GL-device tests draw and read with: pre-transformed, coloured,
// textured vertices for screen rectangles, and locked texels as colour words.
#include "platform/d3d/d3d9_types.h"

#include <array>
#include <cstring>
#include <vector>

struct ScreenVertex {
    float x, y, z, rhw;
    DWORD colour;
    float u, v;
};
constexpr DWORD kScreenFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A strip covering pixels [x1, x2) x [y1, y2), u from 0 to uRight, v from 0 to 1.
inline std::array<ScreenVertex, 4> screenRectangle(float x1, float y1, float x2, float y2, DWORD colour,
                                                   float uRight = 1.0f)
{
    // Direct3D's pixel centres are at whole numbers: edges half a pixel before them.
    return {{{x1 - 0.5f, y1 - 0.5f, 0, 1, colour, 0, 0},
             {x2 - 0.5f, y1 - 0.5f, 0, 1, colour, uRight, 0},
             {x1 - 0.5f, y2 - 0.5f, 0, 1, colour, 0, 1},
             {x2 - 0.5f, y2 - 0.5f, 0, 1, colour, uRight, 1}}};
}

// A colour word without its alpha.
inline uint32_t rgb(uint32_t word)
{
    return word & 0xFFFFFF;
}

// The 32-bit texels of a locked rectangle, rows top first.
inline std::vector<uint32_t> lockedWords(const D3DLOCKED_RECT &locked, UINT width, UINT height)
{
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    for (UINT row = 0; row < height; ++row)
        std::memcpy(&texels[static_cast<size_t>(row) * width],
                    static_cast<const uint8_t *>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch, width * 4);
    return texels;
}
