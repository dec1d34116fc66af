/*
 * Plays keyed curves onto a sprite. AddKey collects the keys of a channel, BuildCurves makes the
 * curves ready and sets the duration, and Update turns the remaining time into an elapsed time at
 * which the curves are read, written as values or as differences. BuildCurves must follow the last
 * key: until it first runs, the duration is 0 and the action reports itself done.
 */
#include "framework/common/fx/FxSpriteActionMoveByTrajectory.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"

#include <algorithm>

namespace QVCommon {

void FxSpriteActionMoveByTrajectory::AddKey(int curve, int timeMs, float value)
{
    // Checked before the cast to size_t below, which would turn a negative index into a huge one.
    if (curve < 0 || curve >= CurveCount)
        return;
    // Held by reference, so a curve created here lands in the array.
    std::unique_ptr<CKeyCurve> &keys = m_curves[static_cast<size_t>(curve)];
    if (!keys)
        keys = std::make_unique<CKeyCurve>();
    keys->AddKey(static_cast<double>(timeMs), static_cast<double>(value));
}

void FxSpriteActionMoveByTrajectory::BuildCurves()
{
    // Not below 0: a trajectory of negative times only would never end.
    m_duration = 0;
    for (auto &curve : m_curves) {
        if (!curve)
            continue;
        curve->Build();
        m_duration = std::max(m_duration, curve->GetLastTime());
    }
    m_remaining = m_duration;
}

const CKeyCurve *FxSpriteActionMoveByTrajectory::GetCurve(int curve) const
{
    // Null both for an index out of range and for a curve that never got a key.
    return curve >= 0 && curve < CurveCount ? m_curves[static_cast<size_t>(curve)].get() : nullptr;
}

const CKeyCurve *FxSpriteActionMoveByTrajectory::Usable(int curve) const
{
    const CKeyCurve *keys = GetCurve(curve);
    return keys && keys->CanEvaluate() ? keys : nullptr;
}

void FxSpriteActionMoveByTrajectory::Reset()
{
    m_remaining = m_duration;
    m_started = false;
}

void FxSpriteActionMoveByTrajectory::Update(CFxSprite *sprite, int ms)
{
    if (!sprite)
        return;
    CountDown(m_duration, m_remaining, ms);
    m_started = true;
    // With a duration of 1000, 700 remaining and a step of 100, elapsed is 300 and previous 200.
    const double elapsed = static_cast<double>(m_duration) - m_remaining;
    const double previous = elapsed - ms;
    if (m_relative)
        ApplyRelative(*sprite, elapsed, previous);
    else
        ApplyAbsolute(*sprite, elapsed);
}

void FxSpriteActionMoveByTrajectory::ApplyAbsolute(CFxSprite &sprite, double elapsed)
{
    const CKeyCurve *x = Usable(CurveX), *y = Usable(CurveY);
    if (x || y) {
        // The current position is read first so that an axis without a usable curve keeps its
        // value.
        float px = 0.0f, py = 0.0f;
        sprite.GetPosition(&px, &py);
        sprite.SetPositionF(x ? static_cast<float>(x->Evaluate(elapsed)) : px,
                            y ? static_cast<float>(y->Evaluate(elapsed)) : py);
    }
    if (const CKeyCurve *angle = Usable(CurveAngle))
        sprite.SetAngle(static_cast<float>(angle->Evaluate(elapsed)));
    if (const CKeyCurve *scale = Usable(CurveScale)) {
        const float s = static_cast<float>(scale->Evaluate(elapsed));
        sprite.SetScale(s, s);
    }
    if (const CKeyCurve *alpha = Usable(CurveAlpha))
        sprite.SetAlpha(static_cast<float>(alpha->Evaluate(elapsed)));
}

void FxSpriteActionMoveByTrajectory::ApplyRelative(CFxSprite &sprite, double elapsed, double previous)
{
    // A missing curve counts as no change, so x can move while y stays. A curve going from 10 to
    // 14 between the two times adds 4, whatever the sprite's own value.
    auto change = [&](const CKeyCurve *curve) {
        return curve ? static_cast<float>(curve->Evaluate(elapsed) - curve->Evaluate(previous)) : 0.0f;
    };
    const CKeyCurve *x = Usable(CurveX), *y = Usable(CurveY);
    if (x || y) {
        float px = 0.0f, py = 0.0f;
        sprite.GetPosition(&px, &py);
        sprite.SetPositionF(px + change(x), py + change(y));
    }
    if (const CKeyCurve *angle = Usable(CurveAngle))
        sprite.SetAngle(sprite.GetAngle() + change(angle));
    if (const CKeyCurve *scale = Usable(CurveScale)) {
        float sx = 0.0f;
        sprite.GetScale(&sx, nullptr);
        const float s = sx + change(scale);
        sprite.SetScale(s, s);
    }
    if (const CKeyCurve *alpha = Usable(CurveAlpha))
        sprite.SetAlpha(sprite.GetAlpha() + change(alpha));
}

} // namespace QVCommon
