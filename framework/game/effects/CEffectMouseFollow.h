#pragma once
// The scene effect "MouseFollow": its state leans towards the pointer in
// the topmost scene (or away from it, inverted): eyes, a lamp on a string, a
// parallax layer. Arguments: left, top (the state's position with the
// pointer at the scene's left or top edge), width, height (the position
// reaches left + width at the right edge, top + height at the bottom), the
// rest point (where the state is with the pointer on that same point) and
// inverted (1: each half mirrors about the rest point). A pointer outside
// the scene counts as on its nearest edge; an axis whose half has no extent
// stays at its rest point.
#include "framework/game/effects/CEffectLogicBase.h"

namespace QVGame {

class CEffectMouseFollow : public CEffectLogicBase {
public:
    using CEffectLogicBase::CEffectLogicBase;

    // Places the state for the game cursor's point; no delay or time run.
    void Update(int ms) override;
    // Reads the arguments again.
    void Restart() override;

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int restX = 0;
    int restY = 0;
    bool inverted = false;
    bool initialised = false;
};

} // namespace QVGame
