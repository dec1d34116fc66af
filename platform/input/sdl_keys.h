#pragma once
// SDL's key identities in Windows terms (used inside the platform layer only).
#include <SDL.h>

namespace platform {

// The virtual key of a key, 0 when it has none.
int virtualKeyOf(SDL_Keycode key, SDL_Scancode scancode);
// The set-1 scan code of a key, 0 when unknown; extended keys set `extended`.
int scanCodeOf(SDL_Scancode scancode, bool &extended);

} // namespace platform
