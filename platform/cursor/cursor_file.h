#pragma once
// Reader of ".cur" cursor files: a directory of pictures, each a device-
// independent bitmap (1, 4, 8, 24 or 32 bits per pixel, uncompressed) followed
// by its 1-bit AND mask, with a hotspot per picture. The bytes come from
// outside the program, so every size and offset is checked before use.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct CursorPicture {
    int width = 0;
    int height = 0;
    int hotspotX = 0;
    int hotspotY = 0;
    // width x height pixels, top row first, bytes R, G, B, A in memory.
    std::vector<uint32_t> pixels;
};

enum class CursorFileError {
    None,
    Truncated,        // a header, table entry or bitmap runs past the end of the data
    NotACursor,       // the directory header does not announce cursor pictures
    NoPicture,        // the directory lists none
    UnsupportedImage, // compressed or PNG pictures, or a depth other than 1, 4, 8, 24, 32
    BadSize,          // a picture that is empty or larger than 256 pixels either way
};

// The picture of the file that suits a 32 x 32 pointer best (that size when
// listed, else the first). A hotspot outside the picture is moved onto its
// nearest edge. On failure out is left empty.
CursorFileError parseCursorFile(const unsigned char *data, size_t size, CursorPicture &out);

} // namespace platform
