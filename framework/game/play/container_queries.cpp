// What the scene logic, the HUD, the hints, the tasks, the minigames and the
// robot ask of the play state, and the small actions they take through the
// container. Every lookup answers null, false, 0 or an empty name when a
// part is missing.
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/robot/CBenderPlayer.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/navigation/CSceneNavigation.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/play/CSceneCursorItem.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/dialogs/MapDialogBase.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/scene/CEntryPath.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CGameAppBase.h"

#include <algorithm>

namespace QVGame {

namespace {

// Lookup kinds of the scene database.
constexpr int kKindObject = 1;
constexpr int kKindVariable = 3;
// Achievement events of hints and skips.
constexpr int kAchievementHintInTask = 101;
constexpr int kAchievementMinigameSkipped = 105;
constexpr int kAchievementHintInScene = 114;

// An empty hand has two spellings, the empty name and kNothingHeld; code that compares item names
// has to allow for both.
bool Holds(const std::wstring &name)
{
    return !name.empty() && name != kNothingHeld;
}

} // namespace

// Entries without a name, and null pointers, fail the cast and are passed over. An empty list
// gives false.
bool ContainsEntryNamed(const std::vector<CEntryBase *> &entries, const std::wstring &name)
{
    return std::any_of(entries.begin(), entries.end(), [&name](const CEntryBase *entry) {
        const auto *named = dynamic_cast<const CNamedEntryBase *>(entry);
        return named && named->GetName() == name;
    });
}

CHintCache *CGameContainer::GetHintCache() const
{
    // Null once the hint is gone while the container is torn down.
    return m_hint ? m_hint->GetCache() : nullptr;
}

// Asks the main scene rather than the top one, so a scene opened above it need not take the task's
// panel and HUD mode away.
CTaskBase *CGameContainer::GetActiveTask() const
{
    const CScene *main = m_activeScenes->GetMain();
    return main ? main->GetActiveTask() : nullptr;
}

// A path that leads nowhere, or to an entry of another type, gives null through the cast. With
// enabledOnly an object that has no current state counts as disabled.
CObject *CGameContainer::FindObject(const std::wstring &path, bool enabledOnly) const
{
    auto *object = dynamic_cast<CObject *>(m_database->FindEntryByPath(path, kKindObject));
    if (object && enabledOnly) {
        const CObjectState *state = object->GetCurrentState();
        if (!state || !state->IsEnabled())
            return nullptr;
    }
    return object;
}

CVariable *CGameContainer::FindVariable(const std::wstring &path) const
{
    return dynamic_cast<CVariable *>(m_database->FindEntryByPath(path, kKindVariable));
}

// An unknown path is ignored without notice; no variable is created for it.
void CGameContainer::SetVariable(const std::wstring &path, int value)
{
    if (CVariable *variable = FindVariable(path))
        variable->SetInt(value);
}

// Splits the path into scene, object and entry and walks down one level at a time, giving false at
// the first gap. True needs both a found action and a successful Execute.
bool CGameContainer::ExecuteAction(const std::wstring &path)
{
    const CEntryPath parts(path);
    if (parts.GetEntryName().empty())
        return false;
    CScene *scene = m_database->GetScene(parts.GetSceneName());
    CObject *object = scene ? scene->FindObject(parts.GetObjectName()) : nullptr;
    CAction *action = object ? object->FindAction(parts.GetEntryName()) : nullptr;
    return action && action->Execute(std::wstring(), 0);
}

// The object qualifies if its capture operation answers true. That operation is run before the
// state is looked at, so a disabled object is asked as well.
CObject *CGameContainer::FindCapturableObject(CEntryBase *context, const std::wstring &name,
                                              bool requireEnabled) const
{
    auto *object = dynamic_cast<CObject *>(m_database->FindEntry(name, context, kKindObject));
    if (!object || !object->RunClickOperation(kOperationCaptureObjectToCursor))
        return nullptr;
    const CObjectState *state = object->GetCurrentState();
    // The conditional binds more loosely than the ||, so the whole test decides between the object
    // and null. Without requireEnabled the state does not matter.
    return !requireEnabled || (state && state->IsEnabled()) ? object : nullptr;
}

// Searches by priority: the held object, then the panel's owner for the current HUD mode, then the
// item on the scene cursor. For example, in mode 2 without a task the panel name is empty, so the
// scene cursor's item is the answer. A mode outside 0 to 3 reports kNothingHeld unless an object
// is held.
std::wstring CGameContainer::GetCursorItemName() const
{
    if (m_heldObject)
        return m_heldObject->GetName();
    const CSceneCursorItem *carried = m_sceneCursor->GetLastItem();
    // An item still flying to or from the pointer does not count as held.
    const std::wstring onPointer = carried && carried->GetFlightState() == CSceneCursorItem::kOnPointer
                                       ? carried->GetObjectName()
                                       : std::wstring(kNothingHeld);
    switch (m_hud->mode) {
    case 0:
    case 1: {
        const std::wstring item = m_inventory->GetCursorItemName();
        return Holds(item) ? item : onPointer;
    }
    case 2:
    case 3: {
        CTaskBase *task = GetActiveTask();
        const std::wstring item = task ? task->GetCursorItemName() : std::wstring();
        return Holds(item) ? item : onPointer;
    }
    default:
        return kNothingHeld;
    }
}

bool CGameContainer::IsCursorEmpty() const
{
    return !Holds(GetCursorItemName());
}

// Empties each place an item can be carried in, without asking which one is in use. With animated
// false the scene cursor's item goes back with a time of 0 instead of 1000.
void CGameContainer::ClearCursor(bool animated)
{
    ReleaseHeldObject(animated);
    // The release must stay on the left of the &&: the other way round, a call without animation
    // would skip it. The panel is brought up only when an item really went back with animation.
    if (m_inventory->ReleaseCursorItem(animated) && animated)
        m_hud->ShowPanelFor(2500);
    if (CSceneCursorItem *carried = m_sceneCursor->GetLastItem())
        carried->ChangeState(CSceneCursorItem::kReturn, animated ? 1000 : 0);
    if (CTaskBase *task = GetActiveTask())
        task->ReleaseCursorItem(animated);
}

void CGameContainer::OnWrongClick(int x, int y)
{
    // Recorded ahead of the tests, so the trace also holds clicks made with an item in hand, which
    // the task is not told about.
    GetServiceTrace().Record(L"Container", L"OnWrongClick", {TraceArg(x), TraceArg(y)});
    if (!IsCursorEmpty())
        return;
    if (CTaskBase *task = GetActiveTask())
        task->OnWrongClick(x, y);
}

// The HUD's count wins when it is not 0. After that an active task has the last word and the
// inventory is not asked: a HUD count of 0 and a task state of 1 give 0, even if the inventory
// holds three.
int CGameContainer::GetPanelItemCount(const std::wstring &name) const
{
    if (const int count = m_hud->GetItemCount(name))
        return count;
    if (CTaskBase *task = GetActiveTask())
        return task->GetItemState(name) == 2 ? 1 : 0;
    return m_inventory->GetItemCount(name);
}

// Same order as GetPanelItemCount: once a task is active its answer is final, also when it is
// false.
bool CGameContainer::GetPanelItemRect(const std::wstring &name, int &x, int &y, int &w, int &h) const
{
    if (m_hud->GetItemRect(name, &x, &y, &w, &h))
        return true;
    if (CTaskBase *task = GetActiveTask())
        return task->GetItemRect(name, x, y, w, h);
    return m_inventory->GetItemRect(name, &x, &y, &w, &h);
}

// Turns hint steps into their log texts. With keptList they come from the hint's own list for the
// scene, otherwise from a search made for this call. An unknown scene gives an empty result, and
// steps without text are left out, so there may be fewer names than steps.
std::vector<std::wstring> CGameContainer::CollectHintTargets(const std::wstring &sceneName, bool keptList, int flags)
{
    std::vector<std::wstring> names;
    CScene *scene = m_database->GetScene(sceneName);
    if (!scene)
        return names;
    HintStepList fresh;
    if (!keptList)
        m_hint->FindHintTargets(scene, fresh, flags);
    for (const CBenderPlayerStep &step : keptList ? m_hint->GetTargets(scene, flags).steps : fresh.steps) {
        std::wstring name = step.LogText();
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

bool CGameContainer::IsActiveHintTarget(const std::wstring &name)
{
    // Stops here because a step whose object name is empty would otherwise match.
    if (name.empty())
        return false;
    const std::vector<CBenderPlayerStep> &steps = m_hint->GetTargets(GetTopScene(), kStepsKept).steps;
    return std::any_of(steps.begin(), steps.end(), [&name](const CBenderPlayerStep &step) {
        // A step with a negative target type does not count, even if its object name fits.
        return step.targetType >= 0 && step.object == name;
    });
}

void CGameContainer::GetHintScenes(std::set<std::wstring> &scenes)
{
    scenes = m_hint->GetHintScenes();
}

// Asks the HUD, then the active task or else the inventory. An empty name from the HUD means not
// found and leads on to the next.
std::wstring CGameContainer::FindPanelEntryFor(const std::wstring &objectName) const
{
    std::wstring found = m_hud->FindItemNameOfObject(objectName, false);
    if (!found.empty())
        return found;
    if (CTaskBase *task = GetActiveTask())
        return task->GetItemNameForObject(objectName);
    return m_inventory->FindItemNameOfObject(objectName, false);
}

// The task and the inventory exclude each other here, as in GetPanelScrollState, so the arrows and
// the scrolling refer to the same list.
void CGameContainer::ScrollPanelTo(const std::wstring &itemName)
{
    if (CTaskBase *task = GetActiveTask())
        task->ScrollToItemNamed(itemName);
    else
        m_inventory->ScrollToItemNamed(itemName);
}

bool CGameContainer::GetPanelScrollState(bool &canScrollLeft, bool &canScrollRight) const
{
    if (CTaskBase *task = GetActiveTask())
        return task->GetScrollState(canScrollLeft, canScrollRight);
    return m_inventory->GetScrollState(&canScrollLeft, &canScrollRight);
}

// Only a sub-scene that is blocked or playing a modal movie holds the player. For a main scene, or
// with none, the answer is true, which does not promise that there is a scene to go back to.
bool CGameContainer::CanLeaveScene() const
{
    const CScene *top = GetTopScene();
    return !(top && top->IsSubScene() && (top->IsBlocked() || top->IsModalMoviePlaying()));
}

// The order of the tests matters: a blocked scene refuses before its kind is considered. A
// sub-scene that leaves part of the screen free allows the map at once, while a full-screen one
// needs an open exit, like a main scene.
bool CGameContainer::CanShowMap() const
{
    CScene *top = GetTopScene();
    if (!top)
        return true;
    if (top->IsBlocked())
        return false;
    if (top->IsSubScene() && !top->IsFullScreen())
        return true;
    return top->HasOpenExit();
}

int CGameContainer::ShowSceneNavigation(bool show)
{
    CScene *main = m_activeScenes->GetMain();
    CSceneNavigation *navigation = main ? main->GetNavigation() : nullptr;
    return navigation ? navigation->Show(main, show) : 0;
}

void CGameContainer::UseHint()
{
    CScene *top = GetTopScene();
    QVCommon::Stage *stage = GetStage();
    // Copied before the hint runs, to be compared with the top stage afterwards. A changed name
    // shows that the hint opened a window.
    const std::wstring stageTop = stage ? stage->GetTopName() : std::wstring();
    if (!m_hint->UseHint(top)) {
        // A hint that answered with a window of its own (the game's offer to
        // travel) has not come up empty.
        if (!stage || stage->GetTopName() == stageTop)
            m_messageBar->ShowText(L"MSG_NO_HINT", std::wstring());
        return;
    }
    // Posted only after a hint that worked. The scene's name comes from the top scene fetched at
    // the start, even if the hint has changed scenes since.
    if (const CTaskBase *task = GetActiveTask())
        PostAchievement(kAchievementHintInTask, 0, task->GetName());
    else
        PostAchievement(kAchievementHintInScene, 0, top ? top->GetName() : std::wstring());
}

void CGameContainer::NotifyHintCache(CEntryBase *entry, int kind, const std::wstring &path, bool value)
{
    if (CHintCache *cache = GetHintCache())
        cache->OnGameEvent(entry, kind, path, value ? 1 : 0);
}

void CGameContainer::NotifyHintTargets(CEntryBase *entry, int kind, const std::wstring &path,
                                       const std::wstring &value)
{
    // The trace is written first, so it holds the notice even when there is no cache to receive
    // it.
    GetServiceTrace().Record(L"HintTargets", L"Notify", {TraceArg(kind), path, value});
    if (CHintCache *cache = GetHintCache())
        cache->OnValueChanged(entry, kind, path, value);
}

// On false the three outputs are left untouched, so callers must test the result before reading
// them.
bool CGameContainer::GetMinigameInfo(std::wstring &id, bool &canSkipNow, bool &windowed) const
{
    if (!m_minigames->HasActiveMinigame())
        return false;
    const MinigameBase *minigame = m_minigames->ActiveMinigame;
    id = minigame->Id;
    canSkipNow = m_minigames->CanSkipActiveNow();
    windowed = minigame->Windowed;
    return true;
}

void CGameContainer::SkipMinigame()
{
    MinigameBase *minigame = m_minigames->HasActiveMinigame() ? m_minigames->ActiveMinigame : nullptr;
    // A skip timer above 0 means the wait is not over. Nothing is posted or charged when any of
    // these tests refuses.
    if (!minigame || !minigame->CanSkip() || minigame->IsWaitingForItem() || minigame->IsFinished() ||
        minigame->SkipTimer > 0)
        return;
    // The name is copied before Skip, which may end the minigame and leave the pointer unusable.
    const std::wstring id = minigame->Id;
    minigame->Skip();
    PostAchievement(kAchievementMinigameSkipped, 0, id);
    // Uses up one skip without going below 0: 3 becomes 2, and 0 stays 0.
    m_gameMode.SetParam(CGameMode::kSkipCount, std::max(0, m_gameMode.GetParam(CGameMode::kSkipCount) - 1));
}

int CGameContainer::GetGameModeParam(int index)
{
    return m_gameMode.GetParam(index);
}

// Effects are shown by default: a key with no entry gives true, and only a stored 0 hides one.
bool CGameContainer::IsEffectShown(int key) const
{
    const auto found = effectSwitches.find(key);
    return found == effectSwitches.end() || found->second != 0;
}

// The mode goes in first because the reload time is read from its parameters. A live minigame then
// starts its skip wait again under the new mode.
void CGameContainer::SetGameMode(int modeId)
{
    m_gameMode.SetMode(modeId);
    m_hint->SetReloadTime(m_gameMode.GetParam(CGameMode::kHintReloadTime));
    if (m_minigames->HasActiveMinigame())
        m_minigames->ActiveMinigame->StartSkipTimer();
    UpdateHudMode();
}

void CGameContainer::DoDeveloperAction(int action)
{
    switch (action) {
    case 0:
        if (m_minigames->HasActiveMinigame())
            m_minigames->ActiveMinigame->SkipTimer = 0;
        // Cleared before the hint so that it is ready, and again afterwards so that the next one
        // need not wait. Going straight to the hint also bypasses the achievement and the message
        // of UseHint.
        m_hint->ClearReload();
        m_hint->UseHint(GetTopScene());
        m_hint->ClearReload();
        break;
    case 2:
        if (m_map)
            m_map->DeveloperAction();
        break;
    case 3:
        if (CTaskBase *task = GetActiveTask())
            task->CompleteAll();
        break;
    case 4:
        if (GetActiveTask())
            StartBenderPlayer(1, 1, 1);
        break;
    case 6:
        // Works as a switch: it starts the robot when none is active and otherwise sends the
        // values that turn it off. Action 7 only starts one.
        if (!m_robot || !m_robot->IsActive())
            StartBenderPlayer(1, 4, 0);
        else
            StartBenderPlayer(0, 0, 0);
        break;
    case 7:
        if (!m_robot || !m_robot->IsActive())
            StartBenderPlayer(1, 1, 1);
        break;
    default:
        break;
    }
}

// The robot is created at the first call and kept. If there is no controller or creator, or it
// makes none, nothing is stored and the next call tries again.
void CGameContainer::StartBenderPlayer(int enable, int mode, int option)
{
    if (!m_robot) {
        CController *controller = GetController();
        CGameStaffCreatorBase *creator = controller ? controller->GetStaffCreator() : nullptr;
        m_robot.reset(creator ? creator->CreateBenderPlayer() : nullptr);
        if (!m_robot)
            return;
        // The robot gets plain pointers, and the container keeps ownership of the hint.
        m_robot->SetContext(this, m_hint.get());
    }
    m_robot->Start(enable, mode, option, std::wstring());
}

} // namespace QVGame
