// The widget tree: z-order, the update walk, flag modifiers, hit tests,
// dirty marking and a widget's life in the tree.
#include "framework/common/tests/RecordingWidget.h"
#include "framework/common/ui/WidgetManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace QVCommon;

namespace {

// Builds small widget trees and checks their order, update walk, flags, hit tests, dirty marks and
// the links between widgets and manager. The Widgets factory makes recording widgets by letter and
// gathers their calls in one log, which the tests compare whole. A WidgetManager serves as the
// root and passes updates and mouse input down; a widget outside such a tree gets no updates. Most
// tests declare the widgets before the root, so the root is destroyed first, and many clear the
// log or the dirty flags just before the step they examine.
std::string order(const WidgetContainer &container)
{
    std::string names;
    // Children are listed from the bottom to the top. The cast is valid only if every child is a
    // RecordingWidget, so a container with a plain Widget in it must not be passed here.
    for (Widget *child : container.GetChildren())
        names += static_cast<RecordingWidget *>(child)->name;
    return names;
}

// Widgets named by one letter, made on first use with the z-order given then.
class Widgets {
public:
    RecordingWidget &operator()(char name, int z = 0, Rect rect = {})
    {
        auto &slot = m_widgets[name];
        if (!slot) {
            slot = std::make_unique<RecordingWidget>(std::string(1, name), log, rect);
            // Set at creation alone, so a later w('b') that merely refers to the widget does not
            // put its z-order back to the default 0.
            slot->zOrder = z;
        }
        return *slot;
    }
    CallLog log;

private:
    // Declared after the log and so destroyed before it, which keeps the log alive for as long as
    // the widgets that refer to it. The factory owns the widgets; the trees hold plain pointers to
    // them.
    std::map<char, std::unique_ptr<RecordingWidget>> m_widgets;
};

void clearDirty(WidgetContainer &container)
{
    // Writes the flag directly, so nothing is marked in the process; the recursion covers the
    // children at every depth.
    container.dirty = false;
    for (Widget *child : container.GetChildren())
        clearDirty(*child);
}

// Has a rectangle but shows no point of it, so a hit test has to pass through to what lies below.
struct Holed : Widget {
    bool IsPointVisible(int, int) override { return false; }
};

} // namespace

// Later widgets go above equal z-orders; the reorderings search from their
// own starting points; adding a child again changes nothing.
TEST(WidgetTree, ChildrenStayInZOrder)
{
    const struct {
        const char *name;
        // Each step list works on a new parent and new widgets. With l at z -1 and a and b at 0,
        // BringToBack moves b below a but not below l, which gives "lba". In the last row x exists
        // but was not added to the parent, so PutBehind leaves the order alone.
        std::function<void(Widget &, Widgets &)> steps;
        const char *expected;
    } cases[] = {
        {"equal z in adding order", [](Widget &p, Widgets &w) { p.AddWidget(&w('a')), p.AddWidget(&w('b')), p.AddWidget(&w('c')); }, "abc"},
        {"lower z below", [](Widget &p, Widgets &w) { p.AddWidget(&w('b', 1)), p.AddWidget(&w('a', 0)), p.AddWidget(&w('c', 2)); }, "abc"},
        {"added again", [](Widget &p, Widgets &w) { p.AddWidget(&w('a')), p.AddWidget(&w('b')), p.AddWidget(&w('a')); }, "ab"},
        {"to back among equals, above lower",
         [](Widget &p, Widgets &w) { p.AddWidget(&w('l', -1)), p.AddWidget(&w('a')), p.AddWidget(&w('b')), p.BringToBack(&w('b')); }, "lba"},
        {"to front among equals, below higher",
         [](Widget &p, Widgets &w) { p.AddWidget(&w('a')), p.AddWidget(&w('b')), p.AddWidget(&w('h', 1)), p.BringToFront(&w('a')); }, "bah"},
        {"behind a reference", [](Widget &p, Widgets &w) { p.AddWidget(&w('a')), p.AddWidget(&w('b')), p.AddWidget(&w('c')), p.PutBehind(&w('c'), &w('a')); }, "cab"},
        {"in front of a reference", [](Widget &p, Widgets &w) { p.AddWidget(&w('a')), p.AddWidget(&w('b')), p.AddWidget(&w('c')), p.PutInFront(&w('a'), &w('b')); }, "bac"},
        {"reference not a child", [](Widget &p, Widgets &w) { p.AddWidget(&w('a')), p.AddWidget(&w('b')), p.PutBehind(&w('b'), &w('x')); }, "ab"},
    };
    for (const auto &c : cases) {
        Widgets widgets;
        Widget parent;
        c.steps(parent, widgets);
        EXPECT_EQ(order(parent), c.expected) << c.name;
        // Empties the parent while its children still exist.
        parent.RemoveAllWidgets(false, false);
    }
}

