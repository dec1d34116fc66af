#pragma once
// The root of the one widget tree, where the application's input and frames
// enter it. It decides which widget is under the pointer (the over widget),
// which widget holds a pressed button (the last-down widget) and which has
// the keyboard focus, and draws the top-level widgets that are dirty.
//
// While a button is held, pointer moves drag only the widget that took the
// press (entering and leaving only it); further presses go to it too, and the
// release goes to the widget under the pointer. A widget that is disabled or
// leaves the tree while it holds buttons gets the releases it would
// otherwise never see. Widgets get points relative to their own rectangle.
#include "framework/common/ui/WidgetContainer.h"

namespace QVCommon {

class CAppBase;

class WidgetManager : public WidgetContainer {
public:
    static constexpr int kKeyCount = 255;

    explicit WidgetManager(CAppBase *application);
    ~WidgetManager() override = default;

    // Forgets every reference to the widget, releasing its held buttons and
    // its focus.
    void DisableWidget(Widget *widget) override;
    // Only a widget of this tree (or null) can take the focus.
    void SetFocus(Widget *widget) override;

    // The size is the destination's plus twice its offset.
    void SetScreenRect(const Rect &destination, const Rect &source);
    // One fixed tick of the tree; the root's dirty field.
    bool UpdateFrame();
    // Draws the dirty, visible top-level widgets; whether any was drawn.
    bool DrawScreen(Graphics *g);
    // Input in screen coordinates. Click codes: 1 left, 2 left double click,
    // -1 right, -2 right double click, 3 middle.
    void MouseMove(int px, int py);
    void MouseDrag(int px, int py);
    bool MouseDown(int px, int py, int code);
    bool MouseUp(int px, int py, int code);
    bool KeyChar(wchar_t character);
    bool KeyUp(int key);
    // Brings the hover up to date after the tree changed under the pointer.
    void RefreshHover();
    void EnterHovered(Widget *widget);
    // Sends the widget a release for each of the buttons (1 left, 2 right, 4 middle).
    void ReleaseHeldButtons(Widget *widget, int buttons);

    Widget *defaultTabWidget = nullptr; // receives control-Tab; nothing sets it
    Graphics *currentGraphics = nullptr; // while DrawScreen runs
    CAppBase *app;
    Widget *focusWidget = nullptr;
    Widget *lastDownWidget = nullptr;
    Widget *overWidget = nullptr;
    Rect mouseDestRect; // its x and y are taken off when drawing
    Rect mouseSourceRect;
    bool mouseIn = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
    int downButtons = 0; // pressed on a widget and not yet released
    int actualDownButtons = 0;
    int lastInputUpdateCount = 0;
    bool keyDown[kKeyCount] = {};
    int lastDownButton = 0; // 1 left, -1 right, 2 middle
    int widgetFlags = kWidgetFlagsDefault;

private:
    // The enabled widget under the point, with the point in its coordinates.
    Widget *WidgetAt(int px, int py, Point *local);
    // Clears the over widget and tells it the pointer left.
    void LeaveHovered();
    // The position of a screen point relative to the widget's own rectangle.
    static Point LocalPoint(Widget *widget, int px, int py);
};

} // namespace QVCommon
