#pragma once
// An RGBA picture in the engine's pixel layout: rows top first, bytes R, G, B, A.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4

    Raster() = default;
    Raster(int w, int h, Rgba fill = {0, 0, 0, 0});
    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    bool hasTransparency() const;
};

// A stable colour for an id: the hue comes from a hash of the text.
Rgba colourFromId(const std::string &id);
// The placeholder palette's colour of a hue in degrees.
Rgba colourFromHue(int degrees);
// "#rrggbb", the form parseColour reads.
std::string formatColour(Rgba c);
// "#rrggbb" or "#rrggbbaa"; false when malformed.
bool parseColour(const std::string &text, Rgba &out);
Rgba shade(Rgba c, int delta);
uint32_t hashText(const std::string &text);

} // namespace assetgen
