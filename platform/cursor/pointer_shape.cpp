/*
 * Builds SDL cursors from decoded pictures or system shapes and makes them current. The last
 * cursor made is owned here and freed once its successor is set.
 */
#include "platform/cursor/pointer_shape.h"

#include "platform/video/display.h"

#include <SDL.h>

namespace platform {

namespace {

SDL_Cursor *g_ownCursor = nullptr;

void replaceCursor(SDL_Cursor *cursor)
{
    // The new cursor is selected first so that the one being freed is no longer in use.
    SDL_SetCursor(cursor);
    if (g_ownCursor)
        SDL_FreeCursor(g_ownCursor);
    g_ownCursor = cursor;
}

SDL_SystemCursor sdlShape(SystemPointer shape)
{
    switch (shape) {
    case SystemPointer::Hand:
        return SDL_SYSTEM_CURSOR_HAND;
    case SystemPointer::UpArrow:
        return SDL_SYSTEM_CURSOR_SIZENS;
    // SDL has no help shape, so Help falls back to the arrow.
    case SystemPointer::Arrow:
    case SystemPointer::Help:
        break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

} // namespace

bool setPointerPicture(const CursorPicture &picture)
{
    if (picture.pixels.empty() || !initVideo())
        return false;
    if (headlessDisplay())
        return true;
    // The surface borrows the picture's pixels, which must stay valid until the cursor has been
    // made from them.
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t *>(picture.pixels.data()), picture.width, picture.height, 32, picture.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    SDL_Cursor *cursor = SDL_CreateColorCursor(surface, picture.hotspotX, picture.hotspotY);
    SDL_FreeSurface(surface);
    if (!cursor)
        return false;
    replaceCursor(cursor);
    return true;
}

void setSystemPointer(SystemPointer shape)
{
    if (!initVideo() || headlessDisplay())
        return;
    // If SDL cannot make the shape, the current pointer stays.
    if (SDL_Cursor *cursor = SDL_CreateSystemCursor(sdlShape(shape)))
        replaceCursor(cursor);
}

} // namespace platform
