/*
 * Runs a list of operations one after another across ticks. Execute checks the conditions, enters
 * the running state and calls Update(0) at once, so operations that need no time are done before
 * it returns. Later Update calls pass their time to the operation at operationIndex and move on
 * when it is done. Past the end, SetState(kFinished) resets the action to idle, and a set restart
 * flag begins another run. Save and Load carry the progress of a running action through the save
 * tree.
 */
#include "framework/game/logic/CAction.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/logic/ScriptTrace.h"

namespace QVGame {

CAction::CAction(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database)
    : CNamedEntryBase(fullName, parent, database)
{
}

CAction::~CAction() = default;

bool CAction::CheckConditions(const std::wstring &argumentText)
{
    return AllConditionsHold(m_conditions, argumentText);
}

bool CAction::UsesArgument(const std::wstring &name)
{
    for (CCondition *condition : m_conditions) {
        if (condition->UsesArgument(name))
            return true;
    }
    for (COperation *operation : m_operations) {
        for (CCondition *condition : operation->GetConditions()) {
            if (condition->UsesArgument(name))
                return true;
        }
    }
    return false;
}

bool CAction::HasOperation(int operationKind) const
{
    for (const COperation *operation : m_operations) {
        if (operation->kind == operationKind)
            return true;
    }
    return false;
}

bool CAction::Execute(const std::wstring &argumentText, int startFlags)
{
    if (state == kRunning)
        return false;
    argument = argumentText;
    flags = startFlags;
    if (!CheckConditions(argument)) {
        // Finishing from idle goes through Reset as well, so a refused start leaves the action
        // idle with its argument cleared.
        SetState(kFinished);
        return false;
    }
    SetState(kRunning);
    Update(0);
    return true;
}

void CAction::Reset()
{
    for (COperation *operation : m_operations) {
        if (operation->state != COperation::kPending)
            operation->ResetToPending();
    }
    argument.clear();
    SetState(kIdle);
}

void CAction::SetState(int newState)
{
    // The listener hears of the change before the state is altered. Finishing a run reports its
    // end once: the Reset that follows moves from finished to idle, which reports nothing.
    if (g_scriptTraceListener && state != newState) {
        if (state == kIdle && newState == kRunning)
            g_scriptTraceListener->ActionStarted(*this);
        else if (state == kRunning)
            g_scriptTraceListener->ActionEnded(*this);
    }
    if (state == kIdle && newState == kRunning) {
        state = kRunning;
        elapsed = 0;
        operationIndex = 0;
        m_changed = true;
    } else if ((state == kIdle || state == kRunning) && newState == kFinished) {
        // The state must be finished before Reset runs, because Reset calls SetState(kIdle) again;
        // were it still running, the end would be reported twice. The action is therefore idle
        // when this branch ends.
        state = kFinished;
        Reset();
        m_changed = false;
    } else if ((state == kRunning || state == kFinished) && newState == kIdle) {
        state = kIdle;
        m_changed = false;
    }
}

void CAction::Update(int ms)
{
    if (state != kRunning)
        return;
    elapsed += ms;
    while (operationIndex >= 0 && static_cast<size_t>(operationIndex) < m_operations.size()) {
        COperation *operation = m_operations[operationIndex];
        // An operation that was already running uses up the tick even if it ends in it: if it
        // needs 20 of 50 ms, the other 30 are not handed on, and the next operation starts on the
        // next tick.
        if (operation->state == COperation::kRunning) {
            operation->Update(ms);
            if (operation->state == COperation::kDone)
                ++operationIndex;
            return;
        }
        // An operation's conditions are checked when its turn comes, so what earlier operations
        // changed can decide whether it is skipped.
        if (!operation->CheckConditions(argument)) {
            operation->Skip();
        } else {
            if (operation->state == COperation::kPending)
                operation->Start();
            operation->Update(0);
            if (operation->state != COperation::kDone)
                return;
        }
        ++operationIndex;
    }
    SetState(kFinished);
    if (!restart)
        return;
    if (m_restarting) {
        // The restarted run finished in no time and asks to restart again:
        // it would recurse without end, so it waits for the next tick,
        // running with no operation left.
        SetState(kRunning);
        // SetState has just set the index to 0, so this must come after it. The next Update then
        // passes over the loop, finishes again and, as restart is still set, starts the new run.
        operationIndex = static_cast<int>(m_operations.size());
        return;
    }
    restart = false;
    m_restarting = true;
    Execute(argument, flags);
    m_restarting = false;
}

void CAction::Save(QVCommon::CDataContainer *node)
{
    if (!m_changed || !node)
        return;
    QVCommon::CDataContainer *own = node->AddContainer(GetName());
    own->SetInt(L"OpIndex", operationIndex);
    if (restart)
        own->SetInt(L"Restart", 1);
    else
        own->RemoveInt(L"Restart");
    if (flags != 0)
        own->SetInt(L"Flags", flags);
    else
        own->RemoveInt(L"Flags");
    if (operationIndex >= 0 && static_cast<size_t>(operationIndex) < m_operations.size())
        m_operations[operationIndex]->Save(own);
}

void CAction::Load(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *own = node ? node->GetContainer(GetName()) : nullptr;
    if (!own)
        return;
    state = kRunning;
    elapsed = 0;
    // The fields are set directly because SetState would put the index back to 0 and report a
    // start. An index outside the list loads no operation, and the next Update finishes the
    // action.
    operationIndex = own->GetInt(L"OpIndex", 0);
    restart = own->GetInt(L"Restart", 0) == 1;
    flags = own->GetInt(L"Flags", 0);
    if (operationIndex >= 0 && static_cast<size_t>(operationIndex) < m_operations.size())
        m_operations[operationIndex]->Load(own);
    m_changed = true;
}

} // namespace QVGame
