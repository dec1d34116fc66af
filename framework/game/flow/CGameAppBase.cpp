/*
 * Builds, runs and takes down the game's application layer: the stage, the platform-services
 * container, the controller and the cursor. InitHook makes them in that order, so the stage and
 * the container are there when the controller is constructed. TakeDownFlow removes the stage
 * first, so its screens go while the controller still exists. In between, focus, key, update and
 * draw events go to whichever of these objects is present, which is why the handlers test for
 * null.
 */
#include "framework/game/flow/CGameAppBase.h"

#include "engine/core/log.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CThirdPartySdkManager.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/developer_keys.h"
#include "framework/game/minigame/MinigameManagerBase.h"

namespace QVGame {

namespace {

QVCommon::Stage *g_stage = nullptr;
CThirdPartySdkManager *g_sdks = nullptr;

} // namespace

QVCommon::Stage *GetStage()
{
    return g_stage;
}

CThirdPartySdkManager *GetThirdPartySdkManager()
{
    return g_sdks;
}

// Both InitHook and TakeDownFlow delete what g_sdks points to, so a container the caller owns has
// to be swapped out again before either runs.
CThirdPartySdkManager *ReplaceThirdPartySdkManager(CThirdPartySdkManager *manager)
{
    CThirdPartySdkManager *previous = g_sdks;
    g_sdks = manager;
    return previous;
}

CGameAppBase::~CGameAppBase()
{
    if (m_flowMade)
        TakeDownFlow();
}

void CGameAppBase::InitHook()
{
    QVCommon::CQvAppBase::InitHook();
    // A start-up that cannot go on (no resource manifest) ends without the flow.
    if (HasFatalError())
        return;
    logMessage("[GameAppBase::InitHook] Initialize stage manager.");
    // Set before anything is made: from here on the destructor calls TakeDownFlow, which copes
    // with parts that are still null.
    m_flowMade = true;
    delete g_stage;
    g_stage = new QVCommon::Stage;
    if (QVCommon::WidgetManager *widgets = GetWidgetManager())
        widgets->AddWidget(g_stage);

    logMessage("[GameAppBase::InitHook] Initialize third party SDKs container.");
    delete g_sdks;
    g_sdks = new CThirdPartySdkManager;

    logMessage("[GameAppBase::InitHook] Initialize controller.");
    delete GetController();
    auto *controller = new CController;
    // SetWindowed below looks the controller up through GetController, so it must be registered
    // before that call.
    SetController(controller);

    logMessage("[GameAppBase::InitHook] Initialize cursor.");
    delete GetGameCursor();
    SetGameCursor(controller->GetStaffCreator()->CreateCursor(1));

    ProfilesManager *profiles = controller->GetProfiles();
    // This runs the override below, so the mode the window really took is written back to the
    // profile list at once.
    SetWindowed(!profiles->IsFullscreen());
    // Without a selected profile the sound controller keeps the volumes it already has.
    if (profiles->GetSelectedProfile()) {
        if (QVCommon::CSoundControllerBase *sound = QVCommon::g_soundController) {
            sound->SetMusicVolume(profiles->GetMusic());
            sound->SetSoundVolume(profiles->GetSound());
            sound->SetAmbientVolume(profiles->GetAmbient());
        }
    }
    controller->ShowLogo();
    CThirdPartySdkManager::ProcessDeferredMethodResponses(g_sdks);
}

void CGameAppBase::ShutdownHook()
{
    logMessage("[GameAppBase::ShutdownHook] Saving game.");
    // Saving needs the controller and its running game, so it comes before TakeDownFlow.
    if (CController *controller = GetController())
        controller->SaveGame(0, true);

    TakeDownFlow();
    QVCommon::CQvAppBase::ShutdownHook();
}

void CGameAppBase::TakeDownFlow()
{
    m_flowMade = false;
    logMessage("[GameAppBase::ShutdownHook] Shutdown stage manager.");
    if (g_stage) {
        // Leaving the tree pops every screen; those made for one use are
        // queued for deletion and go with the list below.
        if (QVCommon::WidgetManager *widgets = GetWidgetManager())
            widgets->RemoveWidget(g_stage);
        delete g_stage;
        g_stage = nullptr;
    }
    // Runs before the controller is deleted, because queued screens may still hold it as their
    // listener.
    PerformSafeDeleteList();

    logMessage("[GameAppBase::ShutdownHook] Shutdown controller.");
    delete GetController();
    SetController(nullptr);

    logMessage("[GameAppBase::ShutdownHook] Shutdown third party SDKs container.");
    if (g_sdks)
        g_sdks->Clear();
    delete g_sdks;
    g_sdks = nullptr;

    logMessage("[GameAppBase::ShutdownHook] Shutdown cursor.");
    delete GetGameCursor();
    SetGameCursor(nullptr);
}

void CGameAppBase::GotFocus()
{
    if (g_stage && !g_stage->HasActor(L"GameMenu"))
        SetAudioPaused(false);
}

void CGameAppBase::LostFocus()
{
    if (GetIgnoreFocusLoss())
        return;
    CController *controller = GetController();
    // ShowGameMenu returns true when the pause menu is on top, and then the audio is left alone
    // here; with no controller or no menu it is paused.
    if (!controller || !controller->ShowGameMenu())
        SetAudioPaused(true);
}

void CGameAppBase::Update()
{
    if (CursorImplBase *cursor = GetGameCursor())
        cursor->Update(10);
    QVCommon::CQvAppBase::Update();
}

void CGameAppBase::Draw(QVCommon::Graphics *graphics)
{
    QVCommon::CQvAppBase::Draw(graphics);
    if (CursorImplBase *cursor = GetGameCursor(); cursor && IsSoftwareCursor())
        cursor->Draw(graphics, 1.0f);
}

void CGameAppBase::SetWindowed(bool windowed)
{
    QVCommon::CQvAppBase::SetWindowed(windowed);
    CController *controller = GetController();
    ProfilesManager *profiles = controller ? controller->GetProfiles() : nullptr;
    if (!profiles)
        return;
    // IsWindowed is asked again instead of using the argument, so the list records the mode in
    // force even if the switch did not happen.
    profiles->SetFullscreen(!IsWindowed());
    if (!profiles->SaveProfiles())
        logMessage("[GameAppBase::SetWindowed] The profile list could not be written; the previous one stays.");
}

void CGameAppBase::OnKeyUp(int keyCode)
{
    if (CController *controller = GetController())
        RunDeveloperKey(*controller, g_stage, keyCode, false);
}

void CGameAppBase::OnKeyDown(int keyCode)
{
    if (CController *controller = GetController())
        RunDeveloperKey(*controller, g_stage, keyCode, true);
}

CGameStaffCreatorBase *CGameAppBase::CreateStaffCreator()
{
    return new CGameStaffCreatorBase;
}

MinigameManagerBase *CGameAppBase::CreateMinigameManager()
{
    return new MinigameManagerBase;
}

bool CGameAppBase::IsSurveyMode()
{
    return false;
}

} // namespace QVGame
