#pragma once
// BMP files of every layout the engine reads, for test fixtures.
#include "tools/assetgen/IndexedPicture.h"

#include <string>

namespace assetgen {

struct BmpLayout {
    int bits = 24;          // 1, 4, 8 (palette), 16, 24, 32
    bool runLength = false; // RLE8 or RLE4 for 8 or 4 bits
    std::string masks;      // bitfields: "555", "565", "rgbx" (red in the top byte), "bgra"
    bool os2 = false;       // 12-byte header with 3-byte palette entries
    bool topDown = false;   // negative height
};

// Palette pictures. Run-length data skips stretches of index 0 with delta and
// end-of-line escapes, so those pixels rely on the reader's fill colour.
std::vector<uint8_t> encodeBmpIndexed(const IndexedPicture &picture, const BmpLayout &layout);
// 16, 24 and 32 bits; 16 bits keep the top 5 (6 for green in 5-6-5) bits of a channel.
std::vector<uint8_t> encodeBmpTrueColour(const Raster &raster, const BmpLayout &layout);

} // namespace assetgen
