#pragma once
// How the Direct3D texture module lays a picture out on the device: the
// texture format for a picture's quality and alpha among the formats the
// device takes, and the size and mipmap levels of an untiled picture's
// texture.
#include "platform/d3d/d3d9_types.h"

#include <array>

// The window's format rows, in this order (its logs and the format choice use it).
inline constexpr std::array<D3DFORMAT, 7> kD3DFormatRows = {D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5,
                                                            D3DFMT_A4R4G4B4, D3DFMT_R8G8B8,   D3DFMT_X8R8G8B8,
                                                            D3DFMT_A8R8G8B8};
inline constexpr std::array<const char *, 7> kD3DFormatRowNames = {"X1R5G5B5", "R5G6B5",   "A1R5G5B5", "A4R4G4B4",
                                                                   "R8G8B8",   "X8R8G8B8", "A8R8G8B8"};
// Which rows the device supports (for textures or for render targets).
using KD3DFormatSupport = std::array<bool, 7>;

// The first supported format of the picture's row of choices, or the row's last resort.
D3DFORMAT chooseD3DTextureFormat(bool highQuality, bool alpha, bool oneBitAlpha, const KD3DFormatSupport &supported);

// The smallest power of two not below n (1 for n of 1 or less), at most 2^30.
int powerOfTwoAtLeast(int n);

struct KD3DTextureSize {
    int width;
    int height;
};
// An untiled picture's texture: pow2 by pow2 when the device takes
// non-square textures and there are no mipmaps, else a square of the larger
// power.
KD3DTextureSize untiledTextureSize(int width, int height, bool nonSquare, bool mipmapped);
// 1 plus the number of times the width halves while it is above 64 (512: 4 levels).
int mipLevelCount(int textureWidth);
