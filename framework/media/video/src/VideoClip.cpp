/*
 * Keeps a clip's clock and hands decoded frames from the workers to the main thread. update
 * advances the clock, takeDueFrame discards frames whose time is over and offers the front one
 * once it is due, and returnShownFrame removes it from the ring. Clock and frames are compared on
 * one scale, each adding its finished passes times the duration, so a looping clip's time keeps
 * rising. seek only records a target frame and wakes the workers to act on it, while restart
 * rewinds on the calling thread under the clip mutex.
 */
#include "framework/media/video/src/VideoClip.h"

#include "framework/media/video/src/VideoClipManager.h"
#include "framework/media/video/src/VideoException.h"
#include "framework/media/video/src/VideoLog.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace QVCommon {

namespace {

// Pictures of 4096 x 4096 pixels at most: larger ones would take gigabytes of
// frame buffers.
std::atomic<long> g_picturePixelLimit{4096L * 4096L};
constexpr int kLargestSide = 16384;

} // namespace

VideoClip::VideoClip(VideoDataSource *source, VideoOutputMode mode, int precachedFrames, bool powerOfTwoStride)
    : m_source(source), m_timer(std::make_unique<VideoTimer>()), m_name(source->describeSource()),
      m_precachedFrames(precachedFrames), m_powerOfTwoStride(powerOfTwoStride)
{
    // No frame queue or manager exists yet, so this only checks and stores the mode. If it throws,
    // m_source is already built and deletes the source.
    changeOutputMode(mode);
}

VideoClip::~VideoClip() = default;

void VideoClip::setPicturePixelLimit(long pixels)
{
    g_picturePixelLimit = pixels;
}

long VideoClip::getPicturePixelLimit()
{
    return g_picturePixelLimit;
}

bool VideoClip::pictureSizeAllowed(long long width, long long height)
{
    // Each side is bounded first, so the area cannot overflow.
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide &&
           width * height <= g_picturePixelLimit;
}

int VideoClip::strideFor(int width) const
{
    if (!m_powerOfTwoStride)
        return width;
    // A width of 640 gives 1024, while 512 stays 512.
    int stride = 1;
    while (stride < width)
        stride *= 2;
    return stride;
}

VideoFrame *VideoClip::reserveFrameForDecoding()
{
    return m_endOfFile || !m_frameQueue ? nullptr : m_frameQueue->reserveFreeFrame();
}

void VideoClip::createFrameQueue()
{
    m_frameQueue = std::make_unique<VideoFrameQueue>(this);
    m_frameQueue->setSize(m_precachedFrames > 0 ? m_precachedFrames : 1);
}

float VideoClip::playbackTime() const
{
    const VideoTimer::Reading clock = m_timer->read();
    const float duration = m_duration;
    // Two finished passes of a 10 second clip with the clock at 1.5 give 21.5; without a known
    // length the passes count for nothing.
    const float wraps = duration > 0 ? static_cast<float>(clock.passes) * duration : 0.0f;
    return clock.time + wraps;
}

float VideoClip::absoluteTime(const VideoFrame &frame) const
{
    const float duration = m_duration;
    const float wraps = duration > 0 ? static_cast<float>(frame.iteration) * duration : 0.0f;
    return wraps + frame.timeToDisplay;
}

void VideoClip::dropLateFrames(float t)
{
    // A frame is late only when its whole display span has gone by: due at 1.00 with a frame
    // duration of 0.04, it goes once t is past 1.04.
    m_frameQueue->dropLateFrames(
        [&](const VideoFrame &frame) { return t > absoluteTime(frame) + m_frameDuration; });
}

VideoFrame *VideoClip::takeDueFrame()
{
    // Until a pending seek is done the ring can still hold frames from the old position, so
    // nothing is offered.
    if (hasSeekPending() || !m_frameQueue)
        return nullptr;
    VideoMutexLock lock(&m_frameQueue->getMutex());
    const float t = playbackTime();
    dropLateFrames(t);
    VideoFrame *frame = m_frameQueue->getFrontFrameIfReady();
    // The first frame after an open, seek or restart shows at once.
    if (frame && absoluteTime(*frame) > t && m_firstFrameDisplayed)
        frame = nullptr;
    lock.release();
    return frame;
}

