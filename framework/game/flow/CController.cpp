/*
 * Moves the player between the main menu, the game and the dialogs, and keeps the profile list and
 * the running game in step with that. The staff creator makes the screens, the stage shows them
 * under a name, and their events and answers come back by that name through OnPushed, OnPopped and
 * OnDialogResult. StartChapter builds the game widget in m_game and ShowGame then puts it on the
 * stage, so they are called in that order; DropGame takes it away again. Many methods also work
 * while m_profiles or m_game is null, with a fallback value or no effect.
 */
#include "framework/game/flow/CController.h"

#include "engine/core/log.h"
#include "framework/common/app/CQvAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/util/logged_name.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/dialogs/GameModeDialogBase.h"
#include "framework/game/dialogs/LogoWidget.h"
#include "framework/game/dialogs/MainMenuBase.h"
#include "framework/game/dialogs/ProfilesDialogBase.h"
#include "framework/game/dialogs/YesNoDialogBase.h"
#include "framework/game/flow/ApplyProfileSettings.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CThirdPartySdkManager.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/flow/developer_names.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/GameWidget.h"
#include "framework/game/scene/CContainerState.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/media/sound/CSoundController.h"

namespace QVGame {

namespace {

// Borrowed, not owned: SetController stores it and the destructor clears it if it still points at
// the dying controller.
CController *g_controller = nullptr;

QVCommon::Stage *Stage()
{
    return GetStage();
}

QVCommon::CSoundController *MediaSoundController()
{
    // Null both when there is no sound controller and when it is of another type, so callers test
    // the result.
    return dynamic_cast<QVCommon::CSoundController *>(QVCommon::g_soundController);
}

bool HasAudioDevice()
{
    return QVCommon::g_soundController && QVCommon::g_soundController->IsAudioAvailable();
}

void ReportToPlatforms(int methodId, int first, int second, const std::wstring &text)
{
    if (CThirdPartySdkManager *sdks = GetThirdPartySdkManager())
        sdks->CallMethod(2, methodId, first, second, text, 0, 0);
}

// "MaxProfilesCount" of "Global": the default without the key.
int MaxProfilesCount(const CGameDescription &description)
{
    // The key is looked up first so that a missing entry gives the default count rather than
    // whatever GetInfoInt returns for it.
    if (!description.HasInfo(L"Global", L"MaxProfilesCount"))
        return ProfilesManager::kDefaultMaxProfilesCount;
    return description.GetInfoInt(L"Global", L"MaxProfilesCount");
}

// Whether the HUD is showing itself (the pause menu then offers more than resuming).
bool HudIsAppearing(const CHudBase *hud)
{
    return hud && hud->IsShown();
}

} // namespace

// Builds the full controller: the description comes first because the version numbers and the
// profile limit are read from it, and the profiles come before the platform calls and the
// developer flags.
CController::CController()
    : m_description(std::make_unique<CGameDescription>())
{
    const int versionNumber = m_description->GetInfoInt(L"Global", L"VersionNumber");
    const int lastValid = m_description->GetInfoInt(L"Global", L"LastValidVersionNumber");
    m_profiles = std::make_unique<ProfilesManager>(this, versionNumber, lastValid, MaxProfilesCount(*m_description));

    logMessage("[Controller::Controller] Loading profiles.");
    // The list is checked before loading and the profiles after it. Loading goes on even when the
    // first check fails; the failure is only remembered in m_profilesInvalid, and ShowMainMenu
    // tells the player once there is a screen for it.
    bool valid = m_profiles->ValidateCrc(0, false);
    if (!valid)
        logMessage("[Controller::Controller] Profiles list is corrupted.");
    m_profiles->LoadProfiles();
    if (!m_profiles->ValidateCrc(0, true)) {
        logMessage("[Controller::Controller] Profiles are corrupted.");
        valid = false;
    }
    logMessage("[Controller::Controller] Profiles have been loaded. Total: %i.", m_profiles->GetProfilesCount());
    m_profilesInvalid = !valid || m_profiles->TakeSetAsideNotice();

    // The application may supply its own creator. The base one fills in when there is no such
    // application or it returns null, because later methods use m_staffCreator without a test.
    if (auto *application = dynamic_cast<CGameAppBase *>(QVCommon::GetAppBase()))
        m_staffCreator.reset(application->CreateStaffCreator());
    if (!m_staffCreator)
        m_staffCreator = std::make_unique<CGameStaffCreatorBase>();

    if (CThirdPartySdkManager *sdks = GetThirdPartySdkManager()) {
        sdks->Initialize();
        sdks->CallMethod(2, 1000, 0, 0, std::wstring(), 0, 0);
    }
    ReportToPlatforms(1016, 0, 19, L"game_launched");

    // Set after loading, so the code from the description replaces the one the loaded list holds.
    m_profiles->SetEditionCode(m_description->GetEditionCode());
    UpdateDeveloperMode();
}

// Builds a controller around given parts and leaves m_profiles empty. StartChapter then does
// nothing, EnsureProfile returns true, and the extras and completed bits live in this object's own
// fields.
CController::CController(std::unique_ptr<CGameDescription> description,
                         std::unique_ptr<CGameStaffCreatorBase> staffCreator)
    : m_staffCreator(std::move(staffCreator)), m_description(std::move(description))
{
    if (!m_description)
        m_description = std::make_unique<CGameDescription>(std::wstring(), std::wstring());
    if (!m_staffCreator)
        m_staffCreator = std::make_unique<CGameStaffCreatorBase>();
}

CController::~CController()
{
    // Only a controller with a profile list clears the platform services, which matches the
    // constructor that initialized them.
    if (m_profiles) {
        if (CThirdPartySdkManager *sdks = GetThirdPartySdkManager())
            sdks->Clear();
    }
    // The order is explicit: the menu and the game go while the staff creator and the profiles
    // still exist, and the profiles go last.
    m_description.reset();
    delete m_mainMenu;
    delete m_game;
    m_staffCreator.reset();
    m_profiles.reset();
    if (g_controller == this)
        g_controller = nullptr;
}

CGameContainer *CController::GetGameContainer() const
{
    return m_game ? m_game->GetContainer() : nullptr;
}

void CController::CloseDialog(const std::wstring &stageName)
{
    QVCommon::Stage *stage = Stage();
    if (!stage)
        return;
    // A dialog can answer OnCloseRequest with true to keep this method from popping it. An actor
    // that is not a game dialog, or a name not found, goes straight to PopActor.
    auto *dialog = dynamic_cast<CGameDialogBase *>(stage->FindActorWidget(stageName));
    if (dialog && dialog->OnCloseRequest())
        return;
    stage->PopActor(stageName, 0, 0);
}

// Pausing the audio for "GameMenu" is paired with the resume in OnPopped, so a change to one side
// needs the same change on the other.
void CController::OnPushed(const std::wstring &name)
{
    if (name == L"Game") {
        if (m_game)
            m_game->OnGameStageOpened();
    } else if (name == L"GameMenu") {
        if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
            application->SetAudioPaused(true);
    }
}

void CController::OnPopped(const std::wstring &name, int result)
{
    // A result of -2 skips every reaction below: no quitting, no main menu after the logo, and no
    // audio resume.
    if (result == -2)
        return;
    if (name == L"Game") {
        if (m_game)
            m_game->OnGameStageClosed();
    } else if (name == L"MainMenu") {
        if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
            application->Quit(true);
    } else if (name == L"Logo") {
        // This is how the start sequence goes on after the logo; ShowLogo calls ShowMainMenu
        // itself when there is nothing to show.
        ShowMainMenu();
    }
    if (name == L"GameMenu") {
        if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
            application->SetAudioPaused(false);
    }
}

void CController::OnResumed(const std::wstring &name, int)
{
    if (name == L"MainMenu" && m_mainMenu)
        m_mainMenu->SetPaused(false);
}

void CController::OnCovered(const std::wstring &name)
{
    if (name == L"MainMenu" && m_mainMenu)
        m_mainMenu->SetPaused(true);
}

void CController::SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                              QVCommon::ISendMessageResult *reply)
{
    // Message 12 is the one kind passed on, and only while a game exists; for others the reply is
    // left untouched.
    if (message == 12 && m_game)
        m_game->SendMessage(sender, message, subtype, value, text, reply);
}

