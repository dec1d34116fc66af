#pragma once
// Values keyed by time in milliseconds, joined by a natural cubic spline.
// Scripted sprite trajectories and the scene trajectories share it. Keys
// keep the order they were added in; the curve expects increasing times.
#include "framework/common/util/CCubicSpline.h"

#include <memory>
#include <vector>

namespace QVCommon {

class CKeyCurve {
public:
    struct Key {
        double time;
        double value;
    };

    void AddKey(double time, double value) { m_keys.push_back({time, value}); }
    // Builds the spline through the keys and returns it (the curve keeps it);
    // null with fewer than two keys or times that do not increase.
    CCubicSpline *Build();
    // Deletes the spline and the keys.
    void Clear();

    // The value at the time clamped to the keys' span. One key: that key's
    // value; no key or no spline: 0.
    double Evaluate(double timeMs) const;

    // One key, or a spline built.
    bool CanEvaluate() const { return m_keyCount == 1 || m_spline; }
    int GetKeyCount() const { return m_keyCount; }
    const std::vector<Key> &GetKeys() const { return m_keys; }
    CCubicSpline *GetSpline() const { return m_spline.get(); }
    int GetFirstTime() const { return m_firstTime; }
    int GetLastTime() const { return m_lastTime; }
    double GetFirstValue() const { return m_firstValue; }
    double GetLastValue() const { return m_lastValue; }

private:
    int m_keyCount = 0;
    std::unique_ptr<CCubicSpline> m_spline;
    std::vector<Key> m_keys;
    int m_firstTime = 0;
    int m_lastTime = 0;
    double m_firstValue = 0.0;
    double m_lastValue = 0.0;
};

} // namespace QVCommon
