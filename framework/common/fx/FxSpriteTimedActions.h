#pragma once
// The timed FX sprite actions. Each counts its remaining milliseconds down
// by the step it is given; the step that reaches 0 sets the exact target and
// the time beyond the end is dropped. Those that start from the sprite's
// current value capture it at their first update after construction or
// Reset, and interpolate start x (1 - t) + target x t.
#include "framework/common/fx/IFxSpriteActionBase.h"
#include "framework/common/graphics/geometry.h"

#include <algorithm>

namespace QVCommon {

class FxSpriteTimedAction : public IFxSpriteActionBase {
public:
    // A negative duration (from data) counts as 0: it would never run out.
    explicit FxSpriteTimedAction(int duration) : m_duration(std::max(duration, 0)), m_remaining(m_duration) {}
    void Update(CFxSprite *sprite, int ms) override;
    bool IsDone() override { return m_remaining == 0; }
    void Reset() override;

    int GetDuration() const { return m_duration; }
    int GetRemaining() const { return m_remaining; }

protected:
    // After the countdown; t is the progress 0..1, firstStep tells that the
    // start value is to be captured now.
    virtual void Apply(CFxSprite &sprite, float t, bool firstStep) = 0;

    int m_duration;
    int m_remaining;
    bool m_started = false;
};

// Counts remaining down by ms (not below 0) and gives the progress 0..1.
float CountDown(int duration, int &remaining, int ms);
// |end - start|, at most the largest int.
int FrameDistance(int start, int end);

class FxSpriteActionWait : public FxSpriteTimedAction {
public:
    explicit FxSpriteActionWait(int duration) : FxSpriteTimedAction(duration) {}

protected:
    void Apply(CFxSprite &, float, bool) override {}
};

class FxSpriteActionMoveTo : public FxSpriteTimedAction {
public:
    // Relative: the target is the position at the start plus (x, y).
    FxSpriteActionMoveTo(float x, float y, int duration, bool relative);

protected:
    void Apply(CFxSprite &sprite, float t, bool firstStep) override;

private:
    Vector2 m_start;
    Vector2 m_target;
    Vector2 m_offset;
    bool m_relative;
};

class FxSpriteActionRotateTo : public FxSpriteTimedAction {
public:
    // Clockwise turns always increase the angle, the other direction always
    // decreases it.
    FxSpriteActionRotateTo(float angle, bool clockwise, int duration);

protected:
    void Apply(CFxSprite &sprite, float t, bool firstStep) override;

private:
    float m_start = 0.0f;
    float m_target;
    bool m_clockwise;
};

class FxSpriteActionScaleTo : public FxSpriteTimedAction {
public:
    FxSpriteActionScaleTo(float scaleX, float scaleY, int duration);

protected:
    void Apply(CFxSprite &sprite, float t, bool firstStep) override;

private:
    Vector2 m_start;
    Vector2 m_target;
};

class FxSpriteActionFadeTo : public FxSpriteTimedAction {
public:
    FxSpriteActionFadeTo(float alpha, int duration);

protected:
    void Apply(CFxSprite &sprite, float t, bool firstStep) override;

private:
    float m_start = 0.0f;
    float m_target;
};

// All four channels; the sprite's alpha value is not touched.
class FxSpriteActionColorTo : public FxSpriteTimedAction {
public:
    FxSpriteActionColorTo(const Color &colour, int duration);

protected:
    void Apply(CFxSprite &sprite, float t, bool firstStep) override;

private:
    Color m_start{0, 0, 0, 255};
    Color m_target;
};

// The animation time from start to end, one frame per millisecond.
class FxSpriteActionAnimTo : public FxSpriteTimedAction {
public:
    FxSpriteActionAnimTo(int start, int end);

protected:
    void Apply(CFxSprite &sprite, float t, bool firstStep) override;

private:
    int m_startFrame;
    int m_endFrame;
};

} // namespace QVCommon