// Takes over the widget in every case: the stage gets it, or it is deleted here when there is no
// stage. A caller must therefore finish setting it up before the call and not touch it after a
// false result. A null widget is logged and refused, which is why the Show methods can pass on
// what the creator returned without a test of their own.
bool CController::Push(const std::wstring &name, QVCommon::WidgetWrapper *widget, bool hideBelow, int transition)
{
    QVCommon::Stage *stage = Stage();
    if (!widget) {
        logMessage("[Controller::Push] No screen \"%ls\" to show.", name.c_str());
        return false;
    }
    if (!stage) {
        delete widget;
        return false;
    }
    stage->PushActor(name, widget, this, hideBelow, transition);
    return true;
}

void CController::ShowLogo()
{
    LogoWidget *logo = m_staffCreator->CreateLogoWidget();
    // Deleting a null logo is harmless, so one branch serves both a missing widget and one without
    // items.
    if (!logo || logo->GetItems().empty()) {
        delete logo;
        ShowMainMenu();
        return;
    }
    Push(L"Logo", logo, true);
}

void CController::ShowMainMenu()
{
    // The settings are applied before the menu is built and the menu audio starts.
    if (m_profiles && m_profiles->GetProfilesCount() > 0)
        ApplyProfileSettings(*m_profiles);
    QVCommon::Stage *stage = Stage();
    // A menu widget that is not on the stage cannot be shown again by this method, so it is
    // deleted and a new one is made below. One still on the stage is kept as it is.
    if (m_mainMenu && !(stage && stage->HasActorWidget(m_mainMenu))) {
        delete m_mainMenu;
        m_mainMenu = nullptr;
    }
    if (!m_mainMenu) {
        m_mainMenu = m_staffCreator->CreateMainMenu();
        if (Push(L"MainMenu", m_mainMenu, true))
            m_mainMenu->SetPaused(false);
    }
    const bool audio = HasAudioDevice();
    if (audio)
        SwitchAudioToMenu();
    if (!m_profiles)
        return;
    // Whatever the checks set aside, the player is told.
    if (!m_profiles->ValidateProfiles() || m_profiles->TakeSetAsideNotice())
        m_profilesInvalid = true;
    // The prompts follow the menu's own push so that they come up over it. They are separate
    // tests, so a player with no profile, damaged files and no audio device gets all three.
    if (m_profiles->GetProfilesCount() == 0)
        ShowCreateProfile(nullptr);
    if (m_profilesInvalid)
        ShowMessageBox(L"STR_INVALID_PROFILES_HEADER", L"STR_INVALID_PROFILES", 0, L"", nullptr);
    if (!audio)
        ShowMessageBox(L"STR_NOSOUND_HEADER", L"STR_NOSOUND_MESSAGE", 0, L"", nullptr);
}

