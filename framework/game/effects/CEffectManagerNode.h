#pragma once
// The effect manager's group of the object effects of one kind. The plain
// node updates every effect whose owner state shows and hands the mouse to
// all of them; the sequence node runs one effect at a time (the glints of a
// game that shows them one after another): a finished effect hands over on
// the next tick, effects whose state does not show are rewound and skipped,
// and after the last one it starts again at the first.
#include "framework/common/ui/WidgetInterfaces.h"

#include <vector>

namespace QVGame {

class CEffectLogicBase;

class CEffectManagerNodeBase : public QVCommon::IUpdateable, public QVCommon::IMouseTarget {
public:
    explicit CEffectManagerNodeBase(int kind) : kind(kind) {}

    void Update(int ms) override;
    virtual void RestartAll();
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;

    // Not owned (the scene database owns them).
    std::vector<CEffectLogicBase *> effects;
    int kind;
};

class CEffectManagerNodeSequence : public CEffectManagerNodeBase {
public:
    using CEffectManagerNodeBase::CEffectManagerNodeBase;

    void Update(int ms) override;
    // Only the effect that runs now gets the mouse.
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;

    // The index of the effect that runs now.
    int current = 0;

private:
    // The effect at the current index, or null.
    CEffectLogicBase *Current() const;
};

} // namespace QVGame
