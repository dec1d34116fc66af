#pragma once
// Copies a glyph bitmap rendered by FreeType into a glyph page: white pixels
// whose alpha is the glyph's coverage (0xAABBGGRR layout).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

// Writes bitmap with its top-left at (x, y) into a page of side x side
// pixels, cut to width x rows (the glyph's place) and to the page. Bitmaps of
// other pixel modes than 1-bit and 8-bit leave the place blank.
void copyGlyphBitmap(const FT_Bitmap &bitmap, uint32_t *page, int side, int x, int y, int width, int rows);