void CController::ShowQuitConfirmation()
{
    QVCommon::Stage *stage = Stage();
    // Asking to quit again while the question is already on top must not stack a second box. The
    // answer arrives in OnDialogResult, where result 1 quits.
    if (stage && stage->GetTopName() == L"QuitConfirmation")
        return;
    YesNoDialogBase *box = m_staffCreator->CreateMessageBox(L"QuitConfirmation", this, 1);
    if (box) {
        box->SetHeaderKey(L"STR_QUIT_CONFIRMATION_HEADER");
        box->SetTextKey(L"STR_QUIT_CONFIRMATION");
    }
    Push(L"QuitConfirmation", box, false);
}

void CController::ShowCredits(bool inGame)
{
    // Makes a game for the credits when none is running. It is not put on the stage here, and the
    // credits are pushed even if no game could be made.
    if (!m_game)
        StartChapter(L"ChapterNone", false, 1);
    CGameDialogBase *dialog = m_staffCreator->CreateDialog(L"Credits", this);
    if (dialog && inGame)
        dialog->SetResultText(L"InGame");
    Push(L"Credits", dialog, false);
}

void CController::ShowOptions()
{
    // The report and the resumed sound groups belong to an opened dialog, so nothing happens when
    // the push fails.
    if (!Push(L"Options", m_staffCreator->CreateDialog(L"Options", this), false))
        return;
    ReportToPlatforms(1016, 0, 2, std::wstring());
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase()) {
        if (QVCommon::CSoundManagerBase *sounds = application->GetSoundManager())
            sounds->ResumeGroups(4);
    }
}

void CController::ShowConsole()
{
    if (CGameContainer *container = GetGameContainer())
        container->ShowDialog(L"Console", L"");
}

bool CController::ShowGameMenu()
{
    // There is nothing to open without a game on the stage, and a menu already on top is left
    // alone. The false result tells the caller that no menu was brought up.
    QVCommon::Stage *stage = Stage();
    if (!stage || stage->GetTopName() == L"GameMenu" || !stage->HasActor(L"Game"))
        return false;
    // A menu that lies under other screens is raised instead of being created a second time under
    // the same name.
    if (stage->HasActor(L"GameMenu")) {
        stage->MoveToTop(L"GameMenu", true);
        return true;
    }
    CGameDialogBase *menu = m_staffCreator->CreateDialog(L"GameMenu", this);
    // Without a HUD on show the menu is marked before the push, and a container that has no HUD
    // counts as not showing one.
    if (menu && m_game && !HudIsAppearing(m_game->GetContainer()->GetHud()))
        menu->SetResultText(L"pause_only");
    return Push(L"GameMenu", menu, false);
}

