#pragma once
#include "tools/assetgen/Raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

enum class JpegColour { kRgb, kGrey, kCmyk };

struct JpegLayout {
    int quality = 70;
    JpegColour colour = JpegColour::kRgb;
    bool progressive = false;
};

// Encodes with libjpeg; alpha is dropped, grey takes the red channel, CMYK is
// stored as the inverted colour with no black.
bool encodeJpeg(const Raster &raster, const JpegLayout &layout, std::vector<uint8_t> &out, std::string &error);

} // namespace assetgen
