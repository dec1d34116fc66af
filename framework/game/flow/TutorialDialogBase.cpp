#include "framework/game/flow/TutorialDialogBase.h"

#include "framework/game/flow/ServiceTrace.h"

#include <algorithm>

namespace QVGame {

void TutorialDialogBase::QueueTutorial(const std::wstring &id, int delayMs)
{
    GetServiceTrace().Record(L"Tutorial", L"QueueTutorial", {id, TraceArg(delayMs)});
    if (IsForbidden(id) || shownSteps.count(id) || (!knownSteps.empty() && !knownSteps.count(id)))
        return;
    if (delayMs <= 0)
        m_queue.push_front({id, delayMs});
    else
        m_queue.push_back({id, delayMs});
}

void TutorialDialogBase::ForbidTutorial(const std::wstring &id)
{
    GetServiceTrace().Record(L"Tutorial", L"ForbidTutorial", {id});
    m_forbidden.insert(id);
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [&](const Pending &p) { return p.id == id; }),
                  m_queue.end());
}

} // namespace QVGame
