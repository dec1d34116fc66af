/*
 * Turns BMP files into pixel records and back. Decoding first reduces the header variants to one
 * BmpHeader, then picks a path by compression method: plain and bitfield data share
 * decodeUncompressed, run-length data goes through decodeRunLength. Both paths write through
 * BmpPicture, which hides whether rows are stored bottom-up or top-down. The picture is built in a
 * local record and moved to the caller at the end, so a failure leaves the caller's record alone.
 * Encoding writes uncompressed bottom-up rows after a 54-byte header.
 */
#include "engine/image/KImageHandlerBmp.h"

#include "engine/core/log.h"
#include "engine/image/image_bytes.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

enum Compression { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };

// The header fields that the decoders need, in one form for both header families. A 12-byte header
// has no compression field, so the default kRgb stands for it.
struct BmpHeader {
    uint32_t dataOffset = 0;
    int32_t width = 0;
    int64_t height = 0; // absolute value
    bool topDown = false;
    int bits = 0;
    int compression = kRgb;
    size_t paletteOffset = 0;
    size_t paletteEntrySize = 0;
};

using Palette = std::array<uint32_t, 256>;

// Palettes are not sized by the header's colour count; entries that lie
// beyond the end of the file read as opaque black.
Palette readPalette(const ByteView &in, const BmpHeader &h)
{
    Palette palette;
    palette.fill(packPixel(0, 0, 0));
    // Depths above 8 bits hold colours directly, so they read no entries and the palette stays
    // black.
    int count = h.bits == 1 ? 2 : h.bits == 4 ? 16 : h.bits == 8 ? 256 : 0;
    for (int i = 0; i < count; ++i) {
        uint64_t at = h.paletteOffset + static_cast<uint64_t>(i) * h.paletteEntrySize;
        // Three bytes are enough even for 4-byte entries, because the fourth is not used; a file
        // may end right after the last blue-green-red triple.
        if (!in.has(at, 3))
            break;
        palette[i] = packPixel(in.data[at + 2], in.data[at + 1], in.data[at]);
    }
    return palette;
}

bool readHeader(const ByteView &in, BmpHeader &h)
{
    // The size test must stay first: it guards the reads of the two signature bytes and of the
    // data offset at 10 to 13.
    if (in.size < 14 || in.data[0] != 'B' || in.data[1] != 'M') {
        logMessage("BMP: not a BMP file");
        return false;
    }
    if (!in.has(14, 4)) {
        logMessage("BMP: file is too short");
        return false;
    }
    h.dataOffset = in.u32(10);
    uint32_t headerSize = in.u32(14);
    int64_t height = 0;
    if (headerSize == 12) {
        if (!in.has(14, 12)) {
            logMessage("BMP: file is too short");
            return false;
        }
        // The 12-byte header stores its sizes in 16 bits, and its palette entries have no fourth
        // byte.
        h.width = in.s16(18);
        height = in.s16(20);
        h.bits = in.s16(24);
        h.paletteEntrySize = 3;
    } else if (headerSize >= 40) {
        if (!in.has(14, 40)) {
            logMessage("BMP: file is too short");
            return false;
        }
        h.width = in.s32(18);
        height = in.s32(22);
        h.bits = in.s16(28);
        h.compression = in.s32(30);
        h.paletteEntrySize = 4;
    } else {
        logMessage("BMP: unsupported header size of %u bytes", headerSize);
        return false;
    }
    // The palette follows the header at its declared length, so headers longer than 40 bytes work
    // although their extra fields are not read here.
    h.paletteOffset = 14 + static_cast<size_t>(headerSize);
    h.topDown = height < 0;
    // A negative height marks rows stored from the top. The 64-bit type matters for -2147483648,
    // whose absolute value does not fit in 32 bits.
    h.height = std::llabs(height);
    return checkDecodedSize("BMP", h.width, h.height);
}

class BmpPicture {
public:
    BmpPicture(const BmpHeader &h, KImageData &image) : m_h(h), m_image(image) {}
    // The picture row that holds the stored row r.
    uint32_t *row(int64_t r) const
    {
        // Bottom-up files store the last row first: with a height of 3, stored row 0 is picture
        // row 2.
        int64_t y = m_h.topDown ? r : m_h.height - 1 - r;
        return m_image.pixels + static_cast<size_t>(y) * m_h.width;
    }

private:
    const BmpHeader &m_h;
    KImageData &m_image;
};

uint32_t expand5(uint32_t v)
{
    // The mask drops neighbouring channels, so callers need only shift. Full intensity 31 becomes
    // 248, not 255.
    return (v & 31) << 3;
}

