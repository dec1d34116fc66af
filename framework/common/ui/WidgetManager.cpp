/*
 * Turns pointer, button and key input into calls on single widgets, and runs the tick and the
 * drawing of the tree. The pointer handlers share overWidget, lastDownWidget and downButtons, and
 * change them before calling a widget, because its handler may alter the tree and come back in
 * through DisableWidget or RefreshHover. Hover follows MouseMove until a press sets
 * lastDownWidget; MouseDrag then serves that widget until MouseUp clears it and MouseMove restores
 * normal hover.
 */
#include "framework/common/ui/WidgetManager.h"

#include "engine/window/KEvent.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/Widget.h"

#include <algorithm>

namespace QVCommon {

namespace {

// Typed with control held, this character is the control-Tab of the default-tab widget.
constexpr wchar_t kControlTabCharacter = 23;

// The button bit of a click code: 1 left, 2 right, 4 middle.
int buttonBit(int code)
{
    // Both right codes, -1 and -2, give 2; the left codes 1 and 2 give 1; 3 gives 4.
    if (code < 0)
        return 2;
    return code == 3 ? 4 : 1;
}

} // namespace

WidgetManager::WidgetManager(CAppBase *application) : app(application)
{
    // As its own manager, the root attaches children as soon as they are added and passes the
    // manager test in UpdateAll.
    m_manager = this;
}

Widget *WidgetManager::WidgetAt(int px, int py, Point *local)
{
    Point inside;
    Widget *widget = FindWidgetAt(px, py, widgetFlags, &inside);
    // A disabled widget on top hides those below it: the search does not go on, and local stays
    // unwritten.
    if (!widget || widget->disabled)
        return nullptr;
    if (local)
        *local = inside;
    return widget;
}

Point WidgetManager::LocalPoint(Widget *widget, int px, int py)
{
    const Point origin = widget->GetAbsPos();
    return Point(px - origin.x, py - origin.y);
}

void WidgetManager::LeaveHovered()
{
    Widget *left = overWidget;
    // Cleared before the calls, so that a handler which comes back into the manager does not make
    // the widget leave twice. Callers ensure that there is an over widget.
    overWidget = nullptr;
    left->isOver = false;
    left->MouseLeave();
    if (left->handCursor)
        left->ShowHandCursor(false);
}

void WidgetManager::EnterHovered(Widget *widget)
{
    widget->isOver = true;
    widget->MouseEnter();
    if (widget->handCursor)
        widget->ShowHandCursor(true);
}

void WidgetManager::ReleaseHeldButtons(Widget *widget, int buttons)
{
    static constexpr struct {
        int bit;
        int code;
    } kReleases[] = {{1, 1}, {2, -1}, {4, 3}};
    for (const auto &release : kReleases) {
        if (!(buttons & release.bit))
            continue;
        widget->isDown = false;
        // No pointer event comes with these releases, so the last known position stands in. Held
        // buttons 5 give the codes 1 and then 3.
        const Point local = LocalPoint(widget, lastMouseX, lastMouseY);
        widget->MouseUpLast(local.x, local.y, release.code);
    }
}

void WidgetManager::DisableWidget(Widget *widget)
{
    if (widget == overWidget)
        LeaveHovered();
    if (widget == lastDownWidget) {
        // Cleared first, so the release handler already sees no widget holding a button.
        // actualDownButtons stays, as the button is still physically held; its later MouseUp finds
        // no pressed widget and only refreshes the hover.
        lastDownWidget = nullptr;
        ReleaseHeldButtons(widget, downButtons);
        downButtons = 0;
    }
    if (widget == focusWidget) {
        focusWidget = nullptr;
        widget->LostFocus();
    }
}

void WidgetManager::SetFocus(Widget *widget)
{
    if (widget == focusWidget)
        return;
    if (Widget *old = focusWidget)
        old->LostFocus();
    // A widget outside this tree leaves the focus empty, after the old holder has already lost it.
    focusWidget = widget && widget->GetManager() == this ? widget : nullptr;
    if (focusWidget)
        focusWidget->GotFocus();
}

void WidgetManager::SetScreenRect(const Rect &destination, const Rect &source)
{
    // A destination of 800 by 600 at 80, 0 gives a root of 960 by 600. MarkDirtyFullChild cuts its
    // area to this size.
    width = destination.width + 2 * destination.x;
    height = destination.height + 2 * destination.y;
    mouseDestRect = destination;
    mouseSourceRect = source;
}

bool WidgetManager::UpdateFrame()
{
    ++updateCount;
    // Matching the counts keeps UpdateAll from calling the root's own Update, which would raise
    // updateCount a second time within the tick.
    m_lastManagerUpdateCount = updateCount;
    UpdateAll(widgetFlags);
    return dirty;
}

bool WidgetManager::DrawScreen(Graphics *g)
{
    if (!g)
        return false;
    const bool anyDirty = std::any_of(m_children.begin(), m_children.end(), [](Widget *c) { return c->dirty; });
    bool drew = false;
    g->PushState();
    currentGraphics = g;
    if (anyDirty) {
        g->PushState();
        g->Translate(-mouseDestRect.x, -mouseDestRect.y);
        for (Widget *child : m_children) {
            // Skipping clean children works because MarkDirtyChild has also marked the visible
            // ones that overlap a dirty child from above. A hidden dirty child keeps its mark
            // until it is shown.
            if (!child->dirty || !child->visible)
                continue;
            DrawChild(child, widgetFlags, g);
            drew = true;
        }
        g->PopState();
    }
    currentGraphics = nullptr;
    g->PopState();
    return drew;
}

void WidgetManager::MouseMove(int px, int py)
{
    // Lets RefreshHover repeat the last position: a widget still under the pointer hears nothing,
    // while one newly under it is entered and gets a move.
    const bool moved = px != lastMouseX || py != lastMouseY;
    lastMouseX = px;
    lastMouseY = py;
    Point local;
    Widget *widget = WidgetAt(px, py, &local);
    if (widget != overWidget) {
        if (overWidget)
            LeaveHovered();
        overWidget = widget;
        if (widget) {
            EnterHovered(widget);
            widget->MouseMove(local.x, local.y);
        }
    } else if (widget && moved) {
        widget->MouseMove(local.x, local.y);
    }
}

void WidgetManager::MouseDrag(int px, int py)
{
    mouseIn = true;
    lastMouseX = px;
    lastMouseY = py;
    if (overWidget && overWidget != lastDownWidget)
        LeaveHovered();
    if (!lastDownWidget)
        return;
    // The point may lie outside the widget: with its origin at 100, 100 and the pointer at 90, 120
    // it is -10, 20.
    const Point local = LocalPoint(lastDownWidget, px, py);
    lastDownWidget->MouseDrag(local.x, local.y);
    // Looked up after the drag call, which may have moved or removed the widget. The null test
    // matters because both pointers can then be null, which must not count as a match.
    Widget *under = WidgetAt(px, py, nullptr);
    if (under && under == lastDownWidget) {
        if (!overWidget) {
            overWidget = under;
            EnterHovered(under);
        }
    } else if (overWidget) {
        LeaveHovered();
    }
}

bool WidgetManager::MouseDown(int px, int py, int code)
{
    const int bit = buttonBit(code);
    actualDownButtons |= bit;
    // Brings the hover up to date first, so the widget is entered before it is pressed. The lookup
    // is then repeated, since those handlers may have changed the tree.
    MouseMove(px, py);
    Point local;
    Widget *widget = WidgetAt(px, py, &local);
    // A button still held keeps every further press on its widget.
    if (lastDownWidget)
        widget = lastDownWidget;
    downButtons |= bit;
    lastDownButton = code < 0 ? -1 : code == 3 ? 2 : 1;
    // Recorded before the handlers run, so a widget that leaves the tree during its own press
    // still gets its release from DisableWidget.
    lastDownWidget = widget;
    if (widget) {
        if (widget->WantsFocus())
            SetFocus(widget);
        widget->isDown = true;
        widget->MouseDownClicks(local.x, local.y, code);
    }
    return true;
}

bool WidgetManager::MouseUp(int px, int py, int code)
{
    const int bit = buttonBit(code);
    actualDownButtons &= ~bit;
    // Covers a press that landed on no widget and one already released by DisableWidget: there is
    // nobody to tell, only the hover to refresh.
    if (!lastDownWidget || !(downButtons & bit)) {
        downButtons &= ~bit;
        MouseMove(px, py);
        return true;
    }
    Point local;
    Widget *under = WidgetAt(px, py, &local);
    downButtons &= ~bit;
    // The pressed widget is no longer down even when the release lands elsewhere.
    lastDownWidget->isDown = false;
    lastDownWidget = nullptr;
    if (under) {
        under->isDown = false;
        under->MouseUpLast(local.x, local.y, code);
    }
    // With the hold over, a widget the pointer was dragged onto is entered only now.
    MouseMove(px, py);
    return true;
}

bool WidgetManager::KeyChar(wchar_t character)
{
    const bool control = keyDown[K_VK_L_CONTROL] || keyDown[K_VK_R_CONTROL];
    if (character == kControlTabCharacter && control) {
        // The character is consumed even without a default-tab widget; the focus widget does not
        // see it.
        if (defaultTabWidget)
            defaultTabWidget->KeyChar(character);
        return true;
    }
    if (focusWidget)
        focusWidget->KeyChar(character);
    return true;
}

bool WidgetManager::KeyUp(int key)
{
    // Codes outside 0 to 254 have no slot in keyDown but are still passed on to the focus widget.
    if (key >= 0 && key < kKeyCount)
        keyDown[key] = false;
    const bool control = keyDown[K_VK_L_CONTROL] || keyDown[K_VK_R_CONTROL];
    if (focusWidget && !(key == K_VK_TAB && control))
        focusWidget->KeyUp(key);
    return true;
}

void WidgetManager::RefreshHover()
{
    if (lastDownWidget) {
        // During a hold nothing new may be entered, so the only possible change is leaving.
        if (overWidget && WidgetAt(lastMouseX, lastMouseY, nullptr) != lastDownWidget)
            LeaveHovered();
    } else if (mouseIn) {
        MouseMove(lastMouseX, lastMouseY);
    }
}

} // namespace QVCommon