void CController::ShowProfiles()
{
    CGameDialogBase *dialog = m_staffCreator->CreateDialog(L"ProfilesMenu", this);
    // The list is filled before the push, while the dialog is still in this method's hands. It
    // gets a plain pointer, so the controller stays the owner of the profiles.
    if (auto *list = dynamic_cast<ProfilesDialogBase *>(dialog)) {
        list->SetProfiles(m_profiles.get());
        list->RefreshList();
    }
    Push(L"ProfilesMenu", dialog, false);
}

void CController::ShowGameModeMenu(IGameDialogListener *listener, const std::wstring &chapter, int preselectedMode)
{
    CGameDialogBase *dialog = m_staffCreator->CreateDialog(L"GameModeMenu", ListenerOr(listener));
    if (dialog) {
        // The chapter travels as the dialog's result text. When the controller is the listener,
        // OnDialogResult gets it back with the chosen mode as the result and starts that chapter.
        // A negative preselected mode leaves the dialog's own choice alone.
        dialog->SetResultText(chapter);
        if (auto *modes = dynamic_cast<GameModeDialogBase *>(dialog); modes && preselectedMode >= 0)
            modes->SelectMode(preselectedMode);
    }
    Push(L"GameModeMenu", dialog, false);
}

void CController::ShowMessageBox(const std::wstring &headerKey, const std::wstring &textKey, int buttons,
                                 const std::wstring &resultText, IGameDialogListener *listener)
{
    // The result text is handed to the box unread, so a listener can use it to tell what its
    // answer was about.
    YesNoDialogBase *box = m_staffCreator->CreateMessageBox(L"MessageBox", ListenerOr(listener), buttons);
    if (box) {
        box->SetHeaderKey(headerKey);
        box->SetTextKey(textKey);
        box->SetResultText(resultText);
    }
    Push(L"MessageBox", box, false);
}

void CController::ShowMessageBoxText(const std::wstring &header, const std::wstring &text)
{
    YesNoDialogBase *box = m_staffCreator->CreateMessageBox(L"MessageBox", this, 0);
    if (box) {
        // Takes finished text, where ShowMessageBox takes keys of the text library.
        box->SetHeader(header);
        box->SetText(text);
    }
    Push(L"MessageBox", box, false);
}

// Extras, collections and achievements are dialogs of the game container, so opening them from the
// menu needs a game even if none is played. The result is false when StartChapter could not make
// one, for instance without a profile's save file; callers must test it before they use the
// container.
bool CController::EnsureGame()
{
    if (!m_game)
        StartChapter(L"ChapterNone", false, 1);
    return m_game != nullptr;
}

void CController::ShowExtras()
{
    if (EnsureGame())
        GetGameContainer()->ShowDialog(L"Extras", L"");
}

void CController::ShowCollections(const std::wstring &argument)
{
    if (EnsureGame())
        GetGameContainer()->ShowDialog(L"Collections", argument);
}

void CController::ShowAchievements()
{
    if (EnsureGame())
        GetGameContainer()->ShowDialog(L"Achievements", L"");
}

void CController::ShowSurvey()
{
    QVCommon::Stage *stage = Stage();
    if (stage && stage->HasActor(L"Game")) {
        // The save comes before the pop, while the game is still on the stage.
        SaveGame(0, true);
        stage->PopUntil(L"MainMenu", 0, 0);
    }
    if (Push(L"Survey", m_staffCreator->CreateDialog(L"Survey", this), false))
        m_surveyShown = true;
}

void CController::ShowRestartChapterConfirmation(const std::wstring &chapter)
{
    YesNoDialogBase *box = m_staffCreator->CreateMessageBox(L"RestartGame", this, 1);
    if (box) {
        box->SetHeaderKey(L"STR_RESTART_CHAPTER_HEADER");
        box->SetTextKey(L"STR_RESTART_CHAPTER");
        // The chapter comes back in OnDialogResult as the result text, and result 1 starts it as a
        // new game.
        box->SetResultText(chapter);
    }
    Push(L"RestartGame", box, false);
}

