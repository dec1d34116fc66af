/*
 * Walks the chunks of a RIFF/WAVE image, taking the format from "fmt " and appending the "data"
 * bytes to pcm. Other chunks are skipped by their length, and the walk ends once both were found,
 * in either order.
 */
#include "engine/sound/wav_parser.h"

#include <algorithm>
#include <cstring>

namespace {

uint16_t read16(const uint8_t *p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t read32(const uint8_t *p)
{
    // Each byte is widened first, as shifting a promoted int by 24 could reach its sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

constexpr uint64_t kChunkHeader = 8;
constexpr uint64_t kFmtFields = 16;

} // namespace

bool parseWav(const uint8_t *data, size_t size, KWaveFormat &format, std::vector<uint8_t> &pcm)
{
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    // Offsets are 64-bit so that chunk sizes near 4 GB cannot wrap around.
    const uint64_t end = std::min<uint64_t>(size, uint64_t{read32(data + 4)} + 8);
    bool haveFormat = false, haveData = false;
    for (uint64_t pos = 12; pos + kChunkHeader <= end && !(haveFormat && haveData);) {
        const uint8_t *chunk = data + pos;
        const uint64_t length = read32(chunk + 4);
        const uint64_t body = pos + kChunkHeader;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // A longer chunk is accepted and its extra bytes are skipped.
            if (length < kFmtFields || body + kFmtFields > size)
                return false;
            const uint16_t channels = read16(chunk + 10);
            const uint32_t rate = read32(chunk + 12);
            const uint16_t bits = read16(chunk + 22);
            const uint32_t blockAlign = uint32_t{channels} * bits / 8;
            // setPcm stores the block size in 16 bits, so a larger one would be truncated there.
            if (blockAlign == 0 || blockAlign > 0xFFFF)
                return false;
            format.setPcm(channels, rate, bits);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A length running past the array is cut at its end.
            const uint64_t stop = std::min<uint64_t>(body + length, size);
            if (body < stop)
                pcm.insert(pcm.end(), data + body, data + stop);
            haveData = true;
        }
        // A "fmt " chunk at 12 with length 16 has its body at 20, so the next chunk starts at 36.
        pos = body + length;
    }
    // Without a "data" chunk the result is still true, with nothing appended.
    return haveFormat;
}
