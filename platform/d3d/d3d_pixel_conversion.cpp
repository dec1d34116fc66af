#include "platform/d3d/d3d_pixel_conversion.h"

#include <cstring>

namespace platform::d3d {

namespace {

// A channel of `bits` bits widened to 8 bits, its top bits repeated below.
uint8_t widenChannel(unsigned value, int bits)
{
    return static_cast<uint8_t>(bits == 1 ? value * 255 : (value << (8 - bits)) | (value >> (2 * bits - 8)));
}

uint16_t readWord(const uint8_t *from)
{
    return static_cast<uint16_t>(from[0] | (from[1] << 8));
}

void writeWord(uint8_t *to, unsigned value)
{
    to[0] = static_cast<uint8_t>(value);
    to[1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

void d3dTexelsToRGBA(D3DFORMAT format, const uint8_t *from, uint8_t *to, size_t count)
{
    for (size_t i = 0; i < count; ++i, to += 4) {
        switch (format) {
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8:
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = format == D3DFMT_A8R8G8B8 ? from[3] : 255;
            from += 4;
            break;
        case D3DFMT_R8G8B8:
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = 255;
            from += 3;
            break;
        case D3DFMT_R5G6B5: {
            const unsigned w = readWord(from);
            to[0] = widenChannel((w >> 11) & 31, 5);
            to[1] = widenChannel((w >> 5) & 63, 6);
            to[2] = widenChannel(w & 31, 5);
            to[3] = 255;
            from += 2;
            break;
        }
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5: {
            const unsigned w = readWord(from);
            to[0] = widenChannel((w >> 10) & 31, 5);
            to[1] = widenChannel((w >> 5) & 31, 5);
            to[2] = widenChannel(w & 31, 5);
            to[3] = format == D3DFMT_A1R5G5B5 ? widenChannel(w >> 15, 1) : 255;
            from += 2;
            break;
        }
        case D3DFMT_A4R4G4B4: {
            const unsigned w = readWord(from);
            to[0] = widenChannel((w >> 8) & 15, 4);
            to[1] = widenChannel((w >> 4) & 15, 4);
            to[2] = widenChannel(w & 15, 4);
            to[3] = widenChannel(w >> 12, 4);
            from += 2;
            break;
        }
        default:
            std::memset(to, 0, 4);
            break;
        }
    }
}

void rgbaToD3DTexels(D3DFORMAT format, const uint8_t *from, uint8_t *to, size_t count)
{
    for (size_t i = 0; i < count; ++i, from += 4) {
        const unsigned r = from[0], g = from[1], b = from[2], a = from[3];
        switch (format) {
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8:
            to[0] = static_cast<uint8_t>(b);
            to[1] = static_cast<uint8_t>(g);
            to[2] = static_cast<uint8_t>(r);
            to[3] = static_cast<uint8_t>(format == D3DFMT_A8R8G8B8 ? a : 255);
            to += 4;
            break;
        case D3DFMT_R8G8B8:
            to[0] = static_cast<uint8_t>(b);
            to[1] = static_cast<uint8_t>(g);
            to[2] = static_cast<uint8_t>(r);
            to += 3;
            break;
        case D3DFMT_R5G6B5:
            writeWord(to, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
            to += 2;
            break;
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5:
            writeWord(to, ((format == D3DFMT_A1R5G5B5 ? a >> 7 : 1u) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) |
                              (b >> 3));
            to += 2;
            break;
        case D3DFMT_A4R4G4B4:
            writeWord(to, ((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
            to += 2;
            break;
        default:
            to += d3dFormatBytes(format);
            break;
        }
    }
}

} // namespace platform::d3d
