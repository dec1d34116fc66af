// Video decoding at full-screen size, 1366 x 768, with ratios taken in one run:
// - a Theora clip and a VP8 clip decoded and converted to RGBX through a clip
//   and one worker, against bare loops over the same file (libogg and
//   libtheora, or the WebM parser and libvpx, plus the same libyuv call);
//   the clip path should stay within 1.15 times the bare one;
// - both clips at once through the manager with 2 workers: how many times
//   faster than real time (3 or more);
// - the RGBX converter against a direct libyuv call (within 1.05 times).
#include "framework/media/video/src/VideoClipManager.h"
#include "framework/media/video/src/VideoLog.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <libyuv/convert_argb.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <thread>
#include <vector>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <webm/callback.h>
#include <webm/file_reader.h>
#include <webm/webm_parser.h>

using namespace QVCommon;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kTheoraClip = std::string(ADVENTURE_FIXTURES_DIR) + "/video/large.ogv";
const std::string kVp8Clip = std::string(ADVENTURE_FIXTURES_DIR) + "/video/large.webm";

void quiet(const std::string &) {}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The bare Theora loop: pages, packets, pictures, one libyuv call each.
int bareTheora(const std::string &path, std::vector<uint8_t> &out)
{
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream{};
    th_info info;
    th_comment comment;
    th_info_init(&info);
    th_comment_init(&comment);
    th_setup_info *setup = nullptr;
    th_dec_ctx *decoder = nullptr;
    bool streamKnown = false;
    int headers = 0, frames = 0;
    for (;;) {
        char *buffer = ogg_sync_buffer(&sync, 4096);
        const size_t read = std::fread(buffer, 1, 4096, file);
        ogg_sync_wrote(&sync, static_cast<long>(read));
        if (read == 0)
            break;
        ogg_page page;
        while (ogg_sync_pageout(&sync, &page) > 0) {
            if (!streamKnown) {
                ogg_stream_init(&stream, ogg_page_serialno(&page));
                streamKnown = true;
            }
            ogg_stream_pagein(&stream, &page);
            ogg_packet packet;
            while (ogg_stream_packetout(&stream, &packet) > 0) {
                if (headers < 3) {
                    th_decode_headerin(&info, &comment, &setup, &packet);
                    if (++headers == 3)
                        decoder = th_decode_alloc(&info, setup);
                    continue;
                }
                ogg_int64_t granule;
                if (th_decode_packetin(decoder, &packet, &granule) != 0)
                    continue;
                th_ycbcr_buffer yuv;
                th_decode_ycbcr_out(decoder, yuv);
                const int w = static_cast<int>(info.pic_width), h = static_cast<int>(info.pic_height);
                const int x = static_cast<int>(info.pic_x), y = static_cast<int>(info.pic_y);
                libyuv::I420ToABGR(yuv[0].data + y * yuv[0].stride + x, yuv[0].stride,
                                   yuv[1].data + y / 2 * yuv[1].stride + x / 2, yuv[1].stride,
                                   yuv[2].data + y / 2 * yuv[2].stride + x / 2, yuv[2].stride, out.data(), w * 4, w, h);
                ++frames;
            }
        }
    }
    th_decode_free(decoder);
    th_setup_free(setup);
    th_info_clear(&info);
    th_comment_clear(&comment);
    if (streamKnown)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    std::fclose(file);
    return frames;
}

// The bare VP8 loop: the WebM parser hands each frame of track 1 to libvpx.
class BareVp8 : public webm::Callback {
public:
    explicit BareVp8(std::vector<uint8_t> &out) : m_out(out) { vpx_codec_dec_init(&m_codec, vpx_codec_vp8_dx(), nullptr, 0); }
    ~BareVp8() override { vpx_codec_destroy(&m_codec); }
    int frames = 0;

    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata &, const webm::SimpleBlock &block,
                                    webm::Action *action) override
    {
        m_video = block.track_number == 1;
        *action = webm::Action::kRead;
        return webm::Status(webm::Status::kOkCompleted);
    }
    webm::Status OnFrame(const webm::FrameMetadata &, webm::Reader *reader, std::uint64_t *remaining) override
    {
        if (!m_video)
            return Skip(reader, remaining);
        m_data.resize(static_cast<size_t>(*remaining));
        std::uint64_t got = 0;
        for (size_t at = 0; *remaining > 0; at += got, *remaining -= got) {
            const webm::Status status = reader->Read(static_cast<size_t>(*remaining), m_data.data() + at, &got);
            if (!status.ok() && status.code != webm::Status::kOkPartial)
                return status;
        }
        vpx_codec_decode(&m_codec, m_data.data(), static_cast<unsigned>(m_data.size()), nullptr, 0);
        vpx_codec_iter_t iterator = nullptr;
        if (const vpx_image_t *image = vpx_codec_get_frame(&m_codec, &iterator)) {
            const int w = static_cast<int>(image->d_w), h = static_cast<int>(image->d_h);
            libyuv::I420ToABGR(image->planes[0], image->stride[0], image->planes[1], image->stride[1],
                               image->planes[2], image->stride[2], m_out.data(), w * 4, w, h);
            ++frames;
        }
        return webm::Status(webm::Status::kOkCompleted);
    }

