#pragma once
// The pictures test fixtures are made of. Each is asymmetric in both
// directions, so a flipped or mirrored decode never matches.
#include "tools/assetgen/IndexedPicture.h"

namespace assetgen {

// Red follows x, green y, blue a busy mix; alpha, when asked for, runs through
// every value including 0 and 255.
Raster busyPicture(int width, int height, bool alpha);

// Smooth ramps that lossy coders keep close.
Raster smoothPicture(int width, int height);

// colours distinct palette entries (at most 256).
std::vector<Rgba> fixturePalette(int colours);

// Indices in a diagonal pattern over the whole palette.
IndexedPicture patternPicture(int width, int height, int colours);

// Runs of several lengths and a rectangle of index 0, for run-length coders.
IndexedPicture runsPicture(int width, int height, int colours);

// Fixed-seed noise: enough distinct strings to fill an LZW table.
IndexedPicture noisePicture(int width, int height, int colours);

// The picture's colours, opaque.
Raster toRaster(const IndexedPicture &picture);

} // namespace assetgen
