/*
 * Turns the coverage FreeType rendered, one bit or one byte per pixel, into the alpha of white
 * page pixels, clipped to the glyph's place and the page.
 */
#include "engine/text/glyph_bitmap.h"

#include <algorithm>

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;

// In 1-bit rows the leftmost pixel is the highest bit: column 10 is in byte 1 under mask 0x20.
uint32_t coverage(const FT_Bitmap &bitmap, const unsigned char *row, int column)
{
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        return (row[column >> 3] & (0x80 >> (column & 7))) ? 0xFFu : 0u;
    return row[column];
}

} // namespace

void copyGlyphBitmap(const FT_Bitmap &bitmap, uint32_t *page, int side, int x, int y, int width, int rows)
{
    if (!bitmap.buffer || (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY))
        return;
    const int copyWidth = std::min({static_cast<int>(bitmap.width), width, side - x});
    const int copyRows = std::min({static_cast<int>(bitmap.rows), rows, side - y});
    if (x < 0 || y < 0 || copyWidth <= 0 || copyRows <= 0)
        return;
    // With a negative pitch the rows are stored bottom first and the top row is the last in memory.
    const unsigned char *top = bitmap.buffer;
    // With pitch -4 and 3 rows the top row starts at byte 8, and adding the pitch steps down to 4
    // and 0.
    if (bitmap.pitch < 0)
        top -= static_cast<long>(bitmap.pitch) * (static_cast<long>(bitmap.rows) - 1);
    for (int r = 0; r < copyRows; ++r) {
        const unsigned char *row = top + static_cast<long>(bitmap.pitch) * r;
        uint32_t *out = page + static_cast<long>(y + r) * side + x;
        for (int c = 0; c < copyWidth; ++c)
            out[c] = (coverage(bitmap, row, c) << 24) | kWhite;
    }
}
