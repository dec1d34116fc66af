/*
 * Keeps a widget's visibility, colours, rectangle and focus flag, and turns changes to them into
 * repaint marks and requests to its manager. Setters store the new state before they notify the
 * manager, and most return early when nothing changes. A widget may have no manager, so each use
 * of it is guarded. Click codes are decoded here into the button and count that MouseDown and
 * MouseUp take.
 */
#include "framework/common/ui/Widget.h"

#include "engine/window/KEvent.h"
#include "framework/common/app/CAppBase.h"
#include "framework/common/ui/WidgetManager.h"

namespace QVCommon {

MouseClick MouseClickOfCode(int code)
{
    // Tested first, as 3 would otherwise read as three left clicks. Code -2 becomes button 1 with
    // 2 clicks.
    if (code == 3)
        return {2, 1};
    if (code >= 0)
        return {0, code};
    return {1, -code};
}

Widget::~Widget()
{
    // Derived parts are already destroyed here, so virtual calls made on this widget during the
    // removal reach Widget's own versions.
    if (m_parent)
        m_parent->RemoveWidget(this);
}

void Widget::SetVisible(bool show)
{
    if (visible == show)
        return;
    visible = show;
    if (show)
        MarkDirty();
    else
        MarkDirtyFull();
    // Another widget may now lie under a pointer that has not moved.
    if (m_manager)
        m_manager->RefreshHover();
}

void Widget::SetColorsRGBA(const int (*entries)[4], int count)
{
    // Clearing first keeps entries of a longer old table from surviving a shorter new one.
    colors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(entries[i][0], entries[i][1], entries[i][2], entries[i][3]));
    MarkDirty();
}

void Widget::SetColorsRGB(const int (*entries)[3], int count)
{
    colors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(entries[i][0], entries[i][1], entries[i][2], 255));
    MarkDirty();
}

void Widget::SetColor(int index, const Color &color)
{
    if (index < 0)
        return;
    if (static_cast<size_t>(index) >= colors.size())
        colors.resize(static_cast<size_t>(index) + 1);
    colors[static_cast<size_t>(index)] = color;
    MarkDirty();
}

Color Widget::GetColorOr(int index, const Color &fallback)
{
    // The fallback covers only indices outside the table. Setting entry 5 in a table of 2 also
    // creates 2 to 4, which are then returned as they are.
    if (index < 0 || static_cast<size_t>(index) >= colors.size())
        return fallback;
    return colors[static_cast<size_t>(index)];
}

Color Widget::GetColor(int index)
{
    return GetColorOr(index, Color(0, 0, 0, 255));
}

void Widget::SetDisabled(bool disable)
{
    if (disabled == disable)
        return;
    disabled = disable;
    if (disable && m_manager)
        m_manager->DisableWidget(this);
    MarkDirty();
    // A resting pointer sends no move, so its last position is replayed when the widget under it
    // is enabled.
    if (!disable && m_manager && Contains(m_manager->lastMouseX, m_manager->lastMouseY))
        m_manager->MouseMove(m_manager->lastMouseX, m_manager->lastMouseY);
}

void Widget::ShowHandCursor(bool)
{
    if (m_manager && m_manager->app)
        m_manager->app->SetCursor(0);
}

void Widget::ResizeRect(const Rect &rect)
{
    Resize(rect.x, rect.y, rect.width, rect.height);
}

void Widget::Resize(int newX, int newY, int newWidth, int newHeight)
{
    if (newX == x && newY == y && newWidth == width && newHeight == height)
        return;
    // Marked before the change for the old rectangle and again after it for the new one; moving
    // this call down would lose the old area.
    MarkDirtyFull();
    x = newX;
    y = newY;
    if (newWidth >= 0)
        width = newWidth;
    if (newHeight >= 0)
        height = newHeight;
    MarkDirty();
    if (m_manager)
        m_manager->RefreshHover();
}

void Widget::Move(int newX, int newY)
{
    Resize(newX, newY, width, height);
}

bool Widget::WantsFocus()
{
    return wantsFocus;
}

void Widget::DrawOverlayPriority(Graphics *g, int)
{
    DrawOverlay(g);
}

void Widget::GotFocus()
{
    hasFocus = true;
}

void Widget::LostFocus()
{
    hasFocus = false;
}

void Widget::KeyDown(int key)
{
    if (key != K_VK_TAB || !m_manager)
        return;
    const bool shift = m_manager->keyDown[K_VK_L_SHIFT] || m_manager->keyDown[K_VK_R_SHIFT];
    // Without a neighbour in that direction the focus stays. An override has to call this method
    // to keep tab navigation.
    if (Widget *target = shift ? tabPrevious : tabNext)
        m_manager->SetFocus(target);
}

void Widget::MouseDownClicks(int px, int py, int code)
{
    const MouseClick click = MouseClickOfCode(code);
    MouseDown(px, py, click.button, click.clicks);
}

void Widget::MouseUpLast(int px, int py, int code)
{
    MouseUpPoint(px, py);
    const MouseClick click = MouseClickOfCode(code);
    MouseUp(px, py, click.button, click.clicks);
}

int Widget::GetNumDigits(int n)
{
    int digits = 0;
    // The body runs once even for 0, giving 1. 305 shrinks to 30, 3 and 0, giving 3.
    do {
        ++digits;
        n /= 10;
    } while (n != 0);
    return digits;
}

bool Widget::Contains(int px, int py)
{
    // At x 5 with width 10, points 5 to 14 are inside, so widgets sharing an edge do not both
    // claim it.
    return px >= x && px < x + width && py >= y && py < y + height;
}

} // namespace QVCommon
