#pragma once
// PNG files in the "CgBI" variant: a CgBI chunk before the header, the image
// data raw deflate, channels blue-green-red, colours premultiplied by alpha.
#include "tools/assetgen/Raster.h"

#include <cstdint>
#include <vector>

namespace assetgen {

// Encodes raster (RGBA or, without alpha, RGB) and fills decoded with the
// pixels a reader gets back once it undoes the premultiplication.
std::vector<uint8_t> encodeCgbiPng(const Raster &raster, bool alpha, Raster &decoded);

} // namespace assetgen
