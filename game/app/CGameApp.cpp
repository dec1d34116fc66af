/*
 * Sets up the application and steers how it closes. The constructor takes title and save folder
 * from the string table, and AutoDetectWindowDimensions turns the desktop's size into window,
 * scene rectangle and scales. One survey object answers for the titles, the close request and the
 * page at shut-down, so the three agree for the whole run. Update looks for the system's stop
 * request after the framework's tick, and StepTick drives that same Update by a given time.
 */
#include "game/app/CGameApp.h"

#include "engine/core/log.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/LoopClock.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/xml/CMacroTable.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "game/app/window_geometry.h"
#include "game/factory/CGameStaffCreator.h"
#include "game/minigames/MinigameManager.h"
#include "platform/termination_signals.h"

#include <memory>

namespace Game {

namespace {

const wchar_t *const kCompanyFolder = L"Tessellaria";

} // namespace

CGameApp::CGameApp()
{
    // The texts are read by now; the survey file is looked for on the first question.
    std::wstring titleKey = L"STR_GAME_TITLE_SE";
    std::wstring folderKey = L"STR_GAME_SAVE_FOLDER_SE";
    bool collectors = false;
    // Survey mode goes first, and the edition flags are not read then. With neither survey mode
    // nor collectors the SE keys set above stay.
    if (IsSurveyMode()) {
        titleKey = L"STR_GAME_TITLE_SURV";
        folderKey = L"STR_GAME_SAVE_FOLDER_SURV";
    } else if (QVGame::CController::ReadEditionFlags(nullptr, &collectors); collectors) {
        titleKey = L"STR_GAME_TITLE";
        folderKey = L"STR_GAME_SAVE_FOLDER";
    }
    SetTitle(QVGame::GetLocalText(titleKey));
    SetGameFolderName(QVGame::GetLocalText(folderKey));
    m_companyFolder = kCompanyFolder;
    SetScreenSize(kLogicalWidth, kLogicalHeight);
    SetScreenDepth(32);
    // No sound manager exists yet: only the stored values change.
    SetSoundVolume(100);
    SetMusicVolume(100);
}

CGameApp::~CGameApp()
{
    QVCommon::SetTextMacroTable(nullptr);
}

void CGameApp::ShutdownHook()
{
    // Goes before the framework's shut-down because the address is opened through this
    // application's own OpenURL.
    OpenSurveyPage();
    QVGame::CGameAppBase::ShutdownHook();
}

bool CGameApp::CanQuit()
{
    if (!IsSurveyMode() || GetCloseRequestCount() != 0)
        return true;
    QVGame::CController *controller = QVGame::GetController();
    if (controller && controller->IsSurveyShown())
        return true;
    if (controller)
        controller->ShowSurvey();
    // With no controller there is no screen to show, but the request is refused all the same while
    // the close count is 0.
    return false;
}

void CGameApp::AutoDetectWindowDimensions(KWindow *window)
{
    if (!window)
        return;
    const int desktopWidth = window->getDesktopWidth();
    const int desktopHeight = window->getDesktopHeight();
    const GameGeometry selected = SelectGameGeometry(desktopWidth, desktopHeight);
    // Centres the scene in the logical width: a 1280x1024 desktop has a scene 999 wide, so x is
    // (1366 - 999) / 2 = 183.
    m_gameRect = QVCommon::Rect{(m_screenWidth - selected.sceneWidth) / 2, 0, selected.sceneWidth,
                                selected.sceneHeight};
    m_windowWidth = m_modeWidth = selected.windowWidth;
    m_windowHeight = m_modeHeight = selected.windowHeight;
    // Only the window follows the user scale, the mode size keeps the selected values: 1360x768 at
    // 0.5 gives a window of 680x384.
    if (m_windowScale != 1.0f && m_windowed) {
        m_windowWidth = static_cast<int>(static_cast<float>(m_windowWidth) * m_windowScale);
        m_windowHeight = static_cast<int>(static_cast<float>(m_windowHeight) * m_windowScale);
    }
    // Worked out after the window scale, so that it is contained in them. A 1024 wide window over
    // a 999 wide scene gives about 1.025, which the log line shows in thousandths as 1025.
    m_scaleX = static_cast<float>(m_windowWidth) / static_cast<float>(m_gameRect.width);
    m_scaleY = static_cast<float>(m_windowHeight) / static_cast<float>(m_gameRect.height);
    m_wideScreen = selected.wide;
    logMessage("[GameApp::AutoDetectWindowDimensions] Detected desktop %ix%i. Selected window size: %ix%i. Selected "
               "scene size: %ix%i. Selected scene offsets: %ix%i. Selected scene scales: %ix%i.",
               desktopWidth, desktopHeight, m_windowWidth, m_windowHeight, m_gameRect.width, m_gameRect.height,
               m_gameRect.x, m_gameRect.y, static_cast<int>(m_scaleX * 1000.0f), static_cast<int>(m_scaleY * 1000.0f));
}

void CGameApp::InitMacros()
{
    QVGame::CGameAppBase::InitMacros();
    auto texts = std::make_unique<QVCommon::CMacroTable>(L"@");
    texts->SetMacro(L"SEX", L"MALE");
    QVCommon::SetTextMacroTable(std::move(texts));
}

QVGame::CGameStaffCreatorBase *CGameApp::CreateStaffCreator()
{
    return new CGameStaffCreator;
}

QVGame::MinigameManagerBase *CGameApp::CreateMinigameManager()
{
    return new MinigameManager;
}

bool CGameApp::IsSurveyMode()
{
    return m_survey.IsOn();
}

void CGameApp::Update()
{
    QVGame::CGameAppBase::Update();
    // Polled after the framework's update, so the tick that notices the request has already run.
    if (platform::terminationRequested())
        Quit(true);
}

void CGameApp::StepTick(int ms)
{
    // The window may be null here, but m_clock must be set. Events go first so that this tick's
    // update sees them, and the clock moves before the time is read.
    if (m_window)
        m_window->processEvents();
    ProcessEvents(false);
    m_clock->Wait(ms);
    GetTime();
    Update();
    // Tested after Update, so a quit begun there skips the variable step.
    if (!m_quitting)
        UpdateF(1.0f);
}

void CGameApp::OpenSurveyPage()
{
    // Open calls the lambda before it returns or not at all, so the captured pointer is not kept.
    m_survey.Open([this](const std::wstring &address) { OpenURL(address); });
}

} // namespace Game
