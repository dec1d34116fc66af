#pragma once
// A window that opens without a display: the application runs its start-up,
// main loop and shut-down around it in-process.
#include "engine/window/d3d/KWindowUnopened.h"

class TestWindow : public KWindowUnopened {
public:
    bool createGameWindow(int, int, int, int, int, bool, const char *, uint32_t) override { return true; }
    bool hasFocus() override { return true; }
};
