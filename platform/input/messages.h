#pragma once
// Input and window notifications from the system, one small record each, in
// the order they happened. The engine's window turns them into its events.
#include <cstdint>

namespace platform {

enum class MessageKind {
    None,
    KeyDown,      // virtualKey, scanCode, extendedKey, repeat, altDown, controlDown
    KeyUp,        // virtualKey, scanCode, extendedKey, altDown
    Character,    // character: one code point of typed text
    MouseMove,    // x, y
    ButtonDown,   // button, x, y
    ButtonUp,     // button, x, y
    Wheel,        // wheelDelta, x, y
    MouseLeft,    // the pointer went over the frame or off the window
    FocusGained,
    FocusLost,
    CloseRequest,
    Resized,      // x, y hold the new client size
    Exposed,      // the window was shown again: what it showed may be lost
};

struct InputMessage {
    MessageKind kind = MessageKind::None;
    uint32_t windowId = 0;  // 0: meant for every window (a quit request)
    uint32_t timestamp = 0; // milliseconds of the system's input clock
    int32_t x = 0;          // client-area position of the pointer
    int32_t y = 0;
    int32_t button = 0;     // 1 left, 2 right, 3 middle
    int32_t wheelDelta = 0; // 120 per notch, positive away from the user
    int32_t virtualKey = 0; // Windows virtual-key code
    int32_t scanCode = 0;   // keyboard scan code (set 1)
    bool extendedKey = false;
    bool repeat = false;
    bool altDown = false;     // an Alt key was held (or is the key itself)
    bool controlDown = false; // a Control key was held
    char32_t character = 0;
};

// Takes the next pending message of that window (or meant for every window)
// without waiting; false when there is none. Messages of other windows stay
// queued, in order, for their own window.
bool pollMessage(uint32_t windowId, InputMessage &message);
// Waits up to timeoutMs for such a message; false when none came.
bool waitMessage(uint32_t windowId, InputMessage &message, int timeoutMs);
// Drops what is still queued for a window that is gone.
void discardMessages(uint32_t windowId);

// True while a key that gives this virtual key is held as of the messages
// taken so far: what the handler of the message just taken should see. The
// keyboard's own state (isVirtualKeyDown) is already past every event the
// last look at the system's queue read, so a key tapped between two frames is
// up there before its key-down message is even handled.
bool isVirtualKeyDownAtMessage(int virtualKey);

} // namespace platform
