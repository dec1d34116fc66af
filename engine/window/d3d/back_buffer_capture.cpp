/*
 * Copies a rectangle of a locked surface into 32-bit pixels, decoding 16-, 24- and 32-bit formats
 * into one byte order. copyBackBufferArea checks the whole request first, then walks it row by row
 * and hands each texel to readTexel, which splits the channels for enginePixel to pack.
 */
#include "engine/window/d3d/back_buffer_capture.h"

#include <cstring>

namespace {

uint32_t enginePixel(unsigned red, unsigned green, unsigned blue)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue),
                              255};
    uint32_t pixel = 0;
    // Copying bytes keeps red first in memory whatever the machine's byte order, which shifting
    // into a word would not.
    std::memcpy(&pixel, bytes, sizeof(pixel));
    return pixel;
}

// One texel at `from` of that format; false for a format this cannot read.
bool readTexel(D3DFORMAT format, const uint8_t *from, uint32_t &pixel)
{
    switch (format) {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
    case D3DFMT_R8G8B8:
        // In memory blue, green, red (then alpha or padding for the 32-bit formats).
        pixel = enginePixel(from[2], from[1], from[0]);
        return true;
    case D3DFMT_R5G6B5: {
        const unsigned word = static_cast<unsigned>(from[0] | (from[1] << 8));
        // The low bits stay zero, so full red 31 becomes 248 and full green 63 becomes 252, not
        // 255.
        pixel = enginePixel((word >> 11) << 3, ((word >> 5) & 63) << 2, (word & 31) << 3);
        return true;
    }
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
        const unsigned word = static_cast<unsigned>(from[0] | (from[1] << 8));
        // The mask on red drops bit 15, which holds alpha or padding.
        pixel = enginePixel(((word >> 10) & 31) << 3, ((word >> 5) & 31) << 3, (word & 31) << 3);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool copyBackBufferArea(const KLockedSurface &surface, int x, int y, int width, int height,
                        std::vector<uint32_t> &pixels)
{
    pixels.clear();
    const int bytes = d3dFormatBytes(surface.format);
    uint32_t probe = 0;
    const uint8_t zero[4] = {};
    // Decoding four zero bytes tests the format before anything is allocated. Comparing x with
    // surface.width - width avoids the sum x + width, which could overflow.
    if (!surface.bits || bytes == 0 || !readTexel(surface.format, zero, probe) || x < 0 || y < 0 || width <= 0 ||
        height <= 0 || x > surface.width - width || y > surface.height - height ||
        surface.pitch < surface.width * bytes)
        return false;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        // Rows are pitch bytes apart, which may exceed width * bytes: with pitch 2560 and 4-byte
        // texels, x = 2, y = 1 starts at byte 2568.
        const uint8_t *from = surface.bits + static_cast<size_t>(y + row) * static_cast<size_t>(surface.pitch) +
                              static_cast<size_t>(x) * static_cast<size_t>(bytes);
        for (int column = 0; column < width; ++column, from += bytes)
            readTexel(surface.format, from, pixels[static_cast<size_t>(row) * width + column]);
    }
    return true;
}
