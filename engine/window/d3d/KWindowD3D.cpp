#include "engine/window/d3d/KWindowD3D.h"

#include "engine/core/log.h"

bool KWindowD3D::createGameWindow(int gameWidth, int gameHeight, int, int, int, bool windowed, const char *, uint32_t)
{
    logMessage("D3D8: creating %dx%d game window (%s mode)", gameWidth, gameHeight,
               windowed ? "windowed" : "fullscreen");
    logMessage("D3D8: couldn't open d3d8.dll, ERROR");
    return false;
}
