/*
 * Runs one scene object: picks which of its states is current, fades between two of them, and
 * turns input and video reports into events that start actions. Init data arrives through the Add
 * methods, then FinishLoad chooses the first current state. After that Update and Draw walk the
 * object and its children, while the Mouse methods run events with the name of the held item as
 * argument. A null current state is allowed throughout: the object then draws nothing of its own
 * and counts as disabled. Save and Load recurse through the same tree, grouped by kind.
 */
#include "framework/game/scene/CObject.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CEvent.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/scene_sound.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CSyncGroups.h"
#include "framework/game/scene/object_state_media.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <algorithm>

namespace QVGame {

using QVCommon::CDataContainer;

namespace {

// What the player holds, for event arguments.
std::wstring HeldItemName(const CEntryBase *entry)
{
    // Without a game container the answer is the same name as for an empty hand, so events have a
    // definite argument to compare with.
    const CGameContainer *container = GameContainerOf(entry);
    return container ? container->GetCursorItemName() : std::wstring(kNothingHeld);
}

bool IsClickKind(int kind)
{
    return kind == kEventLeftMouse || kind == kEventRightMouse || kind == kEventLeftMouseDown;
}

bool IsVideoKind(int kind)
{
    return kind == kEventVideoCompleted || kind == kEventVideoStarted || kind == kEventVideoSkipped;
}

bool IsMouseOrVideoKind(int kind)
{
    return IsMouseEventKind(kind) || IsVideoKind(kind);
}

// Works for children, states, actions and variables alike and stops at the first changed keeper;
// an empty list counts as unchanged.
template <typename Keeper> bool AnyChanged(const std::vector<Keeper *> &keepers)
{
    return std::any_of(keepers.begin(), keepers.end(), [](Keeper *keeper) { return keeper->IsChanged(); });
}

// The group node is made only when a keeper in it has changed, so an untouched group leaves no
// trace in the save. Once it is made, each keeper is asked to save and decides itself whether to
// write.
template <typename Keeper>
void SaveAll(const std::vector<Keeper *> &keepers, CDataContainer *node, const wchar_t *group)
{
    if (!AnyChanged(keepers))
        return;
    CDataContainer *groupNode = node->AddContainer(group);
    for (Keeper *keeper : keepers)
        keeper->Save(groupNode);
}

// The counterpart of SaveAll: a missing group means nothing in it had changed, and its keepers
// stay as they are.
template <typename Keeper>
void LoadAll(const std::vector<Keeper *> &keepers, CDataContainer *node, const wchar_t *group)
{
    if (CDataContainer *groupNode = node->GetContainer(group)) {
        for (Keeper *keeper : keepers)
            keeper->Load(groupNode);
    }
}

} // namespace

// List order is both drawing order and, read backwards, click order. The sort must be stable so
// that equal layers keep their order: layers 2, 0, 2 become 0, 2, 2 with the first 2 still below
// the second. A later change of state or layer moves nothing until this runs again.
void SortObjectsByLayer(std::vector<CObject *> &objects)
{
    std::stable_sort(objects.begin(), objects.end(),
                     [](const CObject *a, const CObject *b) { return a->GetLayer() < b->GetLayer(); });
    for (CObject *object : objects)
        object->SortChildrenByLayer();
}

CObject::CObject(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database)
    : CNamedEntryBase(fullName, parent, database)
{
}

CObject::~CObject() = default;

// The accessor given to the search hands it the child list at each level, and the object itself is
// part of the search.
CObject *CObject::FindObject(const std::wstring &name)
{
    return FindEntryInTree(this, name,
                           [](CObject *object) -> const std::vector<CObject *> & { return object->m_children; });
}

CObjectState *CObject::FindState(const std::wstring &name) const
{
    return FindEntryByName(m_states, name);
}

CAction *CObject::FindAction(const std::wstring &name) const
{
    return FindEntryByName(m_actions, name);
}

CVariable *CObject::FindVariable(const std::wstring &name) const
{
    return FindEntryByName(m_variables, name);
}

// An index past the end gives null, so asking for state 0 of an object without states is allowed.
CObjectState *CObject::GetStateAt(size_t index) const
{
    return index < m_states.size() ? m_states[index] : nullptr;
}

std::wstring CObject::GetCurrentStateName() const
{
    return m_currentState ? m_currentState->GetName() : std::wstring();
}

// Falls back to the first state's image; the text is empty when the object has no states at all.
std::wstring CObject::GetInventoryImage() const
{
    const CObjectState *state = FindState(L"inventory");
    if (!state)
        state = GetStateAt(0);
    return state ? state->GetImageName() : std::wstring();
}

// Unlike the inventory image, this has no fallback: without a "cursor" state the name is empty.
std::wstring CObject::GetCursorImage() const
{
    const CObjectState *state = FindState(L"cursor");
    return state ? state->GetImageName() : std::wstring();
}

std::wstring CObject::GetFlyingImage() const
{
    const CObjectState *state = FindState(L"flying");
    return state ? state->GetImageName() : std::wstring();
}

// Both values are zeroed first, so the caller gets (0, 0) when there is no current state.
void CObject::GetPosition(float &x, float &y) const
{
    x = y = 0;
    if (m_currentState)
        m_currentState->GetScreenPosition(x, y);
}

int CObject::GetLayer() const
{
    return m_currentState ? m_currentState->GetLayer() : 0;
}

// Also guards against a missing current state, which lets callers use m_currentState without a
// further check after a true answer. The state's own answer takes the enclosing objects into
// account.
bool CObject::IsCurrentStateEnabled() const
{
    return m_currentState && m_currentState->IsEnabled();
}

// Drops the outgoing state so that Update and Draw no longer touch it. The change mark makes the
// object part of the next save.
void CObject::EndCrossFade()
{
    m_crossFade = 0;
    m_remaining = m_fullTime = 0;
    m_previousState = nullptr;
    m_changed = true;
}

// An unknown name, or the name of the state already shown, changes nothing. While a fade runs, a
// request with a time is ignored and one with time 0 goes through: during a 500 ms fade, a change
// over 300 is dropped, a change over 0 replaces the state at once.
void CObject::ChangeState(const std::wstring &name, int ms)
{
    // A negative fade would never end: it counts as none.
    ms = std::max(0, ms);
    if (m_crossFade && ms != 0)
        return;
    CObjectState *state = FindState(name);
    if (!state || (m_currentState && m_currentState->GetName() == name))
        return;
    m_previousState = m_currentState;
    m_currentState = state;
    // The outgoing state is stopped before the new one starts, so its effects and movie are paused
    // before those of the new state begin.
    if (m_previousState)
        m_previousState->Deactivate();
    m_currentState->Activate();
    // A change during a cross-fade has time 0 here and ends the fade at once.
    m_remaining = m_fullTime = ms;
    m_crossFade = 1;
    m_changed = true;
    if (m_remaining == 0)
        EndCrossFade();
    // Listeners are told last, when the new state is current and a zero-time change has already
    // been closed.
    Notify(this, kNoticeObjectStateChanged);
    if (CGameContainer *container = GameContainerOf(this))
        container->NotifyHintTargets(this, 6, GetPathText(), name);
}

void CObject::NotifyEnabledToHints(bool enabled)
{
    if (CGameContainer *container = GameContainerOf(this))
        container->NotifyHintCache(this, 1, GetPathText(), enabled);
}

// The state's own flag and its effective state differ: inside a disabled parent, setting the flag
// leaves the object disabled. Hints about this object are sent in either case, but children are
// looked at only when the effective state has flipped.
void CObject::SetEnabled(bool enabled)
{
    if (!m_currentState)
        return;
    const bool before = m_currentState->IsEnabled();
    m_currentState->SetOwnEnabled(enabled);
    const bool after = m_currentState->IsEnabled();
    NotifyEnabledToHints(after);
    if (after == before)
        return;
    // After disabling, each direct child is reported, since the parent has now disabled it too.
    // After enabling, only children that are now enabled are reported; one with its own flag off
    // has not changed.
    for (CObject *child : m_children) {
        const bool childEnabled = child->IsCurrentStateEnabled();
        if (!after || childEnabled)
            child->NotifyEnabledToHints(childEnabled);
    }
}

// One event starting something does not stop the rest: all events of the kind get their turn and
// their counts are added up.
int CObject::RunEvents(int kind, const std::wstring &argument)
{
    int started = 0;
    for (CEvent *event : m_events) {
        if (event->kind == kind)
            started += event->Fire(argument);
    }
    return started;
}

// A disabled object blocks the event for its whole subtree. Mouse events stay with the object that
// was hit, while other kinds go on to the children, whose started actions are counted as well.
int CObject::FireEvent(int kind, const std::wstring &argument)
{
    if (!IsCurrentStateEnabled())
        return 0;
    int started = RunEvents(kind, argument);
    if (!IsMouseEventKind(kind)) {
        for (CObject *child : m_children)
            started += child->FireEvent(kind, argument);
    }
    return started;
}

// Needs the states to be added already, as it looks them up. An empty initial name takes the first
// state; a name that matches no state leaves the object without a current one.
void CObject::FinishLoad(const std::wstring &displayName, const std::wstring &initialState,
                         const std::wstring &syncWith)
{
    m_displayName = displayName;
    m_currentState = initialState.empty() ? GetStateAt(0) : FindState(initialState);
    if (GetPathText().empty() || syncWith.empty())
        return;
    if (CGameContainer *container = GameContainerOf(this)) {
        // The link test keeps a pair that is already joined from being added a second time.
        CSyncGroups &groups = container->GetSyncGroups();
        if (!groups.AreLinked(GetPathText(), syncWith))
            groups.AddPair(GetPathText(), syncWith);
    }
}

void CObject::SortChildrenByLayer()
{
    SortObjectsByLayer(m_children);
}

// States that are already active are skipped, so this can be called repeatedly without restarting
// their time or movie. It also catches up on states whose Activate came while another scene was on
// top.
void CObject::ActivateCurrentStates()
{
    if (m_currentState && !m_currentState->IsActive())
        m_currentState->Activate();
    for (CObject *child : m_children)
        child->ActivateCurrentStates();
}

// Goes through all states rather than the current one alone, so that no state left active by an
// earlier change keeps running.
void CObject::DeactivateStates()
{
    for (CObjectState *state : m_states) {
        if (state->IsActive())
            state->Deactivate();
    }
    for (CObject *child : m_children)
        child->DeactivateStates();
}

// Marks images and movies as idle and leaves the states themselves untouched; the current state
// stays current.
void CObject::UnloadMedia()
{
    for (CObject *child : m_children)
        child->UnloadMedia();
    for (CObjectState *state : m_states)
        MarkStateMediaIdle(state->GetImage(), state->GetMovie());
}

// The fade clock is advanced first. With 300 ms left and a step of 400 it stops at 0 and the fade
// ends in this same call, so the outgoing state is not updated again. While the fade lasts both
// states are updated, which keeps the outgoing movie moving.
void CObject::Update(int ms)
{
    if (m_remaining > 0)
        m_remaining = std::max(0, m_remaining - ms);
    if (m_remaining == 0 && m_crossFade)
        EndCrossFade();
    if (m_crossFade && m_previousState)
        m_previousState->Update(ms);
    if (m_currentState)
        m_currentState->Update(ms);
    for (CAction *action : m_actions)
        action->Update(ms);
    for (CObject *child : m_children)
        child->Update(ms);
}

// The state's under and over parts enclose the children, so children appear above the object's
// picture but below its over part.
void CObject::Draw(QVCommon::Graphics *g)
{
    if (m_currentState) {
        m_currentState->DrawUnder(g);
        if (!m_crossFade) {
            m_currentState->DrawVisible(g);
        } else if (m_fullTime >= 1) {
            // The share of the fade still to go: with 100 of 400 ms left d is 0.25, so the old
            // state is drawn at 0.25 and the new one at 0.75.
            const float d = static_cast<float>(m_remaining) / static_cast<float>(m_fullTime);
            if (m_previousState)
                m_previousState->DrawWithAlpha(d, g);
            m_currentState->DrawWithAlpha(1.0f - d, g);
        } else {
            // A fade with no length has nothing to divide by; the new state is shown in full.
            m_currentState->DrawWithAlpha(1.0f, g);
        }
    }
    for (CObject *child : m_children)
        child->Draw(g);
    if (m_currentState)
        m_currentState->DrawOver(g);
}

void CObject::DrawState(QVCommon::Graphics *g, const CTransformParams &extra, bool extraOnly, bool noShift,
                        const std::wstring &stateName, int time)
{
    CObjectState *state = stateName.empty() ? m_currentState : FindState(stateName);
    if (state)
        state->DrawAt(g, extra, extraOnly, noShift, time);
}

// Takes a plain function, so the same scan serves for mouse events alone and for mouse or video
// events.
bool CObject::HasEventOfKind(bool (*wanted)(int kind)) const
{
    return std::any_of(m_events.begin(), m_events.end(), [wanted](const CEvent *event) { return wanted(event->kind); });
}

bool CObject::HasMouseEvents() const
{
    return HasEventOfKind(IsMouseEventKind);
}

// Children are searched backwards because the last one is drawn on top. They are asked before the
// object's own events and enabled state are checked, so a child can be hit even outside its
// parent's area.
CObject *CObject::GetObjectAt(int x, int y)
{
    for (auto child = m_children.rbegin(); child != m_children.rend(); ++child) {
        if (CObject *found = (*child)->GetObjectAt(x, y))
            return found;
    }
    // This check has to come before the hit test: a true IsCurrentStateEnabled also proves that
    // m_currentState is not null.
    if (!HasEventOfKind(IsMouseOrVideoKind) || !IsCurrentStateEnabled())
        return nullptr;
    return m_currentState->HitTest(x, y, true) ? this : nullptr;
}

// Unlike GetObjectAt it ignores events and the enabled state, so disabled and purely decorative
// objects can be found. A mode outside 1 to 4 hits nothing.
CObject *CObject::GetObjectAtEx(int x, int y, int mode)
{
    for (auto child = m_children.rbegin(); child != m_children.rend(); ++child) {
        if (CObject *found = (*child)->GetObjectAtEx(x, y, mode))
            return found;
    }
    CObjectState *state = m_currentState;
    if (!state)
        return nullptr;
    bool hit = false;
    switch (mode) {
    case 1:
        hit = state->HitTest(x, y, false);
        break;
    case 2:
        hit = state->HitTest(x, y, true);
        break;
    case 3:
        hit = state->HitTest(x, y, false) && state->GetImage();
        break;
    case 4:
        hit = state->HitTest(x, y, false) && state->HasMovie();
        break;
    default:
        break;
    }
    return hit ? this : nullptr;
}

// The events run first and may change the current state, so the movement goes to whichever state
// is current afterwards.
void CObject::MouseMove(int x, int y)
{
    if (IsCurrentStateEnabled())
        RunEvents(kEventMouseMove, HeldItemName(this));
    if (m_currentState)
        m_currentState->MouseMove(x, y);
}

void CObject::MouseDown(int x, int y, int button, int clicks)
{
    if (m_currentState)
        m_currentState->MouseDown(x, y, button, clicks);
    // Remembers how many actions the press started, because the release must not count as a wrong
    // click if the press already did something. A press on a disabled object leaves 0.
    if (button == 0)
        m_downCount = IsCurrentStateEnabled() ? RunEvents(kEventLeftMouseDown, HeldItemName(this)) : 0;
}

// A left click is wrong only if neither the press nor the release started an action: press 1 and
// release 0 is still a good click. A disabled object starts nothing on release and so also reports
// a wrong click unless the press had started something.
void CObject::MouseUp(int x, int y, int button, int clicks)
{
    if (m_currentState)
        m_currentState->MouseUp(x, y, button, clicks);
    // Taken before the events run, since they may change what is held; the two follow-up calls
    // judge the click by the item it was made with.
    const std::wstring held = HeldItemName(this);
    if (button == 0) {
        const int started = FireEvent(kEventLeftMouse, held);
        if (started == 0 && m_downCount == 0) {
            if (CGameContainer *container = GameContainerOf(this))
                container->OnWrongClick(x, y);
        }
        RefuseHeldItem(held);
        PlayEmptyHandClick(held);
    } else if (button == 1 && IsCurrentStateEnabled()) {
        RunEvents(kEventRightMouse, held);
    }
    m_downCount = 0;
}

void CObject::MouseDrag(int x, int y)
{
    if (m_currentState)
        m_currentState->MouseDrag(x, y);
}

void CObject::MouseEnter()
{
    if (IsCurrentStateEnabled())
        RunEvents(kEventMouseEnter, HeldItemName(this));
}

void CObject::MouseLeave()
{
    if (IsCurrentStateEnabled())
        RunEvents(kEventMouseLeave, HeldItemName(this));
}

namespace {

// Whether a LeftMouse event of the object compares with the name and would accept it.
bool WouldAccept(const std::vector<CEvent *> &events, const std::wstring &name)
{
    for (CEvent *event : events) {
        bool holds = false;
        // Both answers are needed: the event must look at the argument at all, and its comparison
        // must hold for this name. An event that ignores the held item does not count as accepting
        // it.
        if (event->kind == kEventLeftMouse && event->UsesArgument(name, holds) && holds)
            return true;
    }
    return false;
}

} // namespace

// A current state with cursor kind 2 is exempt. In MouseUp this runs after the click's events, so
// the acceptance test sees conditions as those events left them.
void CObject::RefuseHeldItem(const std::wstring &held)
{
    if (m_currentState && m_currentState->GetCursorKind() == 2)
        return;
    if (WouldAccept(m_events, held))
        return;
    if (CGameContainer *container = GameContainerOf(this))
        container->ClearCursor(true);
}

// Sounds only when the hand was empty and a LeftMouse event accepts exactly that, so a click with
// an item stays silent here.
void CObject::PlayEmptyHandClick(const std::wstring &held)
{
    if (held != kNothingHeld || !WouldAccept(m_events, held))
        return;
    if (GetProperty(kPropertyDefaultClickSound) == kNoSoundValue)
        return;
    // The sound is placed by the state's horizontal screen position, or at 0 without a current
    // state.
    float x = 0, y = 0;
    if (m_currentState)
        m_currentState->GetScreenPosition(x, y);
    PlaySceneSound(L"global_item_off", QVCommon::TruncateToInt(x));
}

// The flags choose which causes count and are passed unchanged to the children, so one blocking
// descendant is enough. A modal movie that is hidden, done or not playing does not block.
bool CObject::IsBlocking(int flags) const
{
    const CObjectState *state = m_currentState;
    if ((flags & 1) && state && state->IsVisible() && state->HasMovie() && state->IsMovieModal() &&
        !state->IsMovieDone() && state->IsMoviePlaying())
        return true;
    if ((flags & 2) &&
        std::any_of(m_actions.begin(), m_actions.end(), [](const CAction *action) { return action->IsBlocking(); }))
        return true;
    return std::any_of(m_children.begin(), m_children.end(),
                       [flags](const CObject *child) { return child->IsBlocking(flags); });
}

// The same search as for a blocking movie, but it asks for a nonzero skip mode instead of the
// modal flag.
bool CObject::IsSkippableMoviePlaying() const
{
    const CObjectState *state = m_currentState;
    if (state && state->IsVisible() && state->HasMovie() && state->GetSkipMode() != 0 && !state->IsMovieDone() &&
        state->IsMoviePlaying())
        return true;
    return std::any_of(m_children.begin(), m_children.end(),
                       [](const CObject *child) { return child->IsSkippableMoviePlaying(); });
}

// Conditions are checked with an empty argument, not with the held item, and only this object's
// own click events are considered.
bool CObject::RunClickOperation(int operationKind) const
{
    for (CEvent *event : m_events) {
        if (IsClickKind(event->kind) && event->CheckConditions(std::wstring()) &&
            event->HasActionWithOperation(operationKind))
            return true;
    }
    return false;
}

// Finds the first object in this subtree that the active task points to. The top scene's task is
// preferred, and the nearest scene's is used only when there is none. On a false answer the list
// is empty, as each level clears it on entry and fills it only just before returning true.
bool CObject::CollectTaskHintTargets(std::vector<CObject *> &targets)
{
    targets.clear();
    auto *top = dynamic_cast<CScene *>(GetRoot());
    CScene *nearest = GetParentScene();
    if (!top && !nearest)
        return false;
    const CVariable *hint = FindVariable(L"hint");
    // An integer variable "hint" of -1 takes this object out of the search; its children are still
    // asked.
    const bool skipSelf = hint && hint->type == CVariable::kTypeInt && hint->intValue == -1;
    CTaskBase *task = top ? top->GetActiveTask() : nullptr;
    if (!task && nearest)
        task = nearest->GetActiveTask();
    if (!skipSelf && task) {
        std::vector<CObject *> listed;
        // A list supplied by the task settles the search even if nothing ends up in it, for
        // instance when this object is disabled and the entries are null.
        if (task->CollectHintTargets(this, listed)) {
            if (IsCurrentStateEnabled())
                targets.push_back(this);
            for (CObject *object : listed) {
                if (object)
                    targets.push_back(object);
            }
            return true;
        }
        if (IsCurrentStateEnabled() && task->HasObject(this)) {
            targets.push_back(this);
            return true;
        }
    }
    for (CObject *child : m_children) {
        if (child->CollectTaskHintTargets(targets))
            return true;
    }
    return false;
}

// Looks through the whole subtree, so a change deep inside makes every enclosing object write its
// node, which Load needs as the path down to it.
bool CObject::IsChanged()
{
    return m_changed || AnyChanged(m_children) || AnyChanged(m_states) || AnyChanged(m_actions) ||
           AnyChanged(m_variables);
}

void CObject::Save(CDataContainer *node)
{
    if (!node || !IsChanged())
        return;
    CDataContainer *own = node->AddContainer(GetName());
    // Written even if only a child has changed, because Load takes a missing "CurState" to mean
    // that there was no current state.
    if (m_currentState)
        own->SetString(L"CurState", m_currentState->GetName());
    SaveAll(m_children, own, L"Objects");
    SaveAll(m_states, own, L"States");
    SaveAll(m_actions, own, L"Actions");
    SaveAll(m_variables, own, L"Variables");
}

// An object without a node keeps what the scene file gave it. No state is activated here; that is
// left to ActivateCurrentStates.
void CObject::Load(CDataContainer *node)
{
    CDataContainer *own = node ? node->GetContainer(GetName()) : nullptr;
    if (!own)
        return;
    // A fade is not saved, so one in progress is dropped and the loaded state appears in full.
    m_crossFade = 0;
    m_remaining = m_fullTime = 0;
    m_previousState = nullptr;
    m_currentState = own->HasString(L"CurState") ? FindState(own->GetString(L"CurState")) : nullptr;
    LoadAll(m_children, own, L"Objects");
    LoadAll(m_states, own, L"States");
    LoadAll(m_actions, own, L"Actions");
    LoadAll(m_variables, own, L"Variables");
    // Keeps the restored values in the next save, even if nothing else changes before it.
    m_changed = true;
}

} // namespace QVGame
