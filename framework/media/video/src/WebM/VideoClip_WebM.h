#pragma once
// WebM files with a VP8 or VP9 video track, decoded with libvpx. The
// container is walked once when the clip loads; frames are then read by
// position through the source. Sound tracks are passed over.
//
// A clip whose container or decoder cannot be opened does not throw: it loads
// without a frame queue, reports end of file and is never decoded.
#include "framework/media/video/src/VideoClip.h"
#include "framework/media/video/src/WebM/MkvReaderVideoClip.h"
#include "framework/media/video/src/WebM/WebmFrameCursor.h"
#include "framework/media/video/src/WebM/WebmIndex.h"

#include <vpx/vpx_decoder.h>

#include <memory>
#include <vector>

namespace QVCommon {

class VideoClip_WebM : public VideoClip {
public:
    // Compressed frames larger than this are passed over.
    static constexpr uint64_t kLargestFrameBytes = 64u << 20;

    VideoClip_WebM(VideoDataSource *source, VideoOutputMode mode, int precachedFrames, bool powerOfTwoStride);
    ~VideoClip_WebM() override;

    void load() override;
    bool decodeOneFrame() override;
    // Only a seek to the start reaches a WebM clip (its frame count is
    // unknown): the clip restarts.
    void performSeek() override;
    void rewindStream() override;
    const char *getBackendName() const override { return "WebM"; }

private:
    // Decodes pictures until one goes into the queue frame (or, without one,
    // until the first picture gives the clip its size). At the end of the
    // data, restartDue (when given) says whether to loop.
    void decodeFrame(VideoFrame *frame, bool *restartDue);
    // A late picture is decoded (later ones depend on it) but not converted,
    // except every 16th, so that a slow clip still shows one now and then.
    bool isLate(float blockTime) const;
    // Decodes the frame's bytes; false on an error (logged by the caller).
    // The picture it gave, if any, comes out in image.
    bool decodeCompressed(const WebmFrameRef &ref, const vpx_image_t *&image);
    // What one decoded picture (or none) does with the queue frame: without
    // a queue frame the picture gives the clip its size.
    void takePicture(VideoFrame *frame, const vpx_image_t *image);
    // The end of the data: the queue frame goes back empty and the clip
    // loops or ends.
    void endOfData(VideoFrame *frame, bool *restartDue);
    void resetPosition();
    // The frame's bytes in the compressed-frame buffer; false when it cannot
    // be read or is too large.
    bool readFrameData(const WebmFrameRef &ref);
    // A keyframe declaring a picture larger than clips may have.
    bool declaresOversizedPicture() const;
    // Gives the picture to the queue frame if its size is the clip's.
    void deliverPicture(VideoFrame *frame, const vpx_image_t &image);
    int countVideoFrames() const;

    vpx_codec_ctx_t m_decoder{};
    bool m_decoderReady = false;
    vpx_codec_iface_t *m_codec = nullptr;
    std::unique_ptr<MkvReaderVideoClip> m_reader;
    WebmIndex m_index;
    WebmFrameCursor m_cursor{m_index};
    bool m_indexCutShort = false;
    int m_frameCounter = 0;
    float m_passEnd = 0.0f; // the end of the last frame decoded in this pass
    std::vector<uint8_t> m_frameData;
    size_t m_frameDataSize = 0;
};

} // namespace QVCommon
