#pragma once
// One logical Ogg stream: packets go in, pages come out.
#include "tools/assetgen/VorbisPackets.h"

#include <cstdio>
#include <ogg/ogg.h>
#include <vector>

namespace assetgen {

struct OggPageBytes {
    std::vector<uint8_t> bytes; // header and body
    int64_t granulePosition = -1;
};

// A packet of the Ogg library, copied out of the encoder's memory.
EncodedPacket copyPacket(const ogg_packet &packet);

class OggPageWriter {
public:
    explicit OggPageWriter(uint32_t serial);
    ~OggPageWriter();
    OggPageWriter(const OggPageWriter &) = delete;
    OggPageWriter &operator=(const OggPageWriter &) = delete;

    // Packets are numbered in the order added; the first begins the stream.
    void add(const EncodedPacket &packet);
    // The finished pages; with flush, also the one being filled.
    std::vector<OggPageBytes> takePages(bool flush);
    // Writes the finished pages (with flush, all) to the file.
    bool write(FILE *file, bool flush);

private:
    ogg_stream_state m_stream{};
    int64_t m_packetNumber = 0;
};

} // namespace assetgen
