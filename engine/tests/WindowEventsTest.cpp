// Platform message sequences through the message translator and the window
// procedure, and the engine events that come out of them.
#include "engine/core/window_input.h"
#include "engine/window/KMessageTranslator.h"
#include "engine/window/KWindow.h"
#include "engine/window/KWindowProc.h"
#include "engine/window/pointer_events.h"
#include "platform/input/keyboard.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::InputMessage;
using platform::MessageKind;
namespace vk = platform::vk;

// What record() has seen, in order. It is global because the event callback is a plain function
// that carries no object; tests with several stages clear it between them.
std::vector<std::string> g_events;
bool g_consume = false; // the callback consumes mouse and key events (input blocked)

// Turns an event into one line of text, so that whole sequences compare as lists of strings. Most
// fields are left out when they are zero: a move to 0,0 reads just "type 1", and a field missing
// from an expected line therefore asserts that it is zero.
std::string describe(const KEvent &e)
{
    std::string s = "type " + std::to_string(e.type);
    auto add = [&](const char *name, long value) {
        if (value)
            s += std::string(" ") + name + " " + std::to_string(value);
    };
    add("x", e.x);
    add("y", e.y);
    add("button", e.button);
    add("wheel", e.wheelDelta);
    add("keyByte", e.keyByte);
    add("vk", e.virtualKey);
    // The key code has its own value for "none", so it is tested against that and not against
    // zero. The Pause key in the table below has no key part for this reason.
    if (e.keyCode != K_VK_NONE)
        s += " key " + std::to_string(e.keyCode);
    add("char", e.character);
    // The position of a pointer event is printed even at 0,0. The phase is not: a press has phase
    // 0 and shows none, a move shows 1 and a release 2.
    if (e.type == K_EVENT_POINTER || e.type == K_EVENT_SECONDPRESS) {
        add("phase", e.pointerPhase);
        s += " at " + std::to_string(e.pointerX) + "," + std::to_string(e.pointerY);
    }
    if (e.type == K_EVENT_POINTER)
        s += " from " + std::to_string(e.previousX) + "," + std::to_string(e.previousY);
    return s;
}

// Writes the event down at once as text, so nothing depends on the event living on after the call.
// Returning false consumes it; activation and deactivation are let through even while g_consume is
// set.
bool record(KEvent *event)
{
    g_events.push_back(describe(*event));
    bool input = event->type != K_EVENT_ACTIVATED && event->type != K_EVENT_DEACTIVATED;
    return !(g_consume && input);
}

// Stands in for the window behind the procedure. Its fixed cursor position is where the "x 7 y 9"
// of key, character and focus events comes from, as those messages carry no position of their own.
class FakeHost : public KWindowProcHost {
public:
    bool fullScreen = false;
    int cursorShows = 0;
    int cursorHides = 0;
    bool isFullScreenMode() override { return fullScreen; }
    bool hasFocus() override { return true; }
    void *nativeHandle() override { return nullptr; }
    void clientCursor(int &x, int &y) override { x = 7, y = 9; }
    void releaseCursorClip() override {}
    void showAndFocus() override {}
    // Counts the calls in each direction, so a test can tell one switch of the cursor from a
    // repeated one.
    void setSystemCursorShown(bool shown) override { ++(shown ? cursorShows : cursorHides); }
};

// The scan code comes back as the event's keyByte: 0x1E for the A key is the 30 in the expected
// lines.
InputMessage key(MessageKind kind, int virtualKey, int scanCode, uint32_t time = 0, bool alt = false)
{
    InputMessage m;
    m.kind = kind;
    m.virtualKey = virtualKey;
    m.scanCode = scanCode;
    m.timestamp = time;
    m.altDown = alt;
    return m;
}

InputMessage text(char32_t c)
{
    InputMessage m;
    m.kind = MessageKind::Character;
    m.character = c;
    return m;
}

// The time is in milliseconds and decides whether two presses form a double click. Moves leave the
// button at 0.
InputMessage mouse(MessageKind kind, int x, int y, int button = 0, uint32_t time = 0)
{
    InputMessage m;
    m.kind = kind;
    m.x = x;
    m.y = y;
    m.button = button;
    m.timestamp = time;
    return m;
}

InputMessage wheel(int delta)
{
    InputMessage m = mouse(MessageKind::Wheel, 5, 6);
    m.wheelDelta = delta;
    return m;
}

InputMessage simple(MessageKind kind)
{
    InputMessage m;
    m.kind = kind;
    return m;
}

