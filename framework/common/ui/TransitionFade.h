#pragma once
// Screen transitions: a top-level widget over everything that covers the
// screen, tells its listener when it is fully covered, reveals the screen
// again and then leaves the tree and deletes itself.
//
// The fade moves its level by 25 every fifth fixed tick, whether or not audio
// is paused: with 10 ms ticks the screen is covered after 550 ms, clear after
// 1100 ms, and the fade is gone at 1150 ms.
#include "framework/common/ui/StageActor.h"
#include "framework/common/ui/WidgetWrapper.h"

namespace QVCommon {

class TransitionWidget : public WidgetWrapper {
public:
    virtual void StartCover(int parameter) = 0;
    virtual void StartReveal(int parameter) = 0;
};

class TransitionFade : public TransitionWidget {
public:
    using WidgetWrapper::Update;
    enum State { kCovering = 0, kRevealing = 1, kDone = 2 };

    explicit TransitionFade(TransitionListener *middleListener);

    // Takes the whole screen and shows what lies below through itself.
    void AddedToManager(WidgetManager *manager) override;
    // Deletes itself through the safe-delete list.
    void RemovedFromManager(WidgetManager *manager) override;
    void Update() override;
    // One step ahead of the level, over the screen and beyond its sides.
    void Draw(Graphics *g) override;
    void StartCover(int startParameter) override;
    void StartReveal(int startParameter) override;

    int step = 25;
    int state = kCovering;
    int parameter = 0;
    TransitionListener *listener;
    Color color{0, 0, 0, 255};
    int level = 0; // 0..255
};

TransitionWidget *CreateTransitionFade(TransitionListener *listener);

} // namespace QVCommon
