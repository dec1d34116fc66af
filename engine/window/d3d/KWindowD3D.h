#pragma once
// The Direct3D 8 window (renderer code 0). Direct3D 8 does not exist on this
// system, so creation stops where loading its library fails.
#include "engine/window/d3d/KWindowUnopened.h"

class KWindowD3D : public KWindowUnopened {
public:
    bool createGameWindow(int gameWidth, int gameHeight, int windowWidth, int windowHeight, int depth, bool windowed,
                          const char *title, uint32_t flags) override;
};
