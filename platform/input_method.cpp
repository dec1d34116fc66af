/*
 * Passes SDL one hint, which must precede the windows' creation.
 */
#include "platform/input_method.h"

#include <SDL.h>

namespace platform {

void disableInputMethodEditor()
{
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");
}

} // namespace platform
