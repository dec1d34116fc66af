/*
 * Keeps received events in arrival order for later lookup by code. Code 112 instead overwrites a
 * single value and is neither traced nor listed, so it cannot swell the list.
 */
#include "framework/game/play/play_dialogs.h"

#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

void CAchievementManagerBase::HandleEvent(int code, int value, const std::wstring &text)
{
    // Every update posts the play time (112): only the latest is kept.
    if (code == 112) {
        m_playTime = value;
        return;
    }
    GetServiceTrace().Record(L"Achievements", L"HandleEvent", {TraceArg(code), TraceArg(value), text});
    m_events.push_back({code, value, text});
}

bool CAchievementManagerBase::ClosePopups(int, int, int, int)
{
    return false;
}

// Returns copies, so a result stays valid while m_events grows.
std::vector<CAchievementManagerBase::Event> CAchievementManagerBase::EventsWithCode(int code) const
{
    std::vector<Event> found;
    for (const Event &event : m_events)
        if (event.code == code)
            found.push_back(event);
    return found;
}

} // namespace QVGame