// A widget may remove itself or a sibling during its update: the walk goes
// on with the next child, skipping and repeating none. Update runs once per
// manager tick, and only for attached widgets.
TEST(WidgetTree, UpdateWalkSurvivesRemovals)
{
    const struct {
        char remover;
        char removed;
        // Holds the calls of two ticks. In the second row a removes b before b's turn, so b
        // appears in neither tick; in the third c removes a after a's turn, so a appears in the
        // first tick alone.
        CallLog expected;
    } cases[] = {
        {'b', 'b', {"a update", "b update", "c update", "a update", "c update"}},
        {'a', 'b', {"a update", "c update", "a update", "c update"}},
        {'c', 'a', {"a update", "b update", "c update", "b update", "c update"}},
    };
    for (const auto &c : cases) {
        Widgets widgets;
        WidgetManager root(nullptr);
        for (char name : {'a', 'b', 'c'})
            root.AddWidget(&widgets(name));
        widgets(c.remover).onUpdate = [&] { root.RemoveWidget(&widgets(c.removed)); };
        root.UpdateFrame();
        // Without this the second tick would ask for the same removal again.
        widgets(c.remover).onUpdate = nullptr;
        root.UpdateFrame();
        EXPECT_EQ(widgets.log, c.expected) << c.remover << " removes " << c.removed;
    }

    Widgets widgets;
    // A plain widget is no manager, so its child is not attached and gets no update even though
    // the default flags are passed.
    Widget detached;
    detached.AddWidget(&widgets('a'));
    detached.UpdateAll(kWidgetFlagsDefault);
    EXPECT_TRUE(widgets.log.empty());
}

// A container's add and remove flags change the word for its own subtree
// only: its siblings see the caller's word.
TEST(WidgetTree, FlagModifiersReachOnlyTheSubtree)
{
    Widgets widgets;
    WidgetManager root(nullptr);
    RecordingWidget &parent = widgets('p', 0, {0, 0, 100, 100});
    RecordingWidget &child = widgets('c', 0, {0, 0, 50, 50});
    RecordingWidget &sibling = widgets('s', 0, {200, 0, 50, 50});
    parent.AddWidget(&child);
    root.AddWidget(&parent);
    root.AddWidget(&sibling);

    parent.removeFlags = kWidgetFlagUpdate | kWidgetFlagMouse;
    root.UpdateFrame();
    EXPECT_EQ(widgets.log, CallLog{"s update"});
    // Parent and child both cover this point, yet nothing is found: the mouse flag was taken out
    // of the word before it reached either of them.
    EXPECT_EQ(root.FindWidgetAt(10, 10, root.widgetFlags, nullptr), nullptr);
    EXPECT_EQ(root.FindWidgetAt(210, 10, root.widgetFlags, nullptr), &sibling);

    // A child can take back the update its parent removed.
    child.addFlags = kWidgetFlagUpdate | kWidgetFlagMouse;
    // The parent's removeFlags still apply, so the parent itself gets no update and the child gets
    // one through its own addFlags. The added mark-dirty flag makes the parent dirty during the
    // tick, and the clean sibling shows that the changed word did not leak out of the subtree.
    parent.addFlags = kWidgetFlagMarkDirty;
    // New widgets may already be dirty, so the flags are cleared to make the checks below speak
    // for this tick.
    clearDirty(root);
    widgets.log.clear();
    root.UpdateFrame();
    EXPECT_EQ(widgets.log, (CallLog{"c update", "s update"}));
    EXPECT_TRUE(parent.dirty);
    EXPECT_FALSE(sibling.dirty);
}

