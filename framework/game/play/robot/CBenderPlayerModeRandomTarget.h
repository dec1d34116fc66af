#pragma once
// The robot's endless mode over random targets: it picks a target of the
// hint cache at random (or one of the current target's children) and feeds
// the robot the steps towards it, until no steps are left for that target.
// This mode never ends the run.
#include "framework/game/play/hints/CBenderPlayerTarget.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"

namespace QVGame {

class CHint;

class CBenderPlayerModeRandomTarget : public CBenderPlayerMode {
public:
    CBenderPlayerModeRandomTarget(CBenderPlayer *player, CGameContainer *container, int kind, int value,
                                  const std::wstring &text);

    // 1 only when the robot needs steps and this mode sent it steps towards
    // its target.
    int OnEvent(int type, int kind, const std::wstring &text) override;

    bool SelectTarget();
    bool PlanTarget();
    const CBenderPlayerTarget &GetTarget() const { return m_target; }

private:
    CHint *m_hint; // not owned
    CBenderPlayerTarget m_target;
};

} // namespace QVGame
