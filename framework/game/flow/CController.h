#pragma once
// The one controller of the program's flow. It owns the screen factory (the
// staff creator), the game description, the profile list, the main menu and
// the running game; it opens every front-end screen as a named actor on the
// stage, listens to the stage for the actors it pushed, and acts on dialog
// results, profile changes and messages. It starts, shows, saves and leaves
// chapters, answers the game's questions about the selected profile and the
// edition, and keeps the developer flags.
//
// A second constructor makes a controller over a given game description and
// factory without a profile list (tools and tests of the scene model): the
// profile values it is given then stay in the controller and nothing is
// written. The scene model's profile calls are recorded in the service trace.
#include "framework/common/ui/StageActor.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/game/dialogs/IGameDialogListener.h"
#include "framework/game/flow/ProfilesManager.h"

#include <memory>
#include <string>

namespace QVGame {

class CContainerState;
class CGameContainer;
class CGameDescription;
class CGameStaffCreatorBase;
class GameWidget;
class MainMenuBase;

class CController : public QVCommon::StageListener,
                    public IGameDialogListener,
                    public IProfilesManagerListener,
                    public QVCommon::ISendMessageTarget {
public:
    // Developer flag bits.
    enum DebugFlag { kDeveloperMode = 0x1, kDeveloperView = 0x2, kEffectsDebug = 0x4, kDeveloperCommands = 0x8 };

    // Reads the game description, loads and checks the profiles, makes the
    // staff creator through the application and fills the platform services.
    CController();
    // Takes over both; either may be null (an empty description, the base creator).
    CController(std::unique_ptr<CGameDescription> description, std::unique_ptr<CGameStaffCreatorBase> staffCreator);
    ~CController() override;
    CController(const CController &) = delete;
    CController &operator=(const CController &) = delete;

    CGameDescription *GetGameDescription() const { return m_description.get(); }
    CGameStaffCreatorBase *GetStaffCreator() const { return m_staffCreator.get(); }
    // Null for the controller without profiles.
    ProfilesManager *GetProfiles() const { return m_profiles.get(); }
    MainMenuBase *GetMainMenu() const { return m_mainMenu; }
    GameWidget *GetGame() const { return m_game; }
    // The running game's container, or null.
    CGameContainer *GetGameContainer() const;
    bool AreProfilesInvalid() const { return m_profilesInvalid; }

    // The stage actor's dialog closes itself when it handles the request,
    // otherwise the actor is popped at once.
    static void CloseDialog(const std::wstring &stageName);

    void OnPushed(const std::wstring &name) override;
    // Result -2 (the stage being cleared) is ignored.
    void OnPopped(const std::wstring &name, int result) override;
    void OnResumed(const std::wstring &name, int result) override;
    void OnCovered(const std::wstring &name) override;
    // Message 12 goes to the running game; every other message is ignored.
    void SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;

    // Screens. Dialogs report to the listener given, or to the controller when null.
    void ShowLogo();
    void ShowMainMenu();
    void ShowQuitConfirmation();
    void ShowCredits(bool inGame);
    void ShowOptions();
    void ShowConsole();
    // Whether the pause menu is now on top.
    bool ShowGameMenu();
    void ShowProfiles();
    void ShowGameModeMenu(IGameDialogListener *listener, const std::wstring &chapter, int preselectedMode);
    void ShowMessageBox(const std::wstring &headerKey, const std::wstring &textKey, int buttons,
                        const std::wstring &resultText, IGameDialogListener *listener);
    void ShowMessageBoxText(const std::wstring &header, const std::wstring &text);
    void ShowExtras();
    void ShowCollections(const std::wstring &argument);
    void ShowAchievements();
    void ShowSurvey();
    // The survey stage has been opened once this run.
    bool IsSurveyShown() const { return m_surveyShown; }
    void ShowRestartChapterConfirmation(const std::wstring &chapter);
    void ShowRating();
    void ShowCreateProfile(IGameDialogListener *listener);
    void ShowDeleteProfileConfirmation(IGameDialogListener *listener);

    // The running game.
    void StartChapter(const std::wstring &chapter, bool newGame, int gameMode);
    void ShowGame(bool fade, bool hideBelow);
    // The game (when asked and there is one), then the profile list and the
    // CRC files. A write that fails is logged; the files on disk stay as
    // they were and the CRC files describe them.
    void SaveGame(int ignored, bool withGameState);
    void SaveGameAs(const std::wstring &fileName);
    // "_checkpoints/<fileName>" in the current folder; false when missing.
    bool LoadCheckpoint(const std::wstring &fileName);
    void ReturnToMainMenu(int ignored);
    void PopToMainMenu();
    // Adds a first profile when there is none; true when the selected
    // profile has not been started (or none is selected).
    bool EnsureProfile();

    void OnDialogResult(const std::wstring &dialogName, int result, const std::wstring &resultText) override;
    // A profile switch ends the game without saving it.
    void OnSelectedProfileChanged() override;

    // 0 edition, 1 Fullscreen, 2 Sound, 3 Ambient, 4 Gamma, 5 Music,
    // 6 CustomCursors, 7 Extras, 8 Started, 9 Time, 11 Completed; others 0.
    int GetProfileSetting(int id) const;
    void SetProfileExtraValue(const std::wstring &key, int value);
    bool IsChapterCompleted(const std::wstring &chapter) const;
    // Sets or clears the chapter's bit ("ChapterSE" 1, "ChapterCE" 2,
    // "ChapterHE" 4), then writes the profile list and the CRC files.
    void SetChapterCompleted(const std::wstring &chapter, bool completed);

    // game_info.xml "Global"/"Version".
    int GetEditionCode() const;
    bool IsCollectorsEdition() const;
    bool IsStandardEdition() const;
    // For use before the controller exists; either pointer may be null.
    static void ReadEditionFlags(bool *isStandard, bool *isCollectors);

    void SetDebugFlag(int mask, bool on);
    // Developer mode is on and a bit of the mask is set.
    bool HasDebugFlag(int mask) const { return (m_debugFlags & kDeveloperMode) != 0 && (m_debugFlags & mask) != 0; }
    int GetDebugFlags() const { return m_debugFlags; }
    void SetDebugFlags(int flags) { m_debugFlags = flags; }
    // Developer mode when the selected profile's name is one of the developer
    // names (any letter case); nothing while the list is empty.
    void UpdateDeveloperMode();
    void RunDebugCommand(int n);

    // The selected profile's extras flag and completed-chapter bits.
    void SetProfileExtras(int value);
    int GetProfileExtras() const;
    int GetProfileCompleted() const;
    void SetProfileCompleted(int bits);
    // Writes the profile list together with its CRC files.
    void SaveProfileList();

    CContainerState *GetContainerState() const { return m_containerState.get(); }
    void SetContainerState(std::unique_ptr<CContainerState> state);

    // The bit of a chapter name, 0 for names that have none.
    static int ChapterBit(const std::wstring &chapter);

private:
    // Pushes a screen with the controller as its stage listener; a null
    // screen (one the factory does not make) is logged and not pushed.
    bool Push(const std::wstring &name, QVCommon::WidgetWrapper *widget, bool hideBelow, int transition = 0);
    IGameDialogListener *ListenerOr(IGameDialogListener *listener) { return listener ? listener : this; }
    // Without a game, the empty chapter starts; whether a game exists then.
    bool EnsureGame();
    // The scene the just-made game of a chapter lacks (its start scene or
    // the global scene), empty when it has them or needs none.
    std::wstring MissingChapterScene(const std::wstring &chapter) const;
    // The running game is queued for deletion outside the update.
    void DropGame();
    void SwitchAudioToMenu();
    void ShowCursor();

    std::unique_ptr<CGameStaffCreatorBase> m_staffCreator;
    MainMenuBase *m_mainMenu = nullptr; // owned
    GameWidget *m_game = nullptr;       // owned; queued for deletion when replaced
    std::unique_ptr<CGameDescription> m_description;
    std::unique_ptr<ProfilesManager> m_profiles;
    std::unique_ptr<CContainerState> m_containerState;
    int m_debugFlags = 0;
    bool m_surveyShown = false;
    bool m_profilesInvalid = false;
    // The values of the controller without profiles.
    int m_profileExtras = 0;
    int m_profileCompleted = 0;
};

// The one controller; null while there is none.
CController *GetController();
void SetController(CController *controller);

} // namespace QVGame
