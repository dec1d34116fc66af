/*
 * Keeps a tree of hint targets whose states follow the game. Notices update the stored values and
 * conditions, and Refresh then derives from them whether a target is active; some notices retire,
 * resume or activate a target directly. Tick ends suspended targets whose time has run out. A
 * parent takes its state from its children, and finished children stay in the tree until
 * PruneChildren removes them. The whole tree can be saved and loaded, with sibling order and entry
 * paths carried by the node names.
 */
#include "framework/game/play/hints/CCachedHintTarget.h"

#include "engine/core/log.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/CCachedCondition.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cwctype>
#include <string_view>

namespace QVGame {

namespace {

// Saved targets nest only under close-up masks; deeper trees are damage.
constexpr int kMaxSavedDepth = 16;

// Whether the path names the "hint" variable of the object; compared in
// place, as every target hears every variable notice.
constexpr std::wstring_view kHintVariableSuffix = L".hint";

// The length check makes prefix and suffix meet exactly: for Room/Key only Room/Key.hint passes,
// not a longer path that merely starts and ends alike.
bool IsHintVariableOf(const std::wstring &path, const std::wstring &objectPath)
{
    return path.size() == objectPath.size() + kHintVariableSuffix.size() && path.starts_with(objectPath) &&
           path.ends_with(kHintVariableSuffix);
}

// An operand that is not constant is a path whose changes matter; constants are skipped. Nested
// conditions are included.
void CollectOperandPaths(const CCachedCondition &condition, std::vector<std::wstring> &paths)
{
    if (!condition.constant1)
        paths.push_back(condition.argument1);
    if (!condition.constant2)
        paths.push_back(condition.argument2);
    for (const auto &child : condition.children)
        CollectOperandPaths(*child, paths);
}

} // namespace

// Makes a bare target that knows just its path; LoadLevel fills in the rest.
CCachedHintTarget::CCachedHintTarget(const std::wstring &entryPath) : entryPath(entryPath)
{
    SetKind(kHintVariable);
}

CCachedHintTarget::CCachedHintTarget(CGameContainer *container, const std::wstring &scene,
                                     const std::wstring &entryPath, bool enabled, int hintValue, int kind,
                                     const std::wstring &argument)
    : container(container), entryPath(entryPath), enabled(enabled), hintValue(hintValue), scene(scene),
      argument(argument)
{
    SetKind(kind);
}

CCachedHintTarget::~CCachedHintTarget() = default;

// The text is derived from the kind, so the kind has to be changed through here to keep the two in
// step.
void CCachedHintTarget::SetKind(int newKind)
{
    kind = newKind;
    kindText = HintKindName(newKind);
}

void CCachedHintTarget::AddCondition(std::unique_ptr<CCachedCondition> condition)
{
    conditions.push_back(std::move(condition));
}

void CCachedHintTarget::AddChild(std::unique_ptr<CCachedHintTarget> child)
{
    children.push_back(std::move(child));
}

// Clears the timer with every change, so time left from a suspension cannot act on the new state.
// The previous state is left alone.
void CCachedHintTarget::SetState(int newState)
{
    state = newState;
    stateTime = stateFullTime = 0;
}

// Works from the inactive state alone: a suspended target needs Resume, and a done one stays done.
void CCachedHintTarget::Activate()
{
    if (state == kInactive)
        SetState(kActive);
}

// With no time given the target is done at once. Otherwise it is suspended for that time, during
// which Resume can bring it back before Tick ends it.
void CCachedHintTarget::Retire(int ms)
{
    if (ms <= 0) {
        if (state != kDone)
            SetState(kDone);
        return;
    }
    prevState = state;
    // An enabled target with hint value 1 is not suspended and keeps its state.
    if ((state == kInactive || state == kActive) && !(enabled && hintValue == 1)) {
        state = kSuspended;
        stateTime = stateFullTime = ms;
    }
}

void CCachedHintTarget::Resume()
{
    if (state == kSuspended)
        SetState(prevState);
}

void CCachedHintTarget::Tick(int ms)
{
    for (const auto &child : children)
        child->Tick(ms);
    if (stateTime > 0)
        stateTime = std::max(0, stateTime - ms);
    // With 500 ms left, ticks of 200 leave 300, 100 and 0, and the third one ends the target.
    if (stateTime == 0 && state == kSuspended)
        SetState(kDone);
}

bool CCachedHintTarget::HasScene(const std::wstring &name) const
{
    if (scene == name)
        return true;
    return std::any_of(children.begin(), children.end(), [&](const auto &child) { return child->HasScene(name); });
}

// Children that are not active are left out, but the state of this target itself is not checked,
// so the caller has to do that.
CBenderPlayerTarget CCachedHintTarget::Describe(bool withChildren) const
{
    CBenderPlayerTarget description(kind, entryPath, argument);
    if (withChildren) {
        for (const auto &child : children) {
            if (child->state == kActive)
                description.children.push_back(child->Describe(true));
        }
    }
    return description;
}

// Appends to the list without removing duplicates; a path used by several conditions appears
// several times.
void CCachedHintTarget::CollectNoticePaths(std::vector<std::wstring> &paths) const
{
    paths.push_back(entryPath + std::wstring(kHintVariableSuffix));
    for (const auto &condition : conditions)
        CollectOperandPaths(*condition, paths);
    for (const auto &child : children)
        child->CollectNoticePaths(paths);
}

// Goes to the deepest level first. This target is not removed even when done; that is up to its
// owner. Once its last child is gone, Refresh treats it as a target without children.
void CCachedHintTarget::PruneChildren()
{
    for (const auto &child : children)
        child->PruneChildren();
    std::erase_if(children, [](const auto &child) { return child->state == kDone; });
}

// A repeat of the last item found needs no lookup. The pointer leads into the map, so callers copy
// the entry.
const ItemAvailability::Entry *ItemAvailability::Find(const std::wstring &item)
{
    if (m_last != m_items.end() && m_last->first == item)
        return &m_last->second;
    const auto found = m_items.find(item);
    if (found == m_items.end())
        return nullptr;
    m_last = found;
    return &found->second;
}

// An item already present keeps its old entry.
void ItemAvailability::Add(const std::wstring &item, const Entry &entry)
{
    m_last = m_items.emplace(item, entry).first;
}

// Sets argActive by whether the item is on the panel or can be picked up. The entries in known are
// keyed by the item alone, so one instance may serve only refreshes made for the same scene and
// the same panel contents.
void CCachedHintTarget::RefreshItemAvailability(CScene *where, ItemAvailability *known)
{
    if (!container)
        return;
    ItemAvailability::Entry entry;
    if (const ItemAvailability::Entry *cached = known ? known->Find(argument) : nullptr) {
        entry = *cached;
    } else {
        entry.onPanel = !container->FindPanelEntryFor(argument).empty();
        CScene *top = container->GetActiveScenes().GetTop();
        // The top scene comes first; the scene passed in is used just when there is none.
        CScene *context = top ? top : where;
        if (!entry.onPanel && context)
            entry.pickUp = container->FindCapturableObject(context, argument, false);
        if (known)
            known->Add(argument, entry);
    }
    argActive = entry.onPanel;
    if (argActive)
        return;
    CObject *pickUp = entry.pickUp;
    const CObjectState *pickUpState = pickUp ? pickUp->GetCurrentState() : nullptr;
    argActive = pickUpState && pickUpState->IsEnabled();
    // Finding the object is enough to resume, even if its current state is disabled and argActive
    // is therefore false.
    if (pickUp && state == kSuspended)
        Resume();
}

// All conditions must hold, and a target without conditions passes. When the item is available
// they are evaluated with it as argument.
bool CCachedHintTarget::ConditionsHold() const
{
    for (const auto &condition : conditions) {
        if (!(argActive ? condition->EvaluateWithArgument(argument) : condition->Evaluate()))
            return false;
    }
    return true;
}

// Derives the state from the stored values. It never reopens a done target, since Activate needs
// the inactive state.
void CCachedHintTarget::Refresh(CScene *where, ItemAvailability *known)
{
    // Has to come first, because ConditionsHold chooses its way of evaluating by argActive.
    if (kind == kHintUseFromPanel && !argument.empty())
        RefreshItemAvailability(where, known);
    // A variable target needs a hint value of exactly 1, other kinds accept anything but -1. A
    // value of 0 therefore blocks the former and not the latter.
    bool ok = ConditionsHold() && enabled && (kind == kHintVariable ? hintValue == 1 : hintValue != -1);
    if (kind == kHintActiveHo)
        ok = ok && argActive;

    const bool open = state == kInactive || state == kActive || state == kSuspended;
    if (!children.empty()) {
        // Children go first, as the parent's state is read from theirs. With one done and one
        // active, the parent may be active; with one done and one inactive, an active parent falls
        // back to inactive; with all done, it is done too.
        for (const auto &child : children)
            child->Refresh(where, known);
        const bool allDone =
            std::all_of(children.begin(), children.end(), [](const auto &child) { return child->state == kDone; });
        const bool anyActive =
            std::any_of(children.begin(), children.end(), [](const auto &child) { return child->state == kActive; });
        if (allDone) {
            if (open)
                SetState(kDone);
        } else if (ok && anyActive) {
            Activate();
        } else if (state == kActive) {
            SetState(kInactive);
        }
        return;
    }
    // A zoom mask without children has no targets left beneath it, so it is finished.
    if (kind == kHintZoomMask) {
        if (open)
            SetState(kDone);
    } else if (ok) {
        Activate();
    } else if (state == kActive) {
        SetState(kInactive);
    }
}

void CCachedHintTarget::OnGameEvent(CEntryBase *source, int notice, const std::wstring &name, int value)
{
    bool changed = false;
    switch (notice) {
    case kNoticeVariable:
        if (IsHintVariableOf(name, entryPath) && value != hintValue) {
            hintValue = value;
            changed = true;
            // A value of -1 ends a target without children directly; one with children ends when
            // they are all done.
            if (children.empty() && value == -1)
                Retire(0);
        }
        for (const auto &condition : conditions)
            changed = condition->UpdateIntValue(name, value) || changed;
        if (changed)
            Refresh(nullptr);
        break;
    case kNoticeEnabled:
        if (name == entryPath) {
            // Being disabled while its hint value is 1 finishes a childless target, except for the
            // two kinds named here, which end through task and scene notices.
            if (children.empty() && value == 0 && hintValue == 1 && kind != kHintActiveHo &&
                kind != kHintUnvisitedScene)
                Retire(0);
            enabled = value != 0;
            Refresh(nullptr);
        }
        break;
    case kNoticeItem:
        if (name == argument) {
            if (kind == kHintTakeToPanel && value == 1) {
                Retire(0);
            } else if (kind == kHintUseFromPanel && value == 1) {
                Resume();
                argActive = true;
            } else if (kind == kHintUseFromPanel) {
                argActive = false;
                // The item has left the panel. The target gets a period of grace, in which the
                // item's return resumes it, instead of ending at once.
                if (hintValue != 0)
                    Retire(kItemAbsenceMs);
            }
        }
        if (container) {
            // Done for any item, not just the argument, since conditions may count other items.
            for (const auto &condition : conditions)
                changed = condition->UpdatePanelItemCounts(container->GetDatabase()) || changed;
        }
        if (changed)
            Refresh(nullptr);
        break;
    case kNoticeTask:
        if (name == argument) {
            if (kind == kHintRunHo && value == 0) {
                Retire(0);
            } else if (kind == kHintActiveHo && value == 0) {
                argActive = false;
                Retire(0);
            } else if (kind == kHintActiveHo && value == 1) {
                argActive = true;
                // Activated without asking the conditions; a later Refresh can set it back to
                // inactive.
                Activate();
            }
        }
        break;
    case kNoticeMinigame:
        if (name == argument && value == 0 && (kind == kHintRunMinigame || kind == kHintActiveMinigame))
            Retire(0);
        break;
    case kNoticeScene:
        if (name == argument && value == 1 && kind == kHintUnvisitedScene)
            Retire(0);
        break;
    default:
        break;
    }
    // Passed on whatever the state of this target, so children stay up to date under an inactive
    // or done parent.
    for (const auto &child : children)
        child->OnGameEvent(source, notice, name, value);
}

void CCachedHintTarget::OnValueChanged(CEntryBase *source, int notice, const std::wstring &name,
                                       const std::wstring &text)
{
    if (notice == kNoticeVariable || notice == kNoticeObjectState) {
        bool changed = false;
        for (const auto &condition : conditions)
            changed = condition->UpdateStringValue(name, text) || changed;
        if (changed)
            Refresh(nullptr);
    }
    for (const auto &child : children)
        child->OnValueChanged(source, notice, name, text);
}

// Index 7 gives a name starting with 007_. The number keeps siblings with the same entry path
// apart and records their order.
void CCachedHintTarget::SaveAsChild(QVCommon::CDataContainer *parent, int index)
{
    wchar_t prefix[24];
    std::swprintf(prefix, std::size(prefix), L"%03d_", index);
    Save(parent->AddContainer(prefix + entryPath, true));
}

// Values equal to the default are left out, so each omission must match what LoadLevel assumes for
// a missing entry. The entry path is not written here; for children it is in the node name.
void CCachedHintTarget::Save(QVCommon::CDataContainer *node)
{
    node->SetInt(L"HintType", kind);
    if (enabled)
        node->SetInt(L"Enabled", 1);
    if (hintValue != kNoHintValue)
        node->SetInt(L"VarHint", hintValue);
    node->SetString(L"Scene", scene);
    if (!argument.empty())
        node->SetString(L"Arg", argument);
    if (argActive)
        node->SetInt(L"ArgActive", 1);
    if (state != kInactive)
        node->SetInt(L"State", state);
    if (prevState != state)
        node->SetInt(L"PrevState", prevState);
    if (stateTime != 0)
        node->SetInt(L"StateTime", stateTime);
    if (stateFullTime != 0)
        node->SetInt(L"StateFullTime", stateFullTime);
    if (!conditions.empty()) {
        QVCommon::CDataContainer *list = node->AddContainer(L"Conditions", true);
        for (size_t i = 0; i < conditions.size(); ++i) {
            wchar_t name[16];
            std::swprintf(name, std::size(name), L"%02d", static_cast<int>(i));
            conditions[i]->Save(list->AddContainer(name, true));
        }
    }
    if (!children.empty()) {
        QVCommon::CDataContainer *list = node->AddContainer(L"Children", true);
        for (size_t i = 0; i < children.size(); ++i)
            children[i]->SaveAsChild(list, static_cast<int>(i));
    }
}

// Splits 012_Room/Key into 12 and Room/Key. A name such as 3Room, with no underscore after the
// digits, is kept whole.
std::wstring CCachedHintTarget::EntryPathFromNodeName(const std::wstring &nodeName, long long *index)
{
    size_t digits = 0;
    long long number = 0;
    while (digits < nodeName.size() && std::iswdigit(nodeName[digits])) {
        // Further digits are skipped once the number is this large, which prevents an overflow.
        if (number < 1000000000000LL)
            number = number * 10 + (nodeName[digits] - L'0');
        ++digits;
    }
    if (digits > 0 && digits < nodeName.size() && nodeName[digits] == L'_') {
        if (index)
            *index = number;
        return nodeName.substr(digits + 1);
    }
    // Not a name this cache wrote: kept whole, after the numbered ones.
    if (index)
        *index = -1;
    return nodeName;
}

// Sorts by number because text order would put 1000_ before 999_. Names without a number go last,
// in the order they came. The pointers still belong to the list.
std::vector<QVCommon::CDataContainer *> CCachedHintTarget::SavedOrder(const QVCommon::CDataContainer *list)
{
    std::vector<std::pair<long long, QVCommon::CDataContainer *>> keyed;
    for (const auto &[name, child] : list->Children()) {
        long long index = -1;
        EntryPathFromNodeName(name, &index);
        keyed.emplace_back(index < 0 ? LLONG_MAX : index, child.get());
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<QVCommon::CDataContainer *> ordered;
    for (const auto &entry : keyed)
        ordered.push_back(entry.second);
    return ordered;
}

void CCachedHintTarget::Load(QVCommon::CDataContainer *node)
{
    LoadLevel(node, 0);
}

// Conditions and children are added to those already held, so this is meant for a fresh target.
void CCachedHintTarget::LoadLevel(QVCommon::CDataContainer *node, int depth)
{
    SetKind(node->GetInt(L"HintType", kHintVariable));
    enabled = node->GetInt(L"Enabled") == 1;
    hintValue = node->GetInt(L"VarHint", kNoHintValue);
    scene = node->GetString(L"Scene");
    argument = node->GetString(L"Arg");
    argActive = node->GetInt(L"ArgActive") == 1;
    state = node->GetInt(L"State", kInactive);
    // A state outside the known range falls back to inactive, and a bad previous state falls back
    // to the state.
    if (state < kInactive || state > kDone)
        state = kInactive;
    prevState = node->GetInt(L"PrevState", state);
    if (prevState < kInactive || prevState > kDone)
        prevState = state;
    stateTime = std::max(0, node->GetInt(L"StateTime"));
    stateFullTime = std::max(0, node->GetInt(L"StateFullTime"));
    if (QVCommon::CDataContainer *list = node->GetContainer(L"Conditions")) {
        for (const auto &[name, child] : list->Children()) {
            auto condition = std::make_unique<CCachedCondition>();
            condition->Load(child.get());
            conditions.push_back(std::move(condition));
        }
    }
    QVCommon::CDataContainer *list = node->GetContainer(L"Children");
    if (!list)
        return;
    // The target itself is kept with all its values; just the levels below it are dropped.
    if (depth >= kMaxSavedDepth) {
        logMessage("[CCachedHintTarget::Load] !!! Children nested too deep under %ls; ignored", entryPath.c_str());
        return;
    }
    for (QVCommon::CDataContainer *childNode : SavedOrder(list)) {
        auto child = std::make_unique<CCachedHintTarget>(EntryPathFromNodeName(childNode->GetName(), nullptr));
        // Must be set before the recursive call, since deeper levels take their container from
        // this child.
        child->container = container;
        child->LoadLevel(childNode, depth + 1);
        children.push_back(std::move(child));
    }
}

} // namespace QVGame
