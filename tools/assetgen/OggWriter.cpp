#include "tools/assetgen/AudioWriters.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vorbis/vorbisenc.h>

namespace assetgen {

namespace {

// The encoder's state, cleared in reverse order of creation.
struct VorbisEncoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool analysing = false;

    VorbisEncoder()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~VorbisEncoder()
    {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

bool writePages(ogg_stream_state &stream, FILE *file, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) !=
                static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) != static_cast<size_t>(page.body_len))
            return false;
    }
    return true;
}

// Moves every finished block through the encoder into pages.
bool drain(VorbisEncoder &e, FILE *file)
{
    ogg_packet packet;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            if (!writePages(e.stream, file, false))
                return false;
        }
    }
    return true;
}

} // namespace

bool writeOggVorbis(const std::string &path, const std::vector<float> &samples, int channels, int rate,
                    float quality, uint32_t serial, std::string &error)
{
    VorbisEncoder e;
    if (vorbis_encode_init_vbr(&e.info, channels, rate, quality) != 0) {
        error = "the Vorbis encoder refuses " + std::to_string(channels) + " channels at " + std::to_string(rate) +
                " Hz";
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, static_cast<int>(serial & 0x7FFFFFFF));
    e.analysing = true;

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentHeader);
    ogg_stream_packetin(&e.stream, &codeHeader);
    bool ok = writePages(e.stream, file.get(), true);

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    constexpr size_t kChunk = 1024;
    for (size_t start = 0; ok && start < frames; start += kChunk) {
        const size_t n = std::min(kChunk, frames - start);
        float **buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = samples[(start + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        ok = drain(e, file.get());
    }
    vorbis_analysis_wrote(&e.dsp, 0);
    ok = ok && drain(e, file.get()) && writePages(e.stream, file.get(), true);
    if (!ok)
        error = "cannot write " + path;
    return ok;
}

} // namespace assetgen
