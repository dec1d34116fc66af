#pragma once
// Pixel synthesis of the placeholder image kinds.
#include "tools/assetgen/AssetDef.h"
#include "tools/assetgen/Raster.h"

#include <string>

namespace assetgen {

// Makes the picture of an "image" entry (id, path, WxH, kind); false with a
// message for an unknown kind or a bad option.
bool makeImage(const AssetEntry &entry, int width, int height, Raster &out, std::string &error);

// True when the entry's picture shows its id large in its middle: the
// default of the labelled kinds, unless "label=" sets other words (or none)
// or "idtext=corner" writes the id small in a corner instead.
bool carriesLargeId(const AssetEntry &entry);

// Makes an opaque mask picture: white inside the entry's shape (ellipse unless
// set), black outside, with a soft edge. Its red channel is read as alpha.
bool makeMask(const AssetEntry &entry, int width, int height, Raster &out, std::string &error);

} // namespace assetgen
