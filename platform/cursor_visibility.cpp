/*
 * Shows or hides the mouse cursor once SDL video is running.
 */
#include "platform/cursor_visibility.h"

#include <SDL.h>

namespace platform {

void showSystemCursor(bool shown)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace platform
