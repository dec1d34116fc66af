/*
 * Collects keys, then fits a spline through them in Build, which Evaluate reads. Keys added later
 * do not affect Evaluate until Build runs again.
 */
#include "framework/common/fx/CKeyCurve.h"

#include "framework/common/fx/fx_math.h"

#include <algorithm>

namespace QVCommon {

CCubicSpline *CKeyCurve::Build()
{
    m_keyCount = static_cast<int>(m_keys.size());
    if (m_keys.empty())
        return nullptr;
    m_firstTime = TruncateToInt(m_keys.front().time);
    m_lastTime = TruncateToInt(m_keys.back().time);
    m_firstValue = m_keys.front().value;
    m_lastValue = m_keys.back().value;
    // Dropped before the early returns below, so a failed rebuild cannot leave the previous curve
    // in use.
    m_spline.reset();
    if (m_keys.size() < 2)
        return nullptr;
    std::vector<double> times, values;
    for (const Key &key : m_keys) {
        times.push_back(key.time);
        values.push_back(key.value);
    }
    auto spline = std::make_unique<CCubicSpline>();
    if (!spline->Build(times.data(), values.data(), static_cast<int>(m_keys.size())))
        return nullptr;
    m_spline = std::move(spline);
    return m_spline.get();
}

void CKeyCurve::Clear()
{
    m_spline.reset();
    m_keys.clear();
    m_keyCount = 0;
}

// Outside the span the end value holds: with keys at 100 and 500, time 700 is evaluated at 500.
double CKeyCurve::Evaluate(double timeMs) const
{
    if (m_keyCount == 1)
        return m_firstValue;
    if (!m_spline)
        return 0.0;
    return m_spline->Evaluate(std::clamp(timeMs, static_cast<double>(m_firstTime), static_cast<double>(m_lastTime)));
}

} // namespace QVCommon
