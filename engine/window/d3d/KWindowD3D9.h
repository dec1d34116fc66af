#pragma once
// The Direct3D 9 window (renderer code 3). Direct3D 9 does not exist on this
// system, so creation stops where loading its library fails.
#include "engine/window/d3d/KWindowUnopened.h"

class KWindowD3D9 : public KWindowUnopened {
public:
    bool createGameWindow(int fullScreenWidth, int fullScreenHeight, int windowWidth, int windowHeight, int depth,
                          bool windowed, const char *title, uint32_t flags) override;
    bool isDeviceReady() override { return false; }
};
