/*
 * Moves a target through a transition as time is fed in. The constructor settles the duration, the
 * end points and the pivot; each Update then advances a clamped clock and either lets the
 * trajectory place the target or blends position, scale, angle and colour linearly. The target and
 * trajectory are held as plain pointers and must outlive the updates.
 */
#include "framework/game/scene/CEntryTransformer.h"

#include "framework/game/scene/CTrajectory.h"
#include "framework/game/scene/CTransformTransition.h"

#include <algorithm>

namespace QVGame {

CEntryTransformer::CEntryTransformer(ITransformable *target, const CTransformTransition &transition)
    : m_followsTrajectory(transition.trajectory != nullptr), m_duration(transition.duration), m_target(target),
      m_trajectory(transition.trajectory), m_centerX(transition.centerX), m_centerY(transition.centerY)
{
    if (m_followsTrajectory) {
        // The trajectory's own length replaces the transition's, so the clock ends with the
        // trajectory.
        m_duration = m_trajectory->GetDuration();
    } else {
        // The records are copied; one that is missing leaves the default CTransformParams for that
        // end.
        if (transition.start)
            m_start = *transition.start;
        if (transition.end)
            m_end = *transition.end;
    }
    if (m_target)
        m_target->SetCenter(m_centerX, m_centerY);
}

void CEntryTransformer::Update(int ms)
{
    // The first update always applies, so a transition of no length still lands.
    if ((m_updated && m_time == m_duration) || !m_target)
        return;
    m_updated = true;
    // Clamping makes the clock land exactly on the duration, which the equality test above relies
    // on to stop further updates.
    m_time = std::min(m_time + ms, m_duration);
    if (m_followsTrajectory) {
        m_trajectory->Apply(m_target, m_time, ms);
        return;
    }
    // A duration below 1 goes straight to the end and avoids dividing by zero. At 250 of 1000 ms f
    // is 0.25 and g 0.75, so an x from 100 to 200 stands at 125.
    const float f = m_duration < 1 ? 1.0f : static_cast<float>(m_time) / static_cast<float>(m_duration);
    const float g = 1.0f - f;
    const auto mix = [f, g](float start, float end) { return end * f + start * g; };
    const auto mixChannel = [f, g](int start, int end) {
        // The cast drops the fraction: halfway from 0 to 255 gives 127.
        return static_cast<int>(static_cast<float>(end) * f + static_cast<float>(start) * g);
    };
    m_target->SetPosition(mix(m_start.x, m_end.x), mix(m_start.y, m_end.y));
    m_target->SetScale(mix(m_start.scaleX, m_end.scaleX), mix(m_start.scaleY, m_end.scaleY));
    m_target->SetAngle(mix(m_start.angle, m_end.angle));
    m_target->SetColor(mixChannel(m_start.r, m_end.r), mixChannel(m_start.g, m_end.g), mixChannel(m_start.b, m_end.b),
                       mixChannel(m_start.a, m_end.a));
}

} // namespace QVGame
