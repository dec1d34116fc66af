/*
 * Encodes the frames of a generated clip with libtheora and merges them with an optional
 * soundtrack into one Ogg file held in memory. The encoder has to be configured first, then give
 * up its headers, and only then take frames. Header pages go straight to the output, while data
 * pages of both streams are collected first and interleaved by time at the end. A frame the
 * encoder refuses therefore leaves only header pages in the buffer.
 */
#include "tools/assetgen/OggPages.h"
#include "tools/assetgen/VideoWriters.h"

#include <memory>
#include <theora/theoraenc.h>

namespace assetgen {

namespace {

constexpr int kTheoraQuality = 48;
// The low 6 bits of a granule position count the frames since the last key frame, so they reach
// 63.
constexpr int kGranuleShift = 6;

void append(std::vector<uint8_t> &file, const std::vector<OggPageBytes> &pages)
{
    for (const auto &page : pages)
        file.insert(file.end(), page.bytes.begin(), page.bytes.end());
}

// Borrows its page: the vector it was made from must stay alive and unchanged until the merge is
// over.
struct TimedPage {
    double time;
    const OggPageBytes *page;
};

// Pages of one stream with the time their last packet ends; a page where no
// packet ends takes the time before it.
template <class TimeOf>
std::vector<TimedPage> timed(const std::vector<OggPageBytes> &pages, TimeOf timeOf)
{
    std::vector<TimedPage> out;
    // Pages before the first finished packet count as time 0. If no page has a position, all stay
    // at 0.
    double last = 0.0;
    for (const auto &page : pages) {
        if (page.granulePosition >= 0)
            last = timeOf(page.granulePosition);
        out.push_back({last, &page});
    }
    return out;
}

// Overwrites bytes in place, lowest byte last, so the buffer must already reach at + count. 320 in
// three bytes becomes 00 01 40; higher bits that do not fit are dropped.
void putBigEndian(std::vector<uint8_t> &bytes, size_t at, int count, uint32_t value)
{
    for (int i = count - 1; i >= 0; --i, value >>= 8)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value);
}

// Rewrites the identification header's picture size (with a frame of whole
// macroblocks around it, the picture at its corner) and frame rate.
void declareInHeader(const VideoRecipe &recipe, EncodedPacket &header)
{
    // 7 bytes of packet type and name, 3 of version, then the sizes.
    if (recipe.declaredWidth && recipe.declaredHeight) {
        // The frame size is stored in macroblocks of 16 pixels, rounded up: a declared width of
        // 100 gives 7, a frame 112 pixels wide.
        putBigEndian(header.bytes, 10, 2, (recipe.declaredWidth + 15) / 16);
        putBigEndian(header.bytes, 12, 2, (recipe.declaredHeight + 15) / 16);
        putBigEndian(header.bytes, 14, 3, recipe.declaredWidth);
        putBigEndian(header.bytes, 17, 3, recipe.declaredHeight);
        putBigEndian(header.bytes, 20, 1, 0);
        putBigEndian(header.bytes, 21, 1, 0);
    }
    if (recipe.declaredFps) {
        // The rate is a fraction, here n/1. Only the copied header changes; the encoder keeps
        // timing its granules by the real rate.
        putBigEndian(header.bytes, 22, 4, recipe.declaredFps);
        putBigEndian(header.bytes, 26, 4, 1);
    }
}

th_pixel_fmt pixelFormatOf(const std::string &chroma)
{
    return chroma == "444" ? TH_PF_444 : chroma == "422" ? TH_PF_422 : TH_PF_420;
}

} // namespace

