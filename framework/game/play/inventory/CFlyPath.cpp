/*
 * Moves a point and a scale along a cubic Bezier curve as time is fed in. The constructor fixes
 * the duration from the two ends; each Step uses up any delay, then flight time, and works out
 * place and scale afresh from the elapsed fraction, so rounding does not build up.
 */
#include "framework/game/play/inventory/CFlyPath.h"

#include "framework/common/fx/fx_math.h"

#include <cmath>

namespace QVGame {

CFlyPath::CFlyPath(QVCommon::Point start, QVCommon::Point target, float startScale, float endScale, float speed)
    : m_start(start), m_target(target), m_x(static_cast<float>(start.x)), m_y(static_cast<float>(start.y)),
      m_startScale(startScale), m_endScale(endScale), m_scale(startScale)
{
    // Negated so that a NaN speed, which fails every comparison, takes the default too.
    if (!(speed > 0.0f))
        speed = kDefaultSpeed;
    const double dx = static_cast<double>(target.x) - start.x;
    const double dy = static_cast<double>(target.y) - start.y;
    // From (0, 0) to (300, 400) is 500 pixels, which at 1.3 gives 384 ms.
    m_duration = QVCommon::TruncateToInt(std::sqrt(dx * dx + dy * dy) / speed);
    m_remaining = m_duration;
}

void CFlyPath::Step(int ms)
{
    // The step that ends the delay also counts in full as flight time.
    if (m_delay > 0) {
        m_delay = m_delay > ms ? m_delay - ms : 0;
        if (m_delay > 0)
            return;
    }
    m_remaining = m_remaining > ms ? m_remaining - ms : 0;
    // Also catches a duration of 0, which would divide by zero below.
    if (m_remaining == 0) {
        m_x = static_cast<float>(m_target.x);
        m_y = static_cast<float>(m_target.y);
        m_scale = m_endScale;
        return;
    }
    const float x0 = static_cast<float>(m_start.x), y0 = static_cast<float>(m_start.y);
    const float x3 = static_cast<float>(m_target.x), y3 = static_cast<float>(m_target.y);
    const float x1 = static_cast<float>(QVCommon::TruncateToInt(0.7f * x0 + 0.3f * x3) + 100);
    const float y1 = static_cast<float>(QVCommon::TruncateToInt(0.6f * y0 + 0.4f * y3) + 50);
    const float x2 = static_cast<float>(QVCommon::TruncateToInt(0.4f * x0 + 0.6f * x3) - 50);
    const float y2 = static_cast<float>(QVCommon::TruncateToInt(0.25f * y0 + 0.75f * y3) - 100);
    const float t = 1.0f - static_cast<float>(m_remaining) / static_cast<float>(m_duration);
    const float u = 1.0f - t;
    const float a = u * u * u, b = 3.0f * t * u * u, c = 3.0f * t * t * u, d = t * t * t;
    m_x = a * x0 + b * x1 + c * x2 + d * x3;
    m_y = a * y0 + b * y1 + c * y2 + d * y3;
    m_scale = m_startScale * u + m_endScale * t;
}

} // namespace QVGame
