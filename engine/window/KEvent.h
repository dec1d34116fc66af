#pragma once
// The engine event record that the window hands to the application callback,
// and the event types and engine key codes it carries.
#include <cstdint>

enum KEventType : int32_t {
    K_EVENT_NONE = 0,
    K_EVENT_MOUSEMOVE = 1,
    K_EVENT_MOUSEUP = 2,
    K_EVENT_MOUSEDOWN = 3,
    K_EVENT_CHAR8 = 5,
    K_EVENT_KEYDOWN = 6,
    K_EVENT_KEYUP = 7,
    K_EVENT_DOUBLECLICK = 8,
    K_EVENT_WHEEL = 11,
    K_EVENT_CONTEXTMENU = 12,
    K_EVENT_ACTIVATED = 13,
    K_EVENT_DEACTIVATED = 14,
    K_EVENT_CHAR = 50,
    K_EVENT_POINTER = 100,
    K_EVENT_SECONDPRESS = 106,
    K_EVENT_USER = 107, // the application's own events; the window never makes them
};

// Engine key codes. Each stands for one virtual key (see translateVirtualKey).
enum KKeyCode : int32_t {
    K_VK_LEFT = 0,
    K_VK_UP = 1,
    K_VK_DOWN = 2,
    K_VK_RIGHT = 3,
    K_VK_SPACE = 4,
    K_VK_L_SHIFT = 5,
    K_VK_R_SHIFT = 6,
    K_VK_RETURN = 7,
    K_VK_L_CONTROL = 8,
    K_VK_R_CONTROL = 9,
    K_VK_F1 = 10, // F1..F12 follow in order up to 21
    K_VK_F12 = 21,
    K_VK_BACK = 22,
    K_VK_TAB = 23,
    K_VK_ESCAPE = 24,
    K_VK_A = 25, // A..Z follow in order up to 50
    K_VK_Z = 50,
    K_VK_0 = 51, // 0..9 follow in order up to 60
    K_VK_9 = 60,
    K_VK_NUM0 = 61, // numeric pad 0..9 up to 70
    K_VK_NUM9 = 70,
    K_VK_MULTIPLY = 71,
    K_VK_ADD = 72,
    K_VK_SUBTRACT = 73,
    K_VK_DECIMAL = 74,
    K_VK_DIVIDE = 75,
    K_VK_CLEAR = 76,
    K_VK_MENU = 77,
    K_VK_LWIN = 78,
    K_VK_RWIN = 79,
    K_VK_NUMLOCK = 80,
    K_VK_SCROLL = 81,
    K_VK_OEM_1 = 82,
    K_VK_OEM_PLUS = 83,
    K_VK_OEM_COMMA = 84,
    K_VK_OEM_MINUS = 85,
    K_VK_OEM_PERIOD = 86,
    K_VK_OEM_2 = 87,
    K_VK_OEM_3 = 88,
    K_VK_OEM_4 = 89,
    K_VK_OEM_5 = 90,
    K_VK_OEM_6 = 91,
    K_VK_OEM_7 = 92,
    K_VK_END = 93,
    K_VK_HOME = 94,
    K_VK_DELETE = 95,
    K_VK_INSERT = 96,
    K_VK_PRINT = 97,
    K_VK_PRIOR = 98,
    K_VK_NEXT = 99,
    K_VK_NONE = 100,
};

struct KEvent {
    int32_t type = K_EVENT_NONE;
    int32_t x = 0; // game coordinates, cut to 16 bits and sign-extended
    int32_t y = 0;
    int32_t button = 0; // 1 left, 2 right, 3 middle
    int16_t wheelDelta = 0;
    uint8_t keyByte = 0;
    int32_t virtualKey = 0;
    uint32_t message = 0; // the native message number; 0 in synthesized events
    int32_t keyCode = K_VK_NONE;
    int32_t lParam = 0;
    int32_t character = 0;
    int32_t pointerPhase = 0; // 0 down, 1 move, 2 up
    int32_t touchId = 0;
    int32_t touchIndex = 0;
    int32_t touchFlag = 0;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    int32_t previousX = 0;
    int32_t previousY = 0;
    void *payload = nullptr;
};

// Returns false when it consumed the event: the window then passes the message on no further.
using KEventCallback = bool (*)(KEvent *event);
// Sees every native message first; false means: make no engine event for it.
using KMessageHook = bool (*)(void *windowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam);
