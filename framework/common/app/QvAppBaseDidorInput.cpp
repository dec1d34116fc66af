// Input of the application object. The window's callback only queues its
// events; the main loop drains the queue, maps window coordinates to game
// coordinates and routes each event to the application's hooks and to the
// widget manager. A raw message hook sees focus changes and the full-screen
// shortcut before the window does.
#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/core/window_input.h"
#include "engine/texture/kept_textures.h"
#include "engine/window/KNativeMessage.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/CTransformManager.h"
#include "framework/common/ui/Widget.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/common/util/random_and_platform.h"
#include "platform/heap_release.h"
#include "platform/input/keyboard.h"
#include "platform/input/messages.h"

namespace QVCommon {

namespace {

// lParam of an event whose position is already in game coordinates.
constexpr int kSyntheticEvent = -9999;
constexpr int kWheelNotch = 120;
constexpr int kOldestMinimizingOS = 5100;
// The activation state of a window activated by a mouse click.
constexpr uintptr_t kActiveByClick = 2;

// Context menus (12) and the pointer types 101 and 103 would be queued only to
// be ignored, so they are not queued at all.
bool isQueuedType(int type)
{
    switch (type) {
    case K_EVENT_MOUSEMOVE: case K_EVENT_MOUSEUP: case K_EVENT_MOUSEDOWN: case K_EVENT_KEYDOWN: case K_EVENT_KEYUP:
    case K_EVENT_DOUBLECLICK: case K_EVENT_WHEEL: case K_EVENT_ACTIVATED: case K_EVENT_DEACTIVATED: case K_EVENT_CHAR:
    case K_EVENT_POINTER: case kPurgeRequestEvent:
        return true;
    default:
        return false;
    }
}

// What input blocking drops: the player's own mouse and keyboard input.
bool isUserInput(int type)
{
    switch (type) {
    case K_EVENT_MOUSEMOVE: case K_EVENT_MOUSEUP: case K_EVENT_MOUSEDOWN: case K_EVENT_CHAR8: case K_EVENT_KEYDOWN:
    case K_EVENT_KEYUP: case K_EVENT_DOUBLECLICK: case K_EVENT_WHEEL: case K_EVENT_CHAR:
        return true;
    default:
        return false;
    }
}

// Click codes of the widget tree: 1 left, -1 right, 3 middle; 0 for other buttons.
int clickCode(int button)
{
    switch (button) {
    case 1:
        return 1;
    case 2:
        return -1;
    case 3:
        return 3;
    default:
        return 0;
    }
}

// Double clicks: 2 left, -2 right; the middle button has none.
int doubleClickCode(int button)
{
    return button == 1 ? 2 : button == 2 ? -2 : 0;
}

bool insideRange(int value, int limit)
{
    return value >= 0 && value <= limit;
}

} // namespace

bool AppBaseEventCallback(KEvent *event)
{
    QvAppBaseDidor *application = GetAppBase();
    if (application && event && application->IsInputBlocked() && isUserInput(event->type))
        return false;
    if (!application || !event || event->type == K_EVENT_NONE)
        return true;
    if (event->type == K_EVENT_USER) {
        auto *values = static_cast<intptr_t *>(event->payload);
        if (values)
            application->OnEngineMessage(values[0], &values[1], &values[2]);
        return true;
    }
    application->QueueEvent(*event);
    return true;
}

// Every message goes on to the window's own handling. The taskbar's iconic
// thumbnails of the original desktop have no counterpart on this one.
bool AppBaseMessageHook(void *, uint32_t message, uintptr_t wParam, intptr_t)
{
    QvAppBaseDidor *application = GetAppBase();
    if (!application)
        return true;
    switch (message) {
    case kmsg::Activate: {
        uintptr_t state = wParam & 0xFFFF;
        if (state == kmsg::Inactive)
            application->LostFocus();
        else if (state == kmsg::Active || state == kActiveByClick)
            application->GotFocus();
        break;
    }
    case kmsg::SysKeyDown:
        if (wParam == static_cast<uintptr_t>(platform::vk::Return))
            application->SetWindowed(!application->IsWindowed());
        break;
    case kmsg::Command:
        // Alt+Return arrives as the accelerator's command (F10 gives the same
        // one). Return is asked of the messages, not of the keyboard now: the
        // command comes from Return's key-down, and a quick tap is already
        // released on the keyboard when that message is handled.
        if (wParam >> 16 == 1 && (wParam & 0xFFFF) == kmsg::AcceleratorCommand &&
            platform::isVirtualKeyDownAtMessage(platform::vk::Return))
            application->SetWindowed(!application->IsWindowed());
        break;
    default:
        break;
    }
    return true;
}

void QvAppBaseDidor::QueueEvent(const KEvent &event)
{
    if (isQueuedType(event.type))
        m_eventQueue.push_back(event);
}

bool QvAppBaseDidor::ProcessEvents(bool)
{
    if (m_eventQueue.empty())
        return false;
    // Events queued by the handlers are handled in the same call.
    while (!m_eventQueue.empty()) {
        KEvent event = m_eventQueue.front();
        m_eventQueue.pop_front();
        DispatchEvent(event);
    }
    return true;
}

void QvAppBaseDidor::DispatchEvent(const KEvent &event)
{
    const bool synthetic = event.lParam == kSyntheticEvent;
    int x = event.x;
    int y = event.y;
    if (!synthetic) {
        x = static_cast<int>(static_cast<float>(event.x) / m_scaleX + static_cast<float>(m_gameRect.x));
        y = static_cast<int>(static_cast<float>(event.y) / m_scaleY + static_cast<float>(m_gameRect.y));
    }
    CTransformManager *transforms = GetTransformManager();
    const bool touchView = transforms && transforms->IsTouchMode();
    if (touchView) {
        x = static_cast<int>(static_cast<float>(x) + transforms->GetPanX());
        y = static_cast<int>(static_cast<float>(y) + transforms->GetPanY());
    }
    // The play-through robot's clicks off the screen are dropped while it runs unattended.
    if (GetIgnoreFocusLoss() && synthetic && (!insideRange(x, m_screenWidth) || !insideRange(y, m_screenHeight)))
        return;

    WidgetManager *widgets = GetWidgetManager();
    switch (event.type) {
    case K_EVENT_MOUSEMOVE:
        OnMouseMove(x, y);
        if (widgets) {
            widgets->lastInputUpdateCount = widgets->updateCount;
            if (widgets->downButtons) {
                widgets->MouseDrag(x, y);
            } else {
                widgets->mouseIn = true;
                widgets->MouseMove(x, y);
            }
        }
        if (IsTouchPlatform()) {
            if (insideRange(x, m_screenWidth))
                m_mouseX = x;
            if (insideRange(y, m_screenHeight))
                m_mouseY = y;
        } else {
            m_mouseX = x;
            m_mouseY = y;
        }
        // Another window may have changed the pointer's shape.
        if (!HasFocus())
            SetCursor(m_cursorId);
        break;
    case K_EVENT_MOUSEUP:
    case K_EVENT_MOUSEDOWN: {
        if (IsTouchPlatform()) {
            m_mouseX = x;
            m_mouseY = y;
        }
        int code = clickCode(event.button);
        if (code == 0)
            break;
        if (event.type == K_EVENT_MOUSEUP) {
            OnMouseUp(x, y, code);
            if (widgets)
                widgets->MouseUp(x, y, code);
        } else {
            OnMouseDown(x, y, code);
            if (widgets)
                widgets->MouseDown(x, y, code);
        }
        break;
    }
    case K_EVENT_DOUBLECLICK:
        if (int code = doubleClickCode(event.button)) {
            OnMouseUp(x, y, code);
            if (widgets)
                widgets->MouseDown(x, y, code);
        }
        break;
    case K_EVENT_KEYDOWN:
        if (event.lParam == kSyntheticEvent)
            m_injectedKeysDown.insert(virtualKeyOfKeyCode(event.keyCode));
        DispatchKeyDown(event.keyCode);
        break;
    case K_EVENT_KEYUP:
        if (event.lParam == kSyntheticEvent)
            m_injectedKeysDown.erase(virtualKeyOfKeyCode(event.keyCode));
        OnKeyUp(event.keyCode);
        if (widgets)
            widgets->KeyUp(event.keyCode);
        break;
    case K_EVENT_WHEEL:
        if (widgets) {
            widgets->lastInputUpdateCount = widgets->updateCount;
            Widget *target = widgets->focusWidget ? widgets->focusWidget : widgets->overWidget;
            if (target)
                target->MouseWheel(event.wheelDelta / kWheelNotch);
        }
        break;
    case K_EVENT_ACTIVATED:
        if (!m_windowed && widgets)
            widgets->MarkAllDirty();
        GotFocus();
        break;
    case K_EVENT_DEACTIVATED:
        LostFocus();
        break;
    case K_EVENT_CHAR:
        if (widgets)
            widgets->KeyChar(static_cast<wchar_t>(event.character));
        break;
    case K_EVENT_POINTER:
        if (touchView)
            DispatchTouch(event, *transforms);
        break;
    case kPurgeRequestEvent:
        PurgeIdleSprites();
        releaseKeptTextures();
        platform::returnFreeHeapPagesToTheSystem();
        break;
    default:
        break;
    }
}

void QvAppBaseDidor::DispatchKeyDown(int key)
{
    OnKeyDown(key);
    if (InterceptKey(key))
        return;
    if (GetOSVersion() <= kOldestMinimizingOS && (key == K_VK_LWIN || key == K_VK_RWIN) && m_window && !m_windowed)
        m_window->minimize();
    WidgetManager *widgets = GetWidgetManager();
    if (!widgets)
        return;
    widgets->lastInputUpdateCount = widgets->updateCount;
    // Injected events may carry any code; only the table's own indices are marked.
    if (key >= 0 && key < WidgetManager::kKeyCount)
        widgets->keyDown[key] = true;
    if (widgets->focusWidget)
        widgets->focusWidget->KeyDown(key);
}

void QvAppBaseDidor::DispatchTouch(const KEvent &event, CTransformManager &transforms)
{
    switch (event.pointerPhase) {
    case 0:
        if (transforms.IsGestureEnabled())
            transforms.OnTouchDown(event.touchId, event.pointerX, event.pointerY);
        break;
    case 1:
        if (transforms.IsGestureEnabled())
            transforms.OnTouchDown(event.touchId, event.pointerX, event.pointerY);
        transforms.OnTouchMove(0, event.touchIndex, event.pointerX, event.pointerY);
        break;
    case 2:
        transforms.OnTouchUp();
        break;
    default:
        break;
    }
}

void QvAppBaseDidor::InjectEvent(const InjectedEvent &record)
{
    KEvent event{};
    event.type = record.type;
    event.x = record.x;
    event.y = record.y;
    event.button = record.button;
    event.wheelDelta = static_cast<int16_t>(record.wheelDelta);
    event.keyByte = static_cast<uint8_t>(record.scanCode & 0xFF);
    event.virtualKey = record.virtualKey;
    event.message = record.message;
    event.keyCode = record.keyCode;
    event.character = record.character;
    event.lParam = kSyntheticEvent;
    QueueEvent(event);
}

bool QvAppBaseDidor::IsKeyDown(int keyCode)
{
    int virtualKey = virtualKeyOfKeyCode(keyCode);
    return virtualKey != 0 && (platform::isVirtualKeyDown(virtualKey) || m_injectedKeysDown.count(virtualKey) != 0);
}

} // namespace QVCommon
