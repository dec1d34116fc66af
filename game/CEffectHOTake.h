#pragma once
// The game's found-object effect: the found object's state spins away where
// it stood, turning twice while it shrinks to nothing and fades out.
#include "framework/game/effects/CEffectForStateBase.h"

namespace Game {

class CEffectHOTake : public QVGame::CEffectForStateBase {
public:
    // Progress outside 0..1 is held at the nearer end; nothing without a state.
    void ApplyToState(QVCommon::Graphics *g, float progress) override;
};

} // namespace Game
