/*
 * Keeps one process-wide input state for whichever window is open. initWindowInput has to run
 * first: it fills the key table that translateVirtualKey reads, sets the window and loads the
 * cursor image. Mouse queries fetch the cursor's client position through clientCursor and turn it
 * into game coordinates with the current mapping; in touch mode getMouseX and getMouseY return the
 * stored pointer position instead.
 */
#include "engine/core/window_input.h"

#include "engine/core/builtin_cursor.h"
#include "engine/window/KEvent.h"
#include "engine/window/KWindow.h"
#include "engine/window/texture_link.h"
#include "platform/input/keyboard.h"
#include "platform/video/gl_window.h"

namespace {

struct InputState {
    KWindow *window = nullptr;
    KMouseMapping mapping;
    bool touchMode = false;
    int touchX = 0;
    int touchY = 0;
    int16_t wheelDelta = 0;
    int32_t keyTable[256] = {};
    // Owned here: initWindowInput replaces it and releaseWindowInput deletes it.
    KGraphic *cursorImage = nullptr;
};

InputState g_input;

bool clientCursor(int &x, int &y)
{
    // Without an input window this is false and the null pointer is not followed; callers set x
    // and y to 0 beforehand.
    return g_input.window && platform::cursorPositionIn(g_input.window->getWindowHandle(), x, y);
}

} // namespace

int virtualKeyOfKeyCode(int code)
{
    namespace vk = platform::vk;
    if (code < 0 || code >= K_VK_NONE)
        return 0;
    static const int kFixed[] = {vk::Left, vk::Up, vk::Down, vk::Right, vk::Space, vk::Shift, vk::Shift,
                                 vk::Return, vk::Control, vk::Control};
    // The tests from here on depend on their order: each range assumes that lower codes have
    // already returned, and its codes must stay contiguous.
    if (code <= K_VK_R_CONTROL)
        return kFixed[code];
    if (code <= K_VK_F12)
        return vk::F1 + (code - K_VK_F1);
    if (code == K_VK_BACK)
        return vk::Back;
    if (code == K_VK_TAB)
        return vk::Tab;
    if (code == K_VK_ESCAPE)
        return vk::Escape;
    if (code <= K_VK_Z)
        return vk::LetterA + (code - K_VK_A);
    if (code <= K_VK_9)
        return vk::Digit0 + (code - K_VK_0);
    if (code <= K_VK_NUM9)
        return vk::Numpad0 + (code - K_VK_NUM0);
    static const int kRest[] = {vk::Multiply, vk::Add, vk::Subtract, vk::Decimal, vk::Divide, vk::Clear, vk::Menu,
                                vk::LWin, vk::RWin, vk::NumLock, vk::Scroll, vk::Oem1, vk::OemPlus, vk::OemComma,
                                vk::OemMinus, vk::OemPeriod, vk::Oem2, vk::Oem3, vk::Oem4, vk::Oem5, vk::Oem6,
                                vk::Oem7, vk::End, vk::Home, vk::Delete, vk::Insert, vk::Snapshot, vk::Prior,
                                vk::Next};
    // Stops the build when a code is added to this range without a table entry; entries in the
    // wrong order would go unnoticed.
    static_assert(sizeof kRest / sizeof kRest[0] == K_VK_NONE - K_VK_MULTIPLY);
    return kRest[code - K_VK_MULTIPLY];
}

void initWindowInput(KWindow *window)
{
    // Zero cannot mark an empty entry, as it is the code of the left arrow.
    for (int32_t &entry : g_input.keyTable)
        entry = K_VK_NONE;
    // Later codes win where two share a virtual key: shift gives 6, control 9.
    for (int code = 0; code < K_VK_NONE; ++code)
        g_input.keyTable[virtualKeyOfKeyCode(code)] = code;
    g_input.window = window;
    g_input.mapping = KMouseMapping{};
    g_input.wheelDelta = 0;
    // A mode switch comes through here again, so the earlier image is deleted before its pointer
    // is overwritten.
    deleteCursorImage(g_input.cursorImage);
    g_input.cursorImage = loadCursorImage(kBuiltinCursorPng, kBuiltinCursorPngSize);
}