// The topmost visible widget that takes the mouse at the point, with the
// point in its own coordinates.
TEST(WidgetTree, HitTestFindsTheTopmostWidget)
{
    Widgets widgets;
    WidgetManager root(nullptr);
    RecordingWidget &lower = widgets('l', 0, {0, 0, 100, 100});
    RecordingWidget &upper = widgets('u', 0, {0, 0, 100, 100});
    // Inside upper, so its corner on the screen is (20, 30), and the point (25, 36) is (5, 6) in
    // its own coordinates.
    RecordingWidget &inner = widgets('i', 0, {20, 30, 10, 10});
    root.AddWidget(&lower);
    root.AddWidget(&upper);
    upper.AddWidget(&inner);

    const struct {
        const char *name;
        std::function<void()> change;
        Point at;
        Widget *expected;
        Point local;
    } cases[] = {
        {"equal z: the later one", [] {}, {5, 6}, &upper, {5, 6}},
        {"a child, in its own coordinates", [] {}, {25, 36}, &inner, {5, 6}},
        {"right and bottom edges are outside", [] {}, {100, 50}, nullptr, {}},
        {"mouse-invisible: its children still hit", [&] { upper.mouseVisible = false; }, {25, 36}, &inner, {5, 6}},
        {"mouse-invisible: itself not", [&] { upper.mouseVisible = false; }, {5, 6}, &lower, {5, 6}},
        {"hidden: neither it nor its children", [&] { upper.visible = false; }, {25, 36}, &lower, {25, 36}},
        {"moved parent", [&] { upper.x = 100; }, {125, 36}, &inner, {5, 6}},
    };
    for (const auto &c : cases) {
        // The rows change the same widget, so its flags and position are restored before each one.
        // Edges are half open: with a width of 100, x = 99 is the last column inside and x = 100
        // misses.
        upper.mouseVisible = upper.visible = true;
        upper.x = 0;
        c.change();
        Point local;
        EXPECT_EQ(root.FindWidgetAt(c.at.x, c.at.y, root.widgetFlags, &local), c.expected) << c.name;
        // On a miss the local point is left unchecked.
        if (c.expected) {
            EXPECT_EQ(local, c.local) << c.name;
        }
    }

    // The last row left upper at x = 100, where the point (5, 6) would miss it.
    upper.x = 0;
    // Declared after the root and still attached when the test ends, so it is destroyed first and
    // its destructor has to take it out of the tree.
    Holed holed;
    holed.Resize(0, 0, 100, 100);
    root.AddWidget(&holed);
    EXPECT_EQ(root.FindWidgetAt(5, 6, root.widgetFlags, nullptr), &upper) << "a point the widget does not show";
}

