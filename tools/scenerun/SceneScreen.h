#pragma once
// The screen of the scene runner's window: a widget wrapper on the stage that
// draws the running scenes and hands pointer and key input to the top one.
#include "framework/common/ui/WidgetWrapper.h"

namespace scenerun {

class SceneRunner;

class SceneScreen : public QVCommon::WidgetWrapper {
public:
    using WidgetWrapper::Update;

    explicit SceneScreen(SceneRunner &runner) : m_runner(runner) {}

    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void KeyDown(int key) override;

private:
    SceneRunner &m_runner;
};

} // namespace scenerun
