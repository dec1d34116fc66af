/*
 * Decodes an Ogg file's Theora video into queued frames and its Vorbis sound into m_audioPackets.
 * load() must run first: it reads the headers, makes the decoder and measures the length, then
 * sets the source back to the start. From then on decodeOneFrame() takes packets from the Theora
 * stream state and calls readMoreData() for further pages when they run out. Source position, page
 * sync state, stream states and decoder describe one place in the file, so a rewind or seek has to
 * move them together.
 */
#include "framework/media/video/src/Theora/VideoClip_Theora.h"

#include "framework/common/fx/fx_math.h"
#include "framework/media/video/src/VideoException.h"
#include "framework/media/video/src/VideoFrameRate.h"
#include "framework/media/video/src/VideoLog.h"

#include <climits>
#include <cmath>

namespace QVCommon {

namespace {

constexpr int kBlockSize = 4096;
// 50 blocks of 4096 bytes: the farthest back from the end that countFramesFromEnd() looks for a
// numbered page.
constexpr uint64_t kLargestEndWindow = 204800;
constexpr int kGapRetries = 100;
// Bounds the bisection in findSeekPage(), which need not meet a page close enough to its target.
constexpr int kSeekSteps = 100;
} // namespace

VideoClip_Theora::VideoClip_Theora(VideoDataSource *source, VideoOutputMode mode, int precachedFrames,
                                   bool powerOfTwoStride)
    : VideoClip(source, mode, precachedFrames, powerOfTwoStride)
{
    ogg_sync_init(&m_sync);
    th_info_init(&m_info);
    th_comment_init(&m_comment);
    vorbis_info_init(&m_vorbisInfo);
    vorbis_comment_init(&m_vorbisComment);
}

VideoClip_Theora::~VideoClip_Theora()
{
    if (m_decoder)
        th_decode_free(m_decoder);
    // Kept until now because remakeDecoder() builds each new decoder from it. Null is accepted, as
    // when the headers were never read.
    th_setup_free(m_setup);
    // The block and synthesis state exist only once load() has set this flag. They refer to
    // m_vorbisInfo, so they are cleared before it.
    if (m_vorbisDecoding) {
        vorbis_block_clear(&m_vorbisBlock);
        vorbis_dsp_clear(&m_vorbisDsp);
    }
    if (m_theoraHeaders)
        ogg_stream_clear(&m_theoraStream);
    if (m_vorbisHeaders)
        ogg_stream_clear(&m_vorbisStream);
    th_info_clear(&m_info);
    th_comment_clear(&m_comment);
    vorbis_info_clear(&m_vorbisInfo);
    vorbis_comment_clear(&m_vorbisComment);
    ogg_sync_clear(&m_sync);
}

// Returns 0 for the end of the data, a failed read and a failed buffer allocation alike, so
// callers treat all three as the end.
int VideoClip_Theora::readBlock()
{
    char *buffer = ogg_sync_buffer(&m_sync, kBlockSize);
    if (!buffer)
        return 0;
    const int read = m_source->read(buffer, kBlockSize);
    ogg_sync_wrote(&m_sync, read > 0 ? read : 0);
    return read > 0 ? read : 0;
}

void VideoClip_Theora::queuePage(ogg_page &page)
{
    // Each stream takes only the pages of its own serial number.
    if (m_theoraHeaders)
        ogg_stream_pagein(&m_theoraStream, &page);
    if (m_vorbisHeaders)
        ogg_stream_pagein(&m_vorbisStream, &page);
}

// Both codecs begin with three header packets, and the two counters run from 0 (no such stream) to
// 3 (complete). The first loop finds the streams by trying each first packet as a header; the
// second collects the other headers.
void VideoClip_Theora::readStreamHeaders()
{
    // Without a factory no Vorbis stream is looked for, m_vorbisHeaders stays 0 and the sound
    // steps are skipped.
    const bool wantSound = audioFactory() != nullptr;
    ogg_page page;
    // Beginning-of-stream pages name the logical streams.
    for (bool beginning = true; beginning && readBlock() > 0;) {
        while (ogg_sync_pageout(&m_sync, &page) > 0) {
            if (!ogg_page_bos(&page)) {
                // This page may already hold further headers, so it is queued, not dropped. Pages
                // still in the sync state are picked up by the second loop.
                queuePage(page);
                beginning = false;
                break;
            }
            ogg_stream_state test;
            ogg_stream_init(&test, ogg_page_serialno(&page));
            ogg_stream_pagein(&test, &page);
            ogg_packet packet;
            const bool gotPacket = ogg_stream_packetout(&test, &packet) > 0;
            if (!m_theoraHeaders && gotPacket && th_decode_headerin(&m_info, &m_comment, &m_setup, &packet) > 0) {
                // The struct copy takes over the buffers of the test state, so test must not be
                // cleared on this path. A stream that is not wanted, such as a second Theora one,
                // is cleared below.
                m_theoraStream = test;
                m_theoraHeaders = 1;
            } else if (wantSound && !m_vorbisHeaders && gotPacket &&
                       vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &packet) >= 0) {
                m_vorbisStream = test;
                m_vorbisHeaders = 1;
            } else {
                ogg_stream_clear(&test);
            }
        }
    }
    if (!m_theoraHeaders)
        VIDEO_THROW("No theora stream found in " + m_name);

