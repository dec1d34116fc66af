#pragma once
// A palette picture: one index per pixel, rows top first.
#include "tools/assetgen/Raster.h"

#include <cstdint>
#include <vector>

namespace assetgen {

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<Rgba> palette;

    IndexedPicture() = default;
    IndexedPicture(int w, int h) : width(w), height(h), indices(static_cast<size_t>(w) * h) {}
    uint8_t at(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
    uint8_t &at(int x, int y) { return indices[static_cast<size_t>(y) * width + x]; }
};

} // namespace assetgen
