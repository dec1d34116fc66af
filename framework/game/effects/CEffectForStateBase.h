#pragma once
// An effect made by the game's factory for a panel rather than read from a
// scene file: bound to an object state (the found-object take effect draws
// that state flying off at a progress), or placed at a point and run until
// it reports itself finished (the wrong-click effect). The framework makes
// none; a game derives its own. Every operation does nothing by default.
#include "framework/game/effects/CEffectLogicBase.h"

namespace QVGame {

class CObjectState;

class CEffectForStateBase : public CEffectBase {
public:
    CEffectForStateBase() : CEffectBase(std::wstring(), nullptr, nullptr) {}

    void SetObjectState(CObjectState *state) { m_state = state; }
    CObjectState *GetObjectState() const { return m_state; }

    // Draws the bound state at progress 0..1.
    virtual void ApplyToState(QVCommon::Graphics *g, float progress) { (void)g, (void)progress; }
    virtual void SetPosition(int x, int y) { (void)x, (void)y; }
    virtual void Restart() {}
    virtual void Update(int ms) { (void)ms; }
    virtual bool IsFinished() { return false; }
    virtual void Draw(QVCommon::Graphics *g) { (void)g; }

private:
    CObjectState *m_state = nullptr; // not owned
};

} // namespace QVGame
