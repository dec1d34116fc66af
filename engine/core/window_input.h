#pragma once
// Input state shared by whichever window is open: the mapping between window
// pixels and game coordinates (black bars and scaling in full screen), mouse
// queries and placement, the virtual-key table and the built-in cursor image.
#include <cstdint>

class KWindow;

// Called by every window when it is created or switches mode: fills the key
// table, makes `window` the input window, resets the mapping and the wheel
// delta, and loads the built-in cursor image again.
void initWindowInput(KWindow *window);
void releaseWindowInput();

// The engine key code of a virtual key; 100 when it has none.
int translateVirtualKey(int virtualKey);
// The virtual key of an engine key code 0..99; 0 for any other code.
int virtualKeyOfKeyCode(int code);

// Window pixel c maps to game coordinate (c - offset) x scale. True when anything changed.
bool setMouseMapping(int offsetX, int offsetY, float scale);
struct KMouseMapping {
    int offsetX = 0;
    int offsetY = 0;
    float scale = 1.0f;
};
KMouseMapping getMouseMapping();

// Client-area pixel to game coordinate through the mapping: the event and
// software-cursor form samples the pixel's centre, the application form its corner.
int mapWindowToGameCentre(int client, int offset, float scale);
int mapWindowToGame(int client, int offset, float scale);
// Game coordinate to client-area pixel.
int mapGameToWindow(int game, int offset, float scale);

// Cursor position in game coordinates for events and the software cursor; 0 without an input window.
int getWindowMouseX();
int getWindowMouseY();
// Cursor position in game coordinates for the application; in touch mode the last pointer position.
int getMouseX();
int getMouseY();
// Moves the system cursor to that game position.
void setMousePosition(int x, int y);

// Touch mode: the mouse position is that of the last pointer event.
void setTouchMouseMode(bool on);
bool isTouchMouseMode();
void setTouchMousePosition(int x, int y);

void setLastWheelDelta(int16_t delta);
int16_t getLastWheelDelta();

// Draws the built-in arrow at the cursor, its tip on the cursor position.
void drawSoftwareCursor();
