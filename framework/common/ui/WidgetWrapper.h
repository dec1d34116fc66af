#pragma once
// The widget every screen and dialog is made of. It advances its contents by
// 20 ms on every second fixed tick (while the application's audio is paused
// only when it runs while paused), keeps itself redrawn on every tick, takes
// the whole screen when it joins the tree unless told otherwise, and can
// delete itself through the application's safe-delete list when it leaves.
//
// The tree's tick is Update() and the wrapper's own time step Update(ms): a
// subclass that overrides one of them brings in the other with
// "using WidgetWrapper::Update;".
#include "framework/common/app/CSafeDeletable.h"
#include "framework/common/ui/Widget.h"

namespace QVCommon {

class WidgetWrapper : public Widget, public CSafeDeletable {
public:
    static constexpr int kStepMs = 20;

    ~WidgetWrapper() override = default;

    void AddedToManager(WidgetManager *manager) override;
    // Queues a delete-on-remove wrapper for deletion, unless the stage still
    // keeps it as an entry of its stack (it comes back when the entry does).
    void RemovedFromManager(WidgetManager *manager) override;
    // The tree's fixed tick: the 20 ms step on every second one.
    void Update() override;
    bool WantsFocus() override { return true; }
    // Tab does not move the focus between wrappers.
    void KeyDown(int) override {}

    virtual void Update(int) {}
    virtual void OnAddedToManager() {}
    virtual void OnRemovedFromManager() {}

    bool deleteOnRemove = false;
    bool fullScreen = true;
    int tickCount = 0;
    bool runWhilePaused = false;

protected:
    // Resizes the wrapper to the application's screen.
    void ResizeToScreen();
};

// Puts the object on the application's safe-delete list (once).
void QueueSafeDelete(CSafeDeletable *object);

} // namespace QVCommon
