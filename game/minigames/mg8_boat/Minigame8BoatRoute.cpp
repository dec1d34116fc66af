/*
 * Turns a list of points into two curves, x and y keyed by the distance along the straight lines
 * between the points, and reads a position back by a share of that distance. The points have to be
 * filled in before Build, and Build has to run before At gives anything but (0, 0).
 */
#include "game/minigames/mg8_boat/Minigame8BoatRoute.h"

#include "framework/common/fx/CKeyCurve.h"
#include "framework/common/util/CCubicSpline.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// The spline at a parameter clamped into the curve's whole key times.
float Boat8RouteValue(const QVCommon::CKeyCurve *curve, float t)
{
    if (!curve || !curve->GetSpline())
        return 0.0f;
    const double first = curve->GetFirstTime();
    const double last = curve->GetLastTime();
    // A share beyond the ends stays on them: 1.2 reads the last point.
    return static_cast<float>(curve->GetSpline()->Evaluate(std::clamp(static_cast<double>(last) * t, first, last)));
}

} // namespace

Minigame8BoatRoute::Minigame8BoatRoute() = default;

Minigame8BoatRoute::~Minigame8BoatRoute()
{
    Clear();
}

void Minigame8BoatRoute::Build()
{
    if (points.size() < 2)
        return;
    xCurve = std::make_unique<QVCommon::CKeyCurve>();
    yCurve = std::make_unique<QVCommon::CKeyCurve>();
    double length = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            const long long dx = points[i].x - points[i - 1].x;
            const long long dy = points[i].y - points[i - 1].y;
            // From (-116, -62) to (-80, -99) it is 36 across and 37 up, so the second key lies at
            // about 51.6.
            length += std::sqrt(static_cast<float>(static_cast<int>(dx * dx + dy * dy)));
        }
        xCurve->AddKey(length, points[i].x);
        yCurve->AddKey(length, points[i].y);
    }
    xCurve->Build();
    yCurve->Build();
    m_length = length;
}

void Minigame8BoatRoute::Clear()
{
    for (auto *curve : {&xCurve, &yCurve}) {
        if (*curve)
            (*curve)->Clear();
        curve->reset();
    }
    points.clear();
    points.shrink_to_fit();
    m_length = 0.0;
}

QVCommon::Vector2 Minigame8BoatRoute::At(float t) const
{
    return QVCommon::Vector2(Boat8RouteValue(xCurve.get(), t), Boat8RouteValue(yCurve.get(), t));
}

} // namespace Game
