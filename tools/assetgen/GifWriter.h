#pragma once
// GIF files for test fixtures: one image with its own LZW encoder.
#include "tools/assetgen/IndexedPicture.h"

namespace assetgen {

struct GifLayout {
    int screenWidth = 0, screenHeight = 0; // logical screen
    int left = 0, top = 0;                 // image position on it
    int background = 0;
    bool globalTable = true;               // the palette as the global table
    bool localTable = false;               // the palette as the image's local table
    bool interlace = false;
    int transparentIndex = -1;             // a graphic control extension when >= 0
    bool comment = false;                  // a comment extension before the image
};

// Table sizes are the palette size rounded up to a power of two.
std::vector<uint8_t> encodeGif(const IndexedPicture &image, const GifLayout &layout);

} // namespace assetgen
