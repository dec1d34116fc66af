/*
 * Sets text onto rasters with FreeType, using one font face that is loaded on first use.
 * drawCentredLabel and drawCornerTag measure with textWidth, choose a position and an ink, and
 * leave the pixels to drawText. The face is shared and holds the current pixel size, so textWidth
 * and drawText set the size themselves before loading glyphs. False means the font could not be
 * used; a label left out for lack of room still counts as success.
 */
#include "tools/assetgen/Label.h"

#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

const char *const kLabelFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

namespace {

constexpr int kSmallestLabel = 7;

// One face for the whole run; the generator is single-threaded.
FT_Face labelFace()
{
    static FT_Library library = nullptr;
    static FT_Face face = nullptr;
    // Remembers a failed attempt too, so a missing font is not looked for again with each text.
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kLabelFontPath, 0, &face) != 0)
            face = nullptr;
    }
    return face;
}

} // namespace

int textWidth(const std::string &text, int pixelSize)
{
    FT_Face face = labelFace();
    if (!face || FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0)
        return -1;
    long width = 0;
    // Takes each byte as one character code. Advances are in 1/64 pixel, so 640 adds 10 pixels; a
    // glyph that fails to load adds nothing, just as drawText skips it.
    for (unsigned char c : text)
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x >> 6;
    return static_cast<int>(width);
}

bool drawText(Raster &r, const std::string &text, int x, int y, int pixelSize, Rgba colour)
{
    FT_Face face = labelFace();
    if (!face || FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0)
        return false;
    // Glyphs are placed from the baseline, so y is moved down by the font's ascender to make it
    // the top of the text.
    int baseline = y + static_cast<int>(face->size->metrics.ascender >> 6);
    int pen = x;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                int coverage = g->bitmap.buffer[row * g->bitmap.pitch + col];
                int px = pen + g->bitmap_left + static_cast<int>(col), py = baseline - g->bitmap_top + static_cast<int>(row);
                if (coverage == 0 || px < 0 || py < 0 || px >= r.width || py >= r.height)
                    continue;
                Rgba p = r.get(px, py);
                // Blends by the glyph's coverage, 0 to 255, which gives smooth edges; adding 127
                // rounds to the nearest value.
                auto mix = [coverage](uint8_t under, uint8_t over) {
                    return static_cast<uint8_t>((under * (255 - coverage) + over * coverage + 127) / 255);
                };
                r.set(px, py, {mix(p.r, colour.r), mix(p.g, colour.g), mix(p.b, colour.b), p.a});
            }
        pen += static_cast<int>(g->advance.x >> 6);
    }
    return true;
}

namespace {

// Black or white, whichever stands out from the background.
Rgba inkOn(Rgba background)
{
    // The weights add up to 1000, so luma stays within 0 to 255: (200, 100, 50) gives 124 and
    // therefore white ink.
    int luma = (background.r * 299 + background.g * 587 + background.b * 114) / 1000;
    return luma > 128 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
}

} // namespace

bool drawCentredLabel(Raster &r, const std::string &text, int maxSize, Rgba background)
{
    if (text.empty())
        return true;
    int size = std::min(maxSize, r.height / 3);
    int room = r.width - 8;
    int width = textWidth(text, std::max(size, 1));
    if (width < 0)
        return false;
    // Width grows roughly in step with size, so one proportional step is enough: text 300 wide at
    // size 32 with 148 pixels of room drops to size 15.
    if (width > room && width > 0)
        size = size * room / width;
    if (size < kSmallestLabel)
        return true;
    // Measured again, since the size may have changed and the centring needs the width at the
    // final size.
    width = textWidth(text, size);
    return drawText(r, text, (r.width - width) / 2, (r.height - size) / 2, size, inkOn(background));
}

bool drawCornerTag(Raster &r, const std::string &text, Rgba background)
{
    constexpr int kTagSize = 9, kInset = 4;
    // Measured before the room checks, so that a missing font is reported even for a picture too
    // small for the tag.
    const int width = textWidth(text, kTagSize);
    if (width < 0)
        return false;
    if (text.empty() || width + 2 * kInset > r.width || kTagSize + 2 * kInset > r.height)
        return true;
    return drawText(r, text, kInset, r.height - kTagSize - kInset - 2, kTagSize, inkOn(background));
}

} // namespace assetgen
