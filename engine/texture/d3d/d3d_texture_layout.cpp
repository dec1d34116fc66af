/*
 * Picks a texture format from the ones the device supports, and works out a texture's sides and
 * mipmap count by plain integer arithmetic. The format choice goes from the best fit to a last
 * resort that is returned without asking whether it is supported.
 */
#include "engine/texture/d3d/d3d_texture_layout.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool isSupported(D3DFORMAT format, const KD3DFormatSupport &supported)
{
    // The row index ties the two arrays together, so supported must be filled in the order of
    // kD3DFormatRows.
    for (size_t row = 0; row < kD3DFormatRows.size(); ++row)
        if (kD3DFormatRows[row] == format)
            return supported[row];
    return false;
}

// The first of `choices` the device supports, else `lastResort`.
D3DFORMAT firstSupported(std::initializer_list<D3DFORMAT> choices, D3DFORMAT lastResort,
                         const KD3DFormatSupport &supported)
{
    for (D3DFORMAT format : choices)
        if (isSupported(format, supported))
            return format;
    return lastResort;
}

} // namespace

D3DFORMAT chooseD3DTextureFormat(bool highQuality, bool alpha, bool oneBitAlpha, const KD3DFormatSupport &supported)
{
    if (highQuality && !alpha)
        return firstSupported({D3DFMT_R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}, D3DFMT_X1R5G5B5, supported);
    // Opaque high-quality pictures have already returned, so this one has alpha.
    if (highQuality && isSupported(D3DFMT_A8R8G8B8, supported))
        return D3DFMT_A8R8G8B8;
    if (alpha)
        return oneBitAlpha && isSupported(D3DFMT_A1R5G5B5, supported) ? D3DFMT_A1R5G5B5 : D3DFMT_A4R4G4B4;
    return firstSupported({D3DFMT_R5G6B5}, D3DFMT_X1R5G5B5, supported);
}

int powerOfTwoAtLeast(int n)
{
    int power = 1;
    while (power < n && power < (1 << 30))
        power *= 2;
    return power;
}

KD3DTextureSize untiledTextureSize(int width, int height, bool nonSquare, bool mipmapped)
{
    if (nonSquare && !mipmapped)
        return {powerOfTwoAtLeast(width), powerOfTwoAtLeast(height)};
    const int side = powerOfTwoAtLeast(std::max(width, height));
    return {side, side};
}

int mipLevelCount(int textureWidth)
{
    int levels = 1;
    // A width of 100 halves once to 50, giving 2 levels; 64 or less gives 1.
    for (int width = textureWidth; width > 64; width /= 2)
        ++levels;
    return levels;
}
