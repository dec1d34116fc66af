#pragma once
// Runs one transition on one transformable entry over time: along a
// trajectory, or interpolating between two transform records. Scenes zoom
// open and closed with it.
#include "framework/game/scene/CTransformParams.h"

namespace QVGame {

class CTrajectory;
struct CTransformTransition;

class CEntryTransformer {
public:
    // Sets the target's pivot to the transition's centre at once.
    CEntryTransformer(ITransformable *target, const CTransformTransition &transition);

    void Update(int ms);
    bool IsFinished() const { return m_time >= m_duration; }
    int GetDuration() const { return m_duration; }
    int GetTime() const { return m_time; }

private:
    bool m_followsTrajectory;
    int m_duration;
    int m_time = 0;
    bool m_updated = false;
    ITransformable *m_target;
    CTransformParams m_start;
    CTransformParams m_end;
    CTrajectory *m_trajectory;
    float m_centerX;
    float m_centerY;
};

} // namespace QVGame
