/*
 * Keeps a tree of widgets consistent while handlers change it: the z-order of the children, their
 * manager and parent pointers, and the dirty flags. Joining and leaving run down a subtree through
 * AddedToManager and RemovedFromManager, while dirty marks climb to the root and there spread
 * sideways to overlapping siblings. Update, draw and hit-test passes run down with a flag word
 * adjusted at each level. RemoveWidget and Reorder keep m_updateIterator usable for WalkChildren,
 * so a child must leave or move through them while a walk runs.
 */
#include "framework/common/ui/WidgetContainer.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/Widget.h"
#include "framework/common/ui/WidgetManager.h"

#include <algorithm>
#include <vector>

namespace QVCommon {

namespace {

// 1 when a is met first in a depth-first walk of the container's children,
// 2 when b is, 0 when neither is there.
int firstMet(const WidgetContainer &container, const Widget *a, const Widget *b)
{
    // A child is compared before its own children, so a parent counts as met before its
    // descendants. With A holding A1, followed by B, the order is A, A1, B.
    for (Widget *child : container.GetChildren()) {
        if (child == a)
            return 1;
        if (child == b)
            return 2;
        if (int met = firstMet(*child, a, b))
            return met;
    }
    return 0;
}

} // namespace

// The end position matches no child, so RemoveWidget leaves the iterator alone outside a walk.
// m_children is declared first and is therefore already built here.
WidgetContainer::WidgetContainer() : m_updateIterator(m_children.end()) {}

WidgetContainer::~WidgetContainer()
{
    // The children may outlive this container, so none may keep a parent pointer that GetAbsPos or
    // MarkDirty would later follow.
    for (Widget *child : m_children) {
        child->m_parent = nullptr;
        child->ForgetManager();
    }
}

void WidgetContainer::ForgetManager()
{
    // The whole subtree leaves with the child: a grandchild that kept the
    // pointer would reach a manager that may be gone when it is removed.
    m_manager = nullptr;
    for (Widget *child : m_children)
        child->ForgetManager();
}

Rect WidgetContainer::GetRect()
{
    return Rect(x, y, width, height);
}

bool WidgetContainer::Intersects(WidgetContainer *other)
{
    const Rect a = GetRect();
    const Rect b = other->GetRect();
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

WidgetContainer::ChildList::iterator WidgetContainer::ZOrderPosition(ChildList::iterator start, int order)
{
    // With z-orders 0, 5, 5, 10 and order 5, a search from the front stops at the first 5 and
    // inserts below both. From the end nothing is found, and the loop below steps back over 10 and
    // inserts above both.
    auto at = std::find_if(start, m_children.end(), [order](Widget *child) { return child->zOrder >= order; });
    if (at != m_children.end() && (at == m_children.begin() || (*at)->zOrder == order))
        return at;
    while (at != m_children.begin()) {
        auto before = std::prev(at);
        if ((*before)->zOrder <= order)
            return at;
        at = before;
    }
    return m_children.begin();
}

void WidgetContainer::AddWidget(Widget *widget)
{
    if (!widget || HasWidget(widget))
        return;
    m_children.insert(ZOrderPosition(m_children.end(), widget->zOrder), widget);
    // Both pointers are set before AddedToManager, so the widget's hook can already find its
    // manager and its screen position. Without a manager the widget only waits in the list until
    // this container's own AddedToManager attaches it.
    widget->m_manager = m_manager;
    widget->m_parent = this;
    if (m_manager) {
        widget->AddedToManager(m_manager);
        widget->MarkDirtyFull();
        m_manager->RefreshHover();
    }
    MarkDirty();
}

void WidgetContainer::DetachFromManager(Widget *widget)
{
    WidgetManager *manager = widget->m_manager;
    // The parent pointer must still be set throughout: releases sent by DisableWidget get their
    // coordinates through GetAbsPos, and the marking below climbs through the parent to repaint
    // what the widget covered.
    manager->DisableWidget(widget);
    widget->RemovedFromManager(manager);
    widget->MarkDirtyFullChild(widget);
    widget->m_manager = nullptr;
}

void WidgetContainer::RemoveWidget(Widget *widget)
{
    if (!HasWidget(widget))
        return;
    if (widget->m_manager)
        DetachFromManager(widget);
    widget->m_parent = nullptr;
    // The widget's own leaving may have changed the list.
    auto at = std::find(m_children.begin(), m_children.end(), widget);
    if (at == m_children.end())
        return;
    // Erasing the node would invalidate an iterator standing on it. If B of A, B, C removes itself
    // during its visit, the iterator moves to C, and the flag stops WalkChildren from stepping
    // again and skipping C.
    if (at == m_updateIterator) {
        ++m_updateIterator;
        m_updateIteratorMoved = true;
    }
    m_children.erase(at);
}

bool WidgetContainer::HasWidget(Widget *widget)
{
    return std::find(m_children.begin(), m_children.end(), widget) != m_children.end();
}

void WidgetContainer::RemoveAllWidgets(bool deleteWidgets, bool recursive)
{
    while (!m_children.empty()) {
        // The front is read anew each round because handlers run by the removal may change the
        // list.
        Widget *widget = m_children.front();
        RemoveWidget(widget);
        // This must precede the delete, since a widget's destructor only detaches its children.
        // Without recursion the grandchildren stay alive.
        if (recursive)
            widget->RemoveAllWidgets(deleteWidgets, recursive);
        if (deleteWidgets)
            delete widget;
    }
}

bool WidgetContainer::IsBelow(Widget *a, Widget *b)
{
    // Also true when only a is in the tree, or when both are the same widget in it; false when a
    // is missing.
    return firstMet(*this, a, b) == 1;
}

void WidgetContainer::MarkAllDirty()
{
    MarkDirty();
    for (Widget *child : m_children) {
        // Set directly so that the child's own MarkDirty ends at once in MarkDirtyChild instead of
        // searching for overlaps.
        child->dirty = true;
        child->MarkAllDirty();
    }
}

void WidgetContainer::Reorder(Widget *child, SearchFrom from, Widget *reference)
{
    auto at = std::find(m_children.begin(), m_children.end(), child);
    if (at == m_children.end())
        return;
    const bool byReference = from == SearchFrom::Reference || from == SearchFrom::AfterReference;
    if (byReference && (reference == child || !HasWidget(reference)))
        return;
    // Spliced out and back, so that an update walk standing on it stays valid.
    ChildList held;
    held.splice(held.begin(), m_children, at);
    // The start is looked up only after the child is out, so the search cannot stop at the child
    // itself. The reference gives just a starting point and z-order still decides: among equals A,
    // B, C, putting C behind A gives C, A, B.
    ChildList::iterator start = m_children.end();
    if (from == SearchFrom::Front)
        start = m_children.begin();
    else if (byReference)
        start = std::find(m_children.begin(), m_children.end(), reference);
    if (from == SearchFrom::AfterReference)
        ++start;
    m_children.splice(ZOrderPosition(start, child->zOrder), held);
    child->OrderInManagerChanged();
}

void WidgetContainer::BringToFront(Widget *child)
{
    Reorder(child, SearchFrom::End, nullptr);
}

void WidgetContainer::BringToBack(Widget *child)
{
    Reorder(child, SearchFrom::Front, nullptr);
}

void WidgetContainer::PutBehind(Widget *child, Widget *reference)
{
    Reorder(child, SearchFrom::Reference, reference);
}

void WidgetContainer::PutInFront(Widget *child, Widget *reference)
{
    Reorder(child, SearchFrom::AfterReference, reference);
}

Point WidgetContainer::GetAbsPos()
{
    Point position(x, y);
    if (m_parent)
        position += m_parent->GetAbsPos();
    return position;
}

void WidgetContainer::MarkDirtyChild(Widget *child)
{
    // This stops the recursion: two overlapping widgets that mark each other end here, because the
    // flag is set before the marking spreads.
    if (child->dirty)
        return;
    MarkDirty();
    child->dirty = true;
    // Below the root a parent's redraw repaints all its children.
    if (m_parent)
        return;
    if (child->hasAlpha) {
        MarkDirtyFullChild(child);
        return;
    }
    auto at = std::find(m_children.begin(), m_children.end(), child);
    if (at == m_children.end())
        return;
    // At the root only dirty children are drawn, so whatever lies above must be redrawn too or
    // this child would paint over it.
    for (auto above = std::next(at); above != m_children.end(); ++above)
        if ((*above)->visible && (*above)->Intersects(child))
            MarkDirtyChild(*above);
}

void WidgetContainer::MarkDirty()
{
    // The cast holds because a parent is set in AddWidget, which takes only a Widget; the root has
    // none.
    if (m_parent)
        m_parent->MarkDirtyChild(static_cast<Widget *>(this));
    else
        dirty = true;
}

void WidgetContainer::MarkDirtyFullChild(Widget *child)
{
    // Unlike MarkDirtyChild, this does not stop at a child that is already dirty: an earlier plain
    // mark may have left the widgets below it unmarked.
    MarkDirtyFull();
    child->dirty = true;
    if (m_parent)
        return;
    auto at = std::find(m_children.begin(), m_children.end(), child);
    if (at == m_children.end())
        return;
    // What lies below shows through: redraw down to the first opaque widget
    // that covers the child's whole visible rectangle.
    const Rect area = Rect::Intersect(child->GetRect(), Rect(0, 0, width, height));
    for (auto below = at; below != m_children.begin();) {
        Widget *sibling = *--below;
        if (!sibling->visible)
            continue;
        // Two opposite corners decide whether a rectangle is covered. For an area at 10, 10 of
        // size 100 by 50 they are 10, 10 and 109, 59.
        if (!sibling->hasTransparencies && !sibling->hasAlpha && sibling->Contains(area.x, area.y) &&
            sibling->Contains(area.x + area.width - 1, area.y + area.height - 1)) {
            MarkDirtyChild(sibling);
            break;
        }
        if (sibling->Intersects(child))
            MarkDirtyChild(sibling);
    }
    for (auto above = at; above != m_children.end(); ++above)
        if ((*above)->visible && (*above)->Intersects(child))
            MarkDirtyChild(*above);
}

void WidgetContainer::MarkDirtyFull()
{
    if (m_parent)
        m_parent->MarkDirtyFullChild(static_cast<Widget *>(this));
    else
        dirty = true;
}

void WidgetContainer::AddedToManager(WidgetManager *manager)
{
    // Walks a copy, because a child's hook may add or remove siblings. The manager is set first so
    // that the hook can use it.
    for (Widget *child : std::vector<Widget *>(m_children.begin(), m_children.end())) {
        child->m_manager = manager;
        child->AddedToManager(manager);
    }
    MarkDirty();
}

void WidgetContainer::RemovedFromManager(WidgetManager *manager)
{
    for (Widget *child : std::vector<Widget *>(m_children.begin(), m_children.end())) {
        // The manager lets go of each child separately, since DisableWidget compares only the
        // widget it is given, not its descendants.
        manager->DisableWidget(child);
        child->RemovedFromManager(manager);
        child->m_manager = nullptr;
    }
}

void WidgetContainer::Update()
{
    ++updateCount;
}

template <typename Visit> void WidgetContainer::WalkChildren(Visit visit)
{
    for (m_updateIterator = m_children.begin(); m_updateIterator != m_children.end();) {
        m_updateIteratorMoved = false;
        visit(*m_updateIterator);
        if (!m_updateIteratorMoved)
            ++m_updateIterator;
    }
    // If a visit starts another walk of this same container, the inner walk leaves the iterator at
    // the end. The raised flag then keeps the outer walk from stepping past it, and the outer walk
    // stops.
    m_updateIteratorMoved = true;
}

void WidgetContainer::UpdateAll(int flags)
{
    flags = ApplyFlags(flags);
    if (flags & kWidgetFlagMarkDirty)
        MarkDirty();
    if (!m_manager)
        return;
    // Limits Update to once per manager count. If B's visit moves the already visited A behind C,
    // the walk meets A again, but A does not tick twice.
    if ((flags & kWidgetFlagUpdate) && m_lastManagerUpdateCount != m_manager->updateCount) {
        m_lastManagerUpdateCount = m_manager->updateCount;
        Update();
    }
    WalkChildren([flags](Widget *child) { child->UpdateAll(flags); });
}

void WidgetContainer::UpdateFAll(int flags, float fraction)
{
    flags = ApplyFlags(flags);
    if (flags & kWidgetFlagMarkDirty)
        MarkDirty();
    if (!m_manager)
        return;
    // There is no such guard here: UpdateF runs on each call that has the flag.
    if (flags & kWidgetFlagUpdate)
        UpdateF(fraction);
    WalkChildren([flags, fraction](Widget *child) { child->UpdateFAll(flags, fraction); });
}

void WidgetContainer::DrawAll(int flags, Graphics *g)
{
    flags = ApplyFlags(flags);
    // Set outside the push below, so the clip also holds for the children; the PopState in
    // DrawChild takes it off again.
    if (clip && (flags & kWidgetFlagClip))
        g->ClipRect(0, 0, width, height);
    if (m_children.empty()) {
        if (flags & kWidgetFlagDraw)
            Draw(g);
        return;
    }
    if (flags & kWidgetFlagDraw) {
        // Keeps state changes made by Draw from reaching the children. The childless case above
        // needs no push because the caller pops right after.
        g->PushState();
        Draw(g);
        g->PopState();
    }
    for (Widget *child : m_children)
        if (child->visible)
            DrawChild(child, flags, g);
}

void WidgetContainer::DrawChild(Widget *child, int flags, Graphics *g)
{
    g->PushState();
    g->Translate(child->x, child->y);
    child->DrawAll(flags, g);
    // Cleared after drawing, so a mark the child receives while it is drawn is dropped as well.
    child->dirty = false;
    g->PopState();
}

void WidgetContainer::SystemChangedAll()
{
    SystemChanged();
    for (Widget *child : m_children)
        child->SystemChangedAll();
}

Widget *WidgetContainer::FindWidgetAt(int px, int py, int flags, Point *local)
{
    flags = ApplyFlags(flags);
    // Runs backwards because the last child is drawn on top.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        Widget *child = *it;
        // The child applies its modifiers again in its own FindWidgetAt; doing so twice gives the
        // same word.
        const int childFlags = child->ApplyFlags(flags);
        if (!(childFlags & kWidgetFlagMouse) || !child->visible)
            continue;
        const Point inside(px - child->x, py - child->y);
        // Descendants are asked before the child's own rectangle is tested, so one that sticks out
        // of it, or sits in a child that ignores the mouse, can still be hit. For a point at 50,
        // 40 and a child at 30, 10 the inner point is 20, 30.
        if (Widget *found = child->FindWidgetAt(inside.x, inside.y, childFlags, local))
            return found;
        if (child->mouseVisible && child->GetInsetRect().Contains(px, py) &&
            child->IsPointVisible(inside.x, inside.y)) {
            if (local)
                *local = inside;
            return child;
        }
    }
    return nullptr;
}

} // namespace QVCommon
