// Input through the application's event queue to the widget manager, and
// the calls the widgets receive: hover, presses held on a widget, releases,
// double clicks, focus, keys and the wheel.
#include "framework/common/app/QvAppBaseDidor.h"

#include "framework/common/tests/RecordingWidget.h"
#include "framework/common/ui/WidgetManager.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace QVCommon;

namespace {

// Feeds scripted input to an application and compares the calls two recording widgets receive with
// an expected log. run() turns each step into an event, injects it and has the application process
// it, which passes it to the widget manager; steps that remove or disable a widget act on the tree
// directly. The manager holds the shared state: the widget under the pointer, the pressed one, the
// focus and the held buttons. The last test calls the manager without the event queue to check
// nested coordinates.
class InputApp : public QvAppBaseDidor {
public:
    InputApp()
    {
        m_widgetManager = widgets = new WidgetManager(this);
        SetScreenSize(800, 600);
    }
    WidgetManager *widgets;
};

// Steps: "move x y", "down x y B", "up x y B", "double x y B" (B: L, R or M),
// "keydown k", "keyup k", "char c", "wheel delta", "remove A", "disable A".
void run(InputApp &app, RecordingWidget &a, RecordingWidget &b, const std::vector<std::string> &steps)
{
    for (const std::string &step : steps) {
        std::istringstream words(step);
        std::string verb;
        words >> verb;
        InjectedEvent event;
        if (verb == "remove" || verb == "disable") {
            char name = 0;
            words >> name;
            RecordingWidget &target = name == 'A' ? a : b;
            if (verb == "remove")
                app.widgets->RemoveWidget(&target);
            else
                target.SetDisabled(true);
            // The tree has been changed already, so there is no event to inject.
            continue;
        }
        if (verb == "move" || verb == "down" || verb == "up" || verb == "double") {
            // A "move" has no button word; the failed read leaves the 'L' in place.
            char button = 'L';
            words >> event.x >> event.y >> button;
            // Events number the buttons 1, 2 and 3, while the widgets are told 0, 1 and 2: "down
            // 10 10 M" injects 3 and is logged as "A down 2 1".
            event.button = button == 'L' ? 1 : button == 'R' ? 2 : 3;
            event.type = verb == "move" ? K_EVENT_MOUSEMOVE
                         : verb == "down" ? K_EVENT_MOUSEDOWN
                         : verb == "up"   ? K_EVENT_MOUSEUP
                                          : K_EVENT_DOUBLECLICK;
        } else if (verb == "keydown" || verb == "keyup") {
            event.type = verb == "keydown" ? K_EVENT_KEYDOWN : K_EVENT_KEYUP;
            words >> event.keyCode;
        } else if (verb == "char") {
            event.type = K_EVENT_CHAR;
            words >> event.character;
        } else if (verb == "wheel") {
            event.type = K_EVENT_WHEEL;
            // The delta reaches a widget in units of 120: -240 is logged as "wheel -2" and 360 as
            // "wheel 3".
            words >> event.wheelDelta;
        }
        app.InjectEvent(event);
        // Processing after every injection keeps the calls of one step ahead of those of the next.
        app.ProcessEvents(false);
    }
}

} // namespace

