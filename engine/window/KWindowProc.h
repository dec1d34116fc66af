#pragma once
// The window procedure shared by the windows: every window message becomes at
// most one engine event (with the copies some messages send first), handed to
// the application's callback while the message is being handled.
#include "engine/window/KEvent.h"
#include "engine/window/KNativeMessage.h"

#include <cstdint>

// What the window procedure needs of the window it serves.
class KWindowProcHost {
public:
    virtual ~KWindowProcHost() = default;
    virtual bool isFullScreenMode() = 0;
    virtual bool hasFocus() = 0;
    virtual void *nativeHandle() = 0;
    // Pointer position in the client area, for messages that carry none.
    virtual void clientCursor(int &x, int &y) = 0;
    virtual void releaseCursorClip() = 0;
    // Full screen activation: shown normally and given the keyboard focus.
    virtual void showAndFocus() = 0;
    virtual void setSystemCursorShown(bool shown) = 0;
};

class KWindowProc {
public:
    explicit KWindowProc(KWindowProcHost &host) : m_host(host) {}

    // Returns what the window procedure answers the system (0 when the callback consumed the message).
    intptr_t handle(const KNativeMessage &message, int32_t nowMs);

    void setEventCallback(KEventCallback callback) { m_callback = callback; }
    void setMessageHook(KMessageHook hook) { m_hook = hook; }
    KEventCallback eventCallback() const { return m_callback; }

    bool isQuit() const { return m_quit; }
    void setQuit(bool quit) { m_quit = quit; }
    // Set when the window was deactivated: the next focus wait of the present is skipped once.
    bool takeSkipFocusWait();
    // The system cursor was shown because the pointer went over the frame.
    bool isSystemCursorShownOverFrame() const { return m_cursorShownOverFrame; }
    // After a mode switch: a system cursor shown over the frame is hidden
    // again when the application draws its own.
    void hideCursorShownOverFrame();

private:
    void fillEvent(KEvent &event, const KNativeMessage &message);
    bool deliver(KEvent &event, int32_t nowMs);
    intptr_t windowHandling(const KNativeMessage &message, int32_t nowMs);
    intptr_t defaultHandling(const KNativeMessage &message, int32_t nowMs);

    KWindowProcHost &m_host;
    KEventCallback m_callback = nullptr;
    KMessageHook m_hook = nullptr;
    bool m_quit = false;
    bool m_skipFocusWait = false;
    bool m_cursorShownOverFrame = false;
};
