/*
 * Runs a scene event as a gate in front of a list of actions. Fire tests the conditions once, then
 * starts the actions in the order they were added, while the two query methods evaluate conditions
 * without starting anything. Actions are held as path references resolved on use, so each loop has
 * to cope with one that yields no action.
 */
#include "framework/game/logic/CEvent.h"

#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/CLogicPointer.h"
#include "framework/game/logic/ScriptTrace.h"
#include "framework/game/scene/scene_vocabulary.h"

namespace QVGame {

CEvent::CEvent(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database)
    : CNamedEntryBase(fullName, parent, database)
{
}

CEvent::~CEvent() = default;

void CEvent::AddAction(std::unique_ptr<CLogicPointer> action)
{
    m_actions.push_back(std::move(action));
}

CAction *CEvent::ActionAt(size_t index)
{
    // The cast gives null both for a path not found and for an entry of another class; the index
    // is not checked here.
    return dynamic_cast<CAction *>(m_actions[index]->Get());
}

bool CEvent::CheckConditions(const std::wstring &argument)
{
    return AllConditionsHold(m_conditions, argument);
}

int CEvent::Fire(const std::wstring &argument)
{
    if (!CheckConditions(argument))
        return 0;
    const int flags = kind == kEventMouseEnter || kind == kEventMouseLeave || kind == kEventMouseMove ? 1 : 0;
    int started = 0;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // An action that does not start is left out of the count and does not hold back the ones
        // after it.
        if (CAction *action = ActionAt(i); action && action->Execute(argument, flags))
            ++started;
    }
    if (g_scriptTraceListener)
        g_scriptTraceListener->EventFired(*this, argument, started);
    return started;
}

bool CEvent::HasActionWithOperation(int operationKind)
{
    for (size_t i = 0; i < m_actions.size(); ++i) {
        CAction *action = ActionAt(i);
        if (action && action->HasOperation(operationKind) && action->CheckConditions(std::wstring()))
            return true;
    }
    return false;
}

bool CEvent::UsesArgument(const std::wstring &name, bool &holds)
{
    holds = false;
    int count = 0;
    for (CCondition *condition : m_conditions) {
        if (condition->UsesArgument(name)) {
            // All of the event's conditions are tested, not just the matching one, and once holds
            // is true later failures leave it true.
            holds = CheckConditions(name) || holds;
            ++count;
        }
    }
    for (size_t i = 0; i < m_actions.size(); ++i) {
        CAction *action = ActionAt(i);
        if (action && action->UsesArgument(name)) {
            holds = action->CheckConditions(name) || holds;
            ++count;
        }
    }
    return count > 0;
}

} // namespace QVGame
