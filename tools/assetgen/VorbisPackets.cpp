/*
 * Feeds interleaved float samples to libvorbis and collects the packets it produces. The stream
 * must be opened successfully before any samples are encoded, since opening sets the channel count
 * and the analysis state. Encoding also ends the stream, so one encoder object serves one stream.
 */
#include "tools/assetgen/VorbisPackets.h"

#include "tools/assetgen/OggPages.h"

#include <algorithm>
#include <vorbis/vorbisenc.h>

namespace assetgen {

// The encoder's state, cleared in reverse order of creation.
struct VorbisPacketEncoder::State {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    // Tells the destructor whether the dsp and block were set up; it stays false if opening fails
    // or never happens.
    bool analysing = false;

    State()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~State()
    {
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    // Moves every finished block through the encoder into packets.
    void drain(std::vector<EncodedPacket> &out)
    {
        ogg_packet packet;
        // Each block is analysed, handed to the bitrate manager and then collected as packets. The
        // null argument leaves packet output to that manager. Packets point into library memory
        // and are copied at once.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
                out.push_back(copyPacket(packet));
        }
    }
};

VorbisPacketEncoder::VorbisPacketEncoder() : m_state(std::make_unique<State>()) {}

VorbisPacketEncoder::~VorbisPacketEncoder() = default;

bool VorbisPacketEncoder::open(int channels, int rate, float quality, std::string &error)
{
    if (vorbis_encode_init_vbr(&m_state->info, channels, rate, quality) != 0) {
        error = "the Vorbis encoder refuses " + std::to_string(channels) + " channels at " + std::to_string(rate) +
                " Hz";
        return false;
    }
    m_channels = channels;
    vorbis_analysis_init(&m_state->dsp, &m_state->info);
    vorbis_block_init(&m_state->dsp, &m_state->block);
    m_state->analysing = true;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&m_state->dsp, &m_state->comment, &header, &commentHeader, &codeHeader);
    // Identification, comment and setup header, in the order a decoder must receive them.
    m_headers = {copyPacket(header), copyPacket(commentHeader), copyPacket(codeHeader)};
    return true;
}

std::vector<EncodedPacket> VorbisPacketEncoder::encodeAll(const std::vector<float> &samples)
{
    std::vector<EncodedPacket> packets;
    // Counts samples per channel; an incomplete last group is dropped, so 7 samples in stereo give
    // 3.
    const size_t frames = samples.size() / static_cast<size_t>(m_channels);
    constexpr size_t kChunk = 1024;
    for (size_t start = 0; start < frames; start += kChunk) {
        const size_t n = std::min(kChunk, frames - start);
        float **buffer = vorbis_analysis_buffer(&m_state->dsp, static_cast<int>(n));
        // Splits the interleaved input into one array per channel: in stereo, i = 1 and c = 1 of
        // the chunk at 1024 read sample 2051.
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < m_channels; ++c)
                buffer[c][i] = samples[(start + i) * static_cast<size_t>(m_channels) + static_cast<size_t>(c)];
        vorbis_analysis_wrote(&m_state->dsp, static_cast<int>(n));
        m_state->drain(packets);
    }
    // A count of 0 signals the end of the input, which releases the remaining blocks and marks the
    // last packet.
    vorbis_analysis_wrote(&m_state->dsp, 0);
    m_state->drain(packets);
    return packets;
}

} // namespace assetgen
