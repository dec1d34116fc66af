#include "platform/cursor_visibility.h"

#include <SDL.h>

namespace platform {

bool isSystemCursorShown()
{
    // Before the window exists there is no cursor of ours to hide.
    return !SDL_WasInit(SDL_INIT_VIDEO) || SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void showSystemCursor(bool shown)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace platform
