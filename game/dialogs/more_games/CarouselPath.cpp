/*
 * Turns an angle on the carousel's ring into a card's position, rotation and alpha. The
 * constructor loads four key tables into curves and builds them; Evaluate() folds the angle and
 * reads all four at that point. The front placement is computed once and kept, so it survives
 * Clear(), while Evaluate() needs the curves.
 */
#include "game/dialogs/more_games/CarouselPath.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace Game {

namespace {

using CurveKeys = std::initializer_list<std::pair<double, double>>;

// A growing angle carries a card from the front (507) to the left (109), round the back, and in
// from the right (884).
const CurveKeys kXKeys = {{0, 507},   {28, 322},  {36, 292},  {44, 262},  {72, 109},
                          {108, 109}, {144, 109}, {180, 507}, {216, 884}, {252, 884},
                          {288, 884}, {316, 742}, {324, 712}, {332, 682}, {360, 507}};
const CurveKeys kYKeys = {{0, 175},   {36, 175},  {72, 175},  {108, 175}, {144, 175}, {180, 175},
                          {216, 175}, {252, 175}, {288, 175}, {324, 175}, {360, 175}};
const CurveKeys kRotationKeys = {{0, 0},     {36, 15},    {72, 25},    {108, 25},  {144, 15}, {180, 0},
                                 {216, -15}, {252, -25},  {288, -25},  {324, -15}, {360, 0}};
const CurveKeys kAlphaKeys = {{0, 1},   {36, 1},   {72, 1},   {95, 1},   {108, 0},  {144, 0}, {180, 0},
                              {216, 0}, {252, 0},  {265, 1},  {288, 1},  {324, 1},  {360, 1}};

} // namespace

CarouselPath::CarouselPath()
{
    // The tables must stand in the order of the Curve enum, which Evaluate() uses as indexes.
    const CurveKeys *keys[kCurveCount] = {&kXKeys, &kYKeys, &kRotationKeys, &kAlphaKeys};
    for (int curve = 0; curve < kCurveCount; ++curve) {
        for (const auto &[angle, value] : *keys[curve])
            m_curves[curve].AddKey(angle, value);
        m_curves[curve].Build();
    }
    // Only possible once all the curves are built.
    m_front = Evaluate(0.0f);
}

float CarouselPath::Fold(float angle)
{
    if (!std::isfinite(angle))
        return 0.0f;
    // fmod in place of repeated steps: a huge angle (a long drag) stays cheap.
    if (angle >= 360.0f)
        angle = std::fmod(angle, 360.0f);
    else if (angle < 0.0f)
        angle = std::fmod(angle, 360.0f) + 360.0f;
    // Catches negative multiples of a full turn: -360 becomes 0 + 360 = 360 above, and then 0.
    // Otherwise 725 gives 5 and -30 gives 330.
    return angle >= 360.0f ? 0.0f : angle;
}

CarouselPlacement CarouselPath::Evaluate(float angle) const
{
    const double folded = Fold(angle);
    CarouselPlacement placement;
    placement.x = static_cast<int>(m_curves[kX].Evaluate(folded));
    placement.y = static_cast<int>(m_curves[kY].Evaluate(folded));
    placement.rotation = static_cast<float>(m_curves[kRotation].Evaluate(folded));
    placement.alpha = static_cast<float>(m_curves[kAlpha].Evaluate(folded));
    return placement;
}

void CarouselPath::Clear()
{
    for (QVCommon::CKeyCurve &curve : m_curves)
        curve.Clear();
}

} // namespace Game