// Mapping, key table, touch state and wheel delta stay as they were; without a window the mouse
// queries return 0, even in touch mode.
void releaseWindowInput()
{
    deleteCursorImage(g_input.cursorImage);
    g_input.cursorImage = nullptr;
    g_input.window = nullptr;
}

int translateVirtualKey(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return K_VK_NONE;
    return g_input.keyTable[virtualKey];
}

bool setMouseMapping(int offsetX, int offsetY, float scale)
{
    const KMouseMapping &old = g_input.mapping;
    // old refers to the live mapping, so the comparison must come before the assignment.
    bool changed = old.offsetX != offsetX || old.offsetY != offsetY || old.scale != scale;
    g_input.mapping = KMouseMapping{offsetX, offsetY, scale};
    return changed;
}

KMouseMapping getMouseMapping()
{
    return g_input.mapping;
}

int mapWindowToGameCentre(int client, int offset, float scale)
{
    // With offset 100 and scale 1.5, pixel 101 gives 1.5 * 1.5 = 2.25, cut to 2, where
    // mapWindowToGame gives 1.
    return static_cast<int>((static_cast<float>(client) + 0.5f - static_cast<float>(offset)) * scale);
}

int mapWindowToGame(int client, int offset, float scale)
{
    return static_cast<int>(static_cast<float>(client - offset) * scale);
}

int mapGameToWindow(int game, int offset, float scale)
{
    // The scale must not be 0. With offset 100 and scale 1.5, game 3 gives 102, which
    // mapWindowToGame turns back into 3.
    return static_cast<int>(static_cast<float>(game) / scale + static_cast<float>(offset));
}

int getWindowMouseX()
{
    int x = 0, y = 0;
    if (!clientCursor(x, y))
        return 0;
    return mapWindowToGameCentre(x, g_input.mapping.offsetX, g_input.mapping.scale);
}

int getWindowMouseY()
{
    int x = 0, y = 0;
    if (!clientCursor(x, y))
        return 0;
    return mapWindowToGameCentre(y, g_input.mapping.offsetY, g_input.mapping.scale);
}

int getMouseX()
{
    if (!g_input.window)
        return 0;
    // Returned without the mapping, so setTouchMousePosition must be given game coordinates.
    if (g_input.touchMode)
        return g_input.touchX;
    int x = 0, y = 0;
    clientCursor(x, y);
    return mapWindowToGame(x, g_input.mapping.offsetX, g_input.mapping.scale);
}

int getMouseY()
{
    if (!g_input.window)
        return 0;
    if (g_input.touchMode)
        return g_input.touchY;
    int x = 0, y = 0;
    clientCursor(x, y);
    return mapWindowToGame(y, g_input.mapping.offsetY, g_input.mapping.scale);
}

void setMousePosition(int x, int y)
{
    if (!g_input.window)
        return;
    platform::moveCursorIn(g_input.window->getWindowHandle(),
                           mapGameToWindow(x, g_input.mapping.offsetX, g_input.mapping.scale),
                           mapGameToWindow(y, g_input.mapping.offsetY, g_input.mapping.scale));
}

void setTouchMouseMode(bool on)
{
    g_input.touchMode = on;
}

bool isTouchMouseMode()
{
    return g_input.touchMode;
}

void setTouchMousePosition(int x, int y)
{
    g_input.touchX = x;
    g_input.touchY = y;
}

void setLastWheelDelta(int16_t delta)
{
    g_input.wheelDelta = delta;
}

int16_t getLastWheelDelta()
{
    return g_input.wheelDelta;
}

void drawSoftwareCursor()
{
    if (!g_input.cursorImage || !g_input.window)
        return;
    g_input.window->setViewTransform(0, 0, 0, 1, false);
    // One unit left and up puts the arrow's tip on the cursor position. These queries ignore touch
    // mode, so the arrow follows the system cursor.
    drawCursorImage(g_input.cursorImage, static_cast<float>(getWindowMouseX() - 1),
                    static_cast<float>(getWindowMouseY() - 1));
}
