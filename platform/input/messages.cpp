/*
 * Converts SDL events into small records and hands them out window by window. Events pass through
 * queueEvent into g_pending, one queue for all windows, from which takePending removes the first
 * record that fits the caller's window. Only that removal updates g_heldKeys, so the held keys
 * match what the caller has handled and not what has merely been queued. Both containers are
 * shared without a lock, so all calls belong on one thread, the one that runs SDL's video.
 */
#include "platform/input/messages.h"
#include "platform/input/sdl_keys.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <vector>

namespace platform {

namespace {

// Typed text arrives as UTF-8 strings; each code point becomes its own message.
std::deque<InputMessage> g_pending;

constexpr int kWheelNotch = 120;

// A physical key whose key-down message was taken and whose key-up was not yet.
struct HeldKey {
    int virtualKey;
    // Tells apart keys that share a virtual key: the Shifts are 0x2A and 0x36, while Return and
    // the pad's Enter are both 0x1C and differ only in the extended flag.
    int scanCode;
    bool extended;
    bool operator==(const HeldKey &) const = default;
};
// Holds a physical key at most once.
std::vector<HeldKey> g_heldKeys;

// SDL numbers the middle button 2 and the right one 3, so the values cannot be passed through. 0
// makes queueEvent drop the event.
int buttonOf(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}

// Decodes by hand: for the bytes C3 A9, the lead byte announces one more and keeps 0x03, then
// (0x03 << 6) | 0x29 gives 0xE9, é.
void queueText(const SDL_TextInputEvent &text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.text);
    while (*p) {
        char32_t code = *p;
        int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two
        // or three further bytes.
        if (extra)
            code &= 0x3F >> extra;
        ++p;
        // Stops at a byte that is not a continuation, the closing zero included, so a sequence cut
        // short cannot run past the end of the text.
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p)
            code = (code << 6) | (*p & 0x3F);
        InputMessage message;
        message.kind = MessageKind::Character;
        message.windowId = text.windowID;
        message.timestamp = text.timestamp;
        message.character = code;
        g_pending.push_back(message);
    }
}

void queueKey(const SDL_KeyboardEvent &key)
{
    InputMessage message;
    message.kind = key.type == SDL_KEYDOWN ? MessageKind::KeyDown : MessageKind::KeyUp;
    message.windowId = key.windowID;
    message.timestamp = key.timestamp;
    message.virtualKey = virtualKeyOf(key.keysym.sym, key.keysym.scancode);
    message.scanCode = scanCodeOf(key.keysym.scancode, message.extendedKey);
    message.repeat = key.repeat != 0;
    // The key itself is tested too, so that an Alt key's own messages count as Alt whatever the
    // modifier bits say at that moment.
    message.altDown = (key.keysym.mod & KMOD_ALT) != 0 || key.keysym.sym == SDLK_LALT || key.keysym.sym == SDLK_RALT;
    message.controlDown = (key.keysym.mod & KMOD_CTRL) != 0;
    // A key without a virtual key is dropped whole, even if its scan code is known.
    if (message.virtualKey != 0)
        g_pending.push_back(message);
}

void queueWindowEvent(const SDL_WindowEvent &window)
{
    InputMessage message;
    message.windowId = window.windowID;
    message.timestamp = window.timestamp;
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        message.kind = MessageKind::FocusGained;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        message.kind = MessageKind::FocusLost;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        message.kind = MessageKind::CloseRequest;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        message.kind = MessageKind::MouseLeft;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        message.kind = MessageKind::Exposed;
        break;
    // SDL sends this for size changes made by the program as well as by the user; data1 is the
    // width and data2 the height.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        message.kind = MessageKind::Resized;
        message.x = window.data1;
        message.y = window.data2;
        break;
    // Returning here keeps a record of kind None out of the queue.
    default:
        return;
    }
    g_pending.push_back(message);
}

