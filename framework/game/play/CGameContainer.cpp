#include "framework/game/play/CGameContainer.h"

#include "framework/common/util/file_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/GetInventoryItemWindowBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CHintCache.h"
#include "framework/game/play/CHudBase.h"
#include "framework/game/play/CInventory.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/play/CTaskBase.h"
#include "framework/game/play/play_dialogs.h"
#include "framework/game/scene/CContainerState.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

namespace QVGame {

CGameContainer::CGameContainer(const std::wstring &chapter, int gameModeId)
    : m_chapter(chapter), m_activeScenes(std::make_unique<CActiveSceneList>()),
      m_inventory(std::make_unique<CInventory>()), m_hud(std::make_unique<CHudBase>()),
      m_messageBar(std::make_unique<BlackBarTextBase>()), m_tutorial(std::make_unique<TutorialDialogBase>()),
      m_book(std::make_unique<BookDialogBase>()), m_achievements(std::make_unique<CAchievementManagerBase>()),
      m_hintCache(std::make_unique<CHintCache>()), m_minigames(std::make_unique<MinigameManagerBase>())
{
    m_sceneCursor = std::make_unique<CSceneCursor>(this);
    m_gameMode.LoadMode(gameModeId);
    m_database = std::make_unique<CSceneDatabase>(this);
}

CGameContainer::~CGameContainer()
{
    // Entries report to the container while they go.
    m_database.reset();
}

void CGameContainer::SetItemWindow(GetInventoryItemWindowBase *window)
{
    m_itemWindow.reset(window);
}

void CGameContainer::SetContainerState(std::unique_ptr<CContainerState> state)
{
    m_containerState = std::move(state);
}

void CGameContainer::LoadGame(const std::wstring &saveFile, bool newGame)
{
    m_containerState.reset();
    if (!QVCommon::FileExists(saveFile))
        return;
    m_containerState = std::make_unique<CContainerState>(m_chapter);
    m_containerState->Load(saveFile);
    if (m_chapter.empty())
        m_chapter = m_containerState->GetChapter();
    if (newGame)
        m_containerState->ResetChapter();
    m_sceneCursor->Load(m_containerState->GetChapterRoot());
}

bool CGameContainer::SaveGame(const std::wstring &saveFile)
{
    if (!m_containerState)
        m_containerState = std::make_unique<CContainerState>(m_chapter);
    m_sceneCursor->Save(m_containerState->GetChapterRoot());
    for (CScene *scene : m_database->GetTopScenes())
        m_containerState->SaveScene(scene);
    return m_containerState->GetTree()->Save(saveFile);
}

void CGameContainer::ReleaseHeldObject(bool animated)
{
    if (!m_heldObject)
        return;
    IHeldObject *held = m_heldObject;
    m_heldObject = nullptr;
    held->Release(animated);
}

std::wstring CGameContainer::GetCurrentSceneName() const
{
    const CScene *main = m_activeScenes->GetMain();
    return main ? main->GetName() : std::wstring();
}

std::wstring CGameContainer::GetCursorItemName() const
{
    if (m_heldObject)
        return m_heldObject->GetName();
    if (!m_inventory->GetCursorItem().empty())
        return m_inventory->GetCursorItem();
    if (const CTaskBase *task = GetActiveTask(); task && !task->GetCursorItem().empty())
        return task->GetCursorItem();
    const CSceneCursorItem *carried = m_sceneCursor->GetLastItem();
    if (carried && carried->GetFlightState() == CSceneCursorItem::kOnPointer)
        return carried->GetObjectName();
    return kNothingHeld;
}

void CGameContainer::ClearCursor(bool animated)
{
    ReleaseHeldObject(animated);
    if (m_inventory->ReleaseCursorItem(animated) && animated)
        m_hud->ShowPanelFor(2500);
    if (CTaskBase *task = GetActiveTask())
        task->ReleaseCursorItem(animated);
    if (CSceneCursorItem *carried = m_sceneCursor->GetLastItem())
        carried->ChangeState(CSceneCursorItem::kReturn, animated ? 1000 : 0);
}

void CGameContainer::OnWrongClick(int x, int y)
{
    GetServiceTrace().Record(L"Container", L"OnWrongClick", {TraceArg(x), TraceArg(y)});
}

CObject *CGameContainer::FindObject(const std::wstring &path) const
{
    return dynamic_cast<CObject *>(m_database->FindEntryByPath(path, kLookupObject));
}

CVariable *CGameContainer::FindVariable(const std::wstring &path) const
{
    return dynamic_cast<CVariable *>(m_database->FindEntryByPath(path, kLookupVariable));
}

void CGameContainer::SetVariable(const std::wstring &path, int value)
{
    if (CVariable *variable = FindVariable(path))
        variable->SetInt(value);
}

CTaskBase *CGameContainer::GetActiveTask() const
{
    const CScene *main = m_activeScenes->GetMain();
    return main ? main->GetActiveTask() : nullptr;
}

int CGameContainer::GetPanelItemCount(const std::wstring &name) const
{
    return m_inventory->GetCount(name);
}

bool CGameContainer::CanLeaveScene() const
{
    const CScene *top = m_activeScenes->GetFromTop(0);
    return !(top && top->IsSubScene() && top->IsBlocked());
}

bool CGameContainer::CanShowMap() const
{
    return CanLeaveScene();
}

void CGameContainer::ReturnToPreviousScene()
{
    GetServiceTrace().Record(L"Container", L"ReturnToPreviousScene", {});
    CScene *below = m_activeScenes->GetFromTop(1);
    if (!below)
        return;
    CScene *top = m_activeScenes->Pop();
    if (top)
        top->Leave(nullptr, below->GetName());
    below->ActivateObjects();
}

CScene *CGameContainer::ChangeScene(const std::wstring &name, const CTransformTransition *opened,
                                    const CTransformTransition *below, const CChangeSceneMode *mode)
{
    GetServiceTrace().Record(L"Container", L"ChangeScene", {name});
    CScene *scene = m_database->GetScene(name);
    if (!scene)
        return nullptr;
    CScene *previous = m_activeScenes->GetFromTop(0);
    const std::wstring previousName = previous ? previous->GetName() : std::wstring();
    if (previous && previous != scene)
        previous->Leave(below, name);
    if (!scene->IsSubScene())
        m_activeScenes->Clear();
    if (!m_activeScenes->Contains(scene))
        m_activeScenes->Push(scene);
    if (mode)
        scene->SetChangeSceneMode(*mode);
    scene->Enter(opened, previousName);
    return scene;
}

int CGameContainer::PostProgressEvent(int sourceType, CEntryBase *entry, const std::wstring &name, int kind)
{
    (void)entry;
    GetServiceTrace().Record(L"Container", L"PostProgressEvent", {TraceArg(sourceType), name, TraceArg(kind)});
    return 0;
}

void CGameContainer::ShowHud(bool show, int ms)
{
    m_hud->Show(show, ms < 0 ? 1000 : ms);
}

void CGameContainer::ShowDialog(const std::wstring &name, const std::wstring &text)
{
    GetServiceTrace().Record(L"Container", L"ShowDialog", {name, text});
    m_activeDialog = name;
    m_dialogOpen = true;
}

void CGameContainer::OnDialogResult()
{
    m_activeDialog.clear();
    m_dialogOpen = false;
}

void CGameContainer::ShowBookFlying(const std::wstring &record, bool flag)
{
    GetServiceTrace().Record(L"Container", L"ShowBookFlying", {record, TraceArg(flag)});
    m_bookFlyingOpen = true;
}

void CGameContainer::NotifyHintCache(CEntryBase *entry, int kind, const std::wstring &path, bool value)
{
    m_hintCache->OnGameEvent(entry, kind, path, value ? 1 : 0);
}

void CGameContainer::NotifyHintTargets(CEntryBase *entry, int kind, const std::wstring &path,
                                       const std::wstring &value)
{
    (void)entry;
    GetServiceTrace().Record(L"HintTargets", L"Notify", {TraceArg(kind), path, value});
}

} // namespace QVGame
