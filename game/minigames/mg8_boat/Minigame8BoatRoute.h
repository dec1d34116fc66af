#pragma once
// The route painted on the boat: x and y of the route's points against the
// length travelled along it, so the marker can follow the drawn line by the
// share of the river covered.
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <vector>

namespace QVCommon {
class CKeyCurve;
}

namespace Game {

class Minigame8BoatRoute {
public:
    Minigame8BoatRoute();
    ~Minigame8BoatRoute();
    Minigame8BoatRoute(const Minigame8BoatRoute &) = delete;
    Minigame8BoatRoute &operator=(const Minigame8BoatRoute &) = delete;

    // Nothing with fewer than two points.
    void Build();
    void Clear();
    // The route's length so far; 0 before Build.
    double Length() const { return m_length; }
    // The point at the share t of the route (clamped to its ends).
    QVCommon::Vector2 At(float t) const;

    std::vector<QVCommon::Point> points;
    std::unique_ptr<QVCommon::CKeyCurve> xCurve;
    std::unique_ptr<QVCommon::CKeyCurve> yCurve;

private:
    double m_length = 0.0;
};

} // namespace Game
