/*
 * Encodes a raster as a CgBI PNG in memory and works out, in the same pass, the pixels a reader
 * will recover. Each row is premultiplied, reordered and gathered behind its filter byte; the
 * whole buffer is then compressed at once and wrapped into chunks.
 */
#include "tools/assetgen/CgbiWriter.h"

#include <algorithm>
#include <zlib.h>

namespace assetgen {
namespace {

void putBE32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void putChunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &body)
{
    putBE32(out, static_cast<uint32_t>(body.size()));
    // The checksum covers the type and the body but not the length, so it starts here.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBE32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

std::vector<uint8_t> rawDeflate(const std::vector<uint8_t> &data)
{
    z_stream z{};
    // Negative window bits make zlib leave out its header and checksum.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // The bound is large enough for one deflate call to finish the stream; the buffer is cut to
    // the real size afterwards.
    std::vector<uint8_t> out(deflateBound(&z, data.size()));
    z.next_in = const_cast<Bytef *>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

uint8_t premultiply(uint8_t c, uint8_t a)
{
    // Adding 127 rounds to the nearest value.
    return static_cast<uint8_t>((c * a + 127) / 255);
}

uint8_t unpremultiply(uint8_t c, uint8_t a)
{
    // Rounding loses detail: 200 at alpha 128 is stored as 100 and comes back as 199. At alpha 0
    // the division is avoided.
    return a == 0 ? c : static_cast<uint8_t>(std::min(c * 255 / a, 255));
}

} // namespace

std::vector<uint8_t> encodeCgbiPng(const Raster &raster, bool alpha, Raster &decoded)
{
    // The two rasters must be different objects, as decoded is replaced before any pixel is read.
    decoded = Raster(raster.width, raster.height);
    std::vector<uint8_t> filtered;
    for (int y = 0; y < raster.height; ++y) {
        filtered.push_back(0); // filter type None
        for (int x = 0; x < raster.width; ++x) {
            Rgba c = raster.get(x, y);
            uint8_t a = alpha ? c.a : 255;
            Rgba stored{premultiply(c.r, a), premultiply(c.g, a), premultiply(c.b, a), a};
            filtered.insert(filtered.end(), {stored.b, stored.g, stored.r});
            if (alpha)
                filtered.push_back(a);
            decoded.set(x, y, {unpremultiply(stored.r, a), unpremultiply(stored.g, a), unpremultiply(stored.b, a), a});
        }
    }
    std::vector<uint8_t> out = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    putChunk(out, "CgBI", {0x50, 0x00, 0x20, 0x02});
    std::vector<uint8_t> header;
    putBE32(header, raster.width);
    putBE32(header, raster.height);
    header.insert(header.end(), {8, static_cast<uint8_t>(alpha ? 6 : 2), 0, 0, 0});
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", rawDeflate(filtered));
    putChunk(out, "IEND", {});
    return out;
}

} // namespace assetgen
