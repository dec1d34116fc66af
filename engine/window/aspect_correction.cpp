/*
 * Works out how a full-screen picture is scaled and centred on the desktop, along with the lines
 * to log about it. The result starts as the plain game and mode sizes, and each early return hands
 * back that uncorrected state. The caller gets the messages in the result instead of having them
 * logged here.
 */
#include "engine/window/aspect_correction.h"

#include <cmath>
#include <cstdio>

namespace {

std::string format(const KAspectLogStyle &style, const char *pattern, int a, int b, int c = 0, int d = 0)
{
    char line[160];
    // The second write starts over the terminating null of the first, so the prefix must be
    // shorter than the buffer. A longer message is cut off at the buffer's end.
    const int prefixLength = std::snprintf(line, sizeof line, "%s: ", style.prefix);
    std::snprintf(line + prefixLength, sizeof line - static_cast<size_t>(prefixLength), pattern, a, b, c, d);
    return line;
}

} // namespace

KAspectResult computeAspectCorrection(int gameWidth, int gameHeight, int modeWidth, int modeHeight,
                                      int desktopWidth, int desktopHeight, bool fullScreen, bool allowed,
                                      const KAspectLogStyle &style)
{
    KAspectResult r;
    r.actualWidth = gameWidth;
    r.actualHeight = gameHeight;
    r.modeWidth = modeWidth;
    r.modeHeight = modeHeight;
    // A window needs no correction and logs nothing.
    if (!fullScreen)
        return r;
    if (!allowed) {
        r.log.push_back(format(style, "actual game window: %d x %d", gameWidth, gameHeight));
        if (style.screenLine)
            r.log.push_back(format(style, "screen: %d x %d, desktop: %d x %d", modeWidth, modeHeight, desktopWidth,
                                   desktopHeight));
        return r;
    }
    float desktopAspect = static_cast<float>(desktopWidth) / static_cast<float>(desktopHeight);
    float modeAspect = static_cast<float>(modeWidth) / static_cast<float>(modeHeight);
    // Equal shapes land here too, with offsetX at or near 0. A desktop of 1920x1080 and a mode of
    // 800x600 give scale 1.8, a picture of 1440x1080 and offsetX 240.
    if (desktopAspect >= modeAspect && desktopAspect < 2.0f) {
        r.log.push_back(format(style, "desktop dimensions are %dx%d: widescreen", desktopWidth, desktopHeight));
        r.pillarBox = true;
        r.bars = true;
        r.scale = static_cast<float>(desktopHeight) / static_cast<float>(modeHeight);
        r.actualWidth = static_cast<int>(std::floor(static_cast<float>(modeWidth) * r.scale));
        r.actualHeight = static_cast<int>(std::floor(r.scale * static_cast<float>(modeHeight)));
        r.offsetX = (desktopWidth - r.actualWidth) / 2;
    } else if (desktopAspect < modeAspect - 0.01f && desktopAspect > 1.0f) {
        // With a desktop of 1280x1024 and a mode of 800x600 the scale is 1.6, the picture 1280x960
        // and offsetY 32.
        r.log.push_back(format(style, "desktop dimensions are %dx%d: narrow", desktopWidth, desktopHeight));
        r.bars = true;
        r.scale = static_cast<float>(desktopWidth) / static_cast<float>(modeWidth);
        r.actualWidth = static_cast<int>(std::floor(r.scale * static_cast<float>(modeWidth)));
        r.actualHeight = static_cast<int>(std::floor(static_cast<float>(modeHeight) * r.scale));
        r.offsetY = (desktopHeight - r.actualHeight) / 2;
    } else {
        r.log.push_back(format(style, "desktop dimensions are %dx%d: 4:3 screen", desktopWidth, desktopHeight));
        // Desktops at least twice as wide as high, those no wider than high, and those within 0.01
        // below the mode's shape keep the requested mode and no bars.
        return r;
    }
    r.modeWidth = desktopWidth;
    r.modeHeight = desktopHeight;
    r.log.push_back(format(style, "enabling 4:3 aspect correction, actual game window resized to %dx%d",
                           r.actualWidth, r.actualHeight));
    return r;
}
