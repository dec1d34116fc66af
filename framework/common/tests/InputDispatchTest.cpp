#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/core/factory.h"
#include "engine/texture/texture_pool.h"
#include "engine/tests/ScopedRendererCode.h"
#include "engine/window/KNativeMessage.h"
#include "engine/window/KWindow.h"
#include "framework/common/graphics/CTransformManager.h"
#include "framework/common/tests/AppFakes.h"
#include "platform/tests/PushedKeyEvent.h"
#include "framework/common/ui/Widget.h"
#include "framework/common/ui/WidgetManager.h"

#include <gtest/gtest.h>
#include <memory>

using namespace QVCommon;

namespace {

struct RecordingWidget : Widget {
    void KeyDown(int key) override { keys.push_back(key); }
    void MouseWheel(int steps) override { wheel.push_back(steps); }
    void MouseMove(int x, int y) override { moves.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
    void MouseDrag(int x, int y) override { moves.push_back("drag " + std::to_string(x) + "," + std::to_string(y)); }
    std::vector<int> keys;
    std::vector<int> wheel;
    std::vector<std::string> moves;
};

// The application with a widget manager and hooks that record what reaches them.
class InputApp : public QvAppBaseDidor {
public:
    InputApp()
    {
        m_window = window = new FakeWindow;
        m_widgetManager = widgets = new WidgetManager(this);
        m_transformManager = new CTransformManager;
        SetScreenSize(1366, 800);
    }

    void Map(float scale, Rect gameRect)
    {
        m_scaleX = m_scaleY = scale;
        m_gameRect = gameRect;
    }
    void SetFullScreenFlag(bool fullScreen) { m_windowed = !fullScreen; }

    void OnMouseMove(int x, int y) override { calls.push_back("move " + at(x, y)); }
    void OnMouseDown(int x, int y, int code) override { calls.push_back("down " + at(x, y) + " " + std::to_string(code)); }
    void OnMouseUp(int x, int y, int code) override { calls.push_back("up " + at(x, y) + " " + std::to_string(code)); }
    void OnKeyDown(int key) override { calls.push_back("keydown " + std::to_string(key)); }
    void OnKeyUp(int key) override { calls.push_back("keyup " + std::to_string(key)); }
    bool InterceptKey(int key) override { return key == intercepted; }
    void GotFocus() override
    {
        calls.push_back("got focus");
        QvAppBaseDidor::GotFocus();
    }
    void LostFocus() override
    {
        calls.push_back("lost focus");
        QvAppBaseDidor::LostFocus();
    }
    void OnEngineMessage(intptr_t value, intptr_t *second, intptr_t *third) override
    {
        calls.push_back("message " + std::to_string(value) + " " + std::to_string(*second + *third));
    }
    void PurgeIdleSprites() override { calls.push_back("purge"); }
    void SetWindowed(bool windowed) override
    {
        calls.push_back(windowed ? "windowed" : "full screen");
        QvAppBaseDidor::SetWindowed(windowed);
    }

    // Hands the event to the window callback and drains the queue as the loop does.
    bool Deliver(KEvent event)
    {
        bool passed = AppBaseEventCallback(&event);
        ProcessEvents(false);
        return passed;
    }

