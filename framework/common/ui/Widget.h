#pragma once
// A widget: a container that can be shown and hidden, has a colour table,
// takes the keyboard focus, and receives the mouse and key events the
// manager routes to it. Coordinates handed to the mouse operations are
// relative to the widget's own rectangle; x and y are relative to the parent.
//
// The manager passes a click code with every press and release: 1 left,
// 2 left double click, -1 right, -2 right double click, 3 middle.
// MouseDownClicks and MouseUpLast turn it into a button (0 left, 1 right,
// 2 middle) and a click count.
//
// A widget destroyed while it is still a child leaves its parent first, so
// that the manager keeps no pointer to it.
#include "framework/common/ui/WidgetContainer.h"

#include <vector>

namespace QVCommon {

class Widget : public WidgetContainer {
public:
    Widget() = default;
    ~Widget() override;

    virtual void OrderInManagerChanged() {}
    virtual void SetVisible(bool show);
    // count entries of r, g, b, a (or r, g, b with alpha 255).
    virtual void SetColorsRGBA(const int (*entries)[4], int count);
    virtual void SetColorsRGB(const int (*entries)[3], int count);
    // Grows the table as needed (new entries are zero).
    virtual void SetColor(int index, const Color &color);
    virtual Color GetColorOr(int index, const Color &fallback);
    // Opaque black past the end of the table.
    virtual Color GetColor(int index);
    virtual void SetDisabled(bool disable);
    virtual void ShowHandCursor(bool on);
    virtual void ResizeRect(const Rect &rect);
    // A negative width or height keeps the current one.
    virtual void Resize(int newX, int newY, int newWidth, int newHeight);
    virtual void Move(int newX, int newY);
    virtual bool WantsFocus();
    // For drawing above everything; the tree's own drawing does not call it.
    virtual void DrawOverlayPriority(Graphics *g, int priority);
    virtual void DrawOverlay(Graphics *) {}
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void KeyChar(wchar_t) {}
    // Tab moves the focus to the tab-next widget, with shift to the tab-previous one.
    virtual void KeyDown(int key);
    virtual void KeyUp(int) {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseMove(int, int) {}
    virtual void MouseDown(int, int, int, int) {}
    virtual void MouseDownClicks(int px, int py, int code);
    virtual void MouseUp(int, int, int, int) {}
    virtual void MouseUpLast(int px, int py, int code);
    virtual void MouseUpPoint(int, int) {}
    virtual void MouseDrag(int, int) {}
    virtual void MouseWheel(int) {}
    // False lets the hit test go on to the widgets below at that point.
    virtual bool IsPointVisible(int, int) { return true; }
    // Decimal digits of a non-negative number (1 for 0 to 9).
    virtual int GetNumDigits(int n);
    // Half-open test of the own rectangle, in the parent's coordinates.
    virtual bool Contains(int px, int py);
    virtual Rect GetInsetRect() { return GetRect(); }

    bool visible = true;
    bool mouseVisible = true; // may itself be a hit result (its children are tested either way)
    bool disabled = false;
    bool hasFocus = false;
    bool isDown = false;
    bool isOver = false;
    bool hasTransparencies = false;
    std::vector<Color> colors;
    bool handCursor = false;
    bool wantsFocus = false;
    Widget *tabPrevious = nullptr;
    Widget *tabNext = nullptr;
};

// The button and click count of a click code.
struct MouseClick {
    int button;
    int clicks;
};
MouseClick MouseClickOfCode(int code);

} // namespace QVCommon
