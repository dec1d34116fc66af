/*
 * Encodes interleaved samples as Vorbis and stores them as one Ogg stream, header packets before
 * audio packets.
 */
#include "tools/assetgen/AudioWriters.h"
#include "tools/assetgen/OggPages.h"
#include "tools/assetgen/VorbisPackets.h"

#include <cstdio>
#include <memory>

namespace assetgen {

bool writeOggVorbis(const std::string &path, const std::vector<float> &samples, int channels, int rate,
                    float quality, uint32_t serial, std::string &error)
{
    VorbisPacketEncoder encoder;
    if (!encoder.open(channels, rate, quality, error))
        return false;
    // Opened only after the encoder accepts the settings, so a rejected rate does not truncate an
    // existing file.
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    OggPageWriter stream(serial);
    for (const auto &header : encoder.headers())
        stream.add(header);
    // The flush closes the header pages, since Ogg Vorbis requires audio to begin on a fresh page.
    bool ok = stream.write(file.get(), true);
    for (const auto &packet : encoder.encodeAll(samples)) {
        stream.add(packet);
        ok = ok && stream.write(file.get(), false);
    }
    ok = ok && stream.write(file.get(), true);
    if (!ok)
        error = "cannot write " + path;
    return ok;
}

} // namespace assetgen
