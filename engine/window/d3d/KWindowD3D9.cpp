#include "engine/window/d3d/KWindowD3D9.h"

#include "engine/core/log.h"

bool KWindowD3D9::createGameWindow(int fullScreenWidth, int fullScreenHeight, int windowWidth, int windowHeight,
                                   int, bool windowed, const char *, uint32_t)
{
    logMessage("D3D9: creating (%dx%d / %dx%d) game window (%s mode)", fullScreenWidth, fullScreenHeight,
               windowWidth, windowHeight, windowed ? "windowed" : "fullscreen");
    logMessage("D3D9: couldn't open d3d9.dll, ERROR");
    return false;
}
