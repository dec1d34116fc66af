#pragma once
// A transition an entry transformer runs: from one transform record to
// another over a duration, or along a trajectory.
#include "framework/game/scene/CTransformParams.h"

#include <memory>

namespace QVGame {

class CTrajectory;

struct CTransformTransition {
    // Copies of start and end; the centre is the start's.
    CTransformTransition(const CTransformParams &start, const CTransformParams &end, int duration);
    // Along the trajectory about the origin; lasts the trajectory's longest channel.
    static CTransformTransition FromTrajectory(float originX, float originY, CTrajectory *trajectory);

    int duration = 0;
    std::unique_ptr<CTransformParams> start;
    std::unique_ptr<CTransformParams> end;
    CTrajectory *trajectory = nullptr;
    float centerX = 0.0f;
    float centerY = 0.0f;

private:
    CTransformTransition() = default;
};

} // namespace QVGame
