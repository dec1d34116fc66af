/*
 * Builds TGA files in memory from indexed or RGBA pictures. The two public functions choose the
 * image type and a callback that returns the stored bytes of one pixel; the shared encode writes
 * header, id text, colour map and scanlines, packed or not. The header takes its depth from the
 * layout but the pixel size follows from the callback, so the two must agree: 8 for indexed
 * pictures.
 */
#include "tools/assetgen/TgaWriter.h"

#include <algorithm>
#include <functional>

namespace assetgen {
namespace {

using PixelBytes = std::function<std::vector<uint8_t>(int x, int y)>;

std::vector<uint8_t> encode(int width, int height, const TgaLayout &layout, int imageType,
                            const std::vector<Rgba> &colourMap, const PixelBytes &pixel)
{
    std::vector<uint8_t> out(18, 0);
    // The length has a single byte, so the id may have at most 255 characters.
    out[0] = static_cast<uint8_t>(layout.id.size());
    out[1] = colourMap.empty() ? 0 : 1;
    // Adding 8 turns types 1, 2 and 3 into their run-length forms 9, 10 and 11.
    out[2] = static_cast<uint8_t>(imageType | (layout.runLength ? 8 : 0));
    out[5] = static_cast<uint8_t>(colourMap.size());
    out[6] = static_cast<uint8_t>(colourMap.size() >> 8);
    // 24 bits per entry, matching the three bytes written for each colour below.
    out[7] = colourMap.empty() ? 0 : 24;
    // Two-byte fields are little-endian: a width of 640 is stored as 0x80, 0x02.
    out[12] = static_cast<uint8_t>(width);
    out[13] = static_cast<uint8_t>(width >> 8);
    out[14] = static_cast<uint8_t>(height);
    out[15] = static_cast<uint8_t>(height >> 8);
    out[16] = static_cast<uint8_t>(layout.depth);
    // Bit 5 marks rows stored top first, bit 4 columns stored right to left; the low bits count
    // the alpha bits.
    out[17] = static_cast<uint8_t>((layout.topDown ? 0x20 : 0) | (layout.rightToLeft ? 0x10 : 0) |
                                   (layout.depth == 32 ? 8 : 0));
    for (char c : layout.id)
        out.push_back(static_cast<uint8_t>(c));
    for (const Rgba &c : colourMap)
        out.insert(out.end(), {c.b, c.g, c.r});
    for (int r = 0; r < height; ++r) {
        // Rows follow the order the header declares: bottom-up with height 3 starts at y = 2.
        // Columns are mirrored the same way.
        int y = layout.topDown ? r : height - 1 - r;
        // Kept as whole pixels, because runs are counted in pixels and not in bytes.
        std::vector<std::vector<uint8_t>> row;
        for (int c = 0; c < width; ++c)
            row.push_back(pixel(layout.rightToLeft ? width - 1 - c : c, y));
        if (!layout.runLength) {
            for (const auto &p : row)
                out.insert(out.end(), p.begin(), p.end());
            continue;
        }
        // Packets stay within the scanline: repeats of two or more, raw stretches otherwise.
        for (int c = 0; c < width;) {
            int same = 1;
            while (c + same < width && same < 128 && row[c + same] == row[c])
                ++same;
            if (same >= 2) {
                // The high bit marks a repeat and seven bits hold the count less one, hence the
                // limit of 128.
                out.push_back(static_cast<uint8_t>(0x80 | (same - 1)));
                out.insert(out.end(), row[c].begin(), row[c].end());
                c += same;
                continue;
            }
            int raw = 1;
            // A raw stretch stops before a pixel equal to its successor, leaving that pair to a
            // repeat. A B B B becomes 0x00 A, then 0x82 B.
            while (c + raw < width && raw < 128 && !(c + raw + 1 < width && row[c + raw + 1] == row[c + raw]))
                ++raw;
            out.push_back(static_cast<uint8_t>(raw - 1));
            for (int i = 0; i < raw; ++i)
                out.insert(out.end(), row[c + i].begin(), row[c + i].end());
            c += raw;
        }
    }
    return out;
}

} // namespace

std::vector<uint8_t> encodeTgaIndexed(const IndexedPicture &picture, const TgaLayout &layout)
{
    std::vector<Rgba> colourMap;
    if (layout.colourMap) {
        // A palette longer than mapLength is kept whole; a shorter one is filled up to it.
        colourMap = picture.palette;
        // Entries past the 256 an 8-bit index reaches still sit in the file.
        for (size_t i = colourMap.size(); i < static_cast<size_t>(layout.mapLength); ++i)
            colourMap.push_back({static_cast<uint8_t>(i), 0x11, 0x22, 255});
    }
    // Without a colour map the type is 3, greyscale, and the index itself is stored as the grey
    // level.
    return encode(picture.width, picture.height, layout, layout.colourMap ? 1 : 3, colourMap,
                  [&](int x, int y) { return std::vector<uint8_t>{picture.at(x, y)}; });
}

std::vector<uint8_t> encodeTgaTrueColour(const Raster &raster, const TgaLayout &layout)
{
    return encode(raster.width, raster.height, layout, 2, {}, [&](int x, int y) {
        Rgba c = raster.get(x, y);
        if (layout.depth == 16) {
            // Five bits per colour under a set top bit, low byte first: pure red is 0xFC00, stored
            // as 0x00, 0xFC.
            uint32_t v = ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3) | 0x8000;
            return std::vector<uint8_t>{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        }
        if (layout.depth == 32)
            return std::vector<uint8_t>{c.b, c.g, c.r, c.a};
        // Used for each depth other than 16 and 32, so the layout should say 24 here.
        return std::vector<uint8_t>{c.b, c.g, c.r};
    });
}

} // namespace assetgen
