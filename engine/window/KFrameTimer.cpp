/*
 * Holds presents to a requested rate and averages up to eight recent frame times. pace waits
 * against the last present and carries the rounding error forward. record then makes the new
 * present the reference, so it has to come after pace.
 */
#include "engine/window/KFrameTimer.h"

#include <algorithm>

void KFrameTimer::reset()
{
    m_lastPresent = -1;
    m_count = 0;
    m_average = 0.0;
}

int32_t KFrameTimer::pacingTarget(int rate) const
{
    float period = 1000.0f / static_cast<float>(rate);
    // At 60 per second the period is 16.67 ms: with no carry the target is cut to 16, then the
    // carried 0.67 makes the next one 17.
    return static_cast<int32_t>(period + m_remainder);
}

void KFrameTimer::paced(int rate, int32_t elapsedMs)
{
    float period = 1000.0f / static_cast<float>(rate);
    // Held within one period: after one long frame (a load of seconds) an
    // unbounded carry would let hundreds of frames run uncapped.
    m_remainder = std::clamp(m_remainder + period - static_cast<float>(elapsedMs), -period, period);
}

int32_t KFrameTimer::pace(int rate, int32_t nowMs, const std::function<int32_t()> &sleepAndRead)
{
    if (rate <= 0 || !hasLastPresent())
        return nowMs;
    const int32_t target = pacingTarget(rate);
    int32_t elapsed = 0;
    for (;;) {
        elapsed = std::max(1, nowMs - m_lastPresent);
        if (elapsed >= target)
            break;
        nowMs = sleepAndRead();
    }
    paced(rate, elapsed);
    return nowMs;
}

void KFrameTimer::record(int32_t nowMs)
{
    int32_t elapsed = hasLastPresent() ? std::clamp(nowMs - m_lastPresent, 0, kLongestFrameMs) : 0;
    m_lastPresent = nowMs;
    std::copy(m_times + 1, m_times + kHistory, m_times);
    m_times[kHistory - 1] = elapsed;
    m_count = std::min(m_count + 1, kHistory);
    double sum = 0.0;
    // New times enter at the end, so a part-filled history is averaged from its tail.
    for (int i = kHistory - m_count; i < kHistory; ++i)
        sum += m_times[i];
    m_average = sum / m_count;
}

double KFrameTimer::frameTime() const
{
    return m_average > 0.0 ? m_average : 1000.0 / 60.0;
}
