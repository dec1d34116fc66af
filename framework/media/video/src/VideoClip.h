#pragma once
// The part of a clip that does not depend on its container or codec: its
// clock, its ring of decoded frames and the rule that picks the frame to show,
// looping, seeking, end detection, the workers' scheduling values and the
// queue of decoded sound. The backends derive from it.
//
// Threads: the main thread shows frames and drives the clock; one worker at a
// time (the one the manager assigned) seeks and decodes under the clip mutex.
// Values both sides read without a lock are atomic.
#include "framework/media/video/src/VideoAudio.h"
#include "framework/media/video/src/VideoDataSource.h"
#include "framework/media/video/src/VideoFrame.h"
#include "framework/media/video/src/VideoMutex.h"
#include "framework/media/video/src/VideoOutputMode.h"
#include "framework/media/video/src/VideoTimer.h"

#include <atomic>
#include <memory>
#include <string>

namespace QVCommon {

class VideoClipManager;
class VideoWorkerThread;

class VideoClip {
public:
    // The clip owns the source from here on, also when this throws (an
    // undefined output mode).
    VideoClip(VideoDataSource *source, VideoOutputMode mode, int precachedFrames, bool powerOfTwoStride);
    virtual ~VideoClip();
    VideoClip(const VideoClip &) = delete;
    VideoClip &operator=(const VideoClip &) = delete;

    // Backend operations. load reads the headers and makes the frame queue
    // (throws _VideoGenericException on unreadable input); decodeOneFrame
    // decodes one picture into the queue (false when nothing could be done);
    // performSeek goes to the pending seek frame; rewindStream goes back to
    // the start of the data for a loop or a restart.
    virtual void load() = 0;
    virtual bool decodeOneFrame() = 0;
    virtual void performSeek() = 0;
    virtual void rewindStream() = 0;
    virtual const char *getBackendName() const = 0;

    // Main thread.
    const std::string &getName() const { return m_name; }
    // Half the decoded width, rounded down, when the mode takes alpha from
    // the right half.
    int getWidth() const { return m_useAlpha ? m_width / 2 : m_width; }
    int getHeight() const { return m_height; }
    float getFPS() const { return m_fps; }
    // Seconds of one pass; -1 when no length was found.
    float getDuration() const { return m_duration; }
    // -1 when unknown.
    int getNumFrames() const { return m_numFrames; }
    VideoOutputMode getOutputMode() const { return m_outputMode; }
    VideoTimer *getTimer() const { return m_timer.get(); }
    // Null until load made it, and for a clip whose load failed.
    VideoFrameQueue *getFrameQueue() const { return m_frameQueue.get(); }

    // The frame to show now, or null; give it back with returnShownFrame
    // before the next call.
    VideoFrame *takeDueFrame();
    void returnShownFrame();
    void play() { m_timer->play(); }
    void pause() { m_timer->pause(); }
    bool isPaused() const { return m_timer->isPaused(); }
    // A looping clip wraps a time past its end into the clip.
    void seek(float seconds);
    // Back to the first frame. A stream that cannot be rewound is logged and
    // ends the clip instead.
    void restart();
    void setLooping(bool looping);
    bool isLooping() const { return m_autoRestart; }
    // The decoder reached the end without looping and the last frame is shown.
    bool isDone();
    // Waits (clock paused) until the fraction of the queue is decoded or the
    // time has passed; the ready fraction.
    float waitUntilBuffered(float fraction, float maxSeconds);
    // Throws for VF_UNDEFINED; frames are remade for the new layout.
    void changeOutputMode(VideoOutputMode mode);
    // Installs a sound output (null removes it); the clip owns it.
    void attachAudioOutput(VideoAudioInterface *output);

