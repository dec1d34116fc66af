/*
 * Changes the clock's time by compare-and-exchange, carrying the wrap count over unchanged.
 */
#include "framework/media/video/src/VideoTimer.h"

namespace QVCommon {

static_assert(std::atomic<VideoTimer::Reading>::is_always_lock_free, "the clock must not take a lock");

void VideoTimer::update(float seconds)
{
    if (m_paused)
        return;
    Reading now = m_clock.load();
    // A failed exchange reloads now, so the advance is added to the newest time.
    while (!m_clock.compare_exchange_weak(now, {now.time + m_speed * seconds, now.passes})) {
    }
}

void VideoTimer::seek(float time)
{
    Reading now = m_clock.load();
    while (!m_clock.compare_exchange_weak(now, {time, now.passes})) {
    }
}

} // namespace QVCommon
