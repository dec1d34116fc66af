#pragma once
// The path the carousel's cards follow as the ring turns: for each angle
// 0..360 (0 the front) the card's top-left x and y, its turn about the
// vertical axis in degrees and its alpha, each a natural cubic spline
// through fixed keys. Cards at 108..252 degrees, behind the ring, are
// transparent.
#include "framework/common/fx/CKeyCurve.h"

#include <array>

namespace Game {

struct CarouselPlacement {
    int x = 0;
    int y = 0;
    float rotation = 0.0f;
    float alpha = 0.0f;
    bool operator==(const CarouselPlacement &) const = default;
};

class CarouselPath {
public:
    enum Curve { kX = 0, kY = 1, kRotation = 2, kAlpha = 3, kCurveCount = 4 };

    CarouselPath();

    // Any angle, folded into 0..360 first.
    CarouselPlacement Evaluate(float angle) const;
    const CarouselPlacement &GetFront() const { return m_front; }
    void Clear();

    // The angle folded into 0..360 (360 itself stays).
    static float Fold(float angle);

private:
    std::array<QVCommon::CKeyCurve, kCurveCount> m_curves;
    CarouselPlacement m_front;
};

} // namespace Game
