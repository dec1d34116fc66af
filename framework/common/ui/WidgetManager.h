#pragma once
// The root of the widget tree. Not built yet: it holds no widgets, so
// updates change nothing and drawing draws nothing; it keeps the input state
// that the application's event dispatch writes into it.
#include "framework/common/graphics/geometry.h"

#include <cstdint>

namespace QVCommon {

class CAppBase;
class Graphics;
class Widget;

class WidgetManager {
public:
    explicit WidgetManager(CAppBase *application) : m_application(application) {}
    virtual ~WidgetManager() = default;

    void SetScreenRect(const Rect &screen, const Rect &mouse)
    {
        m_screenRect = screen;
        m_mouseRect = mouse;
    }
    const Rect &GetScreenRect() const { return m_screenRect; }
    const Rect &GetMouseRect() const { return m_mouseRect; }
    CAppBase *GetApplication() const { return m_application; }
    // One fixed 10 ms update; whether anything became dirty.
    bool UpdateFrame()
    {
        ++updateCount;
        return false;
    }
    // The variable step of the whole tree.
    void UpdateFAll(float step) { (void)step; }
    // True when something was drawn.
    bool DrawScreen(Graphics *graphics)
    {
        (void)graphics;
        return false;
    }
    void MarkAllDirty() {}

    // Input in game coordinates. Click codes: 1 left, -1 right, 3 middle,
    // 2 and -2 left and right double clicks.
    void MouseMove(int x, int y) { (void)x, (void)y; }
    void MouseDrag(int x, int y) { (void)x, (void)y; }
    void MouseDown(int x, int y, int code)
    {
        (void)x, (void)y;
        heldButtons |= ButtonBit(code);
    }
    void MouseUp(int x, int y, int code)
    {
        (void)x, (void)y;
        heldButtons &= ~ButtonBit(code);
    }
    void KeyChar(int character) { (void)character; }
    void KeyUp(int key)
    {
        if (key >= 0 && key < kKeyCount)
            keyDown[key] = 0;
    }

    static constexpr int kKeyCount = 255;
    // Written by the application's event dispatch.
    int updateCount = 0;      // raised by UpdateFrame
    int lastInputStamp = 0;   // updateCount at the last mouse move, key press or wheel turn
    bool mouseMoved = false;
    int heldButtons = 0;      // 1 left, 2 right, 4 middle while held
    uint8_t keyDown[kKeyCount] = {};
    Widget *focusWidget = nullptr;
    Widget *widgetUnderMouse = nullptr;

private:
    static int ButtonBit(int code)
    {
        switch (code) {
        case 1:
        case 2:
            return 1;
        case -1:
        case -2:
            return 2;
        case 3:
            return 4;
        default:
            return 0;
        }
    }

    CAppBase *m_application;
    Rect m_screenRect;
    Rect m_mouseRect;
};

} // namespace QVCommon
