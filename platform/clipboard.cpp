/*
 * Passes text to and from SDL's clipboard.
 */
#include "platform/clipboard.h"

#include <SDL.h>

namespace platform {

bool setClipboardText(const std::string &utf8)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

std::string clipboardText()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText())
        return std::string();
    // SDL allocates this text, so it is copied and then released with SDL_free.
    char *text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

} // namespace platform