// Keys, text and window events queue their own records and return; the other cases fill the local
// record and break to the shared push at the end.
void queueEvent(const SDL_Event &event)
{
    InputMessage message;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        queueKey(event.key);
        return;
    case SDL_TEXTINPUT:
        queueText(event.text);
        return;
    case SDL_WINDOWEVENT:
        queueWindowEvent(event.window);
        return;
    case SDL_MOUSEMOTION:
        message.kind = MessageKind::MouseMove;
        message.windowId = event.motion.windowID;
        message.timestamp = event.motion.timestamp;
        message.x = event.motion.x;
        message.y = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        message.kind = event.type == SDL_MOUSEBUTTONDOWN ? MessageKind::ButtonDown : MessageKind::ButtonUp;
        message.windowId = event.button.windowID;
        message.timestamp = event.button.timestamp;
        message.button = buttonOf(event.button.button);
        message.x = event.button.x;
        message.y = event.button.y;
        if (message.button == 0)
            return;
        break;
    case SDL_MOUSEWHEEL: {
        message.kind = MessageKind::Wheel;
        message.windowId = event.wheel.windowID;
        message.timestamp = event.wheel.timestamp;
        // A flipped wheel reports reversed values, so they are turned back: y = 2 when flipped
        // becomes -2 notches, a delta of -240.
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        message.wheelDelta = notches * kWheelNotch;
        // The position is the one SDL knows when the event is converted, which may be later than
        // the turn of the wheel.
        SDL_GetMouseState(&message.x, &message.y);
        break;
    }
    // windowId stays 0, so the first window to ask takes the request, and it is delivered once.
    case SDL_QUIT:
        message.kind = MessageKind::CloseRequest;
        message.timestamp = event.quit.timestamp;
        break;
    default:
        return;
    }
    g_pending.push_back(message);
}

bool isFor(const InputMessage &message, uint32_t windowId)
{
    return message.windowId == 0 || message.windowId == windowId;
}

// Two keys may give one virtual key (Return and the pad's Enter, both Shifts):
// releasing one leaves the other held.
void followHeldKeys(const InputMessage &message)
{
    const HeldKey key{message.virtualKey, message.scanCode, message.extendedKey};
    auto held = std::find(g_heldKeys.begin(), g_heldKeys.end(), key);
    switch (message.kind) {
    case MessageKind::KeyDown:
        // Auto-repeat sends further key-downs for a held key; a second entry would survive the
        // single key-up.
        if (held == g_heldKeys.end())
            g_heldKeys.push_back(key);
        break;
    case MessageKind::KeyUp:
        if (held != g_heldKeys.end())
            g_heldKeys.erase(held);
        break;
    case MessageKind::FocusLost:
        // Keys released while another window has the keyboard send this one nothing.
        g_heldKeys.clear();
        break;
    default:
        break;
    }
}

// Searching from the front keeps each window's order. The record is copied out before the erase,
// which invalidates the iterator, so the loop must not go on.
bool takePending(uint32_t windowId, InputMessage &message)
{
    for (auto it = g_pending.begin(); it != g_pending.end(); ++it) {
        if (isFor(*it, windowId)) {
            message = *it;
            g_pending.erase(it);
            followHeldKeys(message);
            return true;
        }
    }
    return false;
}

bool hasPendingFor(uint32_t windowId)
{
    for (const InputMessage &message : g_pending)
        if (isFor(message, windowId))
            return true;
    return false;
}

} // namespace

// Stops reading as soon as one record fits, leaving later events in SDL's queue. Without SDL's
// video only records already queued are served.
bool pollMessage(uint32_t windowId, InputMessage &message)
{
    SDL_Event event;
    while (!hasPendingFor(windowId) && SDL_WasInit(SDL_INIT_VIDEO) && SDL_PollEvent(&event))
        queueEvent(event);
    return takePending(windowId, message);
}

// Queued records are tried first, since waiting would sleep while one is ready. The wait covers a
// single SDL event: one for another window ends it early, so false can come before timeoutMs has
// passed.
bool waitMessage(uint32_t windowId, InputMessage &message, int timeoutMs)
{
    if (takePending(windowId, message))
        return true;
    SDL_Event event;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_WaitEventTimeout(&event, timeoutMs))
        queueEvent(event);
    return pollMessage(windowId, message);
}

// Empties SDL's queue first, so that events of the window not yet converted are dropped too, while
// those of other windows are kept.
void discardMessages(uint32_t windowId)
{
    SDL_Event event;
    while (SDL_WasInit(SDL_INIT_VIDEO) && SDL_PollEvent(&event))
        queueEvent(event);
    // Erasing already yields the next position, so only a kept record advances. Records meant for
    // every window stay, and a windowId of 0 drops nothing.
    for (auto it = g_pending.begin(); it != g_pending.end();)
        it = it->windowId == windowId && windowId != 0 ? g_pending.erase(it) : std::next(it);
}

bool isVirtualKeyDownAtMessage(int virtualKey)
{
    return std::any_of(g_heldKeys.begin(), g_heldKeys.end(),
                       [virtualKey](const HeldKey &key) { return key.virtualKey == virtualKey; });
}

} // namespace platform
