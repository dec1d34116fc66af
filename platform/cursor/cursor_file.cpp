/*
 * Turns the bytes of a cursor file into one top-down RGBA picture with its hotspot.
 * parseCursorFile checks the directory, picks an entry and confines it to the data; readBitmap
 * then validates the header and sizes and records where palette, colours and mask lie. decode does
 * no bounds checks on those areas, so it may run only after readBitmap has succeeded.
 */
#include "platform/cursor/cursor_file.h"

#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint16_t kCursorType = 2;
constexpr int kPreferredSide = 32;
constexpr int kMaxSide = 256;
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint16_t read16(const unsigned char *p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Bytes are combined one by one, so the data needs no alignment and the host's byte order does not
// matter.
uint32_t read32(const unsigned char *p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Bitmap rows are padded to whole 32-bit words.
size_t rowBytes(int width, int bits)
{
    // A mask row 33 pixels wide takes (33 + 31) / 32 * 4 = 8 bytes.
    return (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32 * 4;
}

uint32_t rgba(unsigned blue, unsigned green, unsigned red, unsigned alpha)
{
    // Red goes in the lowest byte, which a little-endian machine stores first.
    return red | green << 8 | blue << 16 | alpha << 24;
}

// The directory entry to read: the one of the preferred size, else the first.
const unsigned char *chooseEntry(const unsigned char *entries, size_t count)
{
    // The caller guarantees at least one entry, since the fallback is the first.
    for (size_t i = 0; i < count; ++i) {
        const unsigned char *entry = entries + i * kEntrySize;
        if (entry[0] == kPreferredSide && entry[1] == kPreferredSide)
            return entry;
    }
    return entries;
}

// The pointers refer into the caller's file data, which must outlive this struct.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bits = 0;
    const unsigned char *palette = nullptr;
    size_t paletteCount = 0;
    const unsigned char *colour = nullptr; // bottom row first
    const unsigned char *mask = nullptr;   // bottom row first
};

CursorFileError readBitmap(const unsigned char *picture, size_t available, Bitmap &bitmap)
{
    // A PNG picture has no bitmap header, so its signature is tested before any header field is
    // read.
    if (available >= sizeof kPngSignature && std::memcmp(picture, kPngSignature, sizeof kPngSignature) == 0)
        return CursorFileError::UnsupportedImage;
    if (available < kInfoHeaderSize)
        return CursorFileError::Truncated;
    uint32_t headerSize = read32(picture);
    // Longer headers are accepted: only the first 40 bytes are interpreted, and the palette is
    // taken to start after the stated size.
    if (headerSize < kInfoHeaderSize)
        return CursorFileError::UnsupportedImage;
    if (headerSize > available)
        return CursorFileError::Truncated;
    auto width = static_cast<int32_t>(read32(picture + 4));
    // The height counts the colour bitmap and the mask below it.
    auto doubleHeight = static_cast<int32_t>(read32(picture + 8));
    int bits = read16(picture + 14);
    uint32_t compression = read32(picture + 16);
    uint32_t coloursUsed = read32(picture + 32);
    if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return CursorFileError::UnsupportedImage;
    // A stored height of 64 means a picture 32 rows high. Negative heights fail the check below.
    int height = doubleHeight / 2;
    // These limits also keep the size sums below small: 256 x 256 at 32 bits is 262144 bytes.
    if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide)
        return CursorFileError::BadSize;

    size_t paletteCount = 0;
    if (bits <= 8) {
        size_t full = size_t{1} << bits;
        // Zero colours used means the full palette, 16 entries at 4 bits.
        paletteCount = coloursUsed == 0 ? full : coloursUsed;
        if (paletteCount > full)
            return CursorFileError::UnsupportedImage;
    }
    size_t colourSize = rowBytes(width, bits) * static_cast<size_t>(height);
    size_t maskSize = rowBytes(width, 1) * static_cast<size_t>(height);
    // The mask is required even for 32-bit pictures, whose alpha may turn out to be unused.
    size_t needed = headerSize + paletteCount * 4 + colourSize + maskSize;
    if (needed > available)
        return CursorFileError::Truncated;

    bitmap.width = width;
    bitmap.height = height;
    bitmap.bits = bits;
    bitmap.palette = picture + headerSize;
    bitmap.paletteCount = paletteCount;
    bitmap.colour = bitmap.palette + paletteCount * 4;
    bitmap.mask = bitmap.colour + colourSize;
    return CursorFileError::None;
}

// Alpha is 0 for every depth but 32; decode then sets it from the mask.
uint32_t colourAt(const Bitmap &bitmap, const unsigned char *row, int x)
{
    switch (bitmap.bits) {
    case 32:
        return rgba(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
    case 24:
        return rgba(row[3 * x], row[3 * x + 1], row[3 * x + 2], 0);
    default: {
        int perByte = 8 / bitmap.bits;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        int shift = 8 - bitmap.bits * (x % perByte + 1);
        size_t index = (row[x / perByte] >> shift) & ((1u << bitmap.bits) - 1);
        // A palette may hold fewer colours than the depth can index; an index past its end gives
        // black.
        if (index >= bitmap.paletteCount)
            return 0;
        const unsigned char *entry = bitmap.palette + index * 4;
        return rgba(entry[0], entry[1], entry[2], 0);
    }
    }
}

// A 32-bit picture whose alpha bytes are all zero is an older picture that
// relies on its mask, like every picture of fewer bits.
bool hasAlphaChannel(const Bitmap &bitmap)
{
    if (bitmap.bits != 32)
        return false;
    size_t stride = rowBytes(bitmap.width, 32);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.colour[static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x) + 3] != 0)
                return true;
    return false;
}