// Dirty marking at the root: widgets above that overlap are redrawn with a
// changed widget; translucent and vanishing widgets redraw what lies below.
TEST(WidgetTree, DirtyMarkingRedrawsWhatOverlaps)
{
    Widgets widgets;
    WidgetManager root(nullptr);
    root.SetScreenRect({0, 0, 800, 600}, {0, 0, 800, 600});
    RecordingWidget &back = widgets('b', 0, {0, 0, 400, 400});
    RecordingWidget &panel = widgets('p', 0, {100, 100, 200, 200});
    // Overlaps both panel, which ends at (300, 300), and back, which ends at (400, 400), while
    // apart touches none of them. Marking panel therefore also marks over, which lies above it,
    // but not back, which the opaque panel covers.
    RecordingWidget &over = widgets('o', 0, {250, 250, 100, 100});
    RecordingWidget &apart = widgets('a', 0, {600, 0, 50, 50});
    RecordingWidget &child = widgets('c', 0, {0, 0, 10, 10});
    for (RecordingWidget *w : {&back, &panel, &over, &apart})
        root.AddWidget(w);
    panel.AddWidget(&child);

    const struct {
        const char *name;
        std::function<void()> change;
        const char *dirty; // of b, p, o, a, c in this order
    } cases[] = {
        {"a panel and what lies over it", [&] { panel.MarkDirty(); }, "po"},
        {"a child: with its top-level ancestor", [&] { child.MarkDirty(); }, "poc"},
        {"translucent: also what shows through", [&] { over.hasAlpha = true, over.MarkDirty(); }, "bpo"},
        {"hidden: down to the opaque cover", [&] { panel.SetVisible(false); }, "bpo"},
        {"the same rectangle again: nothing", [&] { panel.Resize(100, 100, 200, 200); }, ""},
        {"moved apart from the others", [&] { apart.Move(610, 0); }, "a"},
    };
    for (const auto &c : cases) {
        // The row's changes are undone before the flags are cleared, so that just the next change
        // can set them. The last row leaves apart at x = 610, which the check after the loop
        // relies on.
        over.hasAlpha = false;
        panel.visible = true;
        clearDirty(root);
        c.change();
        std::string dirty;
        for (RecordingWidget *w : {&back, &panel, &over, &apart, &child})
            if (w->dirty)
                dirty += w->name;
        EXPECT_EQ(dirty, c.dirty) << c.name;
    }
    apart.Resize(610, 0, -5, -1);
    EXPECT_EQ(apart.GetRect(), Rect(610, 0, 50, 50)) << "a negative size keeps the old one";
}

TEST(WidgetTree, ColoursDigitsAndGeometry)
{
    Widget widget;
    // An index past the end of the list gives opaque black, or the caller's fallback with
    // GetColorOr.
    EXPECT_EQ(widget.GetColor(3), Color(0, 0, 0, 255));
    EXPECT_EQ(widget.GetColorOr(3, Color(1, 2, 3, 4)), Color(1, 2, 3, 4));
    // Setting index 5 in an empty list grows it to six entries. The gap is filled with alpha 0,
    // unlike the opaque black returned for an index outside the list.
    widget.SetColor(5, Color(9, 9, 9, 9));
    ASSERT_EQ(widget.colors.size(), 6u);
    EXPECT_EQ(widget.colors[4], Color(0, 0, 0, 0));
    EXPECT_EQ(widget.GetColor(5), Color(9, 9, 9, 9));
    const int rgb[][3] = {{1, 2, 3}};
    // Replaces the whole list: the six entries become one, with alpha 255.
    widget.SetColorsRGB(rgb, 1);
    EXPECT_EQ(widget.colors, std::vector<Color>{Color(1, 2, 3, 255)});

    const std::pair<int, int> digits[] = {{0, 1}, {9, 1}, {10, 2}, {12345, 5}};
    for (auto [n, count] : digits)
        EXPECT_EQ(widget.GetNumDigits(n), count) << n;

    // Covers 10 to 29 in both directions. A widget starting at x = 30 merely touches it and does
    // not intersect; one starting at (29, 29) shares a single pixel and does.
    widget.Resize(10, 10, 20, 20);
    EXPECT_TRUE(widget.Contains(10, 29));
    EXPECT_FALSE(widget.Contains(30, 10));
    Widget touching, overlapping;
    touching.Resize(30, 10, 5, 5);
    overlapping.Resize(29, 29, 5, 5);
    EXPECT_FALSE(widget.Intersects(&touching));
    EXPECT_TRUE(widget.Intersects(&overlapping));
}

