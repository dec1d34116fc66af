/*
 * Turns a CgBI file into a PNG that libpng can read and mends the colours once it is decoded.
 * rewriteCgbiPng lists the chunks, joins the IDAT bodies, inflates them as raw deflate, wraps the
 * result in a zlib stream and writes the chunks out again without CgBI and with fresh checksums.
 * The chunk list points into the input buffer, so that buffer must live until the rewrite returns.
 * For a file reported as kCgbi, restoreCgbiPixels still has to run on the decoded image.
 */
#include "engine/image/png_cgbi.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace {

uint32_t readBE32(const unsigned char *p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

void putBE32(std::vector<unsigned char> &out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void putChunk(std::vector<unsigned char> &out, const char *type, const unsigned char *body, size_t length)
{
    putBE32(out, static_cast<uint32_t>(length));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body, body + length);
    // The checksum covers the type and the body but not the length, so it starts after the four
    // length bytes.
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(4 + length));
    putBE32(out, static_cast<uint32_t>(crc));
}

struct Chunk {
    uint32_t length;
    const unsigned char *type;
    const unsigned char *body;
};

// The walk stops at the first chunk that does not fit in the data.
std::vector<Chunk> listChunks(const unsigned char *data, size_t size)
{
    std::vector<Chunk> chunks;
    // Chunks start after the 8-byte signature. The caller must have checked that size is at least
    // 8, because size - p is unsigned and would wrap.
    size_t p = 8;
    while (size - p >= 12) {
        uint32_t length = readBE32(data + p);
        // The 12 bytes are the length, type and checksum around a body. Comparing with what is
        // left, instead of adding to p, cannot overflow for a huge length.
        if (length > size - p - 12)
            break;
        chunks.push_back({length, data + p + 4, data + p + 8});
        p += 12 + static_cast<size_t>(length);
    }
    return chunks;
}

bool isType(const Chunk &c, const char *type)
{
    return std::memcmp(c.type, type, 4) == 0;
}

// Size of the filtered image data that the header describes; 0 when the
// header is unusable. This bounds the inflate.
size_t filteredDataSize(const Chunk &header)
{
    if (header.length < 13)
        return 0;
    uint32_t width = readBE32(header.body), height = readBE32(header.body + 4);
    int depth = header.body[8], colourType = header.body[9], interlace = header.body[12];
    int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 3 ? 1 : colourType == 4 ? 2 : 4;
    if (!isAcceptedImageSize(width, height) || depth < 1 || depth > 16)
        return 0;
    uint64_t bitsPerPixel = static_cast<uint64_t>(channels) * depth;
    // Each row has one filter byte before its pixels, which are rounded up to whole bytes: 10
    // pixels of 1 bit give 1 + 2 = 3 bytes. A pass without columns or rows takes no space at all.
    auto passBytes = [&](uint64_t w, uint64_t h) { return w == 0 || h == 0 ? 0 : h * (1 + (w * bitsPerPixel + 7) / 8); };
    if (!interlace)
        return passBytes(width, height);
    static const int x0[7] = {0, 4, 0, 2, 0, 1, 0}, y0[7] = {0, 0, 4, 0, 2, 0, 1};
    static const int dx[7] = {8, 8, 4, 4, 2, 2, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    // Pass sizes are rounded up from the pass's first column or row. Pass 1 starts at column 4 in
    // steps of 8, so a width of 5 gives (5 + 7 - 4) / 8 = 1 column and a width of 4 gives 0.
    for (int pass = 0; pass < 7; ++pass)
        total += passBytes((width + dx[pass] - 1 - x0[pass]) / dx[pass], (height + dy[pass] - 1 - y0[pass]) / dy[pass]);
    return total;
}

bool broken(const char *why)
{
    logMessage("PNG: library error: %s", why);
    return false;
}

// Inflates the raw deflate stream into at most limit bytes.
bool inflateRaw(const std::vector<unsigned char> &packed, size_t limit, std::vector<unsigned char> &out)
{
    z_stream z{};
    // Negative window bits make zlib expect raw deflate, without a header or checksum.
    if (inflateInit2(&z, -15) != Z_OK)
        return broken("CgBI inflate failed to start");
    out.resize(limit);
    z.next_in = const_cast<Bytef *>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(limit);
    int result = inflate(&z, Z_FINISH);
    size_t produced = limit - z.avail_out;
    inflateEnd(&z);
    // Z_BUF_ERROR means that the output was full or the input ran out; what was produced by then
    // is kept.
    if (result != Z_STREAM_END && result != Z_BUF_ERROR && !(result == Z_OK && produced == limit))
        return broken("CgBI image data is corrupt");
    out.resize(produced);
    return true;
}

} // namespace

