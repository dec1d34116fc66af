// Saving and loading the game container. The profile's save tree has a
// profile root (what all chapters share: timer, game mode, dialogs, the
// global scene) and one branch per chapter ("<chapter>/Root": the active
// scenes, every loaded top scene, inventory, HUD, hints, scene cursor,
// minigames, sound). The scenes restore themselves from the tree as their
// files are read; the container restores its own keepers and the scenes
// that were on screen.
#include "engine/core/log.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/logged_name.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/dialogs/MapDialogBase.h"
#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/flow/profile_files.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/CProfilePatcherBase.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/scene/CContainerState.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/media/sound/CSoundController.h"

namespace QVGame {

using QVCommon::CDataContainer;

namespace {

const wchar_t kActiveScenesKey[] = L"ActiveScenes";
const wchar_t kVisitedNode[] = L"VisitedScenes";
const wchar_t kActiveDialogKey[] = L"ActiveDialog";
const wchar_t kReopenedDialog[] = L"TutorialAsk";
// Achievement events of a chapter's start.
constexpr int kEventFreshStart = 110;
constexpr int kEventNewGameFromSave = 111;
// The container's update step while scenes are restored.
constexpr int kLoadStepMs = 10;

// The cast gives null when there is no controller or it is of another type, so each caller tests
// the result.
QVCommon::CSoundController *SoundController()
{
    return dynamic_cast<QVCommon::CSoundController *>(QVCommon::g_soundController);
}

// For the optional parts, which may be null. The parts SaveParts and LoadParts call directly must
// exist.
void SaveKeeper(QVCommon::CProgressKeeper *keeper, CDataContainer *node)
{
    if (keeper)
        keeper->Save(node);
}

void LoadKeeper(QVCommon::CProgressKeeper *keeper, CDataContainer *node)
{
    if (keeper)
        keeper->Load(node);
}

} // namespace

bool CGameContainer::SaveGame(const std::wstring &saveFile)
{
    // After a fresh start no state exists yet, so the first save creates it for the current
    // chapter. Later saves write into the same tree.
    if (!m_containerState)
        m_containerState = std::make_unique<CContainerState>(m_chapter);
    CDataContainer *profileRoot = m_containerState->GetTree();
    CDataContainer *chapterRoot = m_containerState->GetChapterRoot();
    if (!profileRoot || !chapterRoot)
        return false;
    // LoadGame could not move this file away, so writing would destroy the player's only copy. The
    // test stands before anything in the tree is changed.
    if (saveFile == m_refusedSaveFile) {
        logMessage("[GameContainer::SaveGame] !!! Not writing over %ls, which holds an unreadable save.",
                   saveFile.c_str());
        return false;
    }

    // Each name ends in a semicolon, so scenes Hall and Desk give "Hall;Desk;".
    // RestoreActiveScenes reopens them in this order.
    std::wstring active;
    for (const CScene *scene : m_activeScenes->GetScenes()) {
        if (scene)
            active += scene->GetName() + L";";
    }
    chapterRoot->SetString(kActiveScenesKey, active);
    // Covers every top scene the database reports, not just those on screen, so scenes the player
    // has left keep their progress.
    for (CScene *scene : m_database->GetTopScenes())
        m_containerState->SaveScene(scene);
    // The node is dropped and rebuilt because the tree outlives a save; otherwise names no longer
    // in m_visited would remain.
    profileRoot->RemoveContainer(kVisitedNode);
    CDataContainer *visited = profileRoot->AddContainer(kVisitedNode);
    for (const auto &[name, value] : m_visited)
        visited->SetInt(name, value);
    SaveParts(profileRoot, chapterRoot);
    // Without the removal, a dialog closed since the last save would still be in the tree and open
    // again after loading.
    if (m_activeDialogValid && !m_activeDialog.empty())
        profileRoot->SetString(kActiveDialogKey, m_activeDialog);
    else
        profileRoot->RemoveString(kActiveDialogKey);
    return ProfilesManager::SaveGuardedTree(*profileRoot, saveFile);
}

// Each part must use the same root here as when it is loaded: the chapter's branch for what
// belongs to one chapter, the profile's for what is shared. The minigames and the patcher are
// saved here but loaded by LoadGame itself, at set points in its order.
void CGameContainer::SaveParts(CDataContainer *profileRoot, CDataContainer *chapterRoot)
{
    m_inventory->Save(chapterRoot);
    m_timer.Save(profileRoot);
    m_hud->Save(chapterRoot);
    m_hint->Save(chapterRoot);
    m_sceneCursor->Save(chapterRoot);
    m_gameMode.Save(profileRoot);
    m_minigames->Save(chapterRoot);
    m_book->Save(chapterRoot);
    SaveKeeper(m_map.get(), chapterRoot);
    SaveKeeper(m_guide.get(), profileRoot);
    m_tutorial->Save(profileRoot);
    SaveKeeper(m_achievements.get(), profileRoot);
    SaveKeeper(m_extras.get(), profileRoot);
    SaveKeeper(m_moreGames.get(), profileRoot);
    SaveKeeper(m_collections.get(), profileRoot);
    SaveKeeper(m_console.get(), profileRoot);
    m_patcher->Save(profileRoot);
    if (QVCommon::CSoundController *sound = SoundController())
        sound->Save(chapterRoot);
}

// Runs before the active scenes are restored, so those scenes find the inventory, the game mode
// and the HUD already loaded. The minigames are absent because LoadGame loads them after the
// scenes.
void CGameContainer::LoadParts(CDataContainer *profileRoot, CDataContainer *chapterRoot)
{
    m_inventory->Load(chapterRoot);
    m_timer.Load(profileRoot);
    m_gameMode.Load(profileRoot);
    m_hud->Load(chapterRoot);
    m_hint->Load(chapterRoot);
    m_sceneCursor->Load(chapterRoot);
    m_book->Load(chapterRoot);
    LoadKeeper(m_map.get(), chapterRoot);
    LoadKeeper(m_guide.get(), profileRoot);
    m_tutorial->Load(profileRoot);
    LoadKeeper(m_achievements.get(), profileRoot);
    LoadKeeper(m_extras.get(), profileRoot);
    LoadKeeper(m_moreGames.get(), profileRoot);
    LoadKeeper(m_console.get(), profileRoot);
    LoadKeeper(m_collections.get(), profileRoot);
    if (QVCommon::CSoundController *sound = SoundController())
        sound->Load(chapterRoot);
}

// Called when a save exists but gives no tree. If the move works, the path is free for the next
// save. If it fails, the path is remembered and SaveGame refuses it. The notice is raised in both
// cases.
void CGameContainer::SetAsideUnreadableSave(const std::wstring &saveFile)
{
    // Beside the file, as the profile guard keeps damaged files: the user folder for a profile's save.
    SetAsideFolder damaged(QVCommon::GetDirectoryName(saveFile, true), L"damaged");
    if (damaged.Move(saveFile)) {
        logMessage("[GameContainer::LoadGame] !!! %ls holds no saved game; it is kept in %s and the chapter "
                   "starts afresh.",
                   saveFile.c_str(), damaged.Folder().c_str());
    } else {
        logMessage("[GameContainer::LoadGame] !!! %ls holds no saved game and cannot be set aside; the chapter "
                   "starts afresh and the file is not written over.",
                   saveFile.c_str());
        m_refusedSaveFile = saveFile;
    }
    m_unreadableSaveNotice = true;
}

// Three ways lead through here: a readable save is restored, a readable save begun as a new game
// keeps the profile but resets the chapter, and a missing or unreadable file gives a fresh start.
// In the end either the saved scenes are on screen or the chapter's start scene is opened.
void CGameContainer::LoadGame(const std::wstring &saveFile, bool newGame)
{
    QVCommon::CSoundController *sound = SoundController();
    if (sound && sound->IsAudioAvailable())
        sound->StopAllSounds();
    m_containerState.reset();
    m_transitionActive = 0;
    m_transitionRemaining = 0;

    bool restored = false;
    bool readable = true;
    // The file is read once: a file that holds no tree is set aside.
    auto state = std::make_unique<CContainerState>(m_chapter);
    // An empty path or an absent file is an ordinary fresh start; nothing is set aside and no
    // notice is raised.
    const bool saved = !saveFile.empty() && QVCommon::FileExists(saveFile);
    const bool loaded = saved && state->Load(saveFile);
    if (saved && !loaded)
        SetAsideUnreadableSave(saveFile);
    if (loaded) {
        m_containerState = std::move(state);
        // A container without a chapter takes over the one named in the save. This must precede
        // the lookup of the start scene, which goes by chapter.
        if (m_chapter.empty())
            m_chapter = m_containerState->GetChapter();
        // Reset before the chapter root is fetched, so everything below reads the emptied branch.
        if (newGame)
            m_containerState->ResetChapter();
        CDataContainer *profileRoot = m_containerState->GetTree();
        CDataContainer *chapterRoot = m_containerState->GetChapterRoot();
        readable = profileRoot && chapterRoot;
        if (readable) {
            // The patcher is loaded ahead of the other parts and the scenes.
            m_patcher->Load(profileRoot);
            m_patcher->MarkChanged();
            m_visited.clear();
            if (newGame) {
                // Removed from the tree as well as from memory, so a new game starts with no
                // visited scenes in either place.
                profileRoot->RemoveContainer(kVisitedNode);
            } else if (const CDataContainer *visited = profileRoot->GetContainer(kVisitedNode)) {
                for (const auto &[name, value] : visited->Ints())
                    m_visited[name] = value;
            }
            LoadParts(profileRoot, chapterRoot);
            if (chapterRoot->HasString(kActiveScenesKey))
                restored = RestoreActiveScenes(chapterRoot->GetString(kActiveScenesKey));
            // Loaded once the saved scenes are back on screen, not together with the other parts.
            m_minigames->Load(chapterRoot);
            m_patcher->MarkChanged();
            if (newGame && m_chapter == L"ChapterSE")
                PostAchievement(kEventNewGameFromSave, 0, std::wstring());
            ReadActiveDialog(*profileRoot);
        }
    } else {
        if (sound)
            sound->Load(nullptr);
        m_patcher->MarkChanged();
        m_patcher->MarkChanged();
        PostAchievement(kEventFreshStart, 0, std::wstring());
    }
    // A loaded state that lacks one of its roots ends the load here, before any start scene is
    // opened.
    if (!readable)
        return;

    CController *controller = GetController();
    const CGameDescription *description = controller ? controller->GetGameDescription() : nullptr;
    if (description) {
        m_globalScene = m_database->GetScene(description->GetGlobalScene());
        const std::wstring start = description->GetStartScene(m_chapter);
        // Reached by new and fresh games, and also when the saved list was absent or brought no
        // scene back.
        if (!restored && !start.empty())
            ChangeScene(start, nullptr, nullptr, nullptr);
    }
    // Update shows a ready hint as 0, so 1.0 means the whole reload still lies ahead. Only then is
    // the mode set again, with its reload time and the restart of a live minigame's skip timer;
    // any other fraction leaves the loaded values alone.
    if (m_hint->GetReloadFraction() == 1.0f)
        SetGameMode(m_gameMode.GetParam(CGameMode::kModeId));
}

void CGameContainer::ReadActiveDialog(const CDataContainer &profileRoot)
{
    // Only the tutorial's question is ever left open in a save; another name
    // would open a screen no player reaches (the developers' editor) after
    // every load, so it is forgotten and the next save no longer holds it.
    const std::wstring name = profileRoot.GetString(kActiveDialogKey);
    if (!name.empty() && name != kReopenedDialog) {
        logMessage("[GameContainer::Load] !!! The save reopens \"%s\", which the game never leaves open; it is "
                   "forgotten.",
                   QVCommon::LoggedName(name).c_str());
        m_activeDialog.clear();
        m_activeDialogValid = false;
        return;
    }
    // An empty name ends up here too and marks the dialog as not valid, so the next save removes
    // the key.
    m_activeDialog = name;
    m_activeDialogValid = !m_activeDialog.empty();
}

// Rebuilds the screen in two passes: the list is first filled with all parts but the last, then
// every part is entered in turn through ChangeScene. True means that some scene is on top
// afterwards, not that each saved one was found.
bool CGameContainer::RestoreActiveScenes(const std::wstring &names)
{
    const std::vector<std::wstring> parts = QVCommon::SplitString(names, L";");
    m_activeScenes = std::make_unique<CActiveSceneList>();
    // Written as i + 1 < size because size() - 1 would wrap to a huge number for an empty list.
    // With three parts, i takes the values 0 and 1.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (CScene *scene = m_database->GetScene(parts[i]))
            m_activeScenes->Add(scene);
    }
    // Stays up during the updates in the loop too, so ChangeScene and whatever runs in them can
    // tell a restore from a player's move.
    m_restoringScenes = true;
    for (const std::wstring &name : parts) {
        ChangeScene(name, nullptr, nullptr, nullptr);
        // A whole container step follows each change, so one scene has been updated before the
        // next is entered.
        Update(kLoadStepMs);
    }
    m_restoringScenes = false;
    return GetTopScene() != nullptr;
}

} // namespace QVGame