bool decodeUncompressed(const ByteView &in, const BmpHeader &h, const Palette &palette, uint32_t masks[3],
                        KImageData &image)
{
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 gives 4 words,
    // so 16 bytes.
    uint64_t stride = (static_cast<uint64_t>(h.width) * h.bits + 31) / 32 * 4;
    // This one test covers the source reads in the loops below, which do no checks of their own.
    // The image must already be allocated at the header's size.
    if (!in.has(h.dataOffset, stride * h.height)) {
        logMessage("BMP: file is too short");
        return false;
    }
    // Without masks 16-bit pixels are read as 5-5-5, the same layout as the 0x7C00 mask set, so
    // only 5-6-5 needs a flag.
    bool rgb565 = masks && masks[0] == 0xF800 && masks[1] == 0x7E0 && masks[2] == 0x1F;
    bool rgbaBytes = masks && masks[0] == 0xFF000000u;
    // With red in the top byte the lowest byte is ignored and pixels become opaque; other 32-bit
    // data takes its alpha from the fourth byte.
    image.hasAlpha = h.bits == 32 && !rgbaBytes;
    BmpPicture picture(h, image);
    for (int64_t r = 0; r < h.height; ++r) {
        const unsigned char *src = in.data + h.dataOffset + r * stride;
        uint32_t *dst = picture.row(r);
        for (int32_t x = 0; x < h.width; ++x) {
            switch (h.bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 0 shifts by 7, x = 7 by 0.
                dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                // Even columns are in the high half of the byte, odd ones in the low half.
                dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
                break;
            case 8:
                dst[x] = palette[src[x]];
                break;
            case 16: {
                uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
                dst[x] = rgb565 ? packPixel((v >> 11) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3)
                                : packPixel(expand5(v >> 10), expand5(v >> 5), expand5(v));
                break;
            }
            case 24:
                dst[x] = packPixel(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            default: {
                const unsigned char *p = src + 4 * x;
                dst[x] = rgbaBytes ? packPixel(p[3], p[2], p[1]) : packPixel(p[2], p[1], p[0], p[3]);
                break;
            }
            }
        }
    }
    return true;
}

// RLE4 and RLE8: runs that reach the end of a row go on at the start of the
// next one; nothing is written outside the picture.
void decodeRunLength(const ByteView &in, const BmpHeader &h, const Palette &palette, KImageData &image)
{
    bool rle8 = h.compression == kRle8;
    // Pixels that the stream skips, or never reaches because it ends early, keep palette entry 0.
    // A truncated stream therefore still gives a picture.
    std::fill(image.pixels, image.pixels + image.pixelCount(), palette[0]);
    BmpPicture picture(h, image);
    int64_t x = 0, r = 0;
    auto put = [&](unsigned index) {
        // The wrap waits for the next pixel. A run that exactly fills a row leaves x at the width,
        // so the end-of-line code after it moves down one row and not two.
        if (x >= h.width) {
            x = 0;
            ++r;
        }
        if (r >= h.height)
            return false;
        picture.row(r)[x++] = palette[index];
        return true;
    };
    size_t p = h.dataOffset;
    while (in.has(p, 2) && r < h.height) {
        unsigned count = in.data[p], value = in.data[p + 1];
        p += 2;
        if (count > 0) {
            // A run in RLE4 alternates two colours, high half first: count 5 with value 0x12 gives
            // 1 2 1 2 1.
            for (unsigned i = 0; i < count; ++i)
                if (!put(rle8 ? value : (i & 1) ? value & 15 : value >> 4))
                    return;
            continue;
        }
        // A zero count makes the second byte a command: 0 ends the row, 1 ends the picture, 2
        // moves the position, and larger values count the literal pixels that follow.
        switch (value) {
        case 0:
            x = 0;
            ++r;
            break;
        case 1:
            return;
        case 2:
            if (!in.has(p, 2))
                return;
            // The column is held at the width, so the next pixel starts a new row. The row may
            // pass the height; the loop test then stops.
            x = std::min<int64_t>(x + in.data[p], h.width);
            r += in.data[p + 1];
            p += 2;
            break;
        default: {
            size_t bytes = rle8 ? value : (value + 1) / 2;
            for (unsigned i = 0; i < value; ++i) {
                size_t at = p + (rle8 ? i : i / 2);
                if (!in.has(at, 1))
                    return;
                unsigned byte = in.data[at];
                if (!put(rle8 ? byte : (i & 1) ? byte & 15 : byte >> 4))
                    return;
            }
            // Literal data is padded to an even length: 5 pixels in RLE4 fill 3 bytes, and 4 are
            // skipped.
            p += (bytes + 1) & ~size_t(1);
            break;
        }
        }
    }
}

} // namespace

