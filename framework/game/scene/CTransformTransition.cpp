/*
 * Fills a transition in one of two forms: with its own copies of two records and no trajectory, or
 * with a trajectory and null start and end.
 */
#include "framework/game/scene/CTransformTransition.h"

#include "framework/game/scene/CTrajectory.h"

#include <algorithm>

namespace QVGame {

CTransformTransition::CTransformTransition(const CTransformParams &startRecord, const CTransformParams &endRecord,
                                           int length)
    : duration(length), start(std::make_unique<CTransformParams>(startRecord)),
      end(std::make_unique<CTransformParams>(endRecord)), centerX(startRecord.centerX), centerY(startRecord.centerY)
{
}

// The path is only pointed to, so it must outlive the transition. A null path gives duration 0.
CTransformTransition CTransformTransition::FromTrajectory(float originX, float originY, CTrajectory *path)
{
    CTransformTransition transition;
    transition.trajectory = path;
    transition.centerX = originX;
    transition.centerY = originY;
    transition.duration = path ? std::max(0, path->GetDuration()) : 0;
    return transition;
}

} // namespace QVGame
