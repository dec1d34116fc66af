/*
 * Turns left-button mouse input into single-finger pointer records and then back into the button
 * events that follow them. translatePointerEvent rewrites a record in place. Once that record is
 * delivered, translateTouchEvent sends the matching mouse events, but a lift only arms a timer.
 * tickPointerEvents sends the delayed release when the timer runs out. All of them share
 * g_pointer, so calls must come in that order and must not overlap between threads.
 */
#include "engine/window/pointer_events.h"

#include "engine/core/window_input.h"

namespace {

constexpr int32_t kSecondPressMs = 500;
constexpr int32_t kReleaseDelayMs = 20;
constexpr int kParked = -1000; // where the cursor goes once a finger lifts

// Holds two separate stages: the finger that is down with its last position, and a lifted finger
// whose release is still to be sent. The press time serves only to detect a second press.
struct PointerState {
    bool down = false;
    int x = 0;
    int y = 0;
    bool releasePending = false;
    int releaseX = 0;
    int releaseY = 0;
    int32_t releaseTimer = 0;
    bool pressTimeKnown = false;
    int32_t pressTime = 0;
};

PointerState g_pointer;

void send(KEventCallback callback, int type, int x, int y, int button)
{
    KEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.button = button;
    callback(&event);
}

// The button goes up where the finger lifted, and only then does the cursor move away, so the
// release still lands on what was pressed.
void sendRelease(KEventCallback callback, int x, int y)
{
    send(callback, K_EVENT_MOUSEUP, x, y, 1);
    send(callback, K_EVENT_MOUSEMOVE, kParked, kParked, 0);
}

// Clears event.x and event.y, so callers must take the position from their own copy or from
// pointerX and pointerY afterwards.
void makePointer(KEvent &event, int phase, int x, int y, int previousX, int previousY)
{
    event.type = K_EVENT_POINTER;
    event.pointerPhase = phase;
    event.touchId = 1;
    event.touchIndex = 0;
    event.touchFlag = 1;
    event.pointerX = x;
    event.pointerY = y;
    event.previousX = previousX;
    event.previousY = previousY;
    event.x = 0;
    event.y = 0;
    setTouchMousePosition(x, y);
}

void press(KEvent &event, KEventCallback callback, int32_t nowMs)
{
    if (event.button != 1) {
        event.type = K_EVENT_NONE;
        return;
    }
    // An earlier press may still lack its release, either because no button-up came or because the
    // timer is still running. It is finished first, at the lift position if one is pending, so
    // that two presses never run into each other. The flags are cleared before the callback runs.
    if (g_pointer.down || g_pointer.releasePending) {
        int x = g_pointer.releasePending ? g_pointer.releaseX : g_pointer.x;
        int y = g_pointer.releasePending ? g_pointer.releaseY : g_pointer.y;
        g_pointer.down = false;
        g_pointer.releasePending = false;
        sendRelease(callback, x, y);
    }
    int x = event.x, y = event.y;
    makePointer(event, 0, x, y, -1, -1);
    g_pointer.down = true;
    g_pointer.x = x;
    g_pointer.y = y;
    // A second press uses up the pair: presses at 1000, 1400 and 1600 ms send one record at 1400,
    // and the press at 1600 starts a new pair. The record goes out before translatePointerEvent
    // returns.
    if (g_pointer.pressTimeKnown && nowMs - g_pointer.pressTime < kSecondPressMs) {
        KEvent second;
        second.type = K_EVENT_SECONDPRESS;
        second.pointerX = x;
        second.pointerY = y;
        callback(&second);
        g_pointer.pressTimeKnown = false;
    } else {
        g_pointer.pressTimeKnown = true;
        g_pointer.pressTime = nowMs;
    }
}

} // namespace

void translatePointerEvent(KEvent &event, KEventCallback callback, int32_t nowMs)
{
    switch (event.type) {
    case K_EVENT_MOUSEDOWN:
    case K_EVENT_DOUBLECLICK:
        press(event, callback, nowMs);
        break;
    case K_EVENT_MOUSEMOVE:
        // A move with no finger down is dropped, since touch has no hovering.
        if (!g_pointer.down) {
            event.type = K_EVENT_NONE;
            break;
        }
        makePointer(event, 1, event.x, event.y, g_pointer.x, g_pointer.y);
        g_pointer.x = event.pointerX;
        g_pointer.y = event.pointerY;
        break;
    case K_EVENT_MOUSEUP:
    case K_EVENT_DEACTIVATED: {
        // Losing activation lifts a held finger just as the left button does. With no finger down,
        // a button-up is dropped but a deactivation passes through unchanged.
        bool release = event.type == K_EVENT_DEACTIVATED || event.button == 1;
        if (release && g_pointer.down) {
            makePointer(event, 2, event.x, event.y, g_pointer.x, g_pointer.y);
            g_pointer.down = false;
        } else if (event.type == K_EVENT_MOUSEUP) {
            event.type = K_EVENT_NONE;
        }
        break;
    }
    default:
        break;
    }
}

void translateTouchEvent(const KEvent &event, KEventCallback callback)
{
    if (event.type != K_EVENT_POINTER)
        return;
    switch (event.pointerPhase) {
    case 0:
        send(callback, K_EVENT_MOUSEDOWN, event.pointerX, event.pointerY, 1);
        send(callback, K_EVENT_MOUSEMOVE, event.pointerX, event.pointerY, 0);
        break;
    case 1:
        send(callback, K_EVENT_MOUSEMOVE, event.pointerX, event.pointerY, 0);
        break;
    case 2:
        g_pointer.releasePending = true;
        g_pointer.releaseX = event.pointerX;
        g_pointer.releaseY = event.pointerY;
        g_pointer.releaseTimer = kReleaseDelayMs;
        break;
    default:
        break;
    }
}

void tickPointerEvents(int32_t elapsedMs, KEventCallback callback)
{
    if (!g_pointer.releasePending)
        return;
    // With 16 ms between presents, the 20 ms delay falls to 4 and then to -12, so the release goes
    // out on the second tick.
    g_pointer.releaseTimer -= elapsedMs;
    if (g_pointer.releaseTimer > 0)
        return;
    // Cleared before sending, so a callback that leads back here can't send the release twice.
    g_pointer.releasePending = false;
    sendRelease(callback, g_pointer.releaseX, g_pointer.releaseY);
}

// Sends nothing: a press or release still open is simply forgotten.
void resetPointerEvents()
{
    g_pointer = PointerState{};
}