void VideoClip::returnShownFrame()
{
    if (!m_frameQueue)
        return;
    VideoMutexLock lock(&m_frameQueue->getMutex());
    m_frameQueue->pop(1);
    m_firstFrameDisplayed = true;
    lock.release();
}

void VideoClip::update(float seconds)
{
    if (isPaused())
        return;
    // One step against the clock: a seek a worker makes meanwhile makes the
    // step start again from the time sought instead of being overwritten.
    for (;;) {
        const VideoTimer::Reading now = m_timer->read();
        const float duration = m_duration;
        VideoTimer::Reading next{now.time + m_timer->getSpeed() * seconds, now.passes};
        // Without a known length the clock only advances; the end comes from the data.
        if (duration > 0 && next.time >= duration) {
            // m_restarted gates the wrap: while it is false, as after restart, even a looping
            // clock is held at the duration.
            if (m_autoRestart && m_restarted) {
                // With a duration of 10, a time of 23 makes 2 wraps, leaves 3 and adds 2 passes.
                const float wraps = std::floor(next.time / duration);
                next.time -= wraps * duration;
                // Float rounding can leave the remainder just outside the pass, so it is put back
                // to the start.
                if (next.time >= duration || next.time < 0)
                    next.time = 0;
                // The cap keeps the conversion to an integer in range when the step is huge or the
                // duration tiny.
                next.passes += static_cast<int32_t>(std::min(wraps, 1e6f));
            } else {
                next.time = duration; // never past the end
            }
        }
        if ((next.time == now.time && next.passes == now.passes) || m_timer->replace(now, next))
            return;
    }
}

void VideoClip::wakeWorkers()
{
    if (m_manager)
        m_manager->wakeWorkers();
}

VideoAudioInterfaceFactory *VideoClip::audioFactory() const
{
    return m_manager ? m_manager->getAudioInterfaceFactory() : nullptr;
}

void VideoClip::notePassEnd(float endSeconds)
{
    if (m_duration <= 0 && endSeconds > 0 && std::isfinite(endSeconds))
        m_duration = endSeconds;
}

bool VideoClip::needsDecoding()
{
    if (!m_frameQueue)
        return false;
    return hasSeekPending() || (!m_endOfFile && m_frameQueue->hasFreeFrame());
}

void VideoClip::seek(float seconds)
{
    double target = std::trunc(static_cast<double>(seconds) * m_fps);
    m_firstFrameDisplayed = false;
    // reserveFrameForDecoding gives out no frame while this is set, so it is cleared before the
    // workers are woken.
    m_endOfFile = false;
    // Past its end a looping clip goes on from the same point of a later pass.
    if (m_autoRestart && m_numFrames > 0 && target >= m_numFrames)
        target = std::fmod(target, static_cast<double>(m_numFrames));
    // A clip of 100 frames sent to frame 250 goes to 50 when looping, otherwise to 100, one past
    // its last index.
    if (!(target >= 0)) // negative, or not a number
        m_seekFrame = 0;
    else
        m_seekFrame = target < m_numFrames ? static_cast<int>(target) : m_numFrames;
    wakeWorkers();
}

void VideoClip::restart()
{
    m_endOfFile = true; // a worker that picks the clip meanwhile decodes nothing
    VideoMutexLock lock(&m_clipMutex);
    try {
        rewindStream();
    } catch (const _VideoGenericException &e) {
        videoLog(m_name + ": cannot restart: " + e.describeError());
        lock.release();
        return; // stays at its end
    } catch (const std::exception &e) {
        videoLog(m_name + ": cannot restart: " + e.what());
        lock.release();
        return;
    }
    // Clock, ring and flags change together under the clip mutex, so no worker decodes between
    // them; a seek still pending is dropped.
    m_timer->reset(0);
    m_firstFrameDisplayed = false;
    if (m_frameQueue)
        m_frameQueue->clear();
    m_iteration = 0;
    m_endOfFile = false;
    m_restarted = false;
    m_seekFrame = -1;
    lock.release();
    wakeWorkers();
}

