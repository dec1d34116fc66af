#include "tools/uidemo/UiDemoApp.h"

#include "engine/core/log.h"
#include "engine/image/image_codecs.h"
#include "engine/window/KWindow.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CursorImplBase.h"
#include "platform/termination_signals.h"
#include "tools/uidemo/DemoScreens.h"

#include <cstdio>
#include <filesystem>

namespace uidemo {

namespace {

constexpr int kTickMs = 10;
const wchar_t *const kTitle = L"Widgets Demo";

} // namespace

UiDemoApp::UiDemoApp(std::filesystem::path data, std::vector<ScriptStep> script, std::string shotPath)
    : m_data(std::move(data)), m_script(std::move(script)), m_shotPath(std::move(shotPath))
{
    SetTitle(kTitle);
    SetGameFolderName(kTitle);
    SetScreenSize(kScreenWidth, kScreenHeight);
    // Every application object enters the executable's folder when it is made.
    std::error_code error;
    std::filesystem::current_path(m_data, error);
}

UiDemoApp::~UiDemoApp() = default;

// One game pixel to one window pixel, whatever the desktop, so that a saved
// frame shows the screen as the game draws it.
void UiDemoApp::AutoDetectWindowDimensions(KWindow *)
{
    m_windowScale = 1.0f;
    ChooseWideWindow(kScreenWidth, kScreenHeight);
}

void UiDemoApp::InitHook()
{
    // Start-up entered the executable's folder again: the cursor files too
    // are the data folder's.
    std::error_code error;
    std::filesystem::current_path(m_data, error);
    SetCursor(GetCursor());
    QVGame::CGameAppBase::InitHook();
    // The widgets alone, one to one in a window: none of the game flow's
    // screens, not its full-screen choice, and the system cursor instead of
    // the game's own.
    SetWindowed(true);
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PopAll();
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor()) {
        cursor->SetCustomCursors(false);
        QVGame::CursorImplBase::EnableCustomCursor(false);
    }
    m_options = std::make_unique<OptionsScreen>();
    m_panel = std::make_unique<PanelScreen>(m_options.get());
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PushActor(L"Panel", m_panel.get(), nullptr, false, 0);
}

void UiDemoApp::ShutdownHook()
{
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PopAll();
    m_panel.reset();
    m_options.reset();
    QVGame::CGameAppBase::ShutdownHook();
}

void UiDemoApp::Update()
{
    QVGame::CGameAppBase::Update();
    if (platform::terminationRequested())
        Quit(true);
    AdvanceScript();
}

void UiDemoApp::AdvanceScript()
{
    if (m_waitLeft > 0) {
        m_waitLeft -= kTickMs;
        if (m_waitLeft > 0)
            return;
    }
    while (m_nextStep < m_script.size()) {
        const ScriptStep &step = m_script[m_nextStep++];
        if (step.waitMs > 0) {
            m_waitLeft = step.waitMs;
            return;
        }
        InjectEvent(step.event);
    }
    if (!m_shotPath.empty())
        m_shotDue = true;
}

// The render buffer is on the window now, the software cursor not yet.
void UiDemoApp::DrawOverlay()
{
    if (!m_shotDue || m_shotSaved || !m_window)
        return;
    m_shotSaved = m_window->saveBackBuffer(m_shotPath.c_str(), K_IMAGE_PNG, 0, 0);
    if (!m_shotSaved)
        std::fprintf(stderr, "uidemo: cannot write %s\n", m_shotPath.c_str());
    Quit(true);
}

} // namespace uidemo
