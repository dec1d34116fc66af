#include "tools/videodump/VideoStepper.h"

#include <chrono>

namespace videodump {

namespace {

// The clock stands a quarter frame past each frame's start: due, yet far from
// the next frame's time even after rounding.
constexpr float kClockLead = 0.25f;
constexpr float kPollSeconds = 0.02f;

} // namespace

VideoStepper::VideoStepper(QVCommon::VideoClip &clip, float timeoutSeconds) : m_clip(clip), m_timeout(timeoutSeconds)
{
    m_clip.play();
}

bool VideoStepper::next(const std::function<void(const QVCommon::VideoFrame &)> &use)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<float>(m_timeout);
    const float step = 1.0f / m_clip.getFPS();
    float target = (static_cast<float>(m_shown) + kClockLead) * step;
    while (Clock::now() < deadline) {
        const QVCommon::VideoFrameQueue *queue = m_clip.getFrameQueue();
        if (!queue)
            return false;
        const float wanted = 1.0f / static_cast<float>(m_clip.getFrameQueue()->getSize());
        if (m_clip.waitUntilBuffered(wanted, kPollSeconds) < wanted) {
            if (m_clip.isDone())
                return false;
            continue;
        }
        if (m_shown > 0 && m_clip.getTimer()->getTime() < target)
            m_clip.update(target - m_clip.getTimer()->getTime());
        if (const QVCommon::VideoFrame *frame = m_clip.takeDueFrame()) {
            use(*frame);
            m_clip.returnShownFrame();
            ++m_shown;
            return true;
        }
        if (m_clip.isDone())
            return false;
        target += step; // a gap in the numbering: the next frame starts later
    }
    m_timedOut = true;
    return false;
}

} // namespace videodump
