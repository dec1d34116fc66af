/*
 * Drives one timed step of an action and gives its handlers the arguments and scene entries they
 * work on. SelectHandler maps a kind to a member function; Start then makes the operation running,
 * and Update counts the remaining time down and calls that handler through Perform until the time
 * is used up. Names in arguments are resolved relative to the parent action and cached per
 * operation. The changed flag follows the state, so that Save writes progress for an operation
 * under way and nothing for one that is finished, skipped or reset.
 */
#include "framework/game/logic/COperation.h"

#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/logic/ScriptTrace.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CTrajectory.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <algorithm>
#include <array>

namespace QVGame {

COperation::COperation(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database)
    : CNamedEntryBase(fullName, parent, database)
{
}

COperation::~COperation() = default;

void COperation::ExecuteCustomCode(int elapsed, bool starting, bool finishing)
{
    (void)elapsed;
    (void)starting;
    (void)finishing;
}

void COperation::Perform(int elapsed, bool starting, bool finishing)
{
    // With no handler selected the operation does nothing but still runs out its time in Update.
    if (handler)
        (this->*handler)(elapsed, starting, finishing);
}

namespace {

// Indexed by kind; kinds 0 and 1 share the pause.
constexpr std::array<COperation::Handler, kOperationKindCount> kHandlers = {
    &COperation::RunPause,
    &COperation::RunPause,
    &COperation::RunChangeScene,
    &COperation::RunExecuteAction,
    &COperation::RunExecuteActionEx,
    &COperation::RunExecuteRandomAction,
    &COperation::RunStopAction,
    &COperation::RunActivateTask,
    &COperation::RunCompleteTaskObject,
    &COperation::RunRemoveTaskObject,
    &COperation::RunShowTextMessage,
    &COperation::RunShowTutorialWindow,
    &COperation::RunForbidTutorial,
    &COperation::RunShowGetObjectWindow,
    &COperation::RunAddInventoryItem,
    &COperation::RunRemoveInventoryItem,
    &COperation::RunClearInventory,
    &COperation::RunShowObject,
    &COperation::RunEnableObject,
    &COperation::RunChangeObjectState,
    &COperation::RunChangeVariableValue,
    &COperation::RunCaptureObjectToCursor,
    &COperation::RunClearCursorObject,
    &COperation::RunRunMinigame,
    &COperation::RunPlaySoundSample,
    &COperation::RunStopSoundSample,
    &COperation::RunChangeAmbientStatus,
    &COperation::RunMoveObjectToPosition,
    &COperation::RunMoveObjectByTrajectory,
    &COperation::RunChangeTrajectoryPoint,
    &COperation::RunPlayMusic,
    &COperation::RunSuspendMusic,
    &COperation::RunPostAchievementEvent,
    &COperation::RunCompleteGame,
    &COperation::RunAddBookRecord,
    &COperation::RunShowHud,
    &COperation::RunShowDialog,
    &COperation::RunShowBookFlying,
    &COperation::RunExecuteCustomCode,
    &COperation::RunReadProperty,
    &COperation::RunAdjustSceneSize,
};

// The cached lookup of the five resolvers: a name becomes a full path seen
// from the action and is looked up in the database once; misses are cached
// too unless cacheMisses is false.
template <typename Entry>
Entry *ResolveCached(std::map<std::wstring, Entry *> &cache, const COperation *operation, const std::wstring &name,
                     int pathKind, int lookupKind, bool cacheMisses)
{
    const auto cached = cache.find(name);
    // A stored null counts as a hit, so a cached miss is returned without asking the database
    // again.
    if (cached != cache.end())
        return cached->second;
    const CEntryBase *context = operation->GetParent();
    CSceneDatabase *database = operation->GetDatabase();
    Entry *found = nullptr;
    // An entry of another class than the one asked for is treated like a missing one.
    if (context && database)
        found = dynamic_cast<Entry *>(database->FindEntryByPath(ResolveEntryName(context, name, pathKind), lookupKind));
    if (found || cacheMisses)
        cache[name] = found;
    return found;
}

} // namespace

void COperation::SelectHandler(int operationKind)
{
    // A kind outside the table, such as the initial -1, clears the handler instead of indexing
    // past the end.
    handler = operationKind >= 0 && operationKind < kOperationKindCount ? kHandlers[operationKind] : nullptr;
}

CObject *COperation::ResolveObject(const std::wstring &name)
{
    return ResolveCached(m_objectNames, this, name, 1, kLookupObject, true);
}

CAction *COperation::ResolveAction(const std::wstring &name)
{
    return ResolveCached(m_actionNames, this, name, 2, kLookupAction, true);
}

CVariable *COperation::ResolveVariable(const std::wstring &name)
{
    // Misses are not cached here, unlike in the other four resolvers, so a variable not found now
    // is looked up again on the next call.
    return ResolveCached(m_variableNames, this, name, 2, kLookupVariable, false);
}

CTrajectory *COperation::ResolveTrajectory(const std::wstring &name)
{
    return ResolveCached(m_trajectoryNames, this, name, 1, kLookupTrajectory, true);
}

CTaskBase *COperation::ResolveTask(const std::wstring &name)
{
    return ResolveCached(m_taskNames, this, name, 1, kLookupTask, true);
}

std::wstring COperation::ExpandName(const std::wstring &text)
{
    if (text.find(L'+') == std::wstring::npos)
        return text;
    std::wstring expanded;
    // With a variable n holding 3, and none called door, "door+n" becomes "door3".
    for (const std::wstring &part : QVCommon::SplitString(text, L"+")) {
        const CVariable *variable = ResolveVariable(part);
        expanded += variable ? variable->ValueText() : part;
    }
    return expanded;
}

CObject *COperation::TargetObject(size_t index)
{
    // The owner stands in only when the argument is absent; a name that is given but not found
    // yields null.
    return index < m_arguments.size() ? ResolveObject(GetStringArg(index)) : GetOwnerObject();
}

CAction *COperation::TargetAction(size_t index)
{
    return index < m_arguments.size() ? ResolveAction(GetStringArg(index)) : GetAction();
}

CGameContainer *COperation::Container() const
{
    return m_database ? m_database->GetGameContainer() : nullptr;
}

void COperation::Start()
{
    state = kRunning;
    // A negative time counts as none, or the operation would never end.
    remaining = std::max(0, duration);
    m_changed = true;
}

void COperation::Skip()
{
    // An operation already done is left untouched, including its changed flag.
    if (state == kPending || state == kRunning) {
        state = kDone;
        remaining = 0;
        m_changed = false;
    }
}

void COperation::ResetToPending()
{
    state = kPending;
    remaining = 0;
    m_changed = false;
}

void COperation::Update(int ms)
{
    // The time is lowered before the handler runs, so finishing is already true in the call that
    // uses up the rest. With a duration of 100, Update(0) signals starting with 100 left,
    // Update(60) leaves 40, and another Update(60) stops at 0 and signals finishing. A duration of
    // 0 signals both in the first call.
    if (remaining > 0)
        remaining = remaining - ms < 0 ? 0 : remaining - ms;
    if (state != kRunning)
        return;
    if (ms == 0 && g_scriptTraceListener)
        g_scriptTraceListener->OperationStarted(*this);
    Perform(ms, ms == 0, remaining == 0);
    // Remaining and state are read afresh after the handler: one that raised the remaining time
    // keeps the operation running, and a negative value counts as finished.
    remaining = std::max(0, remaining);
    if (remaining == 0 && (state == kPending || state == kRunning)) {
        // Cleared so that Save writes nothing for a finished operation.
        m_changed = false;
        state = kDone;
    }
}

bool COperation::CheckConditions(const std::wstring &argument)
{
    return AllConditionsHold(m_conditions, argument);
}

int COperation::GetIntArg(size_t index) const
{
    // A missing argument reads as 0, and so does one that Assign stored as text.
    return index < m_arguments.size() ? m_arguments[index]->intValue : 0;
}

std::wstring COperation::GetStringArg(size_t index) const
{
    // The text field is read whatever the type, so an argument that Assign stored as an integer
    // gives an empty text here.
    return index < m_arguments.size() ? m_arguments[index]->textValue : std::wstring();
}

CAction *COperation::GetAction() const
{
    return dynamic_cast<CAction *>(m_parent);
}

CObject *COperation::GetOwnerObject() const
{
    const CAction *action = GetAction();
    // Null when the parent is not an action, or when that action does not belong to an object.
    return action ? dynamic_cast<CObject *>(action->GetParent()) : nullptr;
}

void COperation::Save(QVCommon::CDataContainer *node)
{
    if (!m_changed || !node)
        return;
    // Values equal to the defaults Load falls back on are left out. With time 500, duration 800
    // and 300 left, both OpTime 300 and OpLen 800 are written; with duration 500 only OpTime is.
    if (remaining != 0)
        node->SetInt(L"OpTime", remaining);
    if (duration != time)
        node->SetInt(L"OpLen", duration);
}

void COperation::Load(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    // The operation resumes in the middle: an Update with a non-zero time continues it without
    // signalling starting again.
    state = kRunning;
    // Times from a save that no operation can have: none left, the file's length.
    remaining = std::max(0, node->GetInt(L"OpTime", 0));
    duration = node->GetInt(L"OpLen", time);
    if (duration < 0)
        duration = std::max(0, time);
    // Marks the restored progress as changed, so the next Save writes it again.
    m_changed = true;
}

} // namespace QVGame
