#pragma once
// A flight between a panel cell and the pointer (or into a cell from where
// an item was found): a cubic Bezier curve whose control points are fixed
// offsets of the two ends, so every flight bows the same way on screen. The
// target may move between steps (the pointer moves, the strip scrolls); the
// curve is then bent towards the new end from the same elapsed fraction.
#include "framework/common/graphics/geometry.h"

namespace QVGame {

class CFlyPath {
public:
    static constexpr float kDefaultSpeed = 1.3f;

    // The duration is the straight distance over the speed (pixels per ms,
    // the default when not above 0), truncated to whole milliseconds.
    CFlyPath(QVCommon::Point start, QVCommon::Point target, float startScale, float endScale, float speed);

    void SetTarget(QVCommon::Point target) { m_target = target; }
    // A positive delay counts down first; then the time left, and the point
    // and scale follow the curve; at its end they are the target's.
    void Step(int ms);

    QVCommon::Point GetStart() const { return m_start; }
    QVCommon::Point GetTarget() const { return m_target; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetScale() const { return m_scale; }
    int GetDuration() const { return m_duration; }
    int GetRemaining() const { return m_remaining; }
    void SetDelay(int ms) { m_delay = ms; }

private:
    QVCommon::Point m_start;
    QVCommon::Point m_target;
    float m_x;
    float m_y;
    int m_duration;
    int m_remaining;
    int m_delay = 0;
    float m_startScale;
    float m_endScale;
    float m_scale;
};

} // namespace QVGame
