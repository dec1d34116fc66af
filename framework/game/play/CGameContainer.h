#pragma once
// The play screen of one chapter. It owns the scene database, the active and
// the leaving scenes, and every in-game part (minigame manager, HUD,
// inventory, scene cursor, hint system, game mode and timer, achievements,
// the in-game dialogs, the profile patcher, the container state of the
// profile's save tree). It offers input to its parts in a fixed order,
// updates and draws them in a fixed order, changes scenes with their
// transitions, saves itself about a second after every third main-scene
// switch, opens in-game dialogs by name, turns progress reports into scene
// and achievement events, and answers what the scene logic, the HUD, the
// hints, the tasks and the robot ask about the play state.
//
// Parts are made through the controller's staff creator (the framework's
// own factory without a controller); a part the factory does not make is
// left out where it is optional and takes the framework's least form where
// the container needs one.
#include "framework/common/ui/StageActor.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/game/dialogs/IGameDialogListener.h"
#include "framework/game/play/CGameMode.h"
#include "framework/game/play/CGameTimer.h"
#include "framework/game/scene/CSyncGroups.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace QVCommon {
class Graphics;
}

namespace QVGame {

class BlackBarTextBase;
class BookDialogBase;
class BookFlyingDialogBase;
class CAchievementManagerBase;
class CActiveSceneList;
class CAction;
class CBenderPlayer;
class CChangeSceneMode;
class CContainerState;
class CEntryBase;
class CGameDialogBase;
class CGameStaffCreatorBase;
class CHint;
class CHintCache;
class CHudBase;
class CInventoryBase;
class CObject;
class CProfilePatcherBase;
class CScene;
class CSceneCursor;
class CSceneDatabase;
class CTaskBase;
class CVariable;
class CInSceneDialogBase;
class GetInventoryItemWindowBase;
class MapDialogBase;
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


// Whether an entry of the list (nulls skipped) has that own name.
bool ContainsEntryNamed(const std::vector<CEntryBase *> &entries, const std::wstring &name);

class CGameContainer : public QVCommon::IMouseTarget,
                       public QVCommon::IKeyTarget,
                       public QVCommon::IUpdateable,
                       public QVCommon::IDrawable,
                       public QVCommon::StageListener,
                       public IGameDialogListener,
                       public QVCommon::ISendMessageTarget {
public:
    // Timings of scene changes and the autosave.
    static constexpr int kMainTransitionMs = 1000;
    static constexpr int kCloseUpTransitionMs = 350;
    static constexpr int kAutosaveDelayMs = 1000;
    static constexpr int kMainSwitchesPerAutosave = 3;
    static constexpr int kMaxReturnSteps = 10;
    static constexpr int kPanelReleaseGuardMs = 250;
    static constexpr int kMouseRefreshPeriod = 50;
    // Hint-cache notice of a scene change; progress sources.
    static constexpr int kNoticeSceneChange = 5;
    enum ProgressSource { kSourceTask = 0, kSourceMinigame = 1, kSourceInSceneDialog = 2 };

    // gameModeId -1: no mode chosen (the hint reload starts at 0).
    explicit CGameContainer(const std::wstring &chapter = std::wstring(), int gameModeId = 1);
    ~CGameContainer() override;
    CGameContainer(const CGameContainer &) = delete;
    CGameContainer &operator=(const CGameContainer &) = delete;

    // Lifecycle.
    void Activate();
    void PauseScenes();
    void ResumeScenes();
    void OnGameStageOpened();
    void OnGameStageClosed();

    // Input, update and drawing.
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void KeyDown(int key) override;
    void KeyUp(int) override {}
    void KeyChar(wchar_t character) override;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void DrawCursorItems(QVCommon::Graphics *g);
    void DrawAchievements(QVCommon::Graphics *g);
    void UpdateHudMode();
    bool IsMenuOpen() const;
    CScene *GetTopScene() const;
    // The game description's global scene, null when it names none or the
    // scene cannot be read.
    CScene *GetGlobalScene() const { return m_globalScene; }
    bool IsTransitionRunning() const { return m_transitionActive != 0; }
    int GetUpdateCount() const { return m_updateCount; }

    // Scene changes, saving and loading.
    // Makes the named scene current: a main scene in place of the current
    // ones, a scene of the list by returning to it, otherwise a close-up over
    // the top. The transitions are the caller's; the scene or null.
    CScene *ChangeScene(const std::wstring &name, const CTransformTransition *opened,
                        const CTransformTransition *below, const CChangeSceneMode *mode);
    bool ReturnToPreviousScene();
    std::wstring GetTopSceneName() const;
    // The main scene's name; empty when none.
    std::wstring GetCurrentSceneName() const;
    // Writes the container's keepers and every loaded top scene into the
    // save tree and the tree to the file; false when it was not written.
    bool SaveGame(const std::wstring &saveFile);
    // Called once after construction. A file that exists but holds no save
    // tree is set aside (never written over), logged, the player told, and
    // the chapter starts fresh.
    void LoadGame(const std::wstring &saveFile, bool newGame);
    // Whether the load found a save file it could not read, for the player
    // to be told once the game is on screen; the notice is cleared by reading it.
    bool TakeUnreadableSaveNotice() { return std::exchange(m_unreadableSaveNotice, false); }
    bool IsAutosavePending() const { return m_autosavePending; }
    int GetMainSwitchCount() const { return m_mainSwitchCount; }
    const std::map<std::wstring, int> &GetVisitedScenes() const { return m_visited; }

    // Dialogs, messages and progress events.
    int ShowDialog(const std::wstring &name, const std::wstring &argument);
    void OnDialogResult(const std::wstring &dialogName, int result, const std::wstring &resultText) override;
    // A dialog reported without a name: forgets the open dialog.
    void OnDialogResult();
    void OnPopped(const std::wstring &name, int result) override;
    void SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;
    int PostProgressEvent(int sourceType, CEntryBase *entry, const std::wstring &name, int kind);
    void ShowMap();
    void ShowGuide();
    void ShowBookFlying(const std::wstring &record, bool flag);
    void ShowTutorial(const std::wstring &step);
    void QueueTutorial(const std::wstring &id, int delayMs);
    void ShowHud(bool show, int ms);
    bool IsHudShown() const;
    bool IsDialogOpen() const { return m_dialogOpen; }
    const std::wstring &GetActiveDialog() const { return m_activeDialog; }
    bool IsActiveDialogValid() const { return m_activeDialogValid; }
    bool IsBookFlyingOpen() const { return m_bookFlyingOpen; }
    // The flying page goes at once.
    void CloseBookFlying();
    // From the map's push to its pop: the scenes below stop rendering live.
    bool IsMapOpen() const { return m_mapOpen; }
    // The in-scene dialog (null closes it); the container owns it.
    void SetInSceneDialog(CInSceneDialogBase *dialog);
    CInSceneDialogBase *GetInSceneDialog() const { return m_inSceneDialog.get(); }

    // Queries and actions of the play state.
    CTaskBase *GetActiveTask() const;
    CObject *FindObject(const std::wstring &path, bool enabledOnly = false) const;
    CVariable *FindVariable(const std::wstring &path) const;
    void SetVariable(const std::wstring &path, int value);
    bool ExecuteAction(const std::wstring &path);
    CObject *FindCapturableObject(CEntryBase *context, const std::wstring &name, bool requireEnabled) const;
    // What the player holds, by the HUD mode; "empty" when nothing.
    std::wstring GetCursorItemName() const;
    bool IsCursorEmpty() const;
    // Returns whatever is held to where it came from.
    void ClearCursor(bool animated);
    void OnWrongClick(int x, int y);
    int GetPanelItemCount(const std::wstring &name) const;
    bool GetPanelItemRect(const std::wstring &name, int &x, int &y, int &w, int &h) const;
    // The names (step log texts) of a scene's hint targets: its kept step
    // list, or a fresh search, with the step-search flags; empty names are
    // left out, and a scene the database lacks has none.
    virtual std::vector<std::wstring> CollectHintTargets(const std::wstring &sceneName, bool keptList, int flags);
    // Whether a target of the top scene's kept steps carries that name.
    bool IsActiveHintTarget(const std::wstring &name);
    // The scenes that hold an active cached hint target.
    void GetHintScenes(std::set<std::wstring> &scenes);
    std::wstring FindPanelEntryFor(const std::wstring &objectName) const;
    void ScrollPanelTo(const std::wstring &itemName);
    bool GetPanelScrollState(bool &canScrollLeft, bool &canScrollRight) const;
    // False while the top scene is a close-up that is busy or plays a movie that holds the input.
    bool CanLeaveScene() const;
    bool CanShowMap() const;
    // Shows or hides the arrows over the main scene's usable exits; the
    // number of arrows shown, 0 before the main scene was first entered.
    int ShowSceneNavigation(bool show);
    void UseHint();
    void NotifyHintCache(CEntryBase *entry, int kind, const std::wstring &path, bool value);
    void NotifyHintTargets(CEntryBase *entry, int kind, const std::wstring &path, const std::wstring &value);
    bool GetMinigameInfo(std::wstring &id, bool &canSkipNow, bool &windowed) const;
    void SkipMinigame();
    int GetGameModeParam(int index);
    // An effect the player can switch off (kEffectSwitchGlints,
    // kEffectSwitchSparkles) shows unless its switch is present and 0.
    bool IsEffectShown(int key) const;
    void SetGameMode(int modeId);
    void DoDeveloperAction(int action);
    void StartBenderPlayer(int enable, int mode, int option);
    // The play-through robot once a developer action made it, else null.
    CBenderPlayer *GetBenderPlayer() const { return m_robot.get(); }
    // Whether a click at the point gets through while the scene cursor is
    // busy (only the HUD's primary button does then).
    bool PassesInputGate(int x, int y) const;

    // Owned parts.
    CSceneDatabase *GetDatabase() const { return m_database.get(); }
    CSceneCursor *GetSceneCursor() const { return m_sceneCursor.get(); }
    CActiveSceneList &GetActiveScenes() const { return *m_activeScenes; }
    CActiveSceneList *GetLeavingScenes() const { return m_leavingScenes.get(); }
    CInventoryBase *GetInventory() const { return m_inventory.get(); }
    CHudBase *GetHud() const { return m_hud.get(); }
    BlackBarTextBase *GetMessageBar() const { return m_messageBar.get(); }
    TutorialDialogBase *GetTutorialDialog() const { return m_tutorial.get(); }
    // The in-scene dialog when it is the item-received window.
    GetInventoryItemWindowBase *GetItemWindow() const;
    // Replaces the item-received window (null closes it).
    void SetItemWindow(GetInventoryItemWindowBase *window);
    BookDialogBase *GetBookDialog() const { return m_book.get(); }
    BookFlyingDialogBase *GetBookFlyingDialog() const { return m_bookFlying.get(); }
    MapDialogBase *GetMapDialog() const { return m_map.get(); }
    CAchievementManagerBase *GetAchievementManager() const { return m_achievements.get(); }
    // The hint system's cache of targets; the hint owns it.
    CHintCache *GetHintCache() const;
    CHint *GetHint() const { return m_hint.get(); }
    MinigameManagerBase *GetMinigameManager() const { return m_minigames.get(); }
    CProfilePatcherBase *GetProfilePatcher() const { return m_patcher.get(); }
    CGameTimer &GetGameTimer() { return m_timer; }
    CSyncGroups &GetSyncGroups() { return m_syncGroups; }
    CContainerState *GetContainerState() const { return m_containerState.get(); }
    void SetContainerState(std::unique_ptr<CContainerState> state);
    const std::wstring &GetChapter() const { return m_chapter; }
    CGameMode &GetGameMode() { return m_gameMode; }
    bool HasCursorModifiers() const { return m_cursorModifiers; }

    IHeldObject *GetHeldObject() const { return m_heldObject; }
    void SetHeldObject(IHeldObject *object) { m_heldObject = object; }
    // Releases the held object (its release with the flag) and forgets it.
    void ReleaseHeldObject(bool animated);

    // Effect switches by key; the owl dialog writes them.
    enum EffectSwitch { kEffectSwitchGlints = 1, kEffectSwitchSparkles = 2 };
    std::map<int, int> effectSwitches;

private:
    // Input.
    // The HUD and its panel get the event by mode and hit code; whether the routing ends.
    bool RouteMoveToHud(int x, int y, bool drag);
    bool RouteDownToHud(int x, int y, int button, int clicks);
    void RouteUpToHud(int x, int y, int button, int clicks);
    void UpdateInputBlock();
    void RefreshMouse();

    // Scene changes.
    void SwitchMainScene(CScene *scene, CScene *top, const CTransformTransition *in,
                         const CTransformTransition *out);
    void OpenCloseUp(CScene *closeUp, CScene *top, const CTransformTransition *in, const CTransformTransition *out,
                     const CChangeSceneMode *mode);
    void ReturnToScene(CScene *target, CScene *top, const CTransformTransition *in,
                       const CTransformTransition *out);
    void StartTransition(int duration);
    void OnSceneChanged();
    // Where a close-up smaller than the screen sits.
    static void PlaceCloseUp(CScene *closeUp, int &x, int &y);

    // Saving and loading.
    void LoadParts(QVCommon::CDataContainer *profileRoot, QVCommon::CDataContainer *chapterRoot);
    void SaveParts(QVCommon::CDataContainer *profileRoot, QVCommon::CDataContainer *chapterRoot);
    // Whether a scene is on screen afterwards.
    bool RestoreActiveScenes(const std::wstring &names);
    // The dialog to reopen after loading, when it is one the game leaves open.
    void ReadActiveDialog(const QVCommon::CDataContainer &profileRoot);
    // Sets a save file that holds no tree aside and keeps the notice for the
    // player.
    void SetAsideUnreadableSave(const std::wstring &saveFile);

    // Dialogs.
    bool PushDialog(const std::wstring &name, CGameDialogBase *dialog);
    void HandlePopped(const std::wstring &name);
    void FireOnTop(int kind, const std::wstring &argument, bool queueOnLeaving);
    void PostAchievement(int code, int value, const std::wstring &text);

    int m_transitionActive = 0;
    int m_transitionRemaining = 0;
    std::wstring m_chapter;
    std::unique_ptr<CSceneDatabase> m_database;
    std::unique_ptr<CActiveSceneList> m_activeScenes;
    std::unique_ptr<CActiveSceneList> m_leavingScenes;
    bool m_drawLeavingFirst = false;
    // Set while a load enters the saved scenes again: the hint cache heard
    // those entries before the save, and the HUD's panel was saved as the
    // player left it after them.
    bool m_restoringScenes = false;
    CScene *m_globalScene = nullptr;
    std::map<std::wstring, int> m_visited;
    std::unique_ptr<CContainerState> m_containerState;
    std::unique_ptr<MinigameManagerBase> m_minigames;
    std::unique_ptr<CHudBase> m_hud;
    std::unique_ptr<CInventoryBase> m_inventory;
    std::unique_ptr<CSceneCursor> m_sceneCursor;
    IHeldObject *m_heldObject = nullptr;
    std::unique_ptr<CInSceneDialogBase> m_inSceneDialog;
    // An in-scene dialog that reported its end; deleted once its own call has returned.
    std::unique_ptr<CInSceneDialogBase> m_retiredInSceneDialog;
    std::unique_ptr<BlackBarTextBase> m_messageBar;
    std::unique_ptr<BookDialogBase> m_book;
    std::unique_ptr<BookFlyingDialogBase> m_bookFlying;
    std::unique_ptr<MapDialogBase> m_map;
    std::unique_ptr<TutorialDialogBase> m_tutorial;
    std::unique_ptr<CGameDialogBase> m_guide;
    std::unique_ptr<CHint> m_hint;
    std::set<std::wstring> m_perFrame;
    CGameTimer m_timer;
    CGameMode m_gameMode;
    std::unique_ptr<CAchievementManagerBase> m_achievements;
    std::unique_ptr<CGameDialogBase> m_extras;
    std::unique_ptr<CGameDialogBase> m_moreGames;
    std::unique_ptr<CGameDialogBase> m_console;
    std::unique_ptr<CBenderPlayer> m_robot;
    std::unique_ptr<CGameDialogBase> m_collections;
    std::unique_ptr<CProfilePatcherBase> m_patcher;
    CSyncGroups m_syncGroups;
    // A save file that could not be read nor set aside: never written over.
    std::wstring m_refusedSaveFile;
    bool m_unreadableSaveNotice = false;
    bool m_activeDialogValid = false;
    std::wstring m_activeDialog;
    bool m_activeDialogReopened = false;
    // Whether the game widget has joined the screen: a question asked before then waits for it.
    bool m_widgetActive = false;
    bool m_dialogOpen = false;
    bool m_bookFlyingOpen = false;
    bool m_mapOpen = false;
    int m_updateCount = 0;
    bool m_cursorModifiers = false;
    int m_mainSwitchCount = 0;
    bool m_autosavePending = false;
    int m_autosaveElapsed = 0;
    int m_sincePanelPress = kPanelReleaseGuardMs;
    bool m_dragging = false;
    bool m_heldAtPress = false;
};

} // namespace QVGame
