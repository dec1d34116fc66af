#pragma once
// A key event put straight into SDL's queue for one window, as the system
// would deliver it. SDL's own keyboard state never sees it: only what the
// messages carry tells that the key went down.
#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>

inline void pushKeyEvent(uint32_t windowId, Uint32 type, SDL_Keycode key, SDL_Scancode scanCode,
                         Uint16 modifiers = KMOD_NONE, bool repeat = false)
{
    SDL_Event event{};
    event.type = type;
    event.key.windowID = windowId;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scanCode;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}