bool encodeOggTheora(const VideoRecipe &recipe, const Soundtrack &sound, std::vector<uint8_t> &file,
                     std::string &error)
{
    th_info info;
    th_info_init(&info);
    // Theora frames are whole macroblocks, so a width of 100 is encoded as 112 while the picture
    // size still says 100.
    info.frame_width = static_cast<ogg_uint32_t>((recipe.width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((recipe.height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(recipe.width);
    info.pic_height = static_cast<ogg_uint32_t>(recipe.height);
    info.fps_numerator = static_cast<ogg_uint32_t>(recipe.fps);
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = pixelFormatOf(recipe.chroma);
    info.quality = kTheoraQuality;
    info.keyframe_granule_shift = kGranuleShift;
    // The deleter frees the encoder on every return path. The encoder keeps its own copy of the
    // info, which can be cleared at once.
    std::unique_ptr<th_enc_ctx, void (*)(th_enc_ctx *)> encoder(th_encode_alloc(&info), &th_encode_free);
    th_info_clear(&info);
    if (!encoder) {
        error = "the Theora encoder refuses the picture size or format";
        return false;
    }
    // At least one key frame per second. Set before encoding begins, so that libtheora can still
    // enlarge the granule shift when the distance needs more bits.
    ogg_uint32_t keyFrames = static_cast<ogg_uint32_t>(recipe.fps);
    th_encode_ctl(encoder.get(), TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &keyFrames, sizeof keyFrames);
    // The highest speed level spends the least effort on analysis; without an answer to the query
    // the default stays.
    int speed = 0;
    if (th_encode_ctl(encoder.get(), TH_ENCCTL_GET_SPLEVEL_MAX, &speed, sizeof speed) == 0)
        th_encode_ctl(encoder.get(), TH_ENCCTL_SET_SPLEVEL, &speed, sizeof speed);

    // Streams multiplexed in one Ogg file need different serial numbers, hence the two seeds.
    OggPageWriter video(recipe.seed), audio(recipe.seed + 1);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    std::vector<EncodedPacket> headers;
    // The packet's memory belongs to the encoder and is reused by later calls, so each header is
    // copied before the next one is asked for.
    while (th_encode_flushheader(encoder.get(), &comment, &packet) > 0)
        headers.push_back(copyPacket(packet));
    th_comment_clear(&comment);
    declareInHeader(recipe, headers[0]);

    // Each stream's first header alone on its beginning page, then the rest.
    file.clear();
    video.add(headers[0]);
    append(file, video.takePages(true));
    if (sound.present()) {
        audio.add(sound.headers[0]);
        append(file, audio.takePages(true));
    }
    for (size_t i = 1; i < headers.size(); ++i)
        video.add(headers[i]);
    // Flushing here makes the video data start on a fresh page, as the Ogg mapping of Theora
    // requires.
    append(file, video.takePages(true));
    if (sound.present()) {
        for (size_t i = 1; i < sound.headers.size(); ++i)
            audio.add(sound.headers[i]);
        append(file, audio.takePages(true));
    }

    // One page per frame, as a streaming encoder writes them: seeking and
    // damaged files then behave as with real clips.
    std::vector<OggPageBytes> videoPages;
    const int paddedWidth = (recipe.width + 15) & ~15, paddedHeight = (recipe.height + 15) & ~15;
    for (int n = 0; n < recipe.frames; ++n) {
        YuvPicture yuv = toYuv(renderVideoFrame(recipe, n), recipe.chroma, paddedWidth, paddedHeight);
        th_ycbcr_buffer planes = {{yuv.width, yuv.height, yuv.width, yuv.y.data()},
                                  {yuv.chromaWidth, yuv.chromaHeight, yuv.chromaWidth, yuv.u.data()},
                                  {yuv.chromaWidth, yuv.chromaHeight, yuv.chromaWidth, yuv.v.data()}};
        if (th_encode_ycbcr_in(encoder.get(), planes) != 0) {
            error = "the Theora encoder refuses frame " + std::to_string(n);
            return false;
        }
        // The flag on the last frame makes libtheora mark its packet as the end of the stream.
        while (th_encode_packetout(encoder.get(), n == recipe.frames - 1, &packet) > 0) {
            EncodedPacket copy = copyPacket(packet);
            if (!recipe.granules)
                copy.granulePosition = -1;
            video.add(copy);
        }
        std::vector<OggPageBytes> pages = video.takePages(true);
        videoPages.insert(videoPages.end(), pages.begin(), pages.end());
    }
    std::vector<OggPageBytes> audioPages;
    if (sound.present()) {
        for (const auto &p : sound.packets)
            audio.add(p);
        audioPages = audio.takePages(false);
        std::vector<OggPageBytes> rest = audio.takePages(true);
        audioPages.insert(audioPages.end(), rest.begin(), rest.end());
    }

    // Data pages of both streams in time order.
    th_enc_ctx *context = encoder.get();
    // Both clocks give seconds at the end of a page's last packet: video frame 0 at 12 fps ends at
    // 1/12, audio position 11025 at 22050 Hz is 0.5.
    auto videoTimed = timed(videoPages, [context](int64_t g) { return th_granule_time(context, g); });
    auto audioTimed = timed(audioPages, [&sound](int64_t g) { return static_cast<double>(g) / sound.rate; });
    size_t v = 0, a = 0;
    while (v < videoTimed.size() || a < audioTimed.size()) {
        // Video wins ties: frame 5 at 12 fps, ending at 0.5, goes before an audio page ending at
        // 0.5. Video pages that all have time 0 come before the sound data.
        const bool takeVideo = a == audioTimed.size() || (v < videoTimed.size() && videoTimed[v].time <= audioTimed[a].time);
        const OggPageBytes &page = takeVideo ? *videoTimed[v++].page : *audioTimed[a++].page;
        file.insert(file.end(), page.bytes.begin(), page.bytes.end());
    }
    return true;
}

} // namespace assetgen
