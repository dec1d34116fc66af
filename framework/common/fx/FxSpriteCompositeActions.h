#pragma once
// Actions made of other actions, which they own (null children are skipped).
// A sequence runs its children one after the other, the next one from the
// following update on; a loop does so repeatedly; a parallel updates all of
// them every time until all are done.
#include "framework/common/fx/IFxSpriteActionBase.h"

#include <vector>

namespace QVCommon {

class FxSpriteActionComposite : public IFxSpriteActionBase {
public:
    FxSpriteActionComposite() = default;
    ~FxSpriteActionComposite() override;
    FxSpriteActionComposite(const FxSpriteActionComposite &) = delete;
    FxSpriteActionComposite &operator=(const FxSpriteActionComposite &) = delete;

    const std::vector<IFxSpriteActionBase *> &GetActions() const { return m_actions; }

protected:
    void ResetChildren();

    std::vector<IFxSpriteActionBase *> m_actions;
};

class FxSpriteActionSequence : public FxSpriteActionComposite {
public:
    // Takes ownership.
    void AddAction(IFxSpriteActionBase *action);
    void Update(CFxSprite *sprite, int ms) override;
    bool IsDone() override { return m_current < 0; }
    // Also for a sequence without children, which then never reports done.
    void Reset() override;

protected:
    // Runs the current child; true when it finished this time.
    bool StepCurrent(CFxSprite *sprite, int ms);

    int m_current = -1;
};

// Iterations n > 0 run the children n + 1 times; 0 or less never ends.
class FxSpriteActionLoop : public FxSpriteActionSequence {
public:
    explicit FxSpriteActionLoop(int iterations) : m_iterations(iterations) {}
    void Update(CFxSprite *sprite, int ms) override;
    void Reset() override;

    int GetPassCount() const { return m_passes; }

private:
    int m_iterations;
    int m_passes = 0;
};

class FxSpriteActionParallel : public FxSpriteActionComposite {
public:
    // Takes ownership.
    void AddAction(IFxSpriteActionBase *action);
    void Update(CFxSprite *sprite, int ms) override;
    bool IsDone() override { return m_done; }
    void Reset() override;

private:
    bool m_done = true;
};

} // namespace QVCommon