void decode(const Bitmap &bitmap, CursorPicture &out)
{
    bool alpha = hasAlphaChannel(bitmap);
    size_t colourStride = rowBytes(bitmap.width, bitmap.bits);
    size_t maskStride = rowBytes(bitmap.width, 1);
    out.width = bitmap.width;
    out.height = bitmap.height;
    out.pixels.assign(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height), 0);
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows are stored bottom first, so in a picture 32 rows high target row 0 reads source row
        // 31.
        auto source = static_cast<size_t>(bitmap.height - 1 - y);
        const unsigned char *colourRow = bitmap.colour + source * colourStride;
        const unsigned char *maskRow = bitmap.mask + source * maskStride;
        uint32_t *target = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.width);
        for (int x = 0; x < bitmap.width; ++x) {
            uint32_t pixel = colourAt(bitmap, colourRow, x);
            if (!alpha) {
                // Screen-inverting pixels (mask set over a colour) cannot be
                // shown by a colour cursor; they become transparent too.
                bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
                // A clear mask bit makes the pixel opaque. Pixel x = 10 has its bit in byte 1,
                // shifted down by 5.
                pixel = transparent ? 0 : pixel | 0xFF000000u;
            }
            target[x] = pixel;
        }
    }
}

int clampToSide(int value, int side)
{
    return value < 0 ? 0 : value >= side ? side - 1 : value;
}

} // namespace

CursorFileError parseCursorFile(const unsigned char *data, size_t size, CursorPicture &out)
{
    // Emptied before any check, so every error return leaves no old picture behind.
    out = CursorPicture{};
    if (!data || size < kDirectorySize)
        return CursorFileError::Truncated;
    if (read16(data) != 0 || read16(data + 2) != kCursorType)
        return CursorFileError::NotACursor;
    size_t count = read16(data + 4);
    if (count == 0)
        return CursorFileError::NoPicture;
    if (kDirectorySize + count * kEntrySize > size)
        return CursorFileError::Truncated;

    const unsigned char *entry = chooseEntry(data + kDirectorySize, count);
    size_t length = read32(entry + 8);
    size_t offset = read32(entry + 12);
    // Subtracting after the offset test avoids the overflow that offset + length could have where
    // size_t is 32 bits.
    if (offset > size || length > size - offset)
        return CursorFileError::Truncated;
    Bitmap bitmap;
    // The bitmap is limited to the length its entry states, not to the rest of the file.
    if (CursorFileError error = readBitmap(data + offset, length, bitmap); error != CursorFileError::None)
        return error;

    CursorPicture picture;
    decode(bitmap, picture);
    // In cursor entries the words at 4 and 6 hold the hotspot. Clamping uses the decoded size, so
    // 40 in a picture 32 wide becomes 31.
    picture.hotspotX = clampToSide(read16(entry + 4), picture.width);
    picture.hotspotY = clampToSide(read16(entry + 6), picture.height);
    out = std::move(picture);
    return CursorFileError::None;
}

} // namespace platform
