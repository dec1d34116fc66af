// Both Direct3D windows over their scripted runtimes: the system's messages
// become the engine's events through the window procedure they share.
#include "D3DWindowFixture.h"

#include "engine/core/window_input.h"
#include "platform/tests/PushedKeyEvent.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The tests push SDL events for the window's id, let processEvents translate them, and compare the
// engine events that the callback collected. They run once for each renderer in
// D3DWindowRenderers.
template <class Renderer> class D3DWindowMessages : public D3DWindowFixture<Renderer> {};
TYPED_TEST_SUITE(D3DWindowMessages, D3DWindowRenderers);

// The event callback is a plain function with no state of its own, so the events go into a global.
// It outlives each test, so a test clears it before the events it wants to check.
std::vector<KEvent> g_d3dEvents;
bool g_consumeMoves = false;

// The event is copied into the list before the result is chosen, so a move answered with false is
// recorded as well.
bool recordD3DEvent(KEvent *event)
{
    g_d3dEvents.push_back(*event);
    return !(g_consumeMoves && event->type == K_EVENT_MOUSEMOVE);
}

bool refuseButtonDown(void *, uint32_t message, uintptr_t, intptr_t)
{
    return message != kmsg::LButtonDown;
}

void pushSDL(SDL_Event event)
{
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. A
    // failure here ends this helper but not the calling test.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// The position is fixed, so repeated presses land on the same spot and can form a double click.
// SDL's own click count stays 0 from the zero initialisation.
SDL_Event buttonEvent(uint32_t windowId, Uint32 type, Uint8 button)
{
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId;
    event.button.button = button;
    event.button.x = 20;
    event.button.y = 30;
    return event;
}

SDL_Event windowEvent(uint32_t windowId, Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = what;
    return event;
}

std::vector<int> eventTypes()
{
    std::vector<int> types;
    for (const KEvent &event : g_d3dEvents)
        types.push_back(event.type);
    return types;
}

} // namespace

TYPED_TEST(D3DWindowMessages, MessagesBecomeTheEngineEventsThroughThisWindow)
{
    ASSERT_TRUE(this->create());
    // Events left over from creating the window are handled before the callback is set, so they
    // cannot mix with the expected ones.
    this->window->processEvents();
    const uint32_t id = SDL_GetWindowID(static_cast<SDL_Window *>(this->window->getWindowHandle()));
    this->window->setEventCallback(recordD3DEvent);

    g_d3dEvents.clear();
    for (int press = 0; press < 2; ++press) {
        pushSDL(buttonEvent(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
        pushSDL(buttonEvent(id, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    }
    this->window->processEvents();
    // Each release of the right button is followed by a context menu event. The second press
    // yields both a press and a double click, which puts them at indices 3 and 4.
    EXPECT_EQ(eventTypes(), (std::vector<int>{K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP, K_EVENT_CONTEXTMENU,
                                              K_EVENT_MOUSEDOWN, K_EVENT_DOUBLECLICK, K_EVENT_MOUSEUP,
                                              K_EVENT_CONTEXTMENU}))
        << "a double click arrives as a press first";
    // The engine numbers the right button 2, whereas SDL_BUTTON_RIGHT is 3.
    EXPECT_EQ(g_d3dEvents[3].button, 2);
    EXPECT_EQ(g_d3dEvents[4].button, 2);

    g_d3dEvents.clear();
    pushKeyEvent(id, SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    // The characters come from a text event of its own, not from the key press. Queued between key
    // down and key up, it yields the two character events in between.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    std::strcpy(text.text.text, "a");
    pushSDL(text);
    pushKeyEvent(id, SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    this->window->processEvents();
    EXPECT_EQ(eventTypes(), (std::vector<int>{K_EVENT_KEYDOWN, K_EVENT_CHAR8, K_EVENT_CHAR, K_EVENT_KEYUP}));
    // Index 2 is K_EVENT_CHAR, after the key down and K_EVENT_CHAR8.
    EXPECT_EQ(g_d3dEvents[2].character, 'a');

    g_d3dEvents.clear();
    pushKeyEvent(id, SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    this->window->processEvents();
    EXPECT_TRUE(g_d3dEvents.empty()) << "Alt+Enter is swallowed";
    // The key combination must not switch the mode either.
    EXPECT_FALSE(this->window->isFullScreen());

    g_d3dEvents.clear();
    this->window->setMessageHook(refuseButtonDown);
    pushSDL(buttonEvent(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    pushSDL(windowEvent(id, SDL_WINDOWEVENT_CLOSE));
    this->window->processEvents();
    EXPECT_TRUE(std::find(eventTypes().begin(), eventTypes().end(), K_EVENT_MOUSEDOWN) == eventTypes().end());
    EXPECT_TRUE(this->window->isQuit()) << "a close request quits whatever the hook says";
    // The hook and the callback are taken off so that later messages of this window no longer
    // reach the test's functions.
    this->window->setMessageHook(nullptr);
    this->window->setEventCallback(nullptr);
}

TYPED_TEST(D3DWindowMessages, DeactivatingAFullScreenWindowSendsItsEventOnly)
{
    // The last argument false asks for a full-screen window, the case this test is about.
    ASSERT_TRUE(this->create(800, 600, false));
    this->window->processEvents();
    const uint32_t id = SDL_GetWindowID(static_cast<SDL_Window *>(this->window->getWindowHandle()));
    this->window->setEventCallback(recordD3DEvent);
    g_d3dEvents.clear();
    pushSDL(windowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST));
    this->window->processEvents();
    // The whole list is compared, so any further event caused by the lost focus would fail the
    // test.
    EXPECT_EQ(eventTypes(), (std::vector<int>{K_EVENT_DEACTIVATED}));

    // A full-screen deactivation does not skip the next focus wait: with the
    // game closed the wait returns at once either way.
    g_consumeMoves = true;
    g_d3dEvents.clear();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = 5;
    move.motion.y = 6;
    pushSDL(move);
    this->window->processEvents();
    // The flag is global and is reset at once, so the run for the next renderer starts with moves
    // let through.
    g_consumeMoves = false;
    // The callback answered false for this move, and still it must be delivered exactly once with
    // nothing after it.
    EXPECT_EQ(eventTypes(), (std::vector<int>{K_EVENT_MOUSEMOVE}));
    this->window->setEventCallback(nullptr);
}
