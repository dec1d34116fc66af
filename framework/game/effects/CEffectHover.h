#pragma once
// A soft glow that fades in while the pointer rests on an object and fades
// out when it leaves: one step of 0.04 per update call whatever its time, so
// 25 calls from dark to full. CEffectHoverStandalone is the glow itself,
// placed at a point; the minigames and the bonus close-up own one each and
// set its active flag from their own hover tests. The scene effect "Hover"
// (argument 0 the glow picture, argument 1 its position "x,y") lights its
// glow while the game cursor's point hits its enabled state and its scene
// reports the state's object under the pointer.
#include "framework/game/effects/CEffectLogicBase.h"

#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
}

namespace QVGame {

class CEffectHoverStandalone : public CEffectBase {
public:
    static constexpr float kStep = 0.04f;
    // The glow's users draw it themselves below this level.
    static constexpr float kVisibleLevel = 0.01f;

    // The picture (none for an empty id) drawn additively at the point.
    CEffectHoverStandalone(const std::wstring &imageId, int x, int y);
    ~CEffectHoverStandalone() override;

    // One fade step.
    void Update(int ms) override;
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;

    std::unique_ptr<QVCommon::CFxSprite> sprite;
    float level = 0.0f;
    bool active = false;
};

class CEffectHover : public CEffectLogicBase {
public:
    using CEffectLogicBase::CEffectLogicBase;
    ~CEffectHover() override;

    // Makes the glow when there is none, then fades it; no delay or time run.
    void Update(int ms) override;
    // The next update makes a fresh glow, dark and inactive.
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;
    // The glow's active flag from the cursor's stored point (the arguments
    // are not used).
    void MouseMove(int x, int y) override;
    void CreateGlow();

    std::unique_ptr<CEffectHoverStandalone> glow;
};

} // namespace QVGame