    // The manager.
    // Set by the manager that opens the clip, before it loads: its workers
    // are woken when the clip has work, and its audio factory is asked for
    // a sound output. Null for a clip outside a manager.
    void setManager(VideoClipManager *manager) { m_manager = manager; }
    void update(float seconds);
    // Frames in stock, plus half the queue while paused: lower is served first.
    int getUrgency();
    // A worker holds it, its output mode is changing, or it has no frames.
    bool isClaimed() const;
    // The decoder reached the end of the data and has no seek to do: a
    // worker would find nothing to decode.
    bool hasEnded() const { return m_endOfFile && !hasSeekPending(); }
    // A worker would find something to do: a seek, or a free queue frame
    // before the end of the data.
    bool needsDecoding();
    // Workers waiting for work look at the clips again (the clip's queue
    // freed a frame, or it was sent elsewhere).
    void wakeWorkers();
    void deliverQueuedAudio();
    VideoWorkerThread *getAssignedWorker() const { return m_assignedWorker; }
    void setAssignedWorker(VideoWorkerThread *worker) { m_assignedWorker = worker; }

    // Workers.
    VideoMutex &getClipMutex() { return m_clipMutex; }
    bool hasSeekPending() const { return m_seekFrame >= 0; }
    // Decoding stops for good (a worker caught an error in this clip).
    void stopDecoding() { m_endOfFile = true; }

    // Width in pixels the frame buffers are sized by.
    int getFrameStride() const { return m_stride > getWidth() ? m_stride : getWidth(); }

    // Pictures larger than this many pixels are refused when a clip loads.
    static void setPicturePixelLimit(long pixels);
    static long getPicturePixelLimit();
    // Whether a picture of the size may be decoded: both sides positive and
    // within the largest side, the area within the limit.
    static bool pictureSizeAllowed(long long width, long long height);

protected:
    // The playback time: clock time plus the wraps of the clock.
    float playbackTime() const;
    // A frame's time on the same scale.
    float absoluteTime(const VideoFrame &frame) const;
    // Drops ready frames that should already have been replaced at time t,
    // keeping the last ready one.
    void dropLateFrames(float t);
    // Empties the queue and resets the loop counts (for seeks).
    void clearFrameRing();
    // The sound output factory of the clip's manager, or null.
    VideoAudioInterfaceFactory *audioFactory() const;
    // The end of the last frame decoded before the decoder wrapped: a
    // looping clip of unknown length learns its length from it, so that its
    // later passes keep their frame rate.
    void notePassEnd(float endSeconds);
    // The queue frame the next picture goes into, reserved; null when the
    // clip has ended or its queue is full.
    VideoFrame *reserveFrameForDecoding();
    // Makes the frame queue at the precached length.
    void createFrameQueue();
    // The smallest power of two not below the width, when asked for.
    int strideFor(int width) const;

    std::unique_ptr<VideoDataSource> m_source;
    std::unique_ptr<VideoTimer> m_timer;
    std::unique_ptr<VideoFrameQueue> m_frameQueue;
    std::unique_ptr<VideoAudioInterface> m_audioOutput;
    std::unique_ptr<VideoMutex> m_audioMutex;
    VideoAudioPacketQueue m_audioPackets;
    VideoMutex m_clipMutex;
    VideoClipManager *m_manager = nullptr;

    std::string m_name;
    int m_precachedFrames;
    bool m_powerOfTwoStride;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    int m_numFrames = -1;
    int m_pictureX = 0;
    int m_pictureY = 0;
    std::atomic<float> m_duration{-1.0f};
    float m_frameDuration = 0.0f;
    float m_fps = 1.0f;
    float m_audioGain = 1.0f;

    std::atomic<VideoWorkerThread *> m_assignedWorker{nullptr};
    std::atomic<VideoOutputMode> m_outputMode{VF_UNDEFINED};
    std::atomic<VideoOutputMode> m_requestedMode{VF_UNDEFINED};
    std::atomic<bool> m_useAlpha{false};
    std::atomic<int> m_seekFrame{-1};
    std::atomic<bool> m_firstFrameDisplayed{false};
    std::atomic<bool> m_autoRestart{false};
    std::atomic<bool> m_endOfFile{false};
    std::atomic<bool> m_restarted{false};
    std::atomic<int> m_iteration{0};
};

} // namespace QVCommon