void CController::ShowRating()
{
    Push(L"Rating", m_staffCreator->CreateDialog(L"Rating", this), false);
}

void CController::ShowCreateProfile(IGameDialogListener *listener)
{
    Push(L"CreateProfile", m_staffCreator->CreateDialog(L"CreateProfile", ListenerOr(listener)), false);
}

void CController::ShowDeleteProfileConfirmation(IGameDialogListener *listener)
{
    // The listener is passed on as given, and OnDialogResult has no branch for this name. The
    // caller's listener therefore has to do the deleting.
    YesNoDialogBase *box = m_staffCreator->CreateMessageBox(L"DeleteProfileConfirmation", listener, 1);
    if (box) {
        box->SetHeaderKey(L"STR_PROFILE_DELETE_CONFIRMATION_HEADER");
        box->SetTextKey(L"STR_PROFILE_DELETE_CONFIRMATION");
    }
    Push(L"DeleteProfileConfirmation", box, false);
}

// Removes the running game without saving it; a caller that wants to keep the progress saves
// first, as StartChapter does.
void CController::DropGame()
{
    if (!m_game)
        return;
    GameWidget *old = m_game;
    // m_game is cleared before the stage is touched, so an OnPopped for "Game" that arrives during
    // the pop finds no game and does not call into the old widget.
    m_game = nullptr;
    // The stage must not keep an entry whose widget is about to go.
    if (QVCommon::Stage *stage = Stage(); stage && stage->HasActorWidget(old))
        stage->PopActorByWidget(old, 0, 0);
    QVCommon::QueueSafeDelete(old);
}

// Names the first scene that a freshly made game should have but lacks, or returns an empty text
// when nothing is missing. The start scene is tested before the global one, so with both absent
// the start scene is reported.
std::wstring CController::MissingChapterScene(const std::wstring &chapter) const
{
    const CGameContainer *container = m_game ? m_game->GetContainer() : nullptr;
    const std::wstring start = m_description->GetStartScene(chapter);
    if (start.empty() || !container)
        return std::wstring();
    if (!container->GetTopScene())
        return start;
    const std::wstring &global = m_description->GetGlobalScene();
    return !global.empty() && !container->GetGlobalScene() ? global : std::wstring();
}

// Leaves m_game ready for ShowGame, or null when the chapter cannot start. Without a profile list
// or a selected save file it returns early and changes nothing.
void CController::StartChapter(const std::wstring &chapter, bool newGame, int gameMode)
{
    if (!m_profiles)
        return;
    const std::wstring savePath = m_profiles->GetSelectedSaveFile();
    if (savePath.empty())
        return;
    if (m_game) {
        // Asking for the running chapter again just keeps the game, so the menu can return to it.
        // A new game, another chapter or another save file replaces it.
        const bool same = m_game->GetSavePath() == savePath && m_game->GetChapter() == chapter;
        if (same && !newGame)
            return;
        // Saved before it is dropped and before the new widget is built, because the new game is
        // given the path of the same profile's file.
        SaveGame(0, true);
        DropGame();
    }
    m_game = new GameWidget(chapter, savePath, newGame, gameMode);
    // A chapter whose scenes are missing or damaged would be a black screen,
    // or a game whose scripts find none of their global flags: the player
    // stays in the menu, told, and the profile stays as it was. (A chapter
    // without a start scene, as behind the credits, has no scenes to miss.)
    const std::wstring missing = MissingChapterScene(chapter);
    if (!missing.empty()) {
        logMessage("[Controller::StartChapter] !!! Chapter %s cannot start: scene \"%s\" does not exist or cannot be "
                   "read; back to the main menu.",
                   QVCommon::LoggedName(chapter).c_str(), QVCommon::LoggedName(missing).c_str());
        // Dropping the game makes the ShowGame that usually follows do nothing, so the player does
        // not leave the menu.
        DropGame();
        ShowMessageBox(L"STR_CHAPTER_UNAVAILABLE_HEADER", L"STR_CHAPTER_UNAVAILABLE", 0, L"", nullptr);
        return;
    }
    if (newGame) {
        // Starting over takes back only this chapter's completed bit: with 3 stored, "ChapterSE"
        // (bit 1) leaves 2. A chapter without a bit changes nothing.
        m_profiles->SetCompleted(m_profiles->GetCompleted() & ~ChapterBit(chapter));
        SaveProfileList();
    }
}

