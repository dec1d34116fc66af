#include "tools/scenerun/SceneRunApp.h"

#include "engine/image/image_codecs.h"
#include "engine/window/KWindow.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/scene/CGameDescription.h"
#include "platform/termination_signals.h"
#include "testsupport/UnseenFrame.h"
#include "tools/scenerun/SavedGame.h"
#include "tools/scenerun/SceneRunner.h"
#include "tools/scenerun/SceneScreen.h"

#include <cstdio>

namespace scenerun {

namespace {

const wchar_t *const kTitle = L"Scene Runner";
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 800;
constexpr int kTicksPerTraceFrame = 100;

void PrintLine(const std::string &line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

SceneRunApp::SceneRunApp(RunOptions options) : m_options(std::move(options))
{
    SetTitle(kTitle);
    SetGameFolderName(kTitle);
    SetScreenSize(kScreenWidth, kScreenHeight);
    // A headless run that saves no frame is looked at only through its
    // trace: its ticks follow one another as fast as the machine allows.
    if (TraceOnly())
        SetLoopClock(m_clock);
    std::error_code error;
    std::filesystem::current_path(m_options.data, error);
}

SceneRunApp::~SceneRunApp() = default;

void SceneRunApp::AutoDetectWindowDimensions(KWindow *)
{
    m_windowScale = 1.0f;
    ChooseWideWindow(kScreenWidth, kScreenHeight);
}

void SceneRunApp::InitHook()
{
    std::error_code error;
    std::filesystem::current_path(m_options.data, error);
    QVGame::CGameAppBase::InitHook();
    // The runner plays one scene on its own: the game flow's menus and its
    // profile-keeping controller give way to a controller without profiles.
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PopAll();
    PerformSafeDeleteList();
    delete QVGame::GetController();
    m_controller = std::make_unique<QVGame::CController>(std::make_unique<QVGame::CGameDescription>(), nullptr);
    QVGame::SetController(m_controller.get());
    if (m_options.seed)
        QVCommon::SeedRandom(*m_options.seed);
    if (m_options.performanceLevel)
        m_performanceLevel = *m_options.performanceLevel;
    m_runner = std::make_unique<SceneRunner>(PrintLine);
    const bool loaded = !m_options.loadPath.empty();
    if (loaded && !LoadSavedGame(m_runner->GetContainer(), m_options.loadPath, PrintLine)) {
        Quit(true);
        return;
    }
    m_started = m_runner->Start(m_options.scene);
    if (!m_started) {
        Quit(true);
        return;
    }
    if (loaded)
        PrintRestored(m_runner->GetContainer(), PrintLine);
    m_screen = std::make_unique<SceneScreen>(*m_runner);
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PushActor(L"Scene", m_screen.get(), nullptr, false, 0);
}

void SceneRunApp::ShutdownHook()
{
    if (m_runner)
        SaveGame();
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PopAll();
    m_screen.reset();
    m_runner.reset();
    QVGame::SetController(nullptr);
    m_controller.reset();
    QVGame::CGameAppBase::ShutdownHook();
}

void SceneRunApp::Update()
{
    QVGame::CGameAppBase::Update();
    if (platform::terminationRequested())
        Quit(true);
    if (!m_runner || !m_started)
        return;
    ++m_ticks;
    if (m_options.window)
        m_runner->Tick();
    else
        AdvanceClicks();
}

// One tick of the click list: a wait's tick, or the next command with its tick.
void SceneRunApp::AdvanceClicks()
{
    if (m_waitLeft > 0) {
        m_runner->Tick();
        m_waitLeft -= SceneRunner::kTickMs;
        return;
    }
    if (m_next < m_options.clicks.size()) {
        const Command &command = m_options.clicks[m_next++];
        if (command.kind == Command::kWait) {
            m_runner->Tick();
            m_waitLeft = command.value - SceneRunner::kTickMs;
        } else {
            // The game cursor reads the application's pointer at each of its
            // updates: the list's pointer is the application's too.
            if (clicklist::HasPoint(command.kind)) {
                m_mouseX = command.x;
                m_mouseY = command.y;
            }
            m_runner->Perform(command);
        }
        return;
    }
    SaveGame();
    if (m_options.shotPath.empty())
        Quit(true);
    else
        m_shotDue = true;
}

void SceneRunApp::SaveGame()
{
    if (m_options.savePath.empty() || m_saveTried || !m_started)
        return;
    m_saveTried = true;
    m_gameSaved = WriteSavedGame(m_runner->GetContainer(), m_options.savePath, PrintLine);
}

bool SceneRunApp::TraceOnly() const
{
    return !m_options.window && m_options.shotPath.empty();
}

bool SceneRunApp::FrameDue() const
{
    return !TraceOnly() || m_ticks % kTicksPerTraceFrame == 0;
}

// Headless, only the saved frame is looked at: the frames before it go
// through every drawing path without filling the screen's pixels. They
// are all drawn, on the wall clock, since effects move and emit as frames
// are drawn.
void SceneRunApp::Draw(QVCommon::Graphics *graphics)
{
    if (!FrameDue())
        return;
    const testsupport::UnseenFrame unseen(!m_options.window && !m_shotDue);
    QVGame::CGameAppBase::Draw(graphics);
}

// Without display sync the loop accounts its lag itself before every
// update, so a frame left out owes it nothing.
int SceneRunApp::PresentFrame(int &lastTime, double &lag)
{
    return FrameDue() ? QVGame::CGameAppBase::PresentFrame(lastTime, lag) : GetTime();
}

// The render buffer is on the window now, the software cursor not yet.
void SceneRunApp::DrawOverlay()
{
    if (!m_shotDue || m_shotSaved || !m_window)
        return;
    m_shotSaved = m_window->saveBackBuffer(m_options.shotPath.c_str(), K_IMAGE_PNG, 0, 0);
    if (!m_shotSaved)
        std::fprintf(stderr, "scenerun: cannot write %s\n", m_options.shotPath.c_str());
    Quit(true);
}

} // namespace scenerun