private:
    std::vector<uint8_t> &m_out;
    vpx_codec_ctx_t m_codec{};
    std::vector<uint8_t> m_data;
    bool m_video = false;
};

int bareVp8(const std::string &path, std::vector<uint8_t> &out)
{
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    webm::FileReader reader(file); // closes the file
    BareVp8 callback(out);
    webm::WebmParser parser;
    parser.Feed(&callback, &reader);
    return callback.frames;
}

// Takes every decoded frame out of the clips, looking each millisecond: the
// queues never fill, so the workers never wait, and the main thread takes no
// processor time from them.
void drainClips(const std::vector<VideoClip *> &clips)
{
    for (bool busy = true; busy;) {
        busy = false;
        for (VideoClip *clip : clips) {
            while (clip->getFrameQueue()->getFrontFrameIfReady())
                clip->getFrameQueue()->pop(1);
            busy = busy || !clip->isDone();
        }
        if (busy)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Clips are opened once, before the clock starts (their frame buffers, like
// the bare loops' picture, are made beforehand); each pass restarts them and
// takes every frame from the beginning of the file to its end.
void compareClipWithBareLoop(benchmark::State &state, const std::string &path,
                             int (*bare)(const std::string &, std::vector<uint8_t> &))
{
    setVideoLogFunction(quiet);
    VideoClipManager manager(1);
    VideoClip *clip = manager.openClip(new VideoFileDataSource(path), VF_RGBX, 8);
    std::vector<uint8_t> out(1366 * 768 * 4);
    double clipMs = 0, bareMs = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        clip->restart();
        drainClips({clip});
        clipMs += msSince(start);
        start = Clock::now();
        if (bare(path, out) == 0)
            state.SkipWithError("the bare loop decoded nothing");
        bareMs += msSince(start);
    }
    manager.closeClip(clip);
    const double n = static_cast<double>(state.iterations());
    state.counters["clip_ms"] = clipMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio"] = bareMs > 0 ? clipMs / bareMs : 0;
}

void BM_TheoraClipRatio(benchmark::State &state)
{
    compareClipWithBareLoop(state, kTheoraClip, bareTheora);
}
BENCHMARK(BM_TheoraClipRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Vp8ClipRatio(benchmark::State &state)
{
    compareClipWithBareLoop(state, kVp8Clip, bareVp8);
}
BENCHMARK(BM_Vp8ClipRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Both clips together through two workers: seconds of video per second.
void BM_ManagerRealTimeFactor(benchmark::State &state)
{
    setVideoLogFunction(quiet);
    VideoClipManager manager(2);
    VideoClip *theora = manager.openClip(new VideoFileDataSource(kTheoraClip), VF_RGBX, 8);
    VideoClip *vp8 = manager.openClip(new VideoFileDataSource(kVp8Clip), VF_RGBX, 8);
    double elapsedMs = 0, videoSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        theora->restart();
        vp8->restart();
        drainClips({theora, vp8});
        elapsedMs += msSince(start);
        videoSeconds += std::max(theora->getDuration(), vp8->getDuration());
    }
    manager.closeClip(theora);
    manager.closeClip(vp8);
    state.counters["realtime_factor"] = elapsedMs > 0 ? videoSeconds * 1000.0 / elapsedMs : 0;
}
BENCHMARK(BM_ManagerRealTimeFactor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The RGBX converter and the libyuv call it makes, alternately on one picture.
void BM_RgbxConverterRatio(benchmark::State &state)
{
    constexpr int w = 1366, h = 768;
    std::vector<uint8_t> y(w * h), u((w / 2) * (h / 2)), v(u.size()), out(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < y.size(); ++i)
        y[i] = static_cast<uint8_t>(16 + i * 7 % 219);
    for (size_t i = 0; i < u.size(); ++i) {
        u[i] = static_cast<uint8_t>(60 + i % 120);
        v[i] = static_cast<uint8_t>(200 - i % 130);
    }
    VideoPixelTransform t;
    t.y = y.data();
    t.u = u.data();
    t.v = v.data();
    t.out = out.data();
    t.width = w;
    t.height = h;
    t.yStride = w;
    t.uStride = t.vStride = w / 2;
    double converterMs = 0, directMs = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        convertVideoPicture(VF_RGBX, t);
        converterMs += msSince(start);
        start = Clock::now();
        libyuv::I420ToABGR(t.y, t.yStride, t.u, t.uStride, t.v, t.vStride, t.out, w * 4, w, h);
        directMs += msSince(start);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["ratio"] = directMs > 0 ? converterMs / directMs : 0;
}
BENCHMARK(BM_RgbxConverterRatio)->Unit(benchmark::kMillisecond);

} // namespace
