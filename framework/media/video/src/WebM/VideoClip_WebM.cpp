/*
 * Plays a VP8 or VP9 track by indexing the container in load and then decoding one compressed
 * frame after another. decodeOneFrame reserves a queue frame; decodeFrame takes references from
 * the cursor, reads their bytes, runs libvpx and then either fills the queue frame or releases it.
 * The cursor, the frame counter and the pass end describe the current pass, and load must have set
 * up the decoder before a frame is decoded. A loop rewinds the cursor and the counter but keeps
 * the decoder context.
 */
#include "framework/media/video/src/WebM/VideoClip_WebM.h"

#include "framework/media/video/src/VideoFrameRate.h"
#include "framework/media/video/src/VideoLog.h"

#include <algorithm>
#include <cmath>
#include <vpx/vp8dx.h>

namespace QVCommon {

namespace {

// I420 and YV12 differ only in the order of the U and V planes in memory, and the planes are later
// picked by index, so both count as 4:2:0. Other formats, such as those with 16-bit samples, give
// false and leave chroma untouched.
bool chromaOf(const vpx_image_t &image, VideoChroma &chroma)
{
    switch (image.fmt) {
    case VPX_IMG_FMT_I420:
    case VPX_IMG_FMT_YV12:
        chroma = VideoChroma::k420;
        return true;
    case VPX_IMG_FMT_I422:
        chroma = VideoChroma::k422;
        return true;
    case VPX_IMG_FMT_I444:
        chroma = VideoChroma::k444;
        return true;
    default:
        return false;
    }
}

} // namespace

VideoClip_WebM::VideoClip_WebM(VideoDataSource *source, VideoOutputMode mode, int precachedFrames,
                               bool powerOfTwoStride)
    : VideoClip(source, mode, precachedFrames, powerOfTwoStride)
{
}

VideoClip_WebM::~VideoClip_WebM()
{
    if (m_decoderReady)
        vpx_codec_destroy(&m_decoder);
}

void VideoClip_WebM::resetPosition()
{
    m_cursor.rewind();
    m_frameCounter = 0;
}

void VideoClip_WebM::load()
{
    m_fps = 0.0f;
    // -1 stands for a size not yet known; it is tested again once the tracks have been read.
    m_width = m_height = m_stride = -1;
    m_endOfFile = false;
    m_reader = std::make_unique<MkvReaderVideoClip>(m_source.get());
    switch (m_index.build(*m_reader)) {
    case WebmIndex::Result::NoSegment:
        videoLog("Segment::CreateInstance() failed.");
        return;
    case WebmIndex::Result::BrokenHeaders:
        videoLog("Segment::Load() failed.");
        return;
    case WebmIndex::Result::CutShort:
        m_indexCutShort = true;
        break;
    case WebmIndex::Result::Complete:
        break;
    }
    const double duration = m_index.durationSeconds();
    // A NaN or infinite duration is treated like a missing one, so that it is worked out from the
    // frame count below.
    m_duration = std::isfinite(duration) ? static_cast<float>(duration) : -1.0f;

    m_codec = vpx_codec_vp8_dx();
    // The first video track settles size and rate and ends the loop. A codec id that is neither of
    // the two leaves m_codec as it was, which is VP8 at the start.
    for (const WebmTrack &track : m_index.tracks()) {
        if (track.codecId == "V_VP9")
            m_codec = vpx_codec_vp9_dx();
        else if (track.codecId == "V_VP8")
            m_codec = vpx_codec_vp8_dx();
        if (!track.video)
            continue;
        m_width = m_stride = static_cast<int>(track.width);
        m_height = static_cast<int>(track.height);
        // A declared frame rate wins over the default duration; without one, 40000000 ns per frame
        // gives 25 frames per second.
        if (track.frameRate > 0)
            m_fps = static_cast<float>(track.frameRate);
        else if (track.defaultDuration > 0)
            m_fps = static_cast<float>(1e9 / static_cast<double>(track.defaultDuration));
        break;
    }
    const vpx_codec_err_t error = vpx_codec_dec_init(&m_decoder, m_codec, nullptr, 0);
    if (error != VPX_CODEC_OK) {
        videoLog(std::string("Failed to initialize vpx decoder: ") + vpx_codec_err_to_string(error));
        return;
    }
    // Set straight after the decoder's set-up, so that the destructor frees the context even when
    // load returns early below.
    m_decoderReady = true;
    if (m_index.clusters().empty()) {
        videoLog("Segment has no clusters.\n");
        return;
    }
    resetPosition();
    // A track without a rate plays at the default one.
    m_fps = m_fps == 0.0f ? kDefaultFps : checkedFrameRate(m_fps, m_name);
    if (m_width < 0 || m_height < 0) {
        decodeFrame(nullptr, nullptr); // the first picture gives the size
        resetPosition();
    }
    if (!pictureSizeAllowed(m_width, m_height)) {
        videoLog("Unsupported picture size " + std::to_string(m_width) + "x" + std::to_string(m_height) + " in " +
                 m_name);
        return;
    }
    m_stride = strideFor(std::max(m_stride, getWidth()));
    m_frameDuration = 1.0f / m_fps;
    if (m_duration < 0) {
        videoLog("Unknown duration. Calculating...");
        // For example, 300 frames at 25 per second make 12 seconds.
        m_duration = static_cast<float>(countVideoFrames()) / m_fps;
    }
    if (m_indexCutShort)
        videoLog("Error parsing next block of cluster\n");
    createFrameQueue();
}

// Counts frames, not blocks: a block carrying three frames adds three. Blocks of undeclared or
// non-video tracks are left out, just as the cursor passes over them.
int VideoClip_WebM::countVideoFrames() const
{
    int count = 0;
    for (const WebmCluster &cluster : m_index.clusters())
        for (const WebmBlock &block : cluster.blocks)
            if (const WebmTrack *track = m_index.findTrack(block.track); track && track->video)
                count += static_cast<int>(block.frames.size());
    return count;
}

// False means that no queue frame was free or that a looping clip gave no picture in a whole pass.
// True does not promise a new picture, since the reserved frame may have been released.
bool VideoClip_WebM::decodeOneFrame()
{
    VideoFrame *frame = reserveFrameForDecoding();
    if (!frame)
        return false;
    bool restartDue = false;
    decodeFrame(frame, &restartDue);
    // A zero counter at the end of a pass means that nothing in it decoded to a picture; looping
    // would repeat that without end.
    if (restartDue && m_frameCounter == 0) {
        videoLog(m_name + ": no frame to loop");
        m_endOfFile = true;
        return false;
    }
    if (restartDue) {
        ++m_iteration;
        rewindStream();
    }
    return true;
}

bool VideoClip_WebM::readFrameData(const WebmFrameRef &ref)
{
    // The size comes from the container, so it is held to the source's size and the fixed limit
    // before memory is set aside for it.
    const uint64_t largest = std::min<uint64_t>(m_source->getSize(), kLargestFrameBytes);
    if (ref.size > largest) {
        videoLog("Skipped a frame of " + std::to_string(ref.size) + " bytes in " + m_name);
        return false;
    }
    // The buffer only grows. After frames of 50000 and 2000 bytes it still holds 50000, so the
    // length of the current frame is m_frameDataSize, not size().
    if (m_frameData.size() < ref.size)
        m_frameData.resize(static_cast<size_t>(ref.size));
    m_frameDataSize = static_cast<size_t>(ref.size);
    return m_reader->Read(static_cast<long long>(ref.position), static_cast<long>(ref.size), m_frameData.data()) == 0;
}

// Looks at the stream header before the decoder sees the data. If the header cannot be read the
// answer is false, and vpx_codec_decode is left to report the error.
bool VideoClip_WebM::declaresOversizedPicture() const
{
    vpx_codec_stream_info_t info{};
    info.sz = sizeof info;
    return vpx_codec_peek_stream_info(m_codec, m_frameData.data(), static_cast<unsigned>(m_frameDataSize), &info) ==
               VPX_CODEC_OK &&
           info.is_kf && !pictureSizeAllowed(static_cast<int>(std::min(info.w, 1u << 20)),
                                              static_cast<int>(std::min(info.h, 1u << 20)));
}

void VideoClip_WebM::deliverPicture(VideoFrame *frame, const vpx_image_t &image)
{
    VideoChroma chroma = VideoChroma::k420;
    // chromaOf stands last in the condition and fills chroma on the way, so past this test chroma
    // holds the picture's own format.
    if (static_cast<int>(image.d_w) != m_width || static_cast<int>(image.d_h) != m_height ||
        !chromaOf(image, chroma)) {
        videoLog("Skipped a picture of " + std::to_string(image.d_w) + "x" + std::to_string(image.d_h) +
                 " in a clip of " + std::to_string(m_width) + "x" + std::to_string(m_height) + ": " + m_name);
        m_frameQueue->releaseReservedFrame(frame);
        return;
    }
    VideoPixelTransform t;
    // The planes are memory of the decoder and stay valid only until its next decode call.
    t.y = image.planes[VPX_PLANE_Y];
    t.u = image.planes[VPX_PLANE_U];
    t.v = image.planes[VPX_PLANE_V];
    t.yStride = image.stride[VPX_PLANE_Y];
    t.uStride = image.stride[VPX_PLANE_U];
    t.vStride = image.stride[VPX_PLANE_V];
    t.chroma = chroma;
    frame->decode(t);
}

void VideoClip_WebM::decodeFrame(VideoFrame *frame, bool *restartDue)
{
    for (WebmFrameCursor::Frame next = m_cursor.next(); next.ref; next = m_cursor.next()) {
        const float blockTime = static_cast<float>(next.seconds);
        // Without a queue frame nothing is dropped, so the timer is not consulted while load looks
        // for the size.
        const bool drop = frame && isLate(blockTime);
        if (frame && !drop) {
            frame->timeToDisplay = blockTime;
            frame->iteration = m_iteration;
            frame->number = m_frameCounter;
        }
        const vpx_image_t *image = nullptr;
        if (!decodeCompressed(*next.ref, image)) {
            videoLog("Failed to decode frame\n");
            // The queue frame stays reserved and is stamped anew for the next compressed frame.
            continue;
        }
        if (image) {
            // Dropped pictures count too, so the numbers of the frames shown can have gaps; failed
            // or invisible frames do not count.
            ++m_frameCounter;
            m_passEnd = blockTime + m_frameDuration;
        }
        if (!drop) {
            takePicture(frame, image);
            return;
        }
    }
    endOfData(frame, restartDue);
}

bool VideoClip_WebM::isLate(float blockTime) const
{
    // With the timer at 1.5 and a block time of 1.2, a picture is dropped at counter 17 but kept
    // at 32. Counter 0 keeps it as well, and nothing is dropped while m_restarted is set.
    return m_timer->getTime() > blockTime && !m_restarted && m_frameCounter % 16 != 0;
}

bool VideoClip_WebM::decodeCompressed(const WebmFrameRef &ref, const vpx_image_t *&image)
{
    // The order matters: the read fills the buffer that the size check and the decoder then use.
    if (!readFrameData(ref) || declaresOversizedPicture() ||
        vpx_codec_decode(&m_decoder, m_frameData.data(), static_cast<unsigned>(m_frameDataSize), nullptr, 0) !=
            VPX_CODEC_OK)
        return false;
    vpx_codec_iter_t iterator = nullptr;
    // A null image is no error: the data may only update the decoder's reference pictures.
    image = vpx_codec_get_frame(&m_decoder, &iterator);
    return true;
}

// With a queue frame, each path either hands it to deliverPicture or releases it, so that no
// reservation is left open.
void VideoClip_WebM::takePicture(VideoFrame *frame, const vpx_image_t *image)
{
    if (!frame) {
        if (image) {
            m_width = m_stride = static_cast<int>(image->d_w);
            m_height = static_cast<int>(image->d_h);
        }
    } else if (image) {
        deliverPicture(frame, *image);
    } else {
        m_frameQueue->releaseReservedFrame(frame); // the data held no visible picture
    }
}

void VideoClip_WebM::endOfData(VideoFrame *frame, bool *restartDue)
{
    if (frame)
        m_frameQueue->releaseReservedFrame(frame);
    // Without restartDue this is the size search of load, which must not mark the clip as ended.
    if (!restartDue)
        return;
    *restartDue = m_autoRestart;
    if (m_autoRestart)
        notePassEnd(m_passEnd);
    else
        m_endOfFile = true;
}

void VideoClip_WebM::rewindStream()
{
    m_source->seek(0);
    m_endOfFile = false;
    m_restarted = true;
    resetPosition();
}

void VideoClip_WebM::performSeek()
{
    restart();
}

} // namespace QVCommon
