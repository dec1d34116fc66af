/*
 * Lays out a cursor file with a single picture in memory and writes it out. A fixed directory
 * comes first, then an info header, the colour rows and the mask rows. The sizes are worked out
 * beforehand, because the directory states them ahead of the data.
 */
#include "tools/assetgen/CursorWriter.h"

#include "tools/assetgen/ByteOrder.h"
#include "tools/assetgen/OutputFile.h"

namespace assetgen {

namespace {

constexpr uint32_t kDirectorySize = 6 + 16;
constexpr uint32_t kInfoHeaderSize = 40;

} // namespace

std::vector<uint8_t> encodeCursor(const Raster &picture, int hotspotX, int hotspotY)
{
    const auto width = static_cast<uint32_t>(picture.width);
    const auto height = static_cast<uint32_t>(picture.height);
    // Mask rows are padded to four bytes: 32 pixels take 4 bytes and 33 take 8.
    const uint32_t maskStride = (width + 31) / 32 * 4;
    // For 32 x 32 this is 40 + 4096 + 128 = 4264 bytes.
    const uint32_t imageSize = kInfoHeaderSize + width * height * 4 + maskStride * height;

    std::vector<uint8_t> out;
    put16(out, 0); // reserved
    put16(out, 2); // cursor pictures
    put16(out, 1); // one of them
    // Sides above 256 do not fit into these bytes.
    out.push_back(static_cast<uint8_t>(width & 0xFF)); // 256 is written as 0
    out.push_back(static_cast<uint8_t>(height & 0xFF));
    out.push_back(0); // no palette
    out.push_back(0);
    put16(out, static_cast<unsigned>(hotspotX));
    put16(out, static_cast<unsigned>(hotspotY));
    put32(out, imageSize);
    // The picture starts right after the directory, at byte 22.
    put32(out, kDirectorySize);

    put32(out, kInfoHeaderSize);
    put32(out, width);
    put32(out, height * 2); // the colour rows and the mask rows
    put16(out, 1);          // planes
    put16(out, 32);         // bits per pixel
    put32(out, 0);          // uncompressed
    put32(out, width * height * 4 + maskStride * height);
    for (int i = 0; i < 4; ++i)
        put32(out, 0); // resolution and palette counts

    // Four bytes per pixel keep these rows aligned without padding.
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x) {
            Rgba c = picture.get(x, y);
            out.insert(out.end(), {c.b, c.g, c.r, c.a});
        }
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride, 0);
        // The leftmost pixel is the top bit: x = 10 sets 0x20 in the second byte. Partly
        // transparent pixels stay unmarked, and their alpha does the work.
        for (int x = 0; x < picture.width; ++x)
            if (picture.get(x, y).a == 0)
                row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// The hotspot is not checked here; writeCursorEntry does that before the call.
bool writeCursor(const std::string &path, const Raster &picture, int hotspotX, int hotspotY, std::string &error)
{
    return writeBytes(path, encodeCursor(picture, hotspotX, hotspotY), error);
}

} // namespace assetgen
