/*
 * Fits a smooth curve through points of rising x and reads it back at a given x. Build solves for
 * the second derivative at the points, then turns them into one cubic per interval, stored with
 * the interval's right-hand point; Evaluate picks an interval and sums its cubic.
 */
#include "framework/common/util/CCubicSpline.h"

#include <cmath>
#include <limits>

namespace QVCommon {

bool CCubicSpline::Build(const double *xs, const double *ys, int n)
{
    m_segments.clear();
    if (!xs || !ys || n < 2)
        return false;
    for (int i = 1; i < n; ++i)
        if (!(xs[i] > xs[i - 1])) // also refuses NaN
            return false;

    const auto count = static_cast<size_t>(n);
    m_segments.resize(count);
    for (size_t i = 0; i < count; ++i)
        m_segments[i] = Segment{ys[i], 0.0, 0.0, 0.0, xs[i]};

    // Second derivatives of the inner points by the tridiagonal (Thomas)
    // method; the ends keep c = 0 (natural end conditions).
    std::vector<double> alpha(count - 1, 0.0);
    std::vector<double> beta(count - 1, 0.0);
    // Points (0,0), (1,1), (2,0) give g = 4, alpha = -0.25 and beta = -3 at i = 1, so c there is
    // -3. With two points no step runs and the curve is a straight line.
    for (size_t i = 1; i + 1 < count; ++i) {
        const double h = xs[i + 1] - xs[i];
        const double hPrevious = xs[i] - xs[i - 1];
        const double g = 2.0 * (h + hPrevious) + hPrevious * alpha[i - 1];
        alpha[i] = -h / g;
        beta[i] = (6.0 * ((ys[i + 1] - ys[i]) / h - (ys[i] - ys[i - 1]) / hPrevious) - beta[i - 1] * hPrevious) / g;
    }
    for (size_t i = count - 2; i >= 1; --i)
        m_segments[i].c = alpha[i] * m_segments[i + 1].c + beta[i];

    for (size_t i = count - 1; i >= 1; --i) {
        Segment &s = m_segments[i];
        const Segment &previous = m_segments[i - 1];
        const double h = s.x - previous.x;
        s.d = (s.c - previous.c) / h;
        s.b = (2.0 * s.c + previous.c) * h / 6.0 + (s.y - previous.y) / h;
    }
    return true;
}

double CCubicSpline::Evaluate(double x) const
{
    if (m_segments.empty())
        return std::numeric_limits<double>::quiet_NaN();
    const size_t n = m_segments.size();
    size_t segment;
    // Element 0 only marks where the first interval starts and has no cubic, so the search never
    // yields it.
    if (x <= m_segments[0].x) {
        segment = 1;
    } else if (x >= m_segments[n - 1].x) {
        segment = n - 1;
    } else {
        size_t lo = 0;
        size_t hi = n - 1;
        while (lo + 1 < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (m_segments[mid].x >= x)
                hi = mid;
            else
                lo = mid;
        }
        segment = hi;
    }
    const Segment &s = m_segments[segment];
    // delta is zero or negative inside the interval, as the cubic is expanded about its right end:
    // x = 0.5 on the points (0,0), (1,1), (2,0) gives delta -0.5 and the value 0.6875.
    const double delta = x - s.x;
    return ((s.d * delta / 6.0 + s.c * 0.5) * delta + s.b) * delta + s.y;
}

} // namespace QVCommon