bool KImageHandlerBmp::decodeImage(const unsigned char *data, size_t size, KImageData &record)
{
    ByteView in{data, size};
    BmpHeader h;
    if (!readHeader(in, h))
        return false;
    KImageData image;
    uint32_t masks[3] = {};
    switch (h.compression) {
    case kRgb:
        if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32) {
            logMessage("BMP: unsupported bit depth of %d for uncompressed data", h.bits);
            return false;
        }
        // Allocation has to come first in this condition, since decodeUncompressed writes straight
        // into image.pixels.
        if (!allocateImageData(image, h.width, static_cast<int32_t>(h.height)) ||
            !decodeUncompressed(in, h, readPalette(in, h), nullptr, image))
            return false;
        break;
    case kRle8:
    case kRle4: {
        int wanted = h.compression == kRle8 ? 8 : 4;
        if (h.bits != wanted) {
            logMessage("BMP: unsupported bit depth of %d for RLE%d method", h.bits, wanted);
            return false;
        }
        if (!allocateImageData(image, h.width, static_cast<int32_t>(h.height)))
            return false;
        decodeRunLength(in, h, readPalette(in, h), image);
        break;
    }
    case kBitfields: {
        if (h.bits != 16 && h.bits != 32) {
            logMessage("BMP: unsupported bit depth of %d for bitfields method", h.bits);
            return false;
        }
        // The masks begin right after the first 40 header bytes, at 14 + 40 = 54, whether they
        // follow a short header or belong to a longer one.
        if (!in.has(54, 12)) {
            logMessage("BMP: file is too short");
            return false;
        }
        for (int i = 0; i < 3; ++i)
            masks[i] = in.u32(54 + 4 * i);
        static const uint32_t known[4][3] = {
            {0x7C00, 0x3E0, 0x1F}, {0xF800, 0x7E0, 0x1F}, {0xFF000000u, 0xFF0000, 0xFF00}, {0xFF0000, 0xFF00, 0xFF}};
        int kind = -1;
        for (int k = 0; k < 4; ++k)
            if (std::equal(masks, masks + 3, known[k]))
                kind = k;
        // The first two mask sets belong to 16-bit pixels and the last two to 32-bit ones; a set
        // paired with the other depth is refused.
        if (kind < 0 || (kind < 2) != (h.bits == 16)) {
            logMessage("BMP: unsupported bitfield masks 0x%X 0x%X 0x%X for %d bits", masks[0], masks[1], masks[2],
                       h.bits);
            return false;
        }
        if (!allocateImageData(image, h.width, static_cast<int32_t>(h.height)) ||
            !decodeUncompressed(in, h, Palette{}, masks, image))
            return false;
        break;
    }
    default:
        logMessage("BMP: unsupported compression method %d", h.compression);
        return false;
    }
    record = std::move(image);
    return true;
}

bool KImageHandlerBmp::encodeImage(unsigned char *&data, size_t &size, const KImageData &record, int)
{
    if (!checkEncodable("BMP", record))
        return false;
    int bytesPerPixel = record.hasAlpha ? 4 : 3;
    // Rounds the row up to 4 bytes: 5 pixels of 3 bytes make 15, stored as 16.
    size_t stride = (static_cast<size_t>(record.width) * bytesPerPixel + 3) & ~size_t(3);
    size_t fileSize = 54 + stride * record.height;
    std::vector<unsigned char> out;
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    putLE32(out, static_cast<uint32_t>(fileSize));
    putLE32(out, 0);
    putLE32(out, 54);
    putLE32(out, 40);
    putLE32(out, static_cast<uint32_t>(record.width));
    // The height is written as a positive number, which declares bottom-up rows; the loop below
    // must therefore start with the last row.
    putLE32(out, static_cast<uint32_t>(record.height));
    putLE16(out, 1);
    putLE16(out, bytesPerPixel * 8);
    // Alpha pictures are also written as plain 32-bit data, which decodeImage reads back with the
    // fourth byte as alpha.
    putLE32(out, kRgb);
    putLE32(out, 0);
    putLE32(out, 2835);
    putLE32(out, 2835);
    putLE32(out, 0);
    putLE32(out, 0);
    for (int32_t y = record.height - 1; y >= 0; --y) {
        const uint32_t *src = record.pixels + static_cast<size_t>(y) * record.width;
        size_t rowStart = out.size();
        for (int32_t x = 0; x < record.width; ++x) {
            uint32_t v = src[x];
            out.push_back(static_cast<unsigned char>(v >> 16));
            out.push_back(static_cast<unsigned char>(v >> 8));
            out.push_back(static_cast<unsigned char>(v));
            if (bytesPerPixel == 4)
                out.push_back(static_cast<unsigned char>(v >> 24));
        }
        out.resize(rowStart + stride, 0);
    }
    handOver(out, data, size);
    return true;
}
