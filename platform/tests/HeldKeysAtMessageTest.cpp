// The keys held as of the messages taken so far follow the messages one by
// one, whatever the keyboard itself says by then: pushed key events leave
// SDL's own keyboard state alone, so every state seen here comes from the
// messages.
#include "platform/input/keyboard.h"
#include "platform/input/messages.h"
#include "platform/tests/PushedKeyEvent.h"
#include "platform/video/display.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr uint32_t kHeldKeysWindow = 4711;

void pushHeldKeyEvent(Uint32 type, SDL_Keycode key, SDL_Scancode scanCode)
{
    pushKeyEvent(kHeldKeysWindow, type, key, scanCode);
}

void pushFocusLost()
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = kHeldKeysWindow;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Takes the pending messages as a window's pump does, until the queue has
// none for now, and tells for each whether Return is held as of it.
std::vector<bool> returnHeldAsEachMessageIsTaken()
{
    std::vector<bool> held;
    platform::InputMessage message;
    while (platform::pollMessage(kHeldKeysWindow, message))
        held.push_back(platform::isVirtualKeyDownAtMessage(platform::vk::Return));
    return held;
}

} // namespace

TEST(HeldKeysAtMessage, FollowTheMessagesTakenNotThoseStillQueued)
{
    ASSERT_TRUE(platform::initVideo());
    platform::discardMessages(kHeldKeysWindow);

    // A tap within one look at the queue: down and up are both queued before
    // the first is taken, yet Return counts as held while its key-down is handled.
    pushHeldKeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    pushHeldKeyEvent(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(returnHeldAsEachMessageIsTaken(), (std::vector<bool>{true, false}));

    // Return and the pad's Enter give one virtual key: releasing one leaves the other held.
    pushHeldKeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    pushHeldKeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
    pushHeldKeyEvent(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
    pushHeldKeyEvent(SDL_KEYUP, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(returnHeldAsEachMessageIsTaken(), (std::vector<bool>{true, true, true, false}));

    // A key still held when the window loses the keyboard is no longer held
    // for it, and its late key-up does not make it held again.
    pushHeldKeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    pushFocusLost();
    pushHeldKeyEvent(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(returnHeldAsEachMessageIsTaken(), (std::vector<bool>{true, false, false}));
}
