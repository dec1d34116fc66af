/*
 * Runs a window message through up to three stages: the application's hook, an engine event for
 * the callback, and the window's own handling. handle fixes that order; fillEvent builds the
 * record and already applies focus and cursor effects, deliver sends it with its companion events,
 * and windowHandling deals with quitting and the cursor over the frame. A hook that returns false
 * skips the event but not the last stage, while a consumed event ends the message there. The
 * cursor is shown or hidden through the host only while isSystemCursorHidden is true.
 */
#include "engine/window/KWindowProc.h"

#include "engine/core/window_input.h"
#include "engine/window/KWindow.h"
#include "engine/window/pointer_events.h"

namespace {

int16_t highWord(uintptr_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(value >> 16));
}

// Event positions are cut to 16 bits and sign-extended.
int32_t cut16(int value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

struct ButtonMessage {
    uint32_t message;
    int32_t type;
    int32_t button;
};

constexpr ButtonMessage kButtonMessages[] = {
    {kmsg::LButtonDown, K_EVENT_MOUSEDOWN, 1},   {kmsg::LButtonUp, K_EVENT_MOUSEUP, 1},
    {kmsg::LButtonDblClk, K_EVENT_DOUBLECLICK, 1}, {kmsg::RButtonDown, K_EVENT_MOUSEDOWN, 2},
    {kmsg::RButtonUp, K_EVENT_MOUSEUP, 2},       {kmsg::RButtonDblClk, K_EVENT_DOUBLECLICK, 2},
    {kmsg::MButtonDown, K_EVENT_MOUSEDOWN, 3},   {kmsg::MButtonUp, K_EVENT_MOUSEUP, 3},
    {kmsg::MButtonDblClk, K_EVENT_DOUBLECLICK, 3},
};

} // namespace

void KWindowProc::hideCursorShownOverFrame()
{
    if (!m_cursorShownOverFrame)
        return;
    if (isSystemCursorHidden())
        m_host.setSystemCursorShown(false);
    m_cursorShownOverFrame = false;
}

bool KWindowProc::takeSkipFocusWait()
{
    // Reading clears the flag, so one windowed deactivation excuses at most one wait.
    bool skip = m_skipFocusWait;
    m_skipFocusWait = false;
    return skip;
}

void KWindowProc::fillEvent(KEvent &event, const KNativeMessage &message)
{
    switch (message.message) {
    case kmsg::Activate:
        if ((message.wParam & 0xFFFF) == kmsg::Inactive) {
            event.type = K_EVENT_DEACTIVATED;
            m_host.releaseCursorClip();
            if (!m_host.isFullScreenMode()) {
                if (isSystemCursorHidden())
                    m_host.setSystemCursorShown(true);
                m_skipFocusWait = true;
            }
        } else {
            event.type = K_EVENT_ACTIVATED;
            if (m_host.isFullScreenMode())
                m_host.showAndFocus();
            else if (isSystemCursorHidden())
                m_host.setSystemCursorShown(false);
        }
        break;
    case kmsg::ContextMenu:
        event.type = K_EVENT_CONTEXTMENU;
        break;
    case kmsg::KeyDown:
    case kmsg::KeyUp:
        event.type = message.message == kmsg::KeyDown ? K_EVENT_KEYDOWN : K_EVENT_KEYUP;
        event.virtualKey = static_cast<int32_t>(message.wParam);
        event.keyCode = translateVirtualKey(event.virtualKey);
        // The source depends on the direction: a press gives the low byte of lParam >> 16, where
        // KMessageTranslator puts the scan code, and a release gives the low byte of the virtual
        // key.
        event.keyByte = message.message == kmsg::KeyDown ? static_cast<uint8_t>(message.lParam >> 16)
                                                        : static_cast<uint8_t>(message.wParam);
        break;
    case kmsg::Char:
        // A character below 256 produces two events, first CHAR8 here and then CHAR through
        // deliver. The copy is taken before the position and message number are filled in, so
        // those fields are still 0 in it, and the callback's answer to it is ignored.
        if (message.wParam < 256 && m_callback) {
            KEvent immediate = event;
            immediate.type = K_EVENT_CHAR8;
            immediate.keyByte = static_cast<uint8_t>(message.wParam);
            m_callback(&immediate);
        }
        event.type = K_EVENT_CHAR;
        event.character = static_cast<int32_t>(message.wParam);
        break;
    case kmsg::MouseMove:
        event.type = K_EVENT_MOUSEMOVE;
        break;
    case kmsg::MouseWheel:
        event.type = K_EVENT_WHEEL;
        event.wheelDelta = highWord(message.wParam);
        setLastWheelDelta(event.wheelDelta);
        break;
    default:
        // A message found in no row, such as Close or SysKeyDown, leaves the type at K_EVENT_NONE,
        // which deliver tests before it sends the record.
        for (const auto &button : kButtonMessages)
            if (button.message == message.message) {
                event.type = button.type;
                event.button = button.button;
            }
        break;
    }

    int clientX = message.clientX, clientY = message.clientY;
    // Messages without a position, key presses included, take the cursor's current one so that
    // their events carry coordinates too.
    if (!message.hasPosition)
        m_host.clientCursor(clientX, clientY);
    KMouseMapping mapping = getMouseMapping();
    event.message = message.message;
    event.x = cut16(mapWindowToGameCentre(clientX, mapping.offsetX, mapping.scale));
    event.y = cut16(mapWindowToGameCentre(clientY, mapping.offsetY, mapping.scale));
    event.lParam = static_cast<int32_t>(message.lParam);
}