    static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    FakeWindow *window;
    WidgetManager *widgets;
    std::vector<std::string> calls;
    int intercepted = -1;
};

KEvent makeEvent(int type, int x = 0, int y = 0, int button = 0)
{
    KEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

KEvent keyEvent(int type, int key)
{
    KEvent event = makeEvent(type);
    event.keyCode = key;
    return event;
}

} // namespace

// Window positions become game positions through the scale and the game
// rectangle: a scaled window, the 4:3 centre of the screen, a 16:9 window.
TEST(InputDispatch, WindowPositionsMapToTheGame)
{
    const struct {
        float scale;
        Rect gameRect;
        int x, y;
        const char *expected;
    } cases[] = {
        {0.875f, {0, 0, 1366, 800}, 700, 350, "800,400"},
        {1.0f, {171, 16, 1024, 768}, 0, 0, "171,16"},
        {1.0f, {171, 16, 1024, 768}, 1023, 767, "1194,783"},
        {0.9f, {0, 0, 1366, 800}, 639, 359, "710,398"},
    };
    for (const auto &c : cases) {
        InputApp app;
        app.Map(c.scale, c.gameRect);
        app.Deliver(makeEvent(K_EVENT_MOUSEDOWN, c.x, c.y, 1));
        ASSERT_EQ(app.calls.size(), 1u);
        EXPECT_EQ(app.calls[0], std::string("down ") + c.expected + " 1");
    }
}

// Buttons give the widget tree's click codes; a double click reaches the
// release hook and the widgets' press; the middle button has no double click.
TEST(InputDispatch, ClicksAndHeldButtons)
{
    InputApp app;
    app.Deliver(makeEvent(K_EVENT_MOUSEDOWN, 10, 20, 1));
    app.Deliver(makeEvent(K_EVENT_MOUSEDOWN, 10, 20, 2));
    EXPECT_EQ(app.widgets->downButtons, 3);
    app.Deliver(makeEvent(K_EVENT_MOUSEUP, 10, 20, 1));
    EXPECT_EQ(app.widgets->downButtons, 2);
    app.Deliver(makeEvent(K_EVENT_MOUSEDOWN, 10, 20, 3));
    EXPECT_EQ(app.widgets->downButtons, 6);
    app.Deliver(makeEvent(K_EVENT_MOUSEUP, 10, 20, 2));
    app.Deliver(makeEvent(K_EVENT_MOUSEUP, 10, 20, 3));
    EXPECT_EQ(app.widgets->downButtons, 0);
    app.Deliver(makeEvent(K_EVENT_DOUBLECLICK, 10, 20, 1));
    EXPECT_EQ(app.widgets->downButtons, 1); // the widgets see a press
    app.Deliver(makeEvent(K_EVENT_DOUBLECLICK, 10, 20, 2));
    app.Deliver(makeEvent(K_EVENT_DOUBLECLICK, 10, 20, 3));
    app.Deliver(makeEvent(K_EVENT_MOUSEDOWN, 10, 20, 4));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"down 10,20 1", "down 10,20 -1", "up 10,20 1", "down 10,20 3",
                                                   "up 10,20 -1", "up 10,20 3", "up 10,20 2", "up 10,20 -2"}));
}

// A move while a button is held on the widgets is a drag; a plain move tells
// the manager the pointer is known. Both stamp the last input and record the
// position.
TEST(InputDispatch, MovesAndDragsStampTheLastInput)
{
    InputApp app;
    RecordingWidget pad;
    pad.Resize(0, 0, 100, 100);
    app.widgets->AddWidget(&pad);
    app.widgets->UpdateFrame();
    app.widgets->UpdateFrame();
    app.Deliver(makeEvent(K_EVENT_MOUSEMOVE, 30, 40));
    EXPECT_TRUE(app.widgets->mouseIn);
    EXPECT_EQ(app.widgets->lastInputUpdateCount, 2);
    EXPECT_EQ(app.GetMouseX(), 30);
    EXPECT_EQ(app.GetMouseY(), 40);

    app.Deliver(makeEvent(K_EVENT_MOUSEDOWN, 30, 40, 1));
    app.widgets->UpdateFrame();
    app.Deliver(makeEvent(K_EVENT_MOUSEMOVE, -20, 900)); // off the screen: kept as it is on the desktop
    EXPECT_EQ(pad.moves, (std::vector<std::string>{"move 30,40", "drag -20,900"}));
    EXPECT_EQ(app.widgets->lastInputUpdateCount, 3);
    EXPECT_EQ(app.GetMouseX(), -20);
    EXPECT_EQ(app.GetMouseY(), 900);
}

// Key presses reach the hook, then (unless intercepted) the key table, the
// last-input stamp and the focus widget; releases clear the table entry.
TEST(InputDispatch, KeysReachTheTableAndTheFocusWidget)
{
    InputApp app;
    RecordingWidget focus;
    app.widgets->focusWidget = &focus;
    app.widgets->UpdateFrame();
    app.Deliver(keyEvent(K_EVENT_KEYDOWN, K_VK_A));
    EXPECT_TRUE(app.widgets->keyDown[K_VK_A]);
    EXPECT_EQ(app.widgets->lastInputUpdateCount, 1);
    app.Deliver(keyEvent(K_EVENT_KEYUP, K_VK_A));
    EXPECT_FALSE(app.widgets->keyDown[K_VK_A]);

    app.intercepted = K_VK_ESCAPE;
    app.Deliver(keyEvent(K_EVENT_KEYDOWN, K_VK_ESCAPE));
    EXPECT_FALSE(app.widgets->keyDown[K_VK_ESCAPE]);

    // Injected codes outside the table reach the hooks and the widget only.
    InjectedEvent injected;
    injected.type = K_EVENT_KEYDOWN;
    injected.keyCode = -3;
    app.InjectEvent(injected);
    injected.keyCode = 400;
    app.InjectEvent(injected);
    app.ProcessEvents(false);

    EXPECT_EQ(focus.keys, (std::vector<int>{K_VK_A, -3, 400}));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"keydown 25", "keyup 25", "keydown 24", "keydown -3", "keydown 400"}));
}

