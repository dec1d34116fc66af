/*
 * Holds RGBA pictures as one flat byte vector and supplies the colour helpers used with them. The
 * pixel at (x, y) starts at byte (y * width + x) * 4. An id becomes a colour through hashText and
 * colourFromHue, so it looks the same in each run.
 */
#include "tools/assetgen/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace assetgen {

Raster::Raster(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4)
{
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

// The point must lie inside the picture; unlike set, this makes no range check.
Rgba Raster::get(int x, int y) const
{
    const uint8_t *p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Raster::set(int x, int y, Rgba c)
{
    // Points outside are dropped, so a shape may run over the edge.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    uint8_t *p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool Raster::hasTransparency() const
{
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 255)
            return true;
    return false;
}

uint32_t hashText(const std::string &text)
{
    uint32_t h = 2166136261u; // FNV-1a: stable across runs and machines
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Rgba colourFromId(const std::string &id)
{
    return colourFromHue(hashText(id) % 360);
}

Rgba colourFromHue(int degrees)
{
    // The second modulo handles negative angles: -30 becomes 330, which is 5.5 sixths of the
    // circle.
    double hue = (((degrees % 360) + 360) % 360) / 60.0;
    double s = 0.55, v = 0.75;
    // HSV to RGB with fixed saturation and value. For 120 degrees c is 0.4125, x is 0 and m is
    // 0.3375, giving 86, 191, 86.
    double c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    auto to8 = [m](double t) { return static_cast<uint8_t>(std::lround((t + m) * 255)); };
    return {to8(r), to8(g), to8(b), 255};
}

std::string formatColour(Rgba c)
{
    // Seven characters and the terminator; alpha is not written.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

bool parseColour(const std::string &text, Rgba &out)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    char *end = nullptr;
    unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
    if (*end)
        return false;
    if (text.size() == 9) {
        // Alpha is the lowest byte of the long form; the short form is opaque, so "#102030" gives
        // 16, 32, 48, 255.
        out = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    } else {
        out = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
    }
    return true;
}

Rgba shade(Rgba c, int delta)
{
    // The sum is made in int, so 250 + 20 stops at 255 instead of wrapping to 14.
    auto clamp = [delta](uint8_t v) { return static_cast<uint8_t>(std::clamp(int(v) + delta, 0, 255)); };
    return {clamp(c.r), clamp(c.g), clamp(c.b), c.a};
}

} // namespace assetgen