    // The remaining headers of every stream found.
    while ((m_theoraHeaders && m_theoraHeaders < 3) || (m_vorbisHeaders && m_vorbisHeaders < 3)) {
        ogg_packet packet;
        while (m_theoraHeaders && m_theoraHeaders < 3) {
            const int got = ogg_stream_packetout(&m_theoraStream, &packet);
            if (got == 0)
                break;
            if (got < 0)
                VIDEO_THROW("Error parsing Theora stream headers.");
            // A result of 0 means that video data came before the third header, which is as fatal
            // here as a negative error.
            if (th_decode_headerin(&m_info, &m_comment, &m_setup, &packet) <= 0)
                VIDEO_THROW("invalid theora stream");
            ++m_theoraHeaders;
        }
        while (m_vorbisHeaders && m_vorbisHeaders < 3) {
            const int got = ogg_stream_packetout(&m_vorbisStream, &packet);
            if (got == 0)
                break;
            if (got < 0)
                VIDEO_THROW("Error parsing vorbis stream headers");
            if (vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &packet) != 0)
                VIDEO_THROW("invalid stream");
            ++m_vorbisHeaders;
        }
        // Pages already buffered are used up before another block is read.
        if (ogg_sync_pageout(&m_sync, &page) > 0)
            queuePage(page);
        else if (readBlock() == 0)
            VIDEO_THROW("End of file found prematurely");
    }
}

