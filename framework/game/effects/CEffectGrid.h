#pragma once
// The grid animations of scene files. "Grid" draws its state's picture
// through the animated grid instead of the state's own drawing, placed at
// the state and tinted with its colour; "GridScene" draws the scene's whole
// rendered picture through the grid over the scene. Argument 0 names the
// grid file. The grid is made at the first update or draw that finds the
// state's picture and starts afresh after Restart.
#include "framework/game/effects/CEffectLogicBaseForScene.h"
#include "framework/game/effects/CGridAnimation.h"

#include <memory>

namespace QVGame {

class CEffectGrid : public CEffectLogicBase {
public:
    using CEffectLogicBase::CEffectLogicBase;

    bool DrawsInsteadOfState() override { return true; }
    void Init(const std::wstring &text) override;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void Restart() override { grid.reset(); }

    std::unique_ptr<CGridAnimation> grid;
};

class CEffectGridScene : public CEffectLogicBaseForScene {
public:
    using CEffectLogicBaseForScene::CEffectLogicBaseForScene;

    void Init(const std::wstring &text) override;
    void Update(int ms) override;
    void DrawOver(QVCommon::Graphics *g) override;
    void Restart() override { grid.reset(); }

    std::unique_ptr<CGridAnimation> grid;
};

} // namespace QVGame