// Sends the record and what goes with it; false when the callback consumed it.
bool KWindowProc::deliver(KEvent &event, int32_t nowMs)
{
    bool touch = isTouchMouseMode();
    if (touch)
        translatePointerEvent(event, m_callback, nowMs);
    // The callback gets a press before the double click, so code that handles only presses still
    // sees the second one. Its answer to that press is ignored; the answer to the double click
    // decides.
    if (event.type == K_EVENT_DOUBLECLICK) {
        KEvent press = event;
        press.type = K_EVENT_MOUSEDOWN;
        m_callback(&press);
    }
    if (event.type == K_EVENT_NONE)
        return true;
    if (!m_callback(&event))
        return false;
    if (touch)
        translateTouchEvent(event, m_callback);
    return true;
}

intptr_t KWindowProc::handle(const KNativeMessage &message, int32_t nowMs)
{
    if (!m_hook || m_hook(m_host.nativeHandle(), message.message, message.wParam, message.lParam)) {
        KEvent event;
        fillEvent(event, message);
        // Returning here also skips the follow-up work: a consumed right-button release produces
        // no context menu.
        if (m_callback && !deliver(event, nowMs))
            return 0;
    }
    return windowHandling(message, nowMs);
}

intptr_t KWindowProc::windowHandling(const KNativeMessage &message, int32_t nowMs)
{
    switch (message.message) {
    case kmsg::Destroy:
    case kmsg::Close:
        m_quit = true;
        return 1;
    case kmsg::NcMouseMove:
        if (!m_host.isFullScreenMode()) {
            if (isSystemCursorHidden())
                m_host.setSystemCursorShown(true);
            m_cursorShownOverFrame = true;
        }
        break;
    case kmsg::MouseMove:
        // Undoes the NcMouseMove case once the pointer is back inside, but only with focus;
        // otherwise the mark stays for a later move or for hideCursorShownOverFrame.
        if (!m_host.isFullScreenMode() && m_cursorShownOverFrame && m_host.hasFocus()) {
            if (isSystemCursorHidden())
                m_host.setSystemCursorShown(false);
            m_cursorShownOverFrame = false;
        }
        break;
    default:
        break;
    }
    return defaultHandling(message, nowMs);
}

intptr_t KWindowProc::defaultHandling(const KNativeMessage &message, int32_t nowMs)
{
    // The system answers a right-button release with a context-menu request.
    if (message.message == kmsg::RButtonUp) {
        KNativeMessage menu;
        menu.message = kmsg::ContextMenu;
        menu.lParam = message.lParam;
        menu.hasPosition = message.hasPosition;
        menu.clientX = message.clientX;
        menu.clientY = message.clientY;
        // Goes back through handle so that the hook and the callback see the menu request as well.
        // The recursion ends after one level because ContextMenu is not RButtonUp, and the copied
        // position keeps the event at the point of release.
        handle(menu, nowMs);
    }
    return 0;
}
