#include "tools/assetgen/Generator.h"
#include "tools/assetgen/OutputFile.h"
#include "tools/assetgen/Raster.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace assetgen {

namespace {

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, mono, no CRC: 417 bytes and 1152
// samples a frame. Zero side information and no main data decode as silence.
constexpr uint8_t kSilentFrameHeader[] = {0xFF, 0xFB, 0x90, 0xC0};
constexpr int kSilentFrameBytes = 417;
constexpr int kSamplesPerFrame = 1152;
constexpr int kSampleRate = 44100;

std::vector<uint8_t> silentMp3(int milliseconds)
{
    const int frames = std::max(1, milliseconds * kSampleRate / 1000 / kSamplesPerFrame);
    std::vector<uint8_t> bytes;
    for (int frame = 0; frame < frames; ++frame) {
        bytes.insert(bytes.end(), std::begin(kSilentFrameHeader), std::end(kSilentFrameHeader));
        bytes.resize(bytes.size() + kSilentFrameBytes - sizeof kSilentFrameHeader, 0);
    }
    return bytes;
}

} // namespace

// blob <path> from=empty|garbage [size=4096]: files that readers must refuse;
// garbage is fixed-seed random bytes. from=silent_mp3 [ms=1000]: a playable
// MP3 of silence, for files the game only copies.
bool writeBlobEntry(const AssetEntry &entry, GeneratorContext &context)
{
    const std::string from = entry.option("from");
    const int size = entry.intOption("size", 4096);
    if ((from != "empty" && from != "garbage" && from != "silent_mp3") || size < 0) {
        context.fail(entry, "expected: blob <path> from=empty|garbage|silent_mp3 [size=] [ms=]");
        return false;
    }
    std::vector<uint8_t> bytes;
    if (from == "garbage") {
        std::mt19937 random(hashText(entry.fields[0]));
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(random() & 0xFF));
    } else if (from == "silent_mp3") {
        bytes = silentMp3(entry.intOption("ms", 1000));
    }
    std::string error;
    if (!writeBytes(context.prepareOutput(entry.fields[0]), bytes, error)) {
        context.fail(entry, error);
        return false;
    }
    return true;
}

} // namespace assetgen
