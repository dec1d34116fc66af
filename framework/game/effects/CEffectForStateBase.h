#pragma once
// An effect made by the game's factory for a panel rather than read from a
// scene file: bound to an object state (the found-object take effect draws
// that state flying off at a progress, ApplyToState), or placed at a point
// and run until it reports itself finished (the wrong-click effect). The
// framework makes none; a game derives its own.
#include "framework/game/effects/CEffectBase.h"

namespace QVGame {

class CObjectState;

class CEffectForStateBase : public CEffectBase {
public:
    void SetObjectState(CObjectState *shown) { state = shown; }
    CObjectState *GetObjectState() const { return state; }
    // Where a placed effect shows.
    virtual void SetPosition(int x, int y) { (void)x, (void)y; }

    // The state to show; its users set it before each ApplyToState. Not owned.
    CObjectState *state = nullptr;
};

} // namespace QVGame