CgbiScan rewriteCgbiPng(const unsigned char *data, size_t size, std::vector<unsigned char> &standard)
{
    static const unsigned char signature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    if (size < 8 || std::memcmp(data, signature, 8) != 0)
        return CgbiScan::kStandard;
    std::vector<Chunk> chunks = listChunks(data, size);
    bool cgbi = false;
    for (const Chunk &c : chunks) {
        if (isType(c, "IDAT"))
            break;
        if (isType(c, "CgBI")) {
            if (c.length != 4) {
                broken("Incorrect CgBI chunk length");
                return CgbiScan::kBroken;
            }
            cgbi = true;
        }
    }
    if (!cgbi)
        return CgbiScan::kStandard;

    const Chunk *header = nullptr;
    std::vector<unsigned char> packed;
    for (const Chunk &c : chunks) {
        if (isType(c, "IHDR") && !header)
            header = &c;
        if (isType(c, "IDAT"))
            packed.insert(packed.end(), c.body, c.body + c.length);
    }
    size_t limit = header ? filteredDataSize(*header) : 0;
    if (limit == 0) {
        broken("CgBI image without a usable header");
        return CgbiScan::kBroken;
    }
    std::vector<unsigned char> filtered;
    if (!inflateRaw(packed, limit, filtered))
        return CgbiScan::kBroken;
    // Stored blocks: the data is only repacked for libpng, not compressed again.
    std::vector<unsigned char> zlibStream(compressBound(filtered.size()));
    uLongf zlibSize = zlibStream.size();
    if (compress2(zlibStream.data(), &zlibSize, filtered.data(), filtered.size(), Z_NO_COMPRESSION) != Z_OK) {
        broken("CgBI image data could not be repacked");
        return CgbiScan::kBroken;
    }
    standard.assign(signature, signature + 8);
    bool dataWritten = false;
    for (const Chunk &c : chunks) {
        if (isType(c, "CgBI"))
            continue;
        if (isType(c, "IDAT")) {
            // The image data is now a single stream, so the first IDAT carries it and the later
            // ones are dropped.
            if (!dataWritten)
                putChunk(standard, "IDAT", zlibStream.data(), zlibSize);
            dataWritten = true;
            continue;
        }
        putChunk(standard, reinterpret_cast<const char *>(c.type), c.body, c.length);
    }
    return CgbiScan::kCgbi;
}

void restoreCgbiPixels(KImageData &image)
{
    uint32_t *p = image.pixels, *end = image.pixels + image.pixelCount();
    for (; p != end; ++p) {
        uint32_t v = *p;
        uint32_t b = v & 0xFF, g = (v >> 8) & 0xFF, r = (v >> 16) & 0xFF, a = v >> 24;
        // Dividing by alpha restores the full colour: 64 at alpha 128 becomes 64 * 255 / 128 =
        // 127. A colour above its alpha would pass 255 and is cut there. Alpha 0 is left out
        // because it cannot be divided by.
        if (image.hasAlpha && a != 0) {
            r = std::min<uint32_t>(r * 255 / a, 255);
            g = std::min<uint32_t>(g * 255 / a, 255);
            b = std::min<uint32_t>(b * 255 / a, 255);
        }
        *p = packPixel(r, g, b, a);
    }
}
