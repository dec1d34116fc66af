#pragma once
// The play screen as the scene model reaches it: it owns the scene database,
// the active scenes, the inventory, HUD, message bar, tutorial, item window,
// book, achievements, hint cache and sync groups, keeps the held object and
// the open dialog, and answers the scene model's questions. Calls that act
// outside the scene model are recorded in the service trace; it keeps only
// the state the scene model reads back.
#include "framework/game/play/CGameMode.h"
#include "framework/game/scene/CSyncGroups.h"

#include <memory>
#include <string>

namespace QVCommon {
class Graphics;
}

namespace QVGame {

class BlackBarTextBase;
class BookDialogBase;
class CAchievementManagerBase;
class CActiveSceneList;
class CChangeSceneMode;
class CContainerState;
class CEntryBase;
class CHintCache;
class CHudBase;
class CInventory;
class CObject;
class CScene;
class CSceneCursor;
class CSceneDatabase;
class CTaskBase;
class CVariable;
class GetInventoryItemWindowBase;
class MinigameManagerBase;
class TutorialDialogBase;
struct CTransformTransition;

// What the player holds when nothing is held.
inline const std::wstring kNothingHeld = L"empty";

// Something held on the cursor outside the inventory, the tasks and the scene cursor.
class IHeldObject {
public:
    virtual ~IHeldObject() = default;
    virtual void Draw(QVCommon::Graphics *g, float alpha) = 0;
    virtual std::wstring GetName() = 0;
    virtual void Release(bool animated) = 0;
};

class CGameContainer {
public:
    explicit CGameContainer(const std::wstring &chapter = std::wstring(), int gameModeId = 1);
    virtual ~CGameContainer();
    CGameContainer(const CGameContainer &) = delete;
    CGameContainer &operator=(const CGameContainer &) = delete;

    CSceneDatabase *GetDatabase() const { return m_database.get(); }
    CSceneCursor *GetSceneCursor() const { return m_sceneCursor.get(); }
    CActiveSceneList &GetActiveScenes() const { return *m_activeScenes; }
    CInventory *GetInventory() const { return m_inventory.get(); }
    CHudBase *GetHud() const { return m_hud.get(); }
    BlackBarTextBase *GetMessageBar() const { return m_messageBar.get(); }
    TutorialDialogBase *GetTutorialDialog() const { return m_tutorial.get(); }
    GetInventoryItemWindowBase *GetItemWindow() const { return m_itemWindow.get(); }
    // Replaces the item-received window (null closes it).
    void SetItemWindow(GetInventoryItemWindowBase *window);
    BookDialogBase *GetBookDialog() const { return m_book.get(); }
    CAchievementManagerBase *GetAchievementManager() const { return m_achievements.get(); }
    CHintCache *GetHintCache() const { return m_hintCache.get(); }
    MinigameManagerBase *GetMinigameManager() const { return m_minigames.get(); }
    CSyncGroups &GetSyncGroups() { return m_syncGroups; }
    CContainerState *GetContainerState() const { return m_containerState.get(); }
    void SetContainerState(std::unique_ptr<CContainerState> state);
    // Takes the game from the profile's save file (when it exists) before any
    // scene loads: the chapter's branch (emptied for a new game), the file's
    // chapter when the container has none, and the container's own keepers.
    // The scenes restore themselves from it as their files are read.
    void LoadGame(const std::wstring &saveFile, bool newGame);
    // Writes the container's keepers and every loaded top scene into the save
    // tree and the tree to the file; false when the file was not written.
    bool SaveGame(const std::wstring &saveFile);

    const std::wstring &GetChapter() const { return m_chapter; }
    // The difficulty mode, loaded by the id given at construction.
    CGameMode &GetGameMode() { return m_gameMode; }

    IHeldObject *GetHeldObject() const { return m_heldObject; }
    void SetHeldObject(IHeldObject *object) { m_heldObject = object; }
    // Releases the held object (its release with the flag) and forgets it.
    void ReleaseHeldObject(bool animated);

    // The main scene's name; empty when none.
    std::wstring GetCurrentSceneName() const;
    // What the player holds: the held object, the inventory's cursor item,
    // the active task's or the scene object on the pointer; "empty" when nothing.
    std::wstring GetCursorItemName() const;
    // Returns whatever is held to where it came from.
    void ClearCursor(bool animated);
    void OnWrongClick(int x, int y);
    CObject *FindObject(const std::wstring &path) const;
    CVariable *FindVariable(const std::wstring &path) const;
    void SetVariable(const std::wstring &path, int value);
    CTaskBase *GetActiveTask() const;
    int GetPanelItemCount(const std::wstring &name) const;
    // False while the top scene is a close-up whose objects are busy.
    bool CanLeaveScene() const;
    bool CanShowMap() const;
    void ReturnToPreviousScene();
    // Opens the named scene (a close-up over the current ones, a top scene in
    // their place); the scene or null.
    CScene *ChangeScene(const std::wstring &name, const CTransformTransition *opened,
                        const CTransformTransition *below, const CChangeSceneMode *mode);
    int PostProgressEvent(int sourceType, CEntryBase *entry, const std::wstring &name, int kind);
    void ShowHud(bool show, int ms);
    void ShowDialog(const std::wstring &name, const std::wstring &text);
    void OnDialogResult();
    bool IsDialogOpen() const { return m_dialogOpen; }
    const std::wstring &GetActiveDialog() const { return m_activeDialog; }
    void ShowBookFlying(const std::wstring &record, bool flag);
    bool IsBookFlyingOpen() const { return m_bookFlyingOpen; }
    void CloseBookFlying() { m_bookFlyingOpen = false; }
    bool IsMapOpen() const { return mapOpen; }
    void NotifyHintCache(CEntryBase *entry, int kind, const std::wstring &path, bool value);
    void NotifyHintTargets(CEntryBase *entry, int kind, const std::wstring &path, const std::wstring &value);

    bool mapOpen = false;

private:
    std::wstring m_chapter;
    CGameMode m_gameMode;
    std::unique_ptr<CSceneDatabase> m_database;
    std::unique_ptr<CSceneCursor> m_sceneCursor;
    std::unique_ptr<CActiveSceneList> m_activeScenes;
    std::unique_ptr<CInventory> m_inventory;
    std::unique_ptr<CHudBase> m_hud;
    std::unique_ptr<BlackBarTextBase> m_messageBar;
    std::unique_ptr<TutorialDialogBase> m_tutorial;
    std::unique_ptr<GetInventoryItemWindowBase> m_itemWindow;
    std::unique_ptr<BookDialogBase> m_book;
    std::unique_ptr<CAchievementManagerBase> m_achievements;
    std::unique_ptr<CHintCache> m_hintCache;
    std::unique_ptr<MinigameManagerBase> m_minigames;
    std::unique_ptr<CContainerState> m_containerState;
    CSyncGroups m_syncGroups;
    IHeldObject *m_heldObject = nullptr;
    bool m_dialogOpen = false;
    std::wstring m_activeDialog;
    bool m_bookFlyingOpen = false;
};

} // namespace QVGame
