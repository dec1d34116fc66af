#pragma once
// Writers of the generated sound files. Both are deterministic: the same
// samples always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A 16-bit PCM RIFF WAVE file of interleaved samples in -1..1.
bool writeWav16(const std::string &path, const std::vector<float> &samples, int channels, int rate,
                std::string &error);

// An Ogg Vorbis file through the libvorbis encoder at the given VBR quality
// (-0.1..1); serial is the Ogg stream's serial number.
bool writeOggVorbis(const std::string &path, const std::vector<float> &samples, int channels, int rate,
                    float quality, uint32_t serial, std::string &error);

} // namespace assetgen
