#pragma once
#include "tools/assetgen/Raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A PNG as it is stored: rows of packed samples in the file's own layout
// (big-endian 16-bit samples, sub-byte samples packed from the high bit).
struct PngLayout {
    int width = 0;
    int height = 0;
    int colourType = 0; // PNG_COLOR_TYPE_*
    int depth = 8;
    bool interlace = false;
    std::vector<std::vector<uint8_t>> rows;
    std::vector<Rgba> palette;          // PLTE
    std::vector<uint8_t> paletteAlpha;  // tRNS of a palette picture
    bool transparentColour = false;     // tRNS of a grey or RGB picture
    uint16_t transparentGrey = 0, transparentRed = 0, transparentGreen = 0, transparentBlue = 0;
};

// Encodes with libpng. Deterministic: no time chunk, fixed compression level.
bool encodePng(const PngLayout &layout, std::vector<uint8_t> &out, std::string &error);

// The layout of an 8-bit RGBA picture, or RGB without alpha.
PngLayout pngLayoutOf(const Raster &raster, bool alpha);

// Writes an 8-bit RGBA PNG (RGB when the picture is opaque and alpha is not forced).
bool writePng(const std::string &path, const Raster &raster, bool keepAlpha, std::string &error);

} // namespace assetgen
