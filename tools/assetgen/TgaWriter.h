#pragma once
// TGA files of every layout the engine reads, for test fixtures.
#include "tools/assetgen/IndexedPicture.h"

#include <string>

namespace assetgen {

struct TgaLayout {
    int depth = 24;           // 8 (palette or grey), 16, 24, 32
    bool colourMap = false;   // 8 bits: colour-mapped; without it the indices are grey levels
    bool runLength = false;
    bool topDown = false;     // descriptor bit 5
    bool rightToLeft = false; // descriptor bit 4
    int mapLength = 0;        // colour-map entries written, at least the palette's
    std::string id;           // identification field
};

std::vector<uint8_t> encodeTgaIndexed(const IndexedPicture &picture, const TgaLayout &layout);
// 16 bits keep the top 5 bits of each channel.
std::vector<uint8_t> encodeTgaTrueColour(const Raster &raster, const TgaLayout &layout);

} // namespace assetgen