void VideoClip_Theora::load()
{
    readStreamHeaders();
    // The decoder allocates its reference frames at the coded size as soon
    // as it is made: a damaged header can declare gigabytes of them.
    if (!pictureSizeAllowed(m_info.frame_width, m_info.frame_height) ||
        !pictureSizeAllowed(m_info.pic_width, m_info.pic_height))
        VIDEO_THROW("Unsupported picture size " + std::to_string(m_info.pic_width) + "x" +
                    std::to_string(m_info.pic_height) + " in " + m_name);
    m_decoder = th_decode_alloc(&m_info, m_setup);
    if (!m_decoder)
        VIDEO_THROW("Unable to create the theora decoder for " + m_name);
    switch (m_info.pixel_fmt) {
    case TH_PF_420:
        m_chroma = VideoChroma::k420;
        break;
    case TH_PF_422:
        m_chroma = VideoChroma::k422;
        break;
    case TH_PF_444:
        m_chroma = VideoChroma::k444;
        break;
    default:
        VIDEO_THROW("Unsupported theora pixel format in " + m_name);
    }
    // The picture region, not the padded frame the codec works on: the
    // padding holds no picture.
    m_width = static_cast<int>(m_info.pic_width);
    m_height = static_cast<int>(m_info.pic_height);
    m_pictureX = static_cast<int>(m_info.pic_x);
    m_pictureY = static_cast<int>(m_info.pic_y);
    m_stride = strideFor(getWidth());
    // A zero denominator is passed on as a rate of 0.0 instead of being divided by. The checked
    // rate is a divisor from here on.
    m_fps = checkedFrameRate(m_info.fps_denominator ? static_cast<double>(m_info.fps_numerator) / m_info.fps_denominator
                                                    : 0.0,
                             m_name);
    createFrameQueue();

    // Needs the decoder to turn granule positions into frame numbers, and leaves source and sync
    // state near the end of the file, hence the resets below. 250 frames at 25 per second give a
    // duration of 10 s; with no count, m_numFrames becomes -1 and m_duration is not set.
    m_numFrames = countFramesFromEnd();
    if (m_numFrames <= 0) {
        m_numFrames = -1;
        videoLog("unable to determine file duration!");
    } else {
        m_duration = static_cast<float>(m_numFrames) / m_fps;
    }
    // Decoding starts again from the first page; the header pages read again
    // are not video data and are passed over.
    ogg_sync_reset(&m_sync);
    ogg_stream_reset(&m_theoraStream);
    if (m_vorbisHeaders)
        ogg_stream_reset(&m_vorbisStream);
    m_source->seek(0);

    // If synthesis cannot be set up, m_vorbisDecoding stays false, no output is attached here and
    // the clip still loads.
    if (m_vorbisHeaders && vorbis_synthesis_init(&m_vorbisDsp, &m_vorbisInfo) == 0) {
        vorbis_block_init(&m_vorbisDsp, &m_vorbisBlock);
        m_vorbisDecoding = true;
        m_audioPackets.setFormat(m_vorbisInfo.channels, static_cast<int>(m_vorbisInfo.rate));
        if (VideoAudioInterfaceFactory *factory = audioFactory())
            attachAudioOutput(factory->makeAudioOutput(this, m_vorbisInfo.channels, static_cast<int>(m_vorbisInfo.rate)));
    }
    m_frameDuration = 1.0f / m_fps;
}

