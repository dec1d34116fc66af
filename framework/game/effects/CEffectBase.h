#pragma once
// What every effect is to its owner: something updated, drawn and offered
// the mouse, that can be paused, resumed and rewound and may report itself
// finished. Scene-file effects stand on CEffectLogicBase; free effects that
// a screen, a minigame or the cursor owns derive from this base directly.
// Every operation does nothing here.
#include "framework/common/ui/WidgetInterfaces.h"

namespace QVGame {

class CEffectBase : public QVCommon::IUpdateable, public QVCommon::IDrawable, public QVCommon::IMouseTarget {
public:
    void Update(int ms) override { (void)ms; }
    ~CEffectBase() override = default;
    virtual void Pause() {}
    virtual void Resume() {}
    virtual void Restart() {}
    virtual bool IsFinished() { return false; }
    // Draws the effect's state at a progress from 0 (start) to 1 (end).
    virtual void ApplyToState(QVCommon::Graphics *g, float progress) { (void)g, (void)progress; }
    // Free for an effect that needs one more setting; no effect uses it.
    virtual void SetOption(int value) { (void)value; }

    void Draw(QVCommon::Graphics *g) override { (void)g; }
    void MouseMove(int x, int y) override { (void)x, (void)y; }
    void MouseDown(int x, int y, int button, int clicks) override { (void)x, (void)y, (void)button, (void)clicks; }
    void MouseUp(int x, int y, int button, int clicks) override { (void)x, (void)y, (void)button, (void)clicks; }
    void MouseDrag(int x, int y) override { (void)x, (void)y; }
};

} // namespace QVGame
