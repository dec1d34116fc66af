#pragma once
// A small time-driven program that changes one FX sprite. Every action does
// nothing at all for a null sprite (its time does not advance either).
namespace QVCommon {

class CFxSprite;

class IFxSpriteActionBase {
public:
    virtual void Update(CFxSprite *sprite, int ms) = 0;
    virtual bool IsDone() = 0;
    // Back to the start: timed actions capture a fresh start value next time.
    virtual void Reset() = 0;
    virtual ~IFxSpriteActionBase() = default;
};

} // namespace QVCommon