// Reads a growing window at the end of the file until it holds a numbered video page. A 10000-byte
// file is tried with 4096 and 8192 bytes, then 12288, which covers it all and ends the search.
// Returns 0 when no frame was found.
int VideoClip_Theora::countFramesFromEnd()
{
    const uint64_t size = m_source->getSize();
    long long count = 0;
    for (uint64_t window = kBlockSize; window <= kLargestEndWindow; window += kBlockSize) {
        ogg_sync_reset(&m_sync);
        m_source->seek(size > window ? size - window : 0);
        for (uint64_t read = 0; read < window;) {
            const int got = readBlock();
            if (got == 0)
                break;
            read += static_cast<uint64_t>(got);
        }
        count = 0;
        ogg_page page;
        for (long step; (step = ogg_sync_pageseek(&m_sync, &page)) != 0;) {
            // A negative step means bytes skipped while looking for a page start; pages of other
            // streams do not count either.
            if (step < 0 || ogg_page_serialno(&page) != m_theoraStream.serialno)
                continue;
            const ogg_int64_t granule = ogg_page_granulepos(&page);
            if (granule >= 0)
                count = th_granule_frame(m_decoder, granule) + 1;
            else if (count > 0)
                ++count;
        }
        if (count > 0 || window >= size)
            break;
    }
    return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

bool VideoClip_Theora::readMoreData()
{
    // After a rewind the clock may still show the old pass, so the sound needed is measured from
    // 0.
    const float reference = m_restarted ? 0.0f : m_timer->getTime();
    for (;;) {
        if (readBlock() == 0) {
            // When looping, m_endOfFile stays unset: the false result alone tells decodeOneFrame()
            // to rewind.
            if (!m_autoRestart) {
                m_endOfFile = true;
                videoLog(m_name + " finished playing");
            }
            return false;
        }
        ogg_page page;
        while (ogg_sync_pageout(&m_sync, &page) > 0) {
            ogg_stream_pagein(&m_theoraStream, &page);
            if (m_audioOutput && ogg_page_serialno(&page) == m_vorbisStream.serialno) {
                ogg_stream_pagein(&m_vorbisStream, &page);
                const ogg_int64_t granule = ogg_page_granulepos(&page);
                // A page on which no packet ends has granule position -1 and gives no time.
                if (granule >= 0)
                    m_lastAudioPageTime = static_cast<float>(vorbis_granule_time(&m_vorbisDsp, granule));
                if (ogg_page_eos(&page))
                    m_audioStreamEnded = true;
            }
        }
        // Sound is buffered about a second ahead of the clock.
        if (!m_audioOutput || m_audioStreamEnded || reference + 1.0f <= m_lastAudioPageTime)
            return true;
    }
}

// Moves the plane pointers to the picture's corner, halving the offset where chroma is subsampled.
// With 4:2:0 and a picture at (8, 16), luma starts at row 16, column 8 and chroma at row 8, column
// 4; with 4:2:2 only the column is halved. The pointers lead into the decoder's own buffers, so
// they must be used before the next packet is decoded.
VideoPixelTransform VideoClip_Theora::pictureOf(th_ycbcr_buffer planes) const
{
    const int sx = m_chroma == VideoChroma::k444 ? 0 : 1;
    const int sy = m_chroma == VideoChroma::k420 ? 1 : 0;
    VideoPixelTransform t;
    t.yStride = planes[0].stride;
    t.uStride = planes[1].stride;
    t.vStride = planes[2].stride;
    t.y = planes[0].data + static_cast<ptrdiff_t>(m_pictureY) * t.yStride + m_pictureX;
    t.u = planes[1].data + static_cast<ptrdiff_t>(m_pictureY >> sy) * t.uStride + (m_pictureX >> sx);
    t.v = planes[2].data + static_cast<ptrdiff_t>(m_pictureY >> sy) * t.vStride + (m_pictureX >> sx);
    t.chroma = m_chroma;
    return t;
}

// False means that no frame could be reserved or that a looping pass held no frame. True does not
// promise a picture: the data may have ended, or the stream may just have been rewound.
bool VideoClip_Theora::decodeOneFrame()
{
    VideoFrame *frame = reserveFrameForDecoding();
    if (!frame)
        return false;
    bool restartDue = false;
    for (;;) {
        ogg_packet packet;
        int got = 0;
        // A negative result reports a gap in the data, and the next call goes on behind it. After
        // 100 of them in a row, more data is read.
        for (int tries = 0; tries < kGapRetries; ++tries)
            if ((got = ogg_stream_packetout(&m_theoraStream, &packet)) >= 0)
                break;
        if (got > 0) {
            ogg_int64_t granule = -1;
            // Late packets are decoded too, since later frames are predicted from earlier ones.
            // Damaged packets and headers met again after a rewind fail here and are passed over;
            // TH_DUPFRAME repeats the previous picture and counts as a frame.
            const int result = th_decode_packetin(m_decoder, &packet, &granule);
            if (result != 0 && result != TH_DUPFRAME)
                continue;
            const double streamTime = th_granule_time(m_decoder, granule);
            const long number = static_cast<long>(th_granule_frame(m_decoder, granule));
            // Counted before the lateness test, so a pass whose frames all came late is not taken
            // for an empty one.
            ++m_framesThisPass;
            m_passEnd = static_cast<float>(streamTime);
            // A late frame is not converted, except every 16th so that a slow
            // clip still shows a picture now and then.
            if (m_timer->getTime() > streamTime && !m_restarted && number % 16 != 0)
                continue;
            // The granule time is the end of the frame, so one duration is taken off: at 25 frames
            // per second, frame 50 ends at 2.04 s and is shown at 2.00 s.
            frame->timeToDisplay = static_cast<float>(streamTime) - m_frameDuration;
            frame->iteration = m_iteration;
            frame->number = static_cast<int>(number);
            m_lastDecodedFrame = number;
            th_ycbcr_buffer planes;
            th_decode_ycbcr_out(m_decoder, planes);
            frame->decode(pictureOf(planes));
            break;
        }
        if (readMoreData())
            continue;
        // No picture was made, so the reserved slot goes back to the queue. The rewind waits until
        // the remaining sound has been decoded below.
        m_frameQueue->releaseReservedFrame(frame);
        if (m_autoRestart)
            restartDue = true;
        break;
    }
    if (m_audioOutput) {
        VideoMutexLock lock(m_audioMutex.get());
        decodeSoundPackets();
        lock.release();
    }
    if (restartDue) {
        // Rewinding a stream without a decodable frame would repeat for ever, so the clip ends
        // instead.
        if (m_framesThisPass == 0) {
            videoLog(m_name + ": no frame to loop");
            m_endOfFile = true;
            return false;
        }
        notePassEnd(m_passEnd);
        // Frame times start again near 0 in each pass; the iteration stored with a frame tells the
        // passes apart.
        ++m_iteration;
        rewindStream();
    }
    return true;
}

// Queues all buffered sound, then reads on until it is far enough ahead of the last decoded frame.
// With 16 queue frames at 25 per second the mark is 0.64 + 1 = 1.64 s, so after frame 100 (4.0 s)
// sound is wanted up to 5.64 s. The result is the stream time at the end of the queued samples, or
// -1 if no packet gave a time.
float VideoClip_Theora::decodeSoundPackets()
{
    if (m_restarted || !m_vorbisDecoding)
        return -1.0f;
    const int frequency = m_audioPackets.getFrequency();
    const float stopMark = static_cast<float>(m_frameQueue->getSize()) / m_fps + 1.0f;
    const float lastFrameTime = static_cast<float>(m_lastDecodedFrame) / m_fps;
    float timeStamp = -1.0f;
    bool pastTimeStamp = false;
    for (;;) {
        float **pcm = nullptr;
        const int samples = vorbis_synthesis_pcmout(&m_vorbisDsp, &pcm);
        if (samples > 0) {
            m_audioPackets.queueAudioSamples(pcm, samples, m_audioGain);
            m_audioSamplesRead += samples;
            // A packet's granule position already marks the end of its own samples, so only
            // samples of later packets advance the time.
            if (timeStamp >= 0 && pastTimeStamp)
                timeStamp += static_cast<float>(samples) / static_cast<float>(frequency);
            // Marks the samples as consumed; without it the next call would return the same ones
            // again.
            vorbis_synthesis_read(&m_vorbisDsp, samples);
            continue;
        }
        ogg_packet packet;
        if (ogg_stream_packetout(&m_vorbisStream, &packet) > 0) {
            if (vorbis_synthesis(&m_vorbisBlock, &packet) == 0) {
                if (timeStamp < 0 && packet.granulepos >= 0)
                    timeStamp = static_cast<float>(vorbis_granule_time(&m_vorbisDsp, packet.granulepos));
                else if (timeStamp >= 0)
                    pastTimeStamp = true;
                vorbis_synthesis_blockin(&m_vorbisDsp, &m_vorbisBlock);
            }
            continue;
        }
        const float ahead = static_cast<float>(m_audioSamplesRead) / static_cast<float>(frequency) - lastFrameTime;
        if (ahead < stopMark && readMoreData())
            continue;
        return timeStamp;
    }
}

// A new decoder has neither reference frames nor a position, so the callers set the granule
// position before frame numbers are used.
void VideoClip_Theora::remakeDecoder()
{
    if (m_decoder)
        th_decode_free(m_decoder);
    m_decoder = th_decode_alloc(&m_info, m_setup);
    if (!m_decoder)
        VIDEO_THROW("Unable to create the theora decoder for " + m_name);
}

void VideoClip_Theora::setGranulePosition(ogg_int64_t position)
{
    th_decode_ctl(m_decoder, TH_DECCTL_SET_GRANPOS, &position, sizeof position);
}

// Streams of version 3.2.1 and later count frames from 1 in their granule
// positions; a decoder set to 0 would number every frame one too low.
ogg_int64_t VideoClip_Theora::startGranulePosition() const
{
    const bool version320 = m_info.version_major == 3 && m_info.version_minor == 2 && m_info.version_subminor == 0;
    return version320 ? 0 : 1;
}

// The clock's paused flag belongs to the main thread: rewinding and seeking on
// a worker never pause or resume it, so a pause the main thread asks for
// meanwhile is never undone.
void VideoClip_Theora::rewindStream()
{
    remakeDecoder();
    ogg_stream_reset(&m_theoraStream);
    if (m_audioOutput) {
        m_audioSamplesRead = 0;
        ogg_packet packet;
        // Has to come before the stream reset, which discards waiting packets. Unlike a seek, a
        // rewind keeps the queued sound, as the end of the pass is still to be heard.
        while (ogg_stream_packetout(&m_vorbisStream, &packet) > 0)
            if (vorbis_synthesis(&m_vorbisBlock, &packet) == 0)
                vorbis_synthesis_blockin(&m_vorbisDsp, &m_vorbisBlock);
        ogg_stream_reset(&m_vorbisStream);
    }
    ogg_sync_reset(&m_sync);
    m_source->seek(0);
    setGranulePosition(startGranulePosition());
    m_framesThisPass = 0;
    m_endOfFile = false;
    // While this is set, frames are not dropped as late and decodeSoundPackets() returns at once.
    m_restarted = true;
}

// Halves the byte range by the frame number of the first numbered video page after its middle. In
// 1000000 bytes with target 500, a page of frame 300 at 500000 moves the next probe to 750000. A
// page 1 to 9 frames before the target is close enough; finding no page counts as being too far
// on.
long VideoClip_Theora::findSeekPage(long targetFrame, bool wantKeyFrame)
{
    uint64_t high = m_source->getSize(), low = 0;
    ogg_int64_t lastGranule = 0;
    if (targetFrame == 0)
        m_source->seek(0);
    for (int step = 0; targetFrame != 0 && step < kSeekSteps; ++step) {
        ogg_sync_reset(&m_sync);
        const uint64_t middle = high / 2 + low / 2;
        m_source->seek(middle);
        long frame = -1;
        ogg_page page;
        for (;;) {
            const long got = ogg_sync_pageseek(&m_sync, &page);
            if (got > 0 && ogg_page_serialno(&page) == m_theoraStream.serialno && ogg_page_granulepos(&page) >= 0) {
                lastGranule = ogg_page_granulepos(&page);
                frame = static_cast<long>(th_granule_frame(m_decoder, lastGranule));
                break;
            }
            if (got == 0 && readBlock() == 0)
                break;
        }
        if (frame >= 0 && frame < targetFrame && targetFrame - frame < 10)
            break;
        if (frame >= 0 && frame < targetFrame - 1)
            low = middle;
        else
            high = middle;
    }
    // The upper bits of a granule position number the key frame, the lower ones the frames since.
    // With a shift of 6, 6403 is key frame 100 plus 3.
    if (wantKeyFrame)
        return static_cast<long>(lastGranule >> m_info.keyframe_granule_shift);
    // Probing has read past the page, so the buffered bytes are dropped and the source goes back
    // to the middle of the final range.
    ogg_sync_reset(&m_sync);
    if (targetFrame > 0)
        m_source->seek((low + high) / 2);
    return -1;
}

void VideoClip_Theora::performSeek()
{
    // Copied once, because another thread may ask for a new frame while this seek runs.
    const int target = m_seekFrame;
    const float seekTime = static_cast<float>(target) / m_fps;
    m_timer->reset(seekTime); // the clock's wraps go with the frame ring
    m_endOfFile = false;
    // Cleared before the sound is trimmed, as decodeSoundPackets() does nothing while it is set.
    m_restarted = false;
    clearFrameRing();
    ogg_stream_reset(&m_theoraStream);
    remakeDecoder();
    m_framesThisPass = 0;

    // Held until the sound is trimmed, so that the packet queue is not used half changed; without
    // an output there is no mutex to take.
    VideoMutexLock audioLock(m_audioOutput ? m_audioMutex.get() : nullptr);
    if (m_audioOutput) {
        ogg_stream_reset(&m_vorbisStream);
        vorbis_synthesis_restart(&m_vorbisDsp);
        m_audioPackets.freeAllAudioPackets();
    }

    // The first search finds the key frame the target depends on, the second a place before that
    // key frame, so that its packet is still ahead. A key of 0 or 1 leads to the start of the
    // file, where the numbering is known.
    const long key = findSeekPage(target, true);
    findSeekPage(key - 1 > 0 ? key - 1 : 0, false);
    bool granuleSet = key <= 1;
    if (granuleSet)
        setGranulePosition(startGranulePosition());

    // Forward to the frame before the target without converting pictures.
    while (target != 0) {
        ogg_packet packet;
        const int got = ogg_stream_packetout(&m_theoraStream, &packet);
        if (got > 0) {
            if (!granuleSet) {
                // Only the last packet ending on a page carries a position. Packets before the
                // first such one cannot be numbered and are skipped.
                if (packet.granulepos < 0)
                    continue;
                setGranulePosition(packet.granulepos);
                granuleSet = true;
            }
            ogg_int64_t granule = -1;
            const int result = th_decode_packetin(m_decoder, &packet, &granule);
            // For target 250 this stops after frame 249, so decodeOneFrame() takes 250 next.
            if ((result == 0 || result == TH_DUPFRAME) && th_granule_frame(m_decoder, granule) >= target - 1)
                break;
        } else if (got == 0 && !readMoreData()) {
            // The data ends before the target: the clip ends instead of
            // trying the same seek for ever.
            videoLog(m_name + " [seek]: fineseeking failed, _readData failed!");
            m_endOfFile = true;
            break;
        }
    }
    if (m_audioOutput)
        trimAudioToSeekTime(seekTime);
    audioLock.release();
    m_lastDecodedFrame = target;
    int expected = target;
    m_seekFrame.compare_exchange_strong(expected, -1); // a newer request stays pending
}

// Drops queued sound from before the seek time. With sound queued up to 10.5 s and 0.8 s long, the
// queue starts at 9.7 s; a seek to 10.0 s drops 0.3 s, or 28800 samples for two channels at 48000
// Hz.
void VideoClip_Theora::trimAudioToSeekTime(float seekTime)
{
    float timeStamp = -1.0f;
    while ((timeStamp = decodeSoundPackets()) < 0 && readMoreData()) {
    }
    // Without a time stamp the queue's place in the stream is unknown, so it is left whole.
    if (timeStamp < 0)
        return;
    const long rate = static_cast<long>(m_audioPackets.getChannels()) * m_audioPackets.getFrequency();
    const float queueStart = timeStamp - m_audioPackets.getQueuedAudioSeconds();
    // The time stamps come from the file: samples are counted within the int
    // range (hours of sound) whatever they say.
    m_audioPackets.dropLeadingSamples(TruncateToInt((seekTime - queueStart) * static_cast<float>(rate)));
    // Counts per channel from the start of the stream, as decodeSoundPackets() compares it with
    // the frame time: 10.5 s at 48000 Hz is 504000.
    m_audioSamplesRead = TruncateToInt(static_cast<float>(m_audioPackets.getFrequency()) * timeStamp);
}

} // namespace QVCommon