// Leaving the tree, by removal or by destruction, takes the manager's hover,
// press and focus with it; adding again attaches the whole subtree.
TEST(WidgetTree, LeavingTheTreeReleasesTheManager)
{
    Widgets widgets;
    WidgetManager root(nullptr);
    RecordingWidget &pressed = widgets('d', 0, {0, 0, 100, 100});
    pressed.wantsFocus = true;
    root.AddWidget(&pressed);
    // One press makes the widget hovered, pressed and focused together, so its removal has three
    // things to undo: leave, then up at the last pointer position, then blur.
    root.MouseDown(10, 20, 1);
    widgets.log.clear();
    root.RemoveWidget(&pressed);
    EXPECT_EQ(widgets.log, (CallLog{"d leave", "d up 0 1 @10,20", "d blur"}));
    EXPECT_EQ(root.overWidget, nullptr);
    EXPECT_EQ(root.lastDownWidget, nullptr);
    EXPECT_EQ(root.focusWidget, nullptr);

    auto doomed = std::make_unique<Widget>();
    doomed->Resize(0, 0, 100, 100);
    doomed->wantsFocus = true;
    root.AddWidget(doomed.get());
    root.MouseDown(10, 20, 1);
    // Destroys the widget while it is pressed and still in the tree. The manager must drop its
    // pointers now, or the release below would reach freed memory.
    doomed.reset();
    EXPECT_TRUE(root.GetChildren().empty());
    EXPECT_EQ(root.overWidget, nullptr);
    EXPECT_EQ(root.lastDownWidget, nullptr);
    EXPECT_EQ(root.focusWidget, nullptr);
    root.MouseUp(10, 20, 1);

    RecordingWidget &panel = widgets('p', 0, {0, 0, 100, 100});
    RecordingWidget &field = widgets('f', 0, {10, 10, 20, 20});
    panel.AddWidget(&field);
    root.AddWidget(&panel);
    EXPECT_EQ(field.GetManager(), &root);
    root.SetFocus(&field);
    widgets.log.clear();
    // The focus is on the field, but its ancestor is what goes, so the manager has to look for its
    // focus in the whole removed subtree. The field loses its manager and keeps its parent, which
    // lets a single AddWidget of the panel attach both again.
    root.RemoveWidget(&panel);
    EXPECT_EQ(widgets.log, CallLog{"f blur"});
    EXPECT_EQ(field.GetManager(), nullptr);
    EXPECT_EQ(field.GetParent(), &panel);
    root.AddWidget(&panel);
    EXPECT_EQ(field.GetManager(), &root);
    // A child lies above its parent, so the panel is below the field and not the other way round.
    EXPECT_TRUE(root.IsBelow(&panel, &field));
    EXPECT_FALSE(root.IsBelow(&field, &panel));
}

// A manager that goes before its tree leaves every widget below it detached,
// so that taking the tree apart later reaches no freed manager.
TEST(WidgetTree, AManagerThatGoesFirstLeavesItsWholeTreeDetached)
{
    Widgets widgets;
    RecordingWidget &panel = widgets('p', 0, {0, 0, 100, 100});
    RecordingWidget &field = widgets('f', 0, {10, 10, 20, 20});
    panel.AddWidget(&field);
    // Held by pointer so that the manager can be destroyed while the widgets, declared first, live
    // on.
    auto root = std::make_unique<WidgetManager>(nullptr);
    root->AddWidget(&panel);
    root.reset();
    EXPECT_EQ(panel.GetParent(), nullptr);
    EXPECT_EQ(panel.GetManager(), nullptr);
    EXPECT_EQ(field.GetManager(), nullptr);
    widgets.log.clear();
    // The field still has the panel as its parent here. Taking it out logs no call, and it ends
    // with no parent.
    panel.RemoveAllWidgets(false, true);
    EXPECT_TRUE(widgets.log.empty());
    EXPECT_EQ(field.GetParent(), nullptr);
}
