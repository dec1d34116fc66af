#pragma once
// A node of the widget tree. Not built yet: only the input entries that the
// application calls on the focus widget and the widget under the mouse.
namespace QVCommon {

class Widget {
public:
    virtual ~Widget() = default;
    virtual void KeyDown(int key) { (void)key; }
    virtual void MouseWheel(int steps) { (void)steps; }
};

} // namespace QVCommon
