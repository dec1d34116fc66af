/*
 * Moves frames round a ring between decoding workers and the thread that shows them.
 * reserveFreeFrame marks a frame in use, decode fills its buffer and calls markReady, and pop
 * clears both marks and puts the frame at the back. The marks change only under the queue's mutex,
 * while the pixels are written outside it. Methods call each other with that mutex held, so it has
 * to be recursive.
 */
#include "framework/media/video/src/VideoFrame.h"

#include "framework/media/video/src/VideoClip.h"
#include "framework/media/video/src/VideoLog.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace QVCommon {

VideoFrame::VideoFrame(VideoClip *parent)
    : m_parent(parent), m_bytesPerPixel(videoBytesPerPixel(parent->getOutputMode()))
{
    // Each factor is widened before multiplying, so the product is not computed in int.
    const size_t size = static_cast<size_t>(m_bytesPerPixel) * static_cast<size_t>(parent->getFrameStride()) *
                        static_cast<size_t>(parent->getHeight());
    // Allocation failure leaves a null buffer instead of throwing; setSize tests for it and keeps
    // the frames made so far.
    m_buffer.reset(new (std::nothrow) uint8_t[size]);
    if (m_buffer)
        std::memset(m_buffer.get(), 255, size);
}

int VideoFrame::getWidth() const
{
    return m_parent->getWidth();
}

int VideoFrame::getHeight() const
{
    return m_parent->getHeight();
}

void VideoFrame::decode(const VideoPixelTransform &picture)
{
    VideoPixelTransform t = picture;
    // The output pointer and dimensions come from this frame, whatever the caller put there;
    // planes, strides and chroma are the caller's.
    t.out = m_buffer.get();
    t.width = getWidth();
    t.height = getHeight();
    convertVideoPicture(m_parent->getOutputMode(), t);
    // Must come last: once marked ready, the frame may be shown.
    m_parent->getFrameQueue()->markReady(this);
}

VideoFrameQueue::~VideoFrameQueue() = default;

void VideoFrameQueue::setSize(int n)
{
    VideoMutexLock lock(&m_mutex);
    // Destroys the old frames, so no pointer from reserveFreeFrame or getFrontFrameIfReady may be
    // used afterwards.
    m_frames.clear();
    for (int i = 0; i < n; ++i) {
        auto frame = std::make_unique<VideoFrame>(m_parent);
        if (!frame->getBuffer()) {
            videoLog("VideoFrameQueue: unable to create " + std::to_string(n) + " frames, out of memory. Created " +
                     std::to_string(i) + " frames.");
            break;
        }
        m_frames.push_back(std::move(frame));
    }
    lock.release();
}

int VideoFrameQueue::getSize()
{
    VideoMutexLock lock(&m_mutex);
    const int size = static_cast<int>(m_frames.size());
    lock.release();
    return size;
}

VideoFrame *VideoFrameQueue::reserveFreeFrame()
{
    VideoMutexLock lock(&m_mutex);
    VideoFrame *found = nullptr;
    for (auto &frame : m_frames) {
        if (!frame->m_inUse) {
            // Both marks change under the same lock as the search, so two workers can't reserve
            // one frame.
            frame->m_inUse = true;
            frame->m_ready = false;
            found = frame.get();
            break;
        }
    }
    lock.release();
    return found;
}

bool VideoFrameQueue::hasFreeFrame()
{
    VideoMutexLock lock(&m_mutex);
    const bool free = std::any_of(m_frames.begin(), m_frames.end(), [](const auto &frame) { return !frame->m_inUse; });
    lock.release();
    return free;
}

void VideoFrameQueue::releaseReservedFrame(VideoFrame *frame)
{
    VideoMutexLock lock(&m_mutex);
    frame->m_inUse = false;
    frame->m_ready = false;
    lock.release();
}

void VideoFrameQueue::markReady(VideoFrame *frame)
{
    VideoMutexLock lock(&m_mutex);
    frame->m_ready = true;
    lock.release();
}

VideoFrame *VideoFrameQueue::getFrontFrameIfReady()
{
    VideoMutexLock lock(&m_mutex);
    VideoFrame *front = !m_frames.empty() && m_frames.front()->m_ready ? m_frames.front().get() : nullptr;
    lock.release();
    return front;
}

int VideoFrameQueue::countReadyFrames()
{
    VideoMutexLock lock(&m_mutex);
    int ready = 0;
    for (const auto &frame : m_frames)
        ready += frame->m_ready ? 1 : 0;
    lock.release();
    return ready;
}

void VideoFrameQueue::pop(int n)
{
    VideoMutexLock lock(&m_mutex);
    for (int i = 0; i < n && !m_frames.empty(); ++i) {
        m_frames.front()->m_ready = false;
        m_frames.front()->m_inUse = false;
        // Splicing relinks the list node without moving the frame, so VideoFrame pointers stay
        // valid.
        m_frames.splice(m_frames.end(), m_frames, m_frames.begin());
    }
    lock.release();
    if (n > 0)
        m_parent->wakeWorkers(); // frames are free for decoding again
}

void VideoFrameQueue::dropLateFrames(const std::function<bool(const VideoFrame &)> &isLate)
{
    VideoMutexLock lock(&m_mutex);
    // Takes the mutex again on this thread, as pop does below; holding it throughout keeps the
    // count true until the frames are popped.
    const int ready = countReadyFrames();
    int late = 0;
    if (ready > 1) {
        for (const auto &frame : m_frames) {
            if (!frame->m_ready || !isLate(*frame))
                break;
            // Stops while one ready frame remains. With 3 ready and all late, late reaches 2 and
            // the third stays to be shown.
            if (ready - ++late == 1)
                break;
        }
    }
    pop(late);
    lock.release();
}

void VideoFrameQueue::clear()
{
    VideoMutexLock lock(&m_mutex);
    for (auto &frame : m_frames) {
        frame->m_ready = false;
        frame->m_inUse = false;
    }
    lock.release();
    m_parent->wakeWorkers();
}

} // namespace QVCommon
