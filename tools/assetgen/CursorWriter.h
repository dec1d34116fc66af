#pragma once
// Our ".cur" writer: one 32-bit picture (BGRA rows bottom first, then the
// 1-bit AND mask that marks the transparent pixels) with its hotspot.
#include "tools/assetgen/Raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

std::vector<uint8_t> encodeCursor(const Raster &picture, int hotspotX, int hotspotY);
bool writeCursor(const std::string &path, const Raster &picture, int hotspotX, int hotspotY, std::string &error);

} // namespace assetgen
