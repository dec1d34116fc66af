/*
 * Builds a complete 16-bit PCM WAV file in memory, a 44-byte header followed by the samples, and
 * writes it in one go.
 */
#include "tools/assetgen/AudioWriters.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace assetgen {

namespace {

void put16(std::string &out, uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}

// Low half first, whatever the host's byte order: 44100 becomes 44 AC 00 00.
void put32(std::string &out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

bool writeWav16(const std::string &path, const std::vector<float> &samples, int channels, int rate,
                std::string &error)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    std::string bytes = "RIFF";
    // Counts everything after the first 8 bytes: 1000 samples give 2036.
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1); // integer PCM
    put16(bytes, static_cast<uint32_t>(channels));
    put32(bytes, static_cast<uint32_t>(rate));
    put32(bytes, static_cast<uint32_t>(rate) * blockAlign);
    put16(bytes, blockAlign);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataBytes);
    // Scaling by 32767 keeps both ends symmetric: -1.0 becomes -32767, stored as 01 80.
    for (float s : samples)
        put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream failed, so this check covers both.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace assetgen
