#pragma once
// A natural cubic spline through (x, y) points, in double precision. Key
// curves of scripted moves and trajectories build one per animated channel and
// evaluate it every update.
#include <vector>

namespace QVCommon {

class CCubicSpline {
public:
    // Replaces any earlier curve. Needs at least 2 points with strictly
    // increasing x; otherwise nothing is built and false is returned.
    bool Build(const double *xs, const double *ys, int n);
    // The value at x; outside the points the outer intervals' cubics go on.
    // NaN when nothing is built.
    double Evaluate(double x) const;

private:
    struct Segment {
        double y; // value at the point
        double b; // first-derivative term
        double c; // second derivative at the point
        double d; // third-derivative term
        double x;
    };
    std::vector<Segment> m_segments;
};

} // namespace QVCommon
