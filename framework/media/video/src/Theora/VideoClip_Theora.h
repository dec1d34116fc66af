#pragma once
// Ogg files with a Theora video stream and, when an audio output factory is
// installed, their Vorbis soundtrack. Everything is read through the source
// in 4096-byte blocks; nothing reads the whole file.
#include "framework/media/video/src/VideoClip.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

namespace QVCommon {

class VideoClip_Theora : public VideoClip {
public:
    VideoClip_Theora(VideoDataSource *source, VideoOutputMode mode, int precachedFrames, bool powerOfTwoStride);
    ~VideoClip_Theora() override;

    void load() override;
    bool decodeOneFrame() override;
    void performSeek() override;
    void rewindStream() override;
    const char *getBackendName() const override { return "Theora"; }

private:
    // One block from the source into the sync state; the bytes read.
    int readBlock();
    // Feeds one block and files its pages into the streams; false at the end
    // of the data (which without looping ends the clip).
    bool readMoreData();
    // Decodes buffered Vorbis packets into the audio queue; the stream time
    // of the decoded sound, or -1.
    float decodeSoundPackets();
    void readStreamHeaders();
    void queuePage(ogg_page &page);
    // The frame count from the pages near the end of the file; -1 if none.
    int countFramesFromEnd();
    void remakeDecoder();
    void setGranulePosition(ogg_int64_t position);
    ogg_int64_t startGranulePosition() const;
    // Bisection over byte positions for the page before the target frame.
    long findSeekPage(long targetFrame, bool wantKeyFrame);
    VideoPixelTransform pictureOf(th_ycbcr_buffer planes) const;
    void trimAudioToSeekTime(float seekTime);

    ogg_sync_state m_sync{};
    ogg_stream_state m_theoraStream{};
    ogg_stream_state m_vorbisStream{};
    th_info m_info{};
    th_comment m_comment{};
    th_setup_info *m_setup = nullptr;
    th_dec_ctx *m_decoder = nullptr;
    vorbis_info m_vorbisInfo{};
    vorbis_comment m_vorbisComment{};
    vorbis_dsp_state m_vorbisDsp{};
    vorbis_block m_vorbisBlock{};
    bool m_vorbisDecoding = false; // synthesis state made
    int m_theoraHeaders = 0;
    int m_vorbisHeaders = 0;
    VideoChroma m_chroma = VideoChroma::k420;
    long m_audioSamplesRead = 0;
    long m_lastDecodedFrame = 0;
    float m_lastAudioPageTime = 0.0f;
    bool m_audioStreamEnded = false;
    // Frames decoded since the last rewind: a loop without any stops instead.
    int m_framesThisPass = 0;
    // The end of the last frame decoded in this pass, in seconds.
    float m_passEnd = 0.0f;
};

} // namespace QVCommon
