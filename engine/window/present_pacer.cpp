/*
 * Sets a waiting time after each presented frame from the CPU time used since the previous one,
 * and answers whether a new frame still falls within it.
 */
#include "engine/window/present_pacer.h"

#include <algorithm>

namespace {

double g_idleBudget = 0.0;

} // namespace

void KPresentPacer::setIdleBudget(double coreShare)
{
    g_idleBudget = std::max(coreShare, 0.0);
}

double KPresentPacer::idleBudget()
{
    return g_idleBudget;
}

void KPresentPacer::noteActivity(int64_t nowUs)
{
    m_activitySeen = true;
    m_lastActivityUs = nowUs;
}

bool KPresentPacer::holds(int64_t nowUs, double budget) const
{
    // The first frame is never held.
    if (budget <= 0.0 || !m_presentedOnce)
        return false;
    if (m_activitySeen && nowUs - m_lastActivityUs < kActiveUs)
        return false;
    return nowUs - m_lastPresentUs < m_holdUs;
}

void KPresentPacer::presented(int64_t nowUs, double processCpuSeconds, double budget)
{
    m_holdUs = 0;
    if (m_presentedOnce && budget > 0.0) {
        // At a budget of 0.25, 30 ms of CPU time gives a 120 ms hold, while 100 ms would give 400
        // and is cut to 250.
        const double spentUs = std::max(processCpuSeconds - m_lastCpuSeconds, 0.0) * 1e6;
        m_holdUs = std::min(static_cast<int64_t>(spentUs / budget), kLongestHoldUs);
    }
    m_presentedOnce = true;
    m_lastPresentUs = nowUs;
    m_lastCpuSeconds = processCpuSeconds;
}
