/*
 * Encodes a clip with libvpx as VP8 or VP9 and appends one packet per coded frame to the caller's
 * list. Each picture is rendered, converted, copied into a single reused libvpx image and encoded,
 * and the finished packets are fetched straight after. A final call without a picture flushes the
 * encoder. On failure the list may already hold packets, so callers must go by the return value.
 */
#include "tools/assetgen/VideoWriters.h"

#include <algorithm>
#include <cstring>
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

namespace assetgen {

namespace {

// Fixed speed and one thread: the same pictures always give the same bytes.
constexpr int kCpuUsed = 5;

void drain(vpx_codec_ctx_t &codec, std::vector<VideoPacket> &packets)
{
    // A null iterator starts a new pass over the pending output. That memory is valid only until
    // the next call on the codec, so the bytes are copied.
    vpx_codec_iter_t iterator = nullptr;
    while (const vpx_codec_cx_pkt_t *p = vpx_codec_get_cx_data(&codec, &iterator)) {
        if (p->kind != VPX_CODEC_CX_FRAME_PKT)
            continue;
        VideoPacket packet;
        const auto *bytes = static_cast<const uint8_t *>(p->data.frame.buf);
        packet.bytes.assign(bytes, bytes + p->data.frame.sz);
        // One time unit is one frame, so the timestamp is the frame index itself.
        packet.frame = static_cast<int>(p->data.frame.pts);
        packet.keyFrame = (p->data.frame.flags & VPX_FRAME_IS_KEY) != 0;
        packets.push_back(std::move(packet));
    }
}

void copyPlane(const std::vector<uint8_t> &from, int width, int height, uint8_t *to, int stride)
{
    // Goes row by row because the image's stride may exceed the width, while the source rows are
    // packed tightly.
    for (int y = 0; y < height; ++y)
        std::memcpy(to + static_cast<ptrdiff_t>(y) * stride, from.data() + static_cast<size_t>(y) * width,
                    static_cast<size_t>(width));
}

} // namespace

bool encodeVpx(const VideoRecipe &recipe, std::vector<VideoPacket> &packets, std::string &error)
{
    const bool vp9 = recipe.codec == "vp9";
    if (!vp9 && recipe.chroma != "420") {
        error = "VP8 carries 4:2:0 chroma only";
        return false;
    }
    vpx_codec_iface_t *iface = vp9 ? vpx_codec_vp9_cx() : vpx_codec_vp8_cx();
    vpx_codec_enc_cfg_t config;
    vpx_codec_enc_config_default(iface, &config, 0);
    config.g_w = static_cast<unsigned>(recipe.width);
    config.g_h = static_cast<unsigned>(recipe.height);
    // Timestamps count frames: at 12 fps, frame 6 stands for 0.5 seconds.
    config.g_timebase = {1, recipe.fps};
    config.g_threads = 1;
    // Without lookahead the encoder holds no frames back.
    config.g_lag_in_frames = 0;
    // VP9 profile 0 allows only 4:2:0; 4:2:2 and 4:4:4 need profile 1.
    config.g_profile = recipe.chroma == "420" ? 0 : 1;
    config.rc_end_usage = VPX_VBR;
    // In kilobits per second: 640x480 at 12 fps gives 737, while 320x240 would give 184 and is
    // raised to 200.
    config.rc_target_bitrate =
        std::max(200u, static_cast<unsigned>(static_cast<long>(recipe.width) * recipe.height * recipe.fps / 5000));
    config.kf_max_dist = static_cast<unsigned>(recipe.fps);
    vpx_codec_ctx_t codec;
    if (vpx_codec_enc_init(&codec, iface, &config, 0) != VPX_CODEC_OK) {
        error = std::string("the ") + (vp9 ? "VP9" : "VP8") + " encoder refuses the clip";
        return false;
    }
    vpx_codec_control(&codec, VP8E_SET_CPUUSED, kCpuUsed);
    const vpx_img_fmt_t format = recipe.chroma == "444"   ? VPX_IMG_FMT_I444
                                 : recipe.chroma == "422" ? VPX_IMG_FMT_I422
                                                          : VPX_IMG_FMT_I420;
    vpx_image_t image;
    vpx_img_alloc(&image, format, config.g_w, config.g_h, 1);
    bool ok = true;
    for (int n = 0; ok && n < recipe.frames; ++n) {
        // No padding is asked for, as libvpx takes sizes that are not multiples of 16. Odd sizes
        // round chroma up, as the image's planes do.
        const YuvPicture yuv = toYuv(renderVideoFrame(recipe, n), recipe.chroma, recipe.width, recipe.height);
        copyPlane(yuv.y, yuv.width, yuv.height, image.planes[VPX_PLANE_Y], image.stride[VPX_PLANE_Y]);
        copyPlane(yuv.u, yuv.chromaWidth, yuv.chromaHeight, image.planes[VPX_PLANE_U], image.stride[VPX_PLANE_U]);
        copyPlane(yuv.v, yuv.chromaWidth, yuv.chromaHeight, image.planes[VPX_PLANE_V], image.stride[VPX_PLANE_V]);
        ok = vpx_codec_encode(&codec, &image, n, 1, 0, VPX_DL_GOOD_QUALITY) == VPX_CODEC_OK;
        drain(codec, packets);
    }
    // Skipped once a frame has failed; the cleanup below runs either way.
    ok = ok && vpx_codec_encode(&codec, nullptr, -1, 1, 0, VPX_DL_GOOD_QUALITY) == VPX_CODEC_OK;
    drain(codec, packets);
    vpx_img_free(&image);
    vpx_codec_destroy(&codec);
    if (!ok)
        error = "the encoder failed on a frame";
    return ok;
}

} // namespace assetgen
