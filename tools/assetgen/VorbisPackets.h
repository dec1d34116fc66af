#pragma once
// The Vorbis encoder as a source of packets, for the Ogg sound files and for
// the soundtracks of the generated videos.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

struct EncodedPacket {
    std::vector<uint8_t> bytes;
    int64_t granulePosition = -1; // samples per channel up to the packet's end
    bool endOfStream = false;
};

class VorbisPacketEncoder {
public:
    VorbisPacketEncoder();
    ~VorbisPacketEncoder();
    VorbisPacketEncoder(const VorbisPacketEncoder &) = delete;
    VorbisPacketEncoder &operator=(const VorbisPacketEncoder &) = delete;

    // Starts a VBR stream; false with a message when the encoder refuses.
    bool open(int channels, int rate, float quality, std::string &error);
    // The three header packets.
    const std::vector<EncodedPacket> &headers() const { return m_headers; }
    // Encodes the interleaved samples and ends the stream: every audio packet.
    std::vector<EncodedPacket> encodeAll(const std::vector<float> &samples);

private:
    struct State;
    std::unique_ptr<State> m_state;
    int m_channels = 0;
    std::vector<EncodedPacket> m_headers;
};

} // namespace assetgen
