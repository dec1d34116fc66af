#pragma once
// The game's choice of window and scene size for a desktop. The scene is the
// part of the 1366 by 800 logical screen that is shown, always centred
// horizontally at the top; the window shows it scaled to the window's size.
//
// 1920x1080, 1360x768 and 1600x900 desktops get 1360x768; then these
// desktops get (window, scene, wide):
//   1366x768  1366x768  1366x768  wide     1920x1200 1280x800  1280x800  wide
//   1280x800  1280x800  1280x800  wide     1440x900  1280x800  1280x800  wide
//   1280x768  1280x768  1280x768  wide     1680x1050 1280x800  1280x800  wide
//   1280x960  1066x800  1066x800  narrow   1600x1024 1250x800  1250x800  wide
//   1280x1024 1024x820  999x800   narrow   1024x768  1024x768  1024x768  narrow
//   1024x600  1024x600  1366x768  wide
// Any other desktop wider than 4:3 gets 1360x768 (1366x768 when the display
// lists no 1360x768 mode), the rest 1024x768, narrow.
namespace Game {

struct GameGeometry {
    int windowWidth = 0;
    int windowHeight = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;
    bool wide = false;
};

GameGeometry SelectGameGeometry(int desktopWidth, int desktopHeight);

// The wide candidate 1360x768, or 1366x768 (with a log line) when the display
// offers no such mode.
void CheckSelectedScreenMode(int &width, int &height);

} // namespace Game