// Takes platform messages the whole way: the translator turns each into window messages, the
// procedure handles those, and record() collects the events that result.
class WindowEvents : public ::testing::Test {
protected:
    // Puts back the state that lives outside the fixture: the recorded events, the touch mode and
    // the pointer events. With no input window given, no real cursor is read.
    void SetUp() override
    {
        g_events.clear();
        g_consume = false;
        initWindowInput(nullptr);
        setTouchMouseMode(false);
        resetPointerEvents();
        proc.setEventCallback(record);
    }
    void TearDown() override { releaseWindowInput(); }

    // Returns one result for each translated message, not for each input: a press of Backspace
    // becomes a key message and a character message and so adds two.
    std::vector<intptr_t> run(const std::vector<InputMessage> &inputs)
    {
        std::vector<intptr_t> results;
        for (const auto &input : inputs)
            for (const auto &message : translator.translate(input))
                results.push_back(proc.handle(message, static_cast<int32_t>(input.timestamp)));
        return results;
    }

    // Must be declared before proc, which is given the host when it is constructed; members are
    // initialised in the order of their declaration.
    FakeHost host;
    KWindowProc proc{host};
    KMessageTranslator translator;
};

} // namespace

TEST_F(WindowEvents, MessageSequencesGiveTheirEvents)
{
    struct Case {
        const char *name;
        std::vector<InputMessage> inputs;
        std::vector<std::string> events;
    };
    // In the double-click case the presses are 200 ms and one pixel apart, and the second gives
    // type 3 and then type 8. The case after it breaks one condition at a time: 501 ms between the
    // first two presses, then three pixels within 99 ms, then another button within 100 ms. A
    // typed character gives type 5 with its byte and type 50 with its full value; 8364 does not
    // fit a byte, so it gives type 50 alone.
    const Case cases[] = {
        {"typing a",
         {key(MessageKind::KeyDown, 'A', 0x1E), text(U'a'), key(MessageKind::KeyUp, 'A', 0x1E)},
         {"type 6 x 7 y 9 keyByte 30 vk 65 key 25", "type 5 keyByte 97", "type 50 x 7 y 9 char 97",
          "type 7 x 7 y 9 keyByte 65 vk 65 key 25"}},
        {"a character above 255 gives only type 50", {text(U'\u20AC')}, {"type 50 x 7 y 9 char 8364"}},
        {"backspace, tab, enter and escape also type their control character",
         {key(MessageKind::KeyDown, vk::Back, 0x0E), key(MessageKind::KeyDown, vk::Tab, 0x0F),
          key(MessageKind::KeyDown, vk::Return, 0x1C), key(MessageKind::KeyDown, vk::Escape, 0x01)},
         {"type 6 x 7 y 9 keyByte 14 vk 8 key 22", "type 5 keyByte 8", "type 50 x 7 y 9 char 8",
          "type 6 x 7 y 9 keyByte 15 vk 9 key 23", "type 5 keyByte 9", "type 50 x 7 y 9 char 9",
          "type 6 x 7 y 9 keyByte 28 vk 13 key 7", "type 5 keyByte 13", "type 50 x 7 y 9 char 13",
          "type 6 x 7 y 9 keyByte 1 vk 27 key 24", "type 5 keyByte 27", "type 50 x 7 y 9 char 27"}},
        {"shift and control give the right-hand codes, an unlisted key 100",
         {key(MessageKind::KeyDown, vk::Shift, 0x2A), key(MessageKind::KeyDown, vk::Control, 0x1D),
          key(MessageKind::KeyDown, vk::Pause, 0x45)},
         {"type 6 x 7 y 9 keyByte 42 vk 16 key 6", "type 6 x 7 y 9 keyByte 29 vk 17 key 9",
          "type 6 x 7 y 9 keyByte 69 vk 19"}},
        {"Alt+Return and F10 are swallowed; keys held with Alt are system keys",
         {key(MessageKind::KeyDown, vk::Menu, 0x38, 0, true), key(MessageKind::KeyDown, vk::Return, 0x1C, 0, true),
          key(MessageKind::KeyUp, vk::Return, 0x1C, 0, true), key(MessageKind::KeyUp, vk::Menu, 0x38, 0, true),
          key(MessageKind::KeyDown, vk::F10, 0x44), key(MessageKind::KeyUp, vk::F10, 0x44)},
         {}},
        {"a double click is preceded by its press",
         {mouse(MessageKind::ButtonDown, 10, 20, 1, 1000), mouse(MessageKind::ButtonUp, 10, 20, 1, 1080),
          mouse(MessageKind::ButtonDown, 11, 21, 1, 1200), mouse(MessageKind::ButtonUp, 11, 21, 1, 1250)},
         {"type 3 x 10 y 20 button 1", "type 2 x 10 y 20 button 1", "type 3 x 11 y 21 button 1",
          "type 8 x 11 y 21 button 1", "type 2 x 11 y 21 button 1"}},
        {"presses too slow, too far apart or with another button are single clicks",
         {mouse(MessageKind::ButtonDown, 10, 20, 1, 1000), mouse(MessageKind::ButtonDown, 10, 20, 1, 1501),
          mouse(MessageKind::ButtonDown, 13, 20, 1, 1600), mouse(MessageKind::ButtonDown, 13, 20, 3, 1700)},
         {"type 3 x 10 y 20 button 1", "type 3 x 10 y 20 button 1", "type 3 x 13 y 20 button 1",
          "type 3 x 13 y 20 button 3"}},
        {"a third press after a double click starts a new pair",
         {mouse(MessageKind::ButtonDown, 1, 1, 2, 0), mouse(MessageKind::ButtonDown, 1, 1, 2, 100),
          mouse(MessageKind::ButtonDown, 1, 1, 2, 200)},
         {"type 3 x 1 y 1 button 2", "type 3 x 1 y 1 button 2", "type 8 x 1 y 1 button 2", "type 3 x 1 y 1 button 2"}},
        {"a right-button release is followed by a context-menu request",
         {mouse(MessageKind::ButtonUp, 4, 4, 2)}, {"type 2 x 4 y 4 button 2", "type 12 x 4 y 4"}},
        {"wheel, move, focus",
         {wheel(-240), mouse(MessageKind::MouseMove, 300, 200), simple(MessageKind::FocusLost),
          simple(MessageKind::FocusGained)},
         {"type 11 x 5 y 6 wheel -240", "type 1 x 300 y 200", "type 14 x 7 y 9", "type 13 x 7 y 9"}},
        {"close, resize and leaving the window make no event",
         {simple(MessageKind::CloseRequest), simple(MessageKind::Resized), simple(MessageKind::MouseLeft)}, {}},
    };
    for (const auto &c : cases) {
        // Run by hand because the framework calls it once for the whole table. It does not rebuild
        // proc or translator, so what these remember passes from case to case; a new row should
        // not open with a press that could pair with the last one before it.
        SetUp();
        run(c.inputs);
        EXPECT_EQ(g_events, c.events) << c.name;
    }
}

