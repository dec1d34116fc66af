// Input of the application object. This is the first form: events are
// queued by the window callback and drained by the main loop, which maps
// them to game coordinates and passes focus changes and the pointer position
// on; routing to the widget tree comes with the widgets.
#include "framework/common/app/QvAppBaseDidor.h"

#include "framework/common/app/framework_globals.h"

namespace QVCommon {

namespace {

// lParam of an event whose position is already in game coordinates.
constexpr int kSyntheticEvent = -9999;

bool isQueuedType(int type)
{
    switch (type) {
    case 1: case 2: case 3: case 6: case 7: case 8: case 11: case 12: case 13: case 14:
    case 50: case 100: case 101: case 102: case 103:
        return true;
    default:
        return false;
    }
}

bool isUserInput(int type)
{
    switch (type) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 11: case 50:
        return true;
    default:
        return false;
    }
}

} // namespace

bool AppBaseEventCallback(KEvent *event)
{
    QvAppBaseDidor *application = GetAppBase();
    if (application && event && application->IsInputBlocked() && isUserInput(event->type))
        return false;
    if (!application || !event || event->type == 0)
        return true;
    if (event->type == 107) {
        auto *values = static_cast<intptr_t *>(event->payload);
        if (values)
            application->OnEngineMessage(values[0], &values[1], &values[2]);
        return true;
    }
    application->QueueEvent(*event);
    return true;
}

bool AppBaseMessageHook(void *, uint32_t, uintptr_t, intptr_t)
{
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
    while (!m_eventQueue.empty()) {
        KEvent event = m_eventQueue.front();
        m_eventQueue.pop_front();
        int x = event.x;
        int y = event.y;
        if (event.lParam != kSyntheticEvent) {
            x = static_cast<int>(static_cast<float>(event.x) / m_scaleX + static_cast<float>(m_gameRect.x));
            y = static_cast<int>(static_cast<float>(event.y) / m_scaleY + static_cast<float>(m_gameRect.y));
        }
        switch (event.type) {
        case 1:
            OnMouseMove(x, y);
            m_mouseX = x;
            m_mouseY = y;
            break;
        case 13:
            GotFocus();
            break;
        case 14:
            LostFocus();
            break;
        default:
            break;
        }
    }
    return true;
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

bool QvAppBaseDidor::IsKeyDown(int)
{
    return false; // key state comes with the input routing
}

} // namespace QVCommon
