#pragma once
// Drives a sprite along key curves of x, y, angle, scale and alpha, each
// optional. Absolute: the curves' values are set. Relative: each curve's
// change since the last update is added to the current value. A curve that
// cannot be evaluated (no key, or times that do not increase) is skipped.
#include "framework/common/fx/CKeyCurve.h"
#include "framework/common/fx/IFxSpriteActionBase.h"

#include <array>
#include <memory>

namespace QVCommon {

class FxSpriteActionMoveByTrajectory : public IFxSpriteActionBase {
public:
    enum Curve { CurveX = 0, CurveY = 1, CurveAngle = 2, CurveScale = 3, CurveAlpha = 4, CurveCount };

    explicit FxSpriteActionMoveByTrajectory(bool relative) : m_relative(relative) {}

    // Creates the curve on first use; an index outside 0..4 adds nothing.
    void AddKey(int curve, int timeMs, float value);
    // After the last key: builds the splines; the duration is the largest
    // last time among the curves.
    void BuildCurves();

    void Update(CFxSprite *sprite, int ms) override;
    bool IsDone() override { return m_remaining == 0; }
    void Reset() override;

    int GetDuration() const { return m_duration; }
    const CKeyCurve *GetCurve(int curve) const;

private:
    // The curve when present and evaluable.
    const CKeyCurve *Usable(int curve) const;
    void ApplyAbsolute(CFxSprite &sprite, double elapsed);
    void ApplyRelative(CFxSprite &sprite, double elapsed, double previous);

    int m_duration = 0;
    int m_remaining = 0;
    bool m_relative;
    bool m_started = false;
    std::array<std::unique_ptr<CKeyCurve>, CurveCount> m_curves;
};

} // namespace QVCommon