// Does nothing without a game, so callers may run it after StartChapter without asking whether
// that worked.
void CController::ShowGame(bool fade, bool hideBelow)
{
    if (!m_game)
        return;
    UpdateDeveloperMode();
    bool wasStarted = false;
    if (m_profiles) {
        if (ProfileInfo *profile = m_profiles->GetSelectedProfile()) {
            // The old value is read before the flag is set, because the sound controller is told
            // below whether this profile is playing for the first time.
            wasStarted = profile->Started;
            profile->Started = true;
        }
    }
    QVCommon::Stage *stage = Stage();
    // Pushed directly and not through Push, which would delete the widget when there is no stage
    // while m_game still points at it.
    if (stage)
        stage->PushActor(L"Game", m_game, this, hideBelow, fade ? 2 : 0);
    // Over the game, where the player sees it.
    if (m_game->GetContainer()->TakeUnreadableSaveNotice())
        ShowMessageBox(L"STR_INVALID_PROFILES_HEADER", L"STR_INVALID_PROFILES", 0, L"", nullptr);
    if (QVCommon::CSoundController *sound = MediaSoundController())
        sound->FromMenu(!wasStarted);
}

// The first argument is not used. Without withGameState only the profile list is written and the
// game's progress is left out.
void CController::SaveGame(int, bool withGameState)
{
    // A game loaded from a checkpoint saves into the profile's file too.
    if (m_game && withGameState) {
        // The selected profile's file has priority; the game's own save path is used only when no
        // profile gives one.
        const std::wstring profileFile = m_profiles ? m_profiles->GetSelectedSaveFile() : std::wstring();
        if (profileFile.empty())
            m_game->SaveGame();
        else
            m_game->SaveGameAs(profileFile);
    }
    if (m_profiles && !m_profiles->SaveProfiles())
        logMessage("[Controller::SaveGame] The profile list could not be written; the previous one stays.");
}

void CController::SaveGameAs(const std::wstring &fileName)
{
    if (!m_game || !m_profiles)
        return;
    m_game->SaveGameAs(ProfilesManager::GetSavePath(fileName));
    m_profiles->WriteCrcFiles();
}

bool CController::LoadCheckpoint(const std::wstring &fileName)
{
    // The name is taken relative to the _checkpoints folder of the program path.
    const std::wstring path = QVCommon::GetProgramPath(L"_checkpoints/" + fileName);
    if (!QVCommon::FileExists(path))
        return false;
    // A checkpoint is read, never moved nor written: later saves go to the profile's file.
    if (!m_profiles || m_profiles->GetSelectedSaveFile().empty()) {
        logMessage("[Controller::LoadCheckpoint] !!! No profile to play %ls in.", path.c_str());
        return false;
    }
    const auto saved = QVCommon::CDataContainer::Load(path);
    if (!saved) {
        logMessage("[Controller::LoadCheckpoint] !!! %ls holds no saved game; the running game goes on.",
                   path.c_str());
        return false;
    }
    // From here on the running game is lost, and it is not saved. The checks for the file, the
    // profile and the readable content all come earlier, so a failed load leaves the game and the
    // stage as they were.
    if (QVCommon::Stage *stage = Stage())
        stage->PopUntil(L"MainMenu", 0, 0);
    DropGame();
    // The game is made for the checkpoint's own chapter: what the play screen
    // makes with it (the diary's catalog) would otherwise be the main story's.
    m_game = new GameWidget(saved->GetString(L"LastSelectedChapter"), path, false, -1);
    ShowGame(true, true);
    return true;
}

void CController::ShowCursor()
{
    if (CursorImplBase *cursor = GetGameCursor())
        cursor->Show(true);
}

void CController::SwitchAudioToMenu()
{
    if (QVCommon::CSoundController *sound = MediaSoundController())
        sound->ToMenu();
}

// The game is saved and taken off the stage, but m_game stays set. A later StartChapter for the
// same chapter and save file can then go on with the same widget. The argument is not used.
void CController::ReturnToMainMenu(int)
{
    SaveGame(0, true);
    if (QVCommon::Stage *stage = Stage())
        stage->PopUntil(L"MainMenu", 0, 0);
    ShowCursor();
    if (HasAudioDevice())
        SwitchAudioToMenu();
}

// Goes back like ReturnToMainMenu but neither saves nor switches the audio, so a caller that needs
// those does them itself.
void CController::PopToMainMenu()
{
    if (QVCommon::Stage *stage = Stage())
        stage->PopUntil(L"MainMenu", 0, 0);
    ShowCursor();
}

