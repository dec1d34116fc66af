#pragma once
// The scene effect "Cloth": its state's picture hangs as cloth from its top
// edge where the state lies on the screen; the pointer pushes it and a left
// press kicks it (see CClothMesh). The picture is drawn only this way.
#include "framework/game/effects/CClothMesh.h"
#include "framework/game/effects/CEffectLogicBase.h"

#include <memory>

namespace QVGame {

class CEffectCloth : public CEffectLogicBase {
public:
    using CEffectLogicBase::CEffectLogicBase;

    bool DrawsInsteadOfState() override { return true; }
    // Builds the mesh once the picture is there, then steps it; no delay or
    // time run.
    void Update(int ms) override;
    // Drops the mesh; the next update hangs a resting one.
    void Restart() override { mesh.reset(); }
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;

    std::unique_ptr<CClothMesh> mesh;
};

} // namespace QVGame
