#pragma once
// One decoded picture of a clip in the clip's output layout, and the ring of
// them a clip decodes ahead into.
//
// A frame marked in use and not ready belongs to the worker that reserved it:
// its pixels and fields are written outside the queue's lock, then it is
// marked ready. The main thread touches ready frames only.
#include "framework/media/video/src/VideoMutex.h"
#include "framework/media/video/src/VideoOutputMode.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>

namespace QVCommon {

class VideoClip;
class VideoFrameQueue;

class VideoFrame {
public:
    // A buffer of bytes per pixel x the clip's frame stride x height, all 255;
    // none when it cannot be allocated.
    explicit VideoFrame(VideoClip *parent);
    virtual ~VideoFrame() = default;

    // Converts the picture in the clip's output mode into the buffer, then
    // marks the frame ready.
    virtual void decode(const VideoPixelTransform &picture);

    int getWidth() const;
    int getHeight() const;
    uint8_t *getBuffer() const { return m_buffer.get(); }
    int getBytesPerPixel() const { return m_bytesPerPixel; }

    int number = 0;            // frame number in the stream
    float timeToDisplay = 0.0f; // stream time at which it starts, seconds
    int iteration = 0;         // the clip's loop count when it was decoded

private:
    friend class VideoFrameQueue;

    VideoClip *m_parent;
    int m_bytesPerPixel;
    std::unique_ptr<uint8_t[]> m_buffer;
    bool m_ready = false;
    bool m_inUse = false;
};

// A ring of frames; the front frame is the next to show. Every operation
// takes the queue's mutex; freeing frames wakes the workers.
class VideoFrameQueue {
public:
    explicit VideoFrameQueue(VideoClip *parent) : m_parent(parent) {}
    ~VideoFrameQueue();

    // Replaces the frames by n new ones; stops (and logs) at the first frame
    // whose buffer cannot be allocated.
    void setSize(int n);
    int getSize();
    // The first frame not in use, marked in use and not ready; null when the
    // queue is full.
    VideoFrame *reserveFreeFrame();
    // Whether reserveFreeFrame would find a frame.
    bool hasFreeFrame();
    // A reserved frame given back without a picture.
    void releaseReservedFrame(VideoFrame *frame);
    void markReady(VideoFrame *frame);
    // The front frame when it is ready; a ready frame behind an unready front
    // does not count.
    VideoFrame *getFrontFrameIfReady();
    int countReadyFrames();
    // n times: the front frame loses its marks and moves to the back.
    void pop(int n);
    // Pops ready frames from the front while isLate holds for them, never the
    // last ready frame.
    void dropLateFrames(const std::function<bool(const VideoFrame &)> &isLate);
    // Every frame loses its marks; the order stays.
    void clear();
    VideoMutex &getMutex() { return m_mutex; }

private:
    VideoClip *m_parent;
    std::list<std::unique_ptr<VideoFrame>> m_frames;
    VideoMutex m_mutex;
};

} // namespace QVCommon
