#pragma once
// The scene effect "Breaking": its state's picture shatters from its centre
// outwards and the pieces fly off. The picture is broken at the first update
// that finds it (argument 0 the length of the launch wave in ms, argument 1
// the number of pieces) and is drawn only in pieces; any mouse button
// released anywhere breaks it again.
#include "framework/game/effects/CBreakingSystem.h"
#include "framework/game/effects/CEffectLogicBase.h"

#include <memory>

namespace QVGame {

class CEffectBreaking : public CEffectLogicBase {
public:
    using CEffectLogicBase::CEffectLogicBase;

    bool DrawsInsteadOfState() override { return true; }
    // No delay or time run: builds the system once the picture is there.
    void Update(int ms) override;
    // Drops the system; the next update breaks the picture afresh.
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseUp(int x, int y, int button, int clicks) override;

    std::unique_ptr<CBreakingSystem> system;
};

} // namespace QVGame