void VideoClip::clearFrameRing()
{
    if (m_frameQueue)
        m_frameQueue->clear();
    m_iteration = 0;
}

void VideoClip::setLooping(bool looping)
{
    m_autoRestart = looping;
    if (looping) {
        m_endOfFile = false;
        wakeWorkers();
    }
}

bool VideoClip::isDone()
{
    if (!m_frameQueue)
        return true;
    if (!m_endOfFile)
        return false;
    // The decoder can finish well before the viewer does, so the clip is done only when no ready
    // frame is left or the front one lies at or past the duration.
    VideoMutexLock lock(&m_frameQueue->getMutex());
    const VideoFrame *front = m_frameQueue->getFrontFrameIfReady();
    const bool done = !front || front->timeToDisplay >= m_duration.load();
    lock.release();
    return done;
}

float VideoClip::waitUntilBuffered(float fraction, float maxSeconds)
{
    if (!m_frameQueue)
        return 0.0f;
    const bool wasRunning = !isPaused();
    if (wasRunning)
        pause();
    const int size = m_frameQueue->getSize();
    // Rounded up: a ring of 8 and a fraction of 0.3 need 3 frames.
    const int needed = static_cast<int>(std::ceil(static_cast<float>(size) * fraction));
    int ready = 0;
    for (int waited = 0;; waited += 10) {
        ready = hasSeekPending() ? 0 : m_frameQueue->countReadyFrames();
        if (ready >= needed || static_cast<float>(waited) >= maxSeconds * 1000.0f)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (wasRunning)
        play();
    return size > 0 ? static_cast<float>(ready) / static_cast<float>(size) : 0.0f;
}

void VideoClip::changeOutputMode(VideoOutputMode mode)
{
    if (!isValidVideoOutputMode(mode))
        VIDEO_THROW(std::string("Invalid output mode: ") +
                    (mode == VF_UNDEFINED ? "VF_UNDEFINED" : std::to_string(static_cast<int>(mode))) +
                    " for video: " + m_name);
    if (mode == m_outputMode)
        return;
    // From here until m_outputMode follows, isClaimed is true and the manager gives the clip to no
    // worker, so only a decode already under way has to be waited for.
    m_requestedMode = mode;
    // Under the clip mutex no worker is converting into the old buffers.
    VideoMutexLock lock(&m_clipMutex);
    m_useAlpha = videoModeHasAlpha(mode);
    m_outputMode = mode;
    if (m_frameQueue)
        m_frameQueue->setSize(m_frameQueue->getSize());
    lock.release();
    wakeWorkers();
}

void VideoClip::attachAudioOutput(VideoAudioInterface *output)
{
    m_audioOutput.reset(output);
    m_audioMutex = output ? std::make_unique<VideoMutex>() : nullptr;
}

int VideoClip::getUrgency()
{
    if (!m_frameQueue)
        return 0;
    // With 3 ready frames in a ring of 8, a playing clip scores 3 and a paused one 7; a pending
    // seek starts from 0 to be served early.
    int urgency = hasSeekPending() ? 0 : m_frameQueue->countReadyFrames();
    if (isPaused())
        urgency += m_frameQueue->getSize() / 2;
    return urgency;
}

bool VideoClip::isClaimed() const
{
    return m_assignedWorker != nullptr || m_outputMode != m_requestedMode || !m_frameQueue;
}

void VideoClip::deliverQueuedAudio()
{
    if (!m_audioOutput || isPaused())
        return;
    VideoMutexLock lock(m_audioMutex.get());
    m_audioPackets.deliverQueuedAudio(*m_audioOutput);
    lock.release();
}

} // namespace QVCommon