TEST_F(WindowEvents, PositionsGoThroughTheMouseMapping)
{
    // A letter-boxed full-screen picture: offset 38, 0.7407 game pixels per window pixel.
    setMouseMapping(38, 0, 0.7407f);
    // The offset is taken off first, then the scale applied: (1881 - 38) * 0.7407 is 1365.1, which
    // gives 1365, and 1079 * 0.7407 is 799.2, which gives 799. The left edge of the picture, 38,
    // becomes 0.
    run({mouse(MessageKind::MouseMove, 38, 0), mouse(MessageKind::MouseMove, 1881, 1079)});
    // Far outside: cut to 16 bits and sign-extended (-39999.5 truncates to -39999).
    setMouseMapping(0, 0, 1.0f);
    // Keeping the low 16 bits gives 70000 - 65536 = 4464 for x and -39999 + 65536 = 25537 for y.
    // Both are below 32768, so the sign extension leaves them positive.
    run({mouse(MessageKind::MouseMove, 70000, -40000)});
    EXPECT_EQ(g_events, (std::vector<std::string>{"type 1", "type 1 x 1365 y 799", "type 1 x 4464 y 25537"}));
}

TEST_F(WindowEvents, ConsumedMessagesStopAtTheCallback)
{
    g_consume = true;
    auto results = run({mouse(MessageKind::ButtonUp, 4, 4, 2), key(MessageKind::KeyDown, 'A', 0x1E),
                        simple(MessageKind::CloseRequest)});
    // The release is consumed, so the system never answers it with a context menu.
    EXPECT_EQ(g_events, (std::vector<std::string>{"type 2 x 4 y 4 button 2", "type 6 x 7 y 9 keyByte 30 vk 65 key 25"}));
    // The two consumed messages answer 0. The close request does not go to the callback, so
    // consuming cannot stop it, and it answers 1.
    EXPECT_EQ(results, (std::vector<intptr_t>{0, 0, 1}));
    EXPECT_TRUE(proc.isQuit());
}