// Wheel notches of 120 become steps, truncated toward zero (a short turn is
// still delivered as 0), for the focus widget or else the widget under the mouse.
TEST(InputDispatch, WheelStepsGoToTheFocusOrTheWidgetUnderTheMouse)
{
    InputApp app;
    RecordingWidget focus, under;
    app.widgets->overWidget = &under;
    KEvent wheel = makeEvent(K_EVENT_WHEEL);
    wheel.wheelDelta = -240;
    app.Deliver(wheel);
    wheel.wheelDelta = 100;
    app.Deliver(wheel);
    app.widgets->focusWidget = &focus;
    wheel.wheelDelta = 360;
    app.Deliver(wheel);
    EXPECT_EQ(under.wheel, (std::vector<int>{-2, 0}));
    EXPECT_EQ(focus.wheel, std::vector<int>{3});
}

// While input is blocked the player's input is refused by the callback (the
// window then swallows it); activation and touch events still arrive.
TEST(InputDispatch, BlockedInputDropsOnlyThePlayersEvents)
{
    InputApp app;
    app.SetInputBlocked(true);
    for (int type : {K_EVENT_MOUSEMOVE, K_EVENT_MOUSEUP, K_EVENT_MOUSEDOWN, K_EVENT_CHAR8, K_EVENT_KEYDOWN, K_EVENT_KEYUP,
                     K_EVENT_DOUBLECLICK, K_EVENT_WHEEL, K_EVENT_CHAR})
        EXPECT_FALSE(app.Deliver(makeEvent(type, 5, 5, 1))) << type;
    EXPECT_TRUE(app.Deliver(makeEvent(K_EVENT_ACTIVATED)));
    KEvent touch = makeEvent(K_EVENT_POINTER);
    EXPECT_TRUE(AppBaseEventCallback(&touch));
    EXPECT_TRUE(app.ProcessEvents(false)); // the touch event was queued
    EXPECT_EQ(app.calls, std::vector<std::string>{"got focus"});
}

// Injected events carry game coordinates. While focus loss is ignored (the
// robot plays unattended) those off the screen are dropped.
TEST(InputDispatch, InjectedEventsOffTheScreen)
{
    InputApp app;
    app.Map(0.5f, {171, 16, 1024, 768}); // not applied to injected positions
    InjectedEvent click;
    click.type = K_EVENT_MOUSEDOWN;
    click.button = 1;
    const std::pair<int, int> positions[] = {{-5, 100}, {1366, 800}, {1367, 0}};
    for (bool ignore : {false, true}) {
        app.SetIgnoreFocusLoss(ignore);
        for (auto [x, y] : positions) {
            click.x = x;
            click.y = y;
            app.InjectEvent(click);
        }
        app.ProcessEvents(false);
    }
    EXPECT_EQ(app.calls, (std::vector<std::string>{"down -5,100 1", "down 1366,800 1", "down 1367,0 1",
                                                   "down 1366,800 1"}));
}

// Activation changes reach the focus hooks, which pause and resume the audio;
// engine messages bypass the queue; purge requests reach the sprites and let
// the textures kept for reuse go.
TEST(InputDispatch, FocusMessagesAndPurgeRequests)
{
    InputApp app;
    app.Deliver(makeEvent(K_EVENT_DEACTIVATED));
    EXPECT_TRUE(app.IsAudioPaused());
    app.Deliver(makeEvent(K_EVENT_ACTIVATED));
    EXPECT_FALSE(app.IsAudioPaused());

    intptr_t values[3] = {7, 30, 12};
    KEvent message = makeEvent(K_EVENT_USER);
    message.payload = values;
    EXPECT_TRUE(AppBaseEventCallback(&message));
    EXPECT_FALSE(app.ProcessEvents(false)); // nothing was queued

    // The pool only compares its window; no context is current, so the
    // deletion of the made-up name reaches no driver.
    int windowMark = 0;
    glTexturePool().give(reinterpret_cast<KWindowGL *>(&windowMark), 77, GL_TEXTURE_2D, GL_RGBA8, 64, 64);
    app.QueueEvent(makeEvent(kPurgeRequestEvent));
    app.QueueEvent(makeEvent(K_EVENT_CONTEXTMENU)); // not queued: nothing handles it
    EXPECT_TRUE(app.ProcessEvents(false));
    EXPECT_EQ(glTexturePool().keptCount(), 0u);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"lost focus", "got focus", "message 7 42", "purge"}));
}