TEST(WidgetManager, RoutesInputSequences)
{
    const struct {
        const char *name;
        std::vector<std::string> steps;
        // Positions are relative to the widget called. B starts at x = 200, so the screen point
        // (250, 20) is logged as 50,20 for B but as 250,20 for A, which starts at the origin.
        CallLog expected;
    } cases[] = {
        {"press on A, drag onto B, release: B gets the release, A the leave",
         {"move 10 10", "down 10 10 L", "move 250 20", "up 250 20 L"},
         {"A enter", "A move 10,10", "A focus", "A down 0 1 @10,10", "A drag 250,20", "A leave", "B up 0 1 @50,20",
          "B enter", "B move 50,20"}},
        {"back onto the pressed widget: it is entered again, nothing else is",
         {"down 10 10 L", "move 250 20", "move 20 30", "up 20 30 L"},
         {"A enter", "A move 10,10", "A focus", "A down 0 1 @10,10", "A drag 250,20", "A leave", "A drag 20,30",
          "A enter", "A up 0 1 @20,30"}},
        {"a right press while left is held goes to A",
         {"down 10 10 L", "down 20 10 R", "up 20 10 R"},
         {"A enter", "A move 10,10", "A focus", "A down 0 1 @10,10", "A move 20,10", "A down 1 1 @20,10",
          "A up 1 1 @20,10"}},
        {"a press and release over nothing only update the hover",
         {"down 150 10 L", "move 20 20", "up 20 20 L"},
         {"A enter", "A move 20,20"}},
        {"a left double click",
         {"down 10 10 L", "up 10 10 L", "double 10 10 L", "up 10 10 L"},
         {"A enter", "A move 10,10", "A focus", "A down 0 1 @10,10", "A up 0 1 @10,10", "A down 0 2 @10,10",
          "A up 0 1 @10,10"}},
        {"removing the pressed and focused widget releases its buttons and its focus",
         {"down 10 10 L", "down 10 10 M", "move 30 40", "remove A"},
         {"A enter", "A move 10,10", "A focus", "A down 0 1 @10,10", "A down 2 1 @10,10", "A drag 30,40",
          "A leave", "A up 0 1 @30,40", "A up 2 1 @30,40", "A blur"}},
        {"a disabled widget is released and no longer hit",
         {"down 10 10 L", "disable A", "up 10 10 L", "move 12 12"},
         {"A enter", "A move 10,10", "A focus", "A down 0 1 @10,10", "A leave", "A up 0 1 @10,10", "A blur"}},
        {"control with character 23 does not reach the focus; other characters and keys do",
         {"down 10 10 L", "up 10 10 L", "keydown 8", "char 23", "char 65", "keyup 23", "keyup 8", "keyup 23"},
         {"A enter", "A move 10,10", "A focus", "A down 0 1 @10,10", "A up 0 1 @10,10", "A keydown 8", "A char 65",
          "A keyup 8", "A keyup 23"}},
        {"Tab moves the focus to the next widget, shift-Tab back",
         {"down 10 10 L", "up 10 10 L", "keydown 23", "keydown 5", "keydown 23"},
         {"A enter", "A move 10,10", "A focus", "A down 0 1 @10,10", "A up 0 1 @10,10", "A keydown 23", "A blur",
          "B focus", "B keydown 5", "B keydown 23", "B blur", "A focus"}},
        {"the wheel goes to the widget under the pointer, then to the focus",
         {"move 250 20", "wheel -240", "down 10 10 L", "up 10 10 L", "move 250 20", "wheel 360"},
         {"B enter", "B move 50,20", "B wheel -2", "B leave", "A enter", "A move 10,10", "A focus",
          "A down 0 1 @10,10", "A up 0 1 @10,10", "A leave", "B enter", "B move 50,20", "A wheel 3"}},
    };
    for (const auto &c : cases) {
        InputApp app;
        // Declared before the widgets that write to it, so it is destroyed after them.
        CallLog log;
        RecordingWidget a("A", log, {0, 0, 100, 100});
        RecordingWidget b("B", log, {200, 0, 100, 100});
        a.wantsFocus = b.wantsFocus = true;
        // One link in each direction is enough for the Tab row: A leads forward to B, and B leads
        // back to A.
        a.tabNext = &b;
        b.tabPrevious = &a;
        app.widgets->AddWidget(&a);
        app.widgets->AddWidget(&b);
        run(app, a, b, c.steps);
        EXPECT_EQ(log, c.expected) << c.name;
        // A row may end with a button still held, such as the one that presses right while left is
        // down and releases just the right. There a widget is rightly still down, so the check
        // waits for no held buttons.
        if (app.widgets->downButtons == 0) {
            EXPECT_FALSE(a.isDown || b.isDown) << c.name << ": no widget stays down";
        }
    }
}

// A widget inside another gets presses, drags and releases relative to its
// own rectangle.
TEST(WidgetManager, NestedWidgetsGetTheirOwnCoordinates)
{
    InputApp app;
    CallLog log;
    RecordingWidget panel("P", log, {100, 100, 300, 300});
    RecordingWidget field("F", log, {50, 50, 100, 40});
    // The panel stops taking the mouse itself, but its child can still be hit.
    panel.mouseVisible = false;
    panel.AddWidget(&field);
    app.widgets->AddWidget(&panel);
    // The field's corner on the screen is (100 + 50, 100 + 50), so (160, 170) becomes (10, 20) in
    // the field. No move came before, so the press first updates the hover, which explains the
    // enter and move in the log. The field does not ask for focus, and no focus call appears.
    app.widgets->MouseDown(160, 170, 1);
    app.widgets->MouseDrag(170, 175);
    app.widgets->MouseUp(170, 175, 1);
    EXPECT_EQ(log, (CallLog{"F enter", "F move 10,20", "F down 0 1 @10,20", "F drag 20,25", "F up 0 1 @20,25"}));
}
