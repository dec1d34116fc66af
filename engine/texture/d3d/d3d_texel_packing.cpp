/*
 * Turns rows of 32-bit pixels into the texels of one Direct3D colour format. Each pixel is split
 * into four 8-bit channels, recombined at the format's bit positions into one integer, and stored
 * lowest byte first with shifts, whatever the host's byte order. The format is checked once,
 * before the loops, which lets the per-pixel switch treat its default as A4R4G4B4.
 */
#include "engine/texture/d3d/d3d_texel_packing.h"

#include <cstddef>

namespace {

struct D3DTexelChannels {
    unsigned r, g, b, a;
};

D3DTexelChannels d3dTexelChannelsOf(uint32_t pixel)
{
    return {pixel & 0xFFu, (pixel >> 8) & 0xFFu, (pixel >> 16) & 0xFFu, pixel >> 24};
}

void writeD3DTexelBytes(uint8_t *to, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        to[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The texel of `format` as a little-endian value of d3dFormatBytes(format) bytes.
uint32_t d3dTexelOf(D3DFORMAT format, const D3DTexelChannels &c)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return c.a << 24 | c.r << 16 | c.g << 8 | c.b;
    case D3DFMT_R8G8B8:
        return c.r << 16 | c.g << 8 | c.b;
    case D3DFMT_R5G6B5:
        // Shifting drops the low bits without rounding: r = 255 gives 31 << 11 = 0xF800, while r =
        // 7 gives 0.
        return (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3;
    case D3DFMT_X1R5G5B5:
        return (c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3;
    case D3DFMT_A1R5G5B5:
        return (c.a >> 7) << 15 | (c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3;
    default: // D3DFMT_A4R4G4B4
        return (c.a >> 4) << 12 | (c.r >> 4) << 8 | (c.g >> 4) << 4 | c.b >> 4;
    }
}

} // namespace

bool isD3DColourFormat(D3DFORMAT format)
{
    return format >= D3DFMT_R8G8B8 && format <= D3DFMT_A4R4G4B4;
}

bool packD3DTexels(D3DFORMAT format, const uint32_t *pixels, int width, int height, uint8_t *bits, int pitch)
{
    if (!isD3DColourFormat(format))
        return false;
    const int texelBytes = d3dFormatBytes(format);
    for (int y = 0; y < height; ++y) {
        const uint32_t *row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        // Rows step by pitch, so bytes between the last texel and the next row stay untouched.
        uint8_t *out = bits + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            writeD3DTexelBytes(out + static_cast<ptrdiff_t>(x) * texelBytes, d3dTexelOf(format, d3dTexelChannelsOf(row[x])), texelBytes);
    }
    return true;
}
