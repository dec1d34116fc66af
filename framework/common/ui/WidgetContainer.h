#pragma once
// A node of the widget tree that holds child widgets: the retained structure
// through which screens are laid out, updated, drawn and hit-tested. The root
// is the one WidgetManager; the stage, every screen and every dialog hang
// below it.
//
// Children are kept in drawing order (first child at the bottom) sorted by
// z-order; they are not owned. A container joins the manager's tree when an
// attached container adds it, and every pass down the tree carries the
// manager's flag word, which each container changes for its own subtree with
// its add and remove flags.
#include "framework/common/graphics/geometry.h"

#include <list>

namespace QVCommon {

class Graphics;
class Widget;
class WidgetManager;

// Bits of the flag word that passes down the tree.
enum WidgetFlag : int {
    kWidgetFlagUpdate = 1,    // UpdateAll calls Update, UpdateFAll calls UpdateF
    kWidgetFlagMarkDirty = 2, // UpdateAll marks every container dirty
    kWidgetFlagDraw = 4,      // DrawAll calls Draw
    kWidgetFlagClip = 8,      // DrawAll clips to containers whose clip field is set
    kWidgetFlagMouse = 16,    // the subtree takes part in hit tests
    kWidgetFlagReserved = 32, // set in the default word; nothing tests it
    kWidgetFlagsDefault = 61,
};

class WidgetContainer {
public:
    WidgetContainer();
    // Frees the child list; the children stay alive, detached from it.
    virtual ~WidgetContainer();
    WidgetContainer(const WidgetContainer &) = delete;
    WidgetContainer &operator=(const WidgetContainer &) = delete;

    virtual Rect GetRect();
    // Strict overlap of the two GetRect rectangles: touching edges do not count.
    virtual bool Intersects(WidgetContainer *other);
    // Inserts a widget that is not yet a child above its equal z-orders and
    // attaches it to this container's manager.
    virtual void AddWidget(Widget *widget);
    // Detaches a child (and its subtree) from the manager and drops it from
    // the list; safe during the update walk, even for the child being updated.
    virtual void RemoveWidget(Widget *widget);
    virtual bool HasWidget(Widget *widget);
    virtual void DisableWidget(Widget *) {}
    // Removes the children one by one; recursively empties them when asked
    // and deletes them when asked (the only operation that deletes widgets).
    virtual void RemoveAllWidgets(bool deleteWidgets, bool recursive);
    virtual void SetFocus(Widget *) {}
    // Whether a is met before b in a depth-first walk of the children.
    virtual bool IsBelow(Widget *a, Widget *b);
    virtual void MarkAllDirty();
    // The four reorderings; each ends with the child's OrderInManagerChanged.
    virtual void BringToFront(Widget *child);
    virtual void BringToBack(Widget *child);
    virtual void PutBehind(Widget *child, Widget *reference);
    virtual void PutInFront(Widget *child, Widget *reference);
    // Position on the screen: the own position plus every parent's.
    virtual Point GetAbsPos();
    virtual void MarkDirtyChild(Widget *child);
    virtual void MarkDirty();
    virtual void MarkDirtyFullChild(Widget *child);
    virtual void MarkDirtyFull();
    virtual void AddedToManager(WidgetManager *manager);
    virtual void RemovedFromManager(WidgetManager *manager);
    // The fixed-step tick (10 ms).
    virtual void Update();
    virtual void UpdateAll(int flags);
    // The variable-step tick.
    virtual void UpdateF(float) {}
    virtual void UpdateFAll(int flags, float fraction);
    virtual void Draw(Graphics *) {}
    // Draws this container and its visible children; g is already moved to
    // the container's position.
    virtual void DrawAll(int flags, Graphics *g);
    virtual void SystemChangedAll();
    virtual void SystemChanged() {}

    // The topmost widget at the point (in this container's coordinates) that
    // takes the mouse, with the point in its own coordinates; null for none.
    Widget *FindWidgetAt(int px, int py, int flags, Point *local);
    // The flag word with this container's modifiers applied.
    int ApplyFlags(int flags) const { return (flags | addFlags) & ~removeFlags; }

    const std::list<Widget *> &GetChildren() const { return m_children; }
    WidgetManager *GetManager() const { return m_manager; }
    WidgetContainer *GetParent() const { return m_parent; }

    int updateCount = 0; // raised by the default Update
    bool dirty = false;
    int x = 0; // relative to the parent
    int y = 0;
    int width = 0;
    int height = 0;
    bool hasAlpha = false; // drawn translucently: marking it redraws what lies below
    bool clip = true;      // clip drawing to the own rectangle while the clip flag is on
    int addFlags = 0;
    int removeFlags = 0;
    int overlayPriority = 0;
    int zOrder = 0;

protected:
    using ChildList = std::list<Widget *>;

    // The insertion point for a widget of that z-order, searching from start:
    // before the first child from there whose z-order is at least it, when
    // that child is the first one or of equal z-order; else right after the
    // nearest child before that point whose z-order is at most it; else the
    // front. Searching from the end places a widget above its equals, from
    // the front below them.
    ChildList::iterator ZOrderPosition(ChildList::iterator start, int order);
    enum class SearchFrom { End, Front, Reference, AfterReference };
    // Takes the child out of the list and puts it back by z-order.
    void Reorder(Widget *child, SearchFrom from, Widget *reference);
    // Tells the manager and the widget that the widget leaves the tree.
    void DetachFromManager(Widget *widget);
    // Clears the manager of this container and of its whole subtree, without
    // telling anyone: for a tree whose root goes.
    void ForgetManager();
    // Visits the children in order; a child may remove itself or another
    // during its visit without one being skipped or visited twice.
    template <typename Visit> void WalkChildren(Visit visit);
    // Draws the child at its place (g stands at this container's) and marks it clean.
    void DrawChild(Widget *child, int flags, Graphics *g);

    ChildList m_children;
    WidgetManager *m_manager = nullptr;
    WidgetContainer *m_parent = nullptr;
    bool m_updateIteratorMoved = false;
    ChildList::iterator m_updateIterator;
    int m_lastManagerUpdateCount = 0;
};

} // namespace QVCommon
