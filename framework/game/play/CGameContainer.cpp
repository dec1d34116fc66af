/*
 * Builds the parts of the play screen, takes them down again, and moves the screen between playing
 * and being covered. The constructor asks the staff creator or the application for each part and
 * puts a base implementation where a needed one comes back null. Activate and the two stage
 * callbacks all work through PauseScenes and ResumeScenes, which act on the same scene list and
 * minigame manager, and the stage callbacks also swap the two sound groups. The remaining methods
 * hand over the in-scene dialog, the container state and the held object, each with its own
 * ownership rule.
 */
#include "framework/game/play/CGameContainer.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/dialogs/BookFlyingDialogBase.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/dialogs/CInSceneDialogBase.h"
#include "framework/game/dialogs/MapDialogBase.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/GetInventoryItemWindowBase.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/robot/CBenderPlayer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/CProfilePatcherBase.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/scene/CContainerState.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

namespace QVGame {

namespace {

// Sound groups of the play screen (mask 1) and of what covers it (mask 2).
constexpr int kPlaySoundGroups = 1;
constexpr int kCoverSoundGroups = 2;

bool IsCollectorsEdition()
{
    CController *controller = GetController();
    return controller && controller->IsCollectorsEdition();
}

// Null when no application is set or when it is not a CGameAppBase, so callers test the result.
CGameAppBase *GameApplication()
{
    return dynamic_cast<CGameAppBase *>(QVCommon::GetAppBase());
}

// Keeps the window answering during the long set-up.
void ProcessWindowMessages()
{
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->ProcessWindowMessages();
}

// The "Game" settings' "CursorModifiers" is on only when it reads as 1.
bool ReadCursorModifiers()
{
    // HasInfo is asked first, so a missing entry counts as off whatever GetInfoInt would return
    // for it. Without a controller or a description the answer is false too.
    CController *controller = GetController();
    const CGameDescription *description = controller ? controller->GetGameDescription() : nullptr;
    return description && description->HasInfo(L"Game", L"CursorModifiers") &&
           description->GetInfoInt(L"Game", L"CursorModifiers") == 1;
}

// A dialog by name that knows its container when it exists.
std::unique_ptr<CGameDialogBase> MakeDialog(const std::wstring &name, IGameDialogListener *listener)
{
    return std::unique_ptr<CGameDialogBase>(CurrentStaffCreator().CreateDialog(name, listener));
}

} // namespace

// Parts receive this container while it is still being built, so a part that looks up another one
// during its own creation finds null for those made further down. Without a controller the timer
// gets null profiles.
CGameContainer::CGameContainer(const std::wstring &chapter, int gameModeId)
    : m_chapter(chapter), m_timer(GetController() ? GetController()->GetProfiles() : nullptr)
{
    CGameStaffCreatorBase &creator = CurrentStaffCreator();
    // The list is made before anything is handed this container, because GetActiveScenes
    // dereferences it without a check.
    m_activeScenes = std::make_unique<CActiveSceneList>();
    m_database = std::make_unique<CSceneDatabase>(this);

    CGameAppBase *application = GameApplication();
    m_minigames.reset(application ? application->CreateMinigameManager() : nullptr);
    if (!m_minigames)
        m_minigames = std::make_unique<MinigameManagerBase>();
    m_minigames->SetContainer(this);

    // The mode is loaded before the hint is made, since the hint takes its reload time at
    // construction. With gameModeId 1 the "Easy" element supplies HintReloadTime; with -1 nothing
    // is loaded and the time stays 0. An id outside the known modes also gives 0, as the
    // parameters are still empty.
    int reloadTime = 0;
    if (gameModeId != -1) {
        m_gameMode.LoadMode(gameModeId);
        reloadTime = m_gameMode.GetParam(CGameMode::kHintReloadTime);
    }
    m_hint.reset(creator.CreateHint(this, reloadTime));
    if (!m_hint)
        m_hint = std::make_unique<CHint>(this, reloadTime);
    m_hint->ClearReload();

    m_hud.reset(creator.CreateHud());
    if (!m_hud)
        m_hud = std::make_unique<CHudBase>();
    m_hud->SetContainer(this);
    m_inventory.reset(creator.CreateInventory(this));
    if (!m_inventory)
        m_inventory = std::make_unique<CInventory>(this);
    m_sceneCursor = std::make_unique<CSceneCursor>(this);
    m_messageBar.reset(creator.CreateBlackBarText());
    if (!m_messageBar)
        m_messageBar = std::make_unique<BlackBarTextBase>();
    ProcessWindowMessages();

    m_book.reset(creator.CreateBookDialog(this));
    if (!m_book)
        m_book = std::make_unique<BookDialogBase>(this);
    m_book->SetGameContainer(this);
    m_bookFlying.reset(creator.CreateBookFlyingDialog(this));
    if (!m_bookFlying)
        m_bookFlying = std::make_unique<BookFlyingDialogBase>(this);
    m_bookFlying->SetGameContainer(this);
    ProcessWindowMessages();
    // The map has no base form to fall back on, so GetMapDialog may return null and its users must
    // check.
    m_map.reset(creator.CreateMapDialog(this));
    if (m_map)
        m_map->SetGameContainer(this);
    ProcessWindowMessages();
    m_tutorial.reset(creator.CreateTutorialDialog(this));
    if (!m_tutorial)
        m_tutorial = std::make_unique<TutorialDialogBase>(this);
    m_tutorial->SetGameContainer(this);

    m_moreGames = MakeDialog(L"MoreGames", this);
    m_collections = MakeDialog(L"Collections", this);

    m_patcher.reset(creator.CreateProfilePatcher(this));
    if (!m_patcher)
        m_patcher = std::make_unique<CProfilePatcherBase>(this);
    ProcessWindowMessages();

    // The guide and the extras are made just for the collector's edition, while achievements are
    // also made in survey mode. Elsewhere these pointers stay null.
    const bool collectors = IsCollectorsEdition();
    if (collectors) {
        m_guide = MakeDialog(L"Guide", this);
        m_extras = MakeDialog(L"Extras", this);
    }
    if (collectors || (application && application->IsSurveyMode())) {
        m_achievements.reset(creator.CreateAchievementManager());
        if (m_achievements)
            m_achievements->SetGameContainer(this);
    }
    ProcessWindowMessages();

    m_cursorModifiers = ReadCursorModifiers();
}

CGameContainer::~CGameContainer()
{
    // Entries report to the container while they go, so the database goes first.
    m_database.reset();
    // From here on GetActiveScenes must not be called, as it would dereference an empty pointer.
    // The explicit resets fix the order: left to the compiler, members would go in reverse order
    // of declaration, and the database, declared near the top, would outlive most of the parts.
    m_activeScenes.reset();
    m_leavingScenes.reset();
    m_containerState.reset();
    m_minigames.reset();
    m_hud.reset();
    m_inventory.reset();
    m_sceneCursor.reset();
    m_inSceneDialog.reset();
    m_messageBar.reset();
    m_book.reset();
    m_bookFlying.reset();
    m_map.reset();
    m_tutorial.reset();
    m_guide.reset();
    m_hint.reset();
    m_perFrame.clear();
    m_achievements.reset();
    m_moreGames.reset();
    m_collections.reset();
    m_extras.reset();
    m_console.reset();
    m_robot.reset();
    m_patcher.reset();
}

// Reopens the remembered dialog once, then brings the scenes into a known state. Pausing first
// matters with a close-up open over the main scene: both are deactivated, and then just the
// close-up's objects resume.
void CGameContainer::Activate()
{
    m_widgetActive = true;
    if (!m_activeDialog.empty() && !m_activeDialogReopened) {
        // Set before ShowDialog, so a nested or later Activate does not open the dialog a second
        // time. The name counts as not valid while ShowDialog runs and as valid again afterwards.
        m_activeDialogReopened = true;
        m_activeDialogValid = false;
        ShowDialog(m_activeDialog, std::wstring());
        m_activeDialogValid = true;
    }
    PauseScenes();
    ResumeScenes();
}

void CGameContainer::PauseScenes()
{
    for (CScene *scene : m_activeScenes->GetScenes()) {
        if (scene)
            scene->DeactivateObjects();
    }
    // The pointer may be null here; it is used only after HasActiveMinigame has answered true, so
    // the order of the two tests must stay.
    MinigameBase *minigame = m_minigames->ActiveMinigame;
    if (m_minigames->HasActiveMinigame() && minigame->IsShown())
        minigame->OnHide();
}

// The condition differs from the one in PauseScenes: pausing hides any active minigame that is
// shown, but resuming shows it only if the manager reports it active in the current scene.
void CGameContainer::ResumeScenes()
{
    m_activeScenes->ResumeTopScene();
    MinigameBase *minigame = m_minigames->ActiveMinigame;
    if (m_minigames->IsActiveInCurrentScene() && !minigame->IsShown())
        minigame->OnShow();
}

void CGameContainer::OnGameStageOpened()
{
    ResumeScenes();
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    // Without an application or a sound manager the scenes still resume and the sounds are left
    // alone. The cover's sounds are paused before those of play resume; OnGameStageClosed does the
    // reverse.
    if (QVCommon::CSoundManagerBase *sounds = application ? application->GetSoundManager() : nullptr) {
        sounds->PauseGroups(kCoverSoundGroups);
        sounds->ResumeGroups(kPlaySoundGroups);
    }
}

void CGameContainer::OnGameStageClosed()
{
    PauseScenes();
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    if (QVCommon::CSoundManagerBase *sounds = application ? application->GetSoundManager() : nullptr) {
        sounds->PauseGroups(kPlaySoundGroups);
        sounds->ResumeGroups(kCoverSoundGroups);
    }
}

// The item window shares one slot with the other in-scene dialogs, so setting it replaces
// whichever is open, and null closes that one as well.
void CGameContainer::SetItemWindow(GetInventoryItemWindowBase *window)
{
    SetInSceneDialog(window);
}

GetInventoryItemWindowBase *CGameContainer::GetItemWindow() const
{
    // Null both when the slot is empty and when it holds another kind of in-scene dialog.
    return dynamic_cast<GetInventoryItemWindowBase *>(m_inSceneDialog.get());
}

void CGameContainer::SetInSceneDialog(CInSceneDialogBase *dialog)
{
    // Takes ownership and deletes the previous dialog at once. The caller must not pass the dialog
    // already held, and a dialog must not replace itself here while one of its own methods still
    // has work to do.
    m_inSceneDialog.reset(dialog);
}

void CGameContainer::SetContainerState(std::unique_ptr<CContainerState> state)
{
    m_containerState = std::move(state);
}

void CGameContainer::ReleaseHeldObject(bool animated)
{
    if (!m_heldObject)
        return;
    // The member is cleared before Release is called, so code reached from Release sees nothing
    // held and cannot release the object twice. The object is not deleted, because the container
    // does not own it.
    IHeldObject *held = m_heldObject;
    m_heldObject = nullptr;
    held->Release(animated);
}

} // namespace QVGame