// Makes sure there is a profile to play with and tells whether it is still unplayed. The result is
// also true when there is no profile list or no selected profile.
bool CController::EnsureProfile()
{
    if (!m_profiles)
        return true;
    if (m_profiles->GetProfilesCount() == 0) {
        const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
        const std::wstring id = L"STR_PROFILE_NAME_DEFAULT";
        // The default name comes from the text library; "Player" stands in when the library or its
        // entry is missing.
        m_profiles->AddProfile(texts && texts->HasText(id) ? texts->GetText(id) : std::wstring(L"Player"));
    }
    const ProfileInfo *profile = m_profiles->GetSelectedProfile();
    return !profile || !profile->Started;
}

// Receives the answers of the dialogs this controller listens to, told apart by the name they were
// created with. What the result and its text mean depends on the dialog.
void CController::OnDialogResult(const std::wstring &dialogName, int result, const std::wstring &resultText)
{
    if (dialogName == L"QuitConfirmation") {
        if (result == 1) {
            if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
                application->Quit(false);
        }
    } else if (dialogName == L"GameModeMenu") {
        // The result is the chosen game mode, so 0 is a valid choice and only negative values mean
        // that nothing starts.
        if (result >= 0) {
            StartChapter(resultText, false, result);
            ShowGame(true, true);
        }
    } else if (dialogName == L"RestartGame") {
        if (result == 1) {
            StartChapter(resultText, true, 1);
            ShowGame(true, true);
        }
    } else if (dialogName == L"CreateProfile") {
        if (result > 0 && m_profiles)
            m_profiles->AddProfile(resultText);
    }
}

void CController::OnSelectedProfileChanged()
{
    // The game was made for the previous profile's save file, so it cannot go on under another
    // one. It is dropped unsaved; StartChapter builds the next one from the newly selected file.
    DropGame();
    UpdateDeveloperMode();
}

// Gives numbered access to the profile settings, with switches returned as 1 or 0. An id without a
// case, such as 10, gives 0, and so does a missing profile list; a caller cannot tell these from a
// real 0.
int CController::GetProfileSetting(int id) const
{
    if (!m_profiles)
        return 0;
    switch (id) {
    case 0:
        return m_profiles->GetEditionCode();
    case 1:
        return m_profiles->IsFullscreen() ? 1 : 0;
    case 2:
        return m_profiles->GetSound();
    case 3:
        return m_profiles->GetAmbient();
    case 4:
        return m_profiles->GetGamma();
    case 5:
        return m_profiles->GetMusic();
    case 6:
        return m_profiles->GetCustomCursors() ? 1 : 0;
    case 7:
        return m_profiles->GetExtras() ? 1 : 0;
    case 8:
        return m_profiles->GetStarted() ? 1 : 0;
    case 9:
        return m_profiles->GetTime();
    case 11:
        return m_profiles->GetCompleted();
    default:
        return 0;
    }
}

void CController::SetProfileExtraValue(const std::wstring &key, int value)
{
    // Changes the selected profile in memory only; it reaches the disk with the next save of the
    // list. Without a selected profile the value is dropped.
    if (ProfileInfo *profile = m_profiles ? m_profiles->GetSelectedProfile() : nullptr)
        profile->Extra[key] = value;
}

bool CController::IsChapterCompleted(const std::wstring &chapter) const
{
    const int bit = ChapterBit(chapter);
    // The test for 0 makes an unknown chapter never count as completed. With 3 stored, "ChapterCE"
    // gives 3 & 2 = 2, so it is completed, while "ChapterHE" gives 3 & 4 = 0.
    return bit != 0 && (GetProfileCompleted() & bit) != 0;
}

void CController::SetChapterCompleted(const std::wstring &chapter, bool completed)
{
    GetServiceTrace().Record(L"Controller", L"SetChapterCompleted", {chapter, TraceArg(completed)});
    const int bit = ChapterBit(chapter);
    const int bits = GetProfileCompleted();
    // With 1 stored, completing "ChapterCE" gives 1 | 2 = 3, and taking back "ChapterSE" then
    // gives 3 & ~1 = 2. The other chapters' bits are kept.
    SetProfileCompleted(completed ? (bits | bit) : (bits & ~bit));
    SaveProfileList();
}

int CController::GetEditionCode() const
{
    return m_description->GetEditionCode();
}

bool CController::IsCollectorsEdition() const
{
    const int code = GetEditionCode();
    // Codes 101 to 103 count here and 104 to 106 in IsStandardEdition; a code outside both ranges
    // is neither, so one test is not the opposite of the other.
    return code >= 101 && code <= 103;
}

