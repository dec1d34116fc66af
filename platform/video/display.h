#pragma once
// The desktop and its display modes, over SDL's video subsystem (started on first use).

#include <vector>

namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0; // 0 when the display does not tell
};

// Starts SDL's video subsystem once; false when it cannot start.
bool initVideo();

// The primary display's current (desktop) mode.
DisplayMode desktopMode();
// The modes the primary display offers, as the driver lists them.
std::vector<DisplayMode> displayModes();
// From now on the display reports this desktop size and these modes, whatever
// the driver says (the offscreen driver's desktop is always 1024 by 768):
// tests and the screen gallery choose the desktop the game lays itself out
// for. A size of 0 by 0 gives the driver back its word.
void overrideDesktop(int width, int height, std::vector<DisplayMode> modes = {});
// True when a window with a caption, system menu and minimize box around that
// client area fits on the primary display's usable area.
bool captionedWindowFits(int clientWidth, int clientHeight);

// A display without a screen or pointer (the offscreen and dummy drivers).
bool headlessDisplay();
// While awake is set the display neither blanks nor sleeps (for full-screen
// play without input); otherwise the system's own power settings apply.
void keepDisplayAwake(bool awake);

} // namespace platform
