/*
 * Works out how a full-screen game picture is enlarged to the desktop without changing its shape.
 * The result starts out as the plain case, the game's size in its own mode with no bars. Only a
 * full-screen, allowed request goes on to compare the desktop's shape with the mode's and fill in
 * scale, bars and offsets. Log lines are collected in the result, not written here.
 */
#include "engine/window/gl/aspect_correction.h"

#include <cmath>
#include <cstdio>

namespace {

// The pattern must take exactly two ints. Text beyond 127 characters is cut off by snprintf.
std::string format(const char *pattern, int a, int b)
{
    char line[128];
    std::snprintf(line, sizeof line, pattern, a, b);
    return line;
}

} // namespace

KAspectResult computeAspectCorrection(int gameWidth, int gameHeight, int modeWidth, int modeHeight,
                                      int desktopWidth, int desktopHeight, bool fullScreen, bool allowed)
{
    KAspectResult r;
    r.actualWidth = gameWidth;
    r.actualHeight = gameHeight;
    r.modeWidth = modeWidth;
    r.modeHeight = modeHeight;
    if (!fullScreen)
        return r;
    if (!allowed) {
        r.log.push_back(format("OpenGL: actual game window: %d x %d", gameWidth, gameHeight));
        return r;
    }
    float desktopAspect = static_cast<float>(desktopWidth) / static_cast<float>(desktopHeight);
    float modeAspect = static_cast<float>(modeWidth) / static_cast<float>(modeHeight);
    // The height limits the scale here. A 1024x768 mode on a 1920x1080 desktop gets scale 1080/768
    // = 1.40625, a 1440x1080 picture and offsetX (1920 - 1440) / 2 = 240. Equal shapes also come
    // here and get offset 0.
    if (desktopAspect >= modeAspect && desktopAspect < 2.0f) {
        r.log.push_back(format("OpenGL: desktop dimensions are %dx%d: widescreen", desktopWidth, desktopHeight));
        r.pillarBox = true;
        r.bars = true;
        r.scale = static_cast<float>(desktopHeight) / static_cast<float>(modeHeight);
        r.actualWidth = static_cast<int>(std::floor(static_cast<float>(modeWidth) * r.scale));
        r.actualHeight = static_cast<int>(std::floor(r.scale * static_cast<float>(modeHeight)));
        r.offsetX = (desktopWidth - r.actualWidth) / 2;
    } else if (desktopAspect < modeAspect - 0.01f && desktopAspect > 1.0f) {
        r.log.push_back(format("OpenGL: desktop dimensions are %dx%d: narrow", desktopWidth, desktopHeight));
        r.bars = true;
        r.scale = static_cast<float>(desktopWidth) / static_cast<float>(modeWidth);
        r.actualWidth = static_cast<int>(std::floor(r.scale * static_cast<float>(modeWidth)));
        r.actualHeight = static_cast<int>(std::floor(static_cast<float>(modeHeight) * r.scale));
        r.offsetY = (desktopHeight - r.actualHeight) / 2;
    } else {
        r.log.push_back(format("OpenGL: desktop dimensions are %dx%d: 4:3 screen", desktopWidth, desktopHeight));
        return r;
    }
    // Only the two scaled cases reach this point. The picture was sized for the desktop, so the
    // desktop's size has to replace the requested mode.
    r.modeWidth = desktopWidth;
    r.modeHeight = desktopHeight;
    r.log.push_back(format("OpenGL: enabling 4:3 aspect correction, actual game window resized to %dx%d",
                           r.actualWidth, r.actualHeight));
    return r;
}