TEST_F(WindowEvents, HookThatRefusesAMessageSuppressesOnlyItsEvent)
{
    // Returns false for the close message alone. The quit flag is set all the same, and the move
    // that follows still gives its event.
    proc.setMessageHook([](void *, uint32_t message, uintptr_t, intptr_t) { return message != kmsg::Close; });
    run({simple(MessageKind::CloseRequest), mouse(MessageKind::MouseMove, 1, 2)});
    EXPECT_TRUE(proc.isQuit());
    EXPECT_EQ(g_events, (std::vector<std::string>{"type 1 x 1 y 2"}));
}

TEST_F(WindowEvents, SystemCursorOverTheFrameInWindowedMode)
{
    // With the system's cursor hidden over the picture, it has to appear when the mouse leaves for
    // the window's frame and go again when the mouse comes back.
    setSystemCursorHidden(true);
    run({simple(MessageKind::MouseLeft)});
    EXPECT_TRUE(proc.isSystemCursorShownOverFrame());
    EXPECT_EQ(host.cursorShows, 1);
    run({mouse(MessageKind::MouseMove, 3, 3)});
    EXPECT_FALSE(proc.isSystemCursorShownOverFrame());
    EXPECT_EQ(host.cursorHides, 1);
    run({simple(MessageKind::FocusLost)});
    // Reading the flag also clears it, so the second call must answer false.
    EXPECT_TRUE(proc.takeSkipFocusWait());
    EXPECT_FALSE(proc.takeSkipFocusWait());
    // This setting lives outside the fixture and would otherwise stay on for later tests.
    setSystemCursorHidden(false);
}

TEST_F(WindowEvents, TouchModeTurnsClicksIntoPointerEvents)
{
    setTouchMouseMode(true);
    // The press gives a pointer event, then the ordinary button press and a move to the same
    // place. Its previous position is -1,-1, as no touch came before. The release gives only its
    // pointer event for now; the ordinary button release is held back for the ticks.
    run({mouse(MessageKind::ButtonDown, 50, 60, 1, 1000), mouse(MessageKind::MouseMove, 55, 66, 0, 1010),
         mouse(MessageKind::ButtonUp, 55, 66, 1, 1020)});
    EXPECT_EQ(g_events, (std::vector<std::string>{
                            "type 100 button 1 at 50,60 from -1,-1", "type 3 x 50 y 60 button 1", "type 1 x 50 y 60",
                            "type 100 phase 1 at 55,66 from 50,60", "type 1 x 55 y 66",
                            "type 100 button 1 phase 2 at 55,66 from 55,66"}));
    EXPECT_EQ(getMouseX(), 0); // no input window: the touch position is not read
    g_events.clear();

    // The ticks add up: 19 is still too early, and one more makes 20, when the held-back release
    // comes at the last position. The move to -1000,-1000 then takes the mouse off the picture, so
    // nothing stays hovered after the finger is lifted.
    tickPointerEvents(19, record);
    EXPECT_TRUE(g_events.empty());
    tickPointerEvents(1, record);
    EXPECT_EQ(g_events, (std::vector<std::string>{"type 2 x 55 y 66 button 1", "type 1 x -1000 y -1000"}));
    g_events.clear();

    // The second press 300 ms after the first, sent as a double click by the system.
    run({mouse(MessageKind::ButtonDown, 55, 66, 1, 1300), mouse(MessageKind::ButtonDown, 70, 70, 2, 1400)});
    EXPECT_EQ(g_events, (std::vector<std::string>{"type 106 at 55,66", "type 100 button 1 at 55,66 from -1,-1",
                                                  "type 3 x 55 y 66 button 1", "type 1 x 55 y 66"}));
}

TEST_F(WindowEvents, TouchPressWhilePointerDownReleasesItFirst)
{
    setTouchMouseMode(true);
    // No tick follows, so the ordinary release of this first touch is still waiting when the next
    // press arrives.
    run({mouse(MessageKind::ButtonDown, 10, 10, 1, 0), mouse(MessageKind::ButtonUp, 10, 10, 1, 5)});
    g_events.clear();
    // The waiting release must come first, at the old position 10,10. Otherwise the game would see
    // two presses in a row and take the new position for the end of the old click.
    run({mouse(MessageKind::ButtonDown, 90, 90, 1, 2000)});
    EXPECT_EQ(g_events, (std::vector<std::string>{"type 2 x 10 y 10 button 1", "type 1 x -1000 y -1000",
                                                  "type 100 button 1 at 90,90 from -1,-1", "type 3 x 90 y 90 button 1",
                                                  "type 1 x 90 y 90"}));
    g_events.clear();
    // Far more than the 20 that a waiting release needs: nothing comes, because the old release
    // has been delivered already and the new touch is still down.
    tickPointerEvents(100, record);
    EXPECT_TRUE(g_events.empty());
}
