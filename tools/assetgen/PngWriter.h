#pragma once
#include "tools/assetgen/Raster.h"

#include <string>

namespace assetgen {

// Writes an 8-bit RGBA PNG (RGB when the picture is opaque and alpha is not forced).
// Deterministic: no time chunk, fixed compression level.
bool writePng(const std::string &path, const Raster &raster, bool keepAlpha, std::string &error);

} // namespace assetgen