bool CController::IsStandardEdition() const
{
    const int code = GetEditionCode();
    return code >= 104 && code <= 106;
}

void CController::ReadEditionFlags(bool *isStandard, bool *isCollectors)
{
    // Reads a description of its own instead of m_description, so it does not depend on a
    // controller's state. Either pointer may be null if the caller wants only one answer.
    const int code = CGameDescription().GetEditionCode();
    if (isStandard)
        *isStandard = code >= 104 && code <= 106;
    if (isCollectors)
        *isCollectors = code >= 101 && code <= 103;
}

void CController::SetDebugFlag(int mask, bool on)
{
    // The mask may hold several bits, and bits outside it stay as they are: flags 5 with mask 4
    // switched off become 1.
    m_debugFlags = on ? (m_debugFlags | mask) : (m_debugFlags & ~mask);
}

void CController::UpdateDeveloperMode()
{
    // With no profile the flags keep their last value. Otherwise both bits are set or cleared
    // together according to the selected profile's name, so this has to run again whenever the
    // selection changes.
    if (!m_profiles || m_profiles->GetProfilesCount() == 0)
        return;
    const ProfileInfo *profile = m_profiles->GetSelectedProfile();
    const bool developer = profile && IsDeveloperName(profile->Name);
    SetDebugFlag(kDeveloperMode | kDeveloperCommands, developer);
}

void CController::RunDebugCommand(int n)
{
    // Both bits are required; one alone is not enough.
    if ((m_debugFlags & (kDeveloperMode | kDeveloperCommands)) != (kDeveloperMode | kDeveloperCommands))
        return;
    // Command 1 concerns the profile and works without a game. The others are handed to the game
    // container and are neither traced nor run when there is no game.
    if (n == 1) {
        if (m_profiles)
            m_profiles->SetExtras(true);
        return;
    }
    if (!m_game)
        return;
    GetServiceTrace().Record(L"Container", L"DoDeveloperAction", {TraceArg(n)});
    if (CGameContainer *container = GetGameContainer())
        container->DoDeveloperAction(n);
}

void CController::SetProfileExtras(int value)
{
    GetServiceTrace().Record(L"Profiles", L"SetExtras", {TraceArg(value)});
    // The plain value is kept for a controller without profiles. The profile list gets only on or
    // off, and GetProfileExtras reads from the list whenever there is one.
    m_profileExtras = value;
    if (m_profiles)
        m_profiles->SetExtras(value != 0);
}

int CController::GetProfileExtras() const
{
    return m_profiles ? m_profiles->GetExtras() : m_profileExtras;
}

int CController::GetProfileCompleted() const
{
    return m_profiles ? m_profiles->GetCompleted() : m_profileCompleted;
}

void CController::SetProfileCompleted(int bits)
{
    GetServiceTrace().Record(L"Profiles", L"SetCompleted", {TraceArg(bits)});
    // Stored in both places for the same reason as the extras: GetProfileCompleted falls back on
    // this field when there is no profile list.
    m_profileCompleted = bits;
    if (m_profiles)
        m_profiles->SetCompleted(bits);
}

void CController::SaveProfileList()
{
    // The trace entries are made even without a profile list, so they show that a save was asked
    // for and not that one succeeded.
    GetServiceTrace().Record(L"Profiles", L"SaveProfiles", {});
    GetServiceTrace().Record(L"Profiles", L"WriteCrcFiles", {});
    if (m_profiles && !m_profiles->SaveProfiles())
        logMessage("[Controller::SaveProfileList] The profile list could not be written; the previous one stays.");
}

void CController::SetContainerState(std::unique_ptr<CContainerState> state)
{
    // Takes ownership; the state held before is destroyed by the assignment.
    m_containerState = std::move(state);
}

// Gives each known chapter its own bit so that the completed chapters add up in one number:
// "ChapterSE" and "ChapterHE" together are 5. The result 0 for other names changes nothing when it
// is set or cleared.
int CController::ChapterBit(const std::wstring &chapter)
{
    if (chapter == L"ChapterSE")
        return 1;
    if (chapter == L"ChapterCE")
        return 2;
    if (chapter == L"ChapterHE")
        return 4;
    return 0;
}

CController *GetController()
{
    return g_controller;
}

void SetController(CController *controller)
{
    // Only the pointer is replaced; the controller registered before is not deleted, and null is
    // accepted to unregister.
    g_controller = controller;
}

} // namespace QVGame
