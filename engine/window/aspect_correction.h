#pragma once
// Aspect correction of a full-screen game picture: on a desktop wider than the
// game the picture keeps its shape with black bars at the sides (pillar box);
// on a narrower one, bars above and below. Either way the display keeps the
// desktop mode.
#include <string>
#include <vector>

struct KAspectResult {
    int actualWidth = 0;
    int actualHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    int modeWidth = 0;
    int modeHeight = 0;
    bool pillarBox = false;
    bool bars = false;
    float scale = 1.0f;
    std::vector<std::string> log; // the lines to log, in order
};

// How a renderer words its lines: the prefix, and whether a correction that
// is not allowed also tells the screen and desktop sizes.
struct KAspectLogStyle {
    const char *prefix;
    bool screenLine;
};
inline constexpr KAspectLogStyle kOpenGLAspectLog{"OpenGL", false};
inline constexpr KAspectLogStyle kDirect3D9AspectLog{"D3D9", true};

// modeWidth x modeHeight is the mode asked for (the game size).
KAspectResult computeAspectCorrection(int gameWidth, int gameHeight, int modeWidth, int modeHeight,
                                      int desktopWidth, int desktopHeight, bool fullScreen, bool allowed,
                                      const KAspectLogStyle &style);