// The raw hook sees activation changes before the window and switches between
// windowed and full screen on Alt+Return; it lets every message through.
TEST(InputDispatch, MessageHookHandlesFocusAndTheFullScreenShortcut)
{
    InputApp app;
    EXPECT_TRUE(AppBaseMessageHook(nullptr, kmsg::Activate, kmsg::Inactive, 0));
    EXPECT_TRUE(app.IsAudioPaused());
    EXPECT_TRUE(AppBaseMessageHook(nullptr, kmsg::Activate, 2, 0)); // activated by a click
    EXPECT_FALSE(app.IsAudioPaused());
    EXPECT_TRUE(AppBaseMessageHook(nullptr, kmsg::SysKeyDown, 0x0D, 0));
    EXPECT_TRUE(app.window->fullScreen);
    EXPECT_FALSE(app.IsWindowed());
    EXPECT_TRUE(AppBaseMessageHook(nullptr, kmsg::SysKeyDown, 0x41, 0));
    // The accelerator's command toggles only while Return is held (not here: F10 gives it too).
    EXPECT_TRUE(AppBaseMessageHook(nullptr, kmsg::Command, (uintptr_t{1} << 16) | kmsg::AcceleratorCommand, 0));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"lost focus", "got focus", "full screen"}));
}

namespace {

struct ShortcutKey {
    Uint32 type;
    SDL_Keycode key;
    SDL_Scancode scanCode;
    Uint16 modifiers;
    bool repeat;
};

constexpr ShortcutKey kAltDown{SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, false};
constexpr ShortcutKey kAltUp{SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE, false};
constexpr ShortcutKey kReturnDown{SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, false};
constexpr ShortcutKey kReturnRepeat{SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true};
constexpr ShortcutKey kReturnUp{SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, false};
constexpr ShortcutKey kF10Down{SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, false};
constexpr ShortcutKey kF10Up{SDL_KEYUP, SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, false};

void pushShortcutKey(uint32_t windowId, const ShortcutKey &key)
{
    pushKeyEvent(windowId, key.type, key.key, key.scanCode, key.modifiers, key.repeat);
}

} // namespace

// Alt+Return through a real window's pump, every key of a case queued before
// the one pump that reads them: a tap shorter than a frame switches once, a
// held Return does not switch again at the keyboard's repeat rate, and F10's
// identical command switches nothing. (Pushed events leave SDL's own keyboard
// state alone, as the pump leaves it at the end of a quick tap.)
TEST(InputDispatch, AltReturnSwitchesOncePerPressWithinOnePump)
{
    ScopedRendererCode rendererCode;
    std::unique_ptr<KWindow> source(createKWindow(K_RENDERER_OPENGL));
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->createGameWindow(640, 480, 640, 480, -1, true, "Alt+Return", 0));
    source->processEvents(); // the window's own opening messages
    source->setMessageHook(AppBaseMessageHook);
    const uint32_t id = SDL_GetWindowID(static_cast<SDL_Window *>(source->getWindowHandle()));

    const struct {
        const char *name;
        std::vector<ShortcutKey> keys;
        std::vector<std::string> switches;
    } cases[] = {
        {"a tap", {kAltDown, kReturnDown, kReturnUp, kAltUp}, {"full screen"}},
        {"held with repeats", {kAltDown, kReturnDown, kReturnRepeat, kReturnRepeat, kReturnUp, kAltUp},
         {"full screen"}},
        {"two taps with Alt held", {kAltDown, kReturnDown, kReturnUp, kReturnDown, kReturnUp, kAltUp},
         {"full screen", "windowed"}},
        {"F10", {kF10Down, kF10Up}, {}},
    };
    for (const auto &c : cases) {
        InputApp app;
        for (const ShortcutKey &key : c.keys)
            pushShortcutKey(id, key);
        source->processEvents();
        EXPECT_EQ(app.calls, c.switches) << c.name;
    }
}
