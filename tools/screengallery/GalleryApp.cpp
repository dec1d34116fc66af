#include "tools/screengallery/GalleryApp.h"

#include "engine/window/KWindow.h"
#include "engine/window/frame_journal.h"
#include "engine/window/window_picture.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"

#include <utility>

namespace gallery {

namespace {

// While a shot runs a frame is drawn every 300 ms of game time, well inside
// the idle time after which a sprite unloads, and at the end of every longer
// step, so that what a set-up points at next has been drawn. Those frames
// move the game on (sprites kept, clips decoded, a scene's picture kept for
// the frames after it) but put no pixels on the screen: only the picture's
// frame does, and it draws every widget afresh. A set-up that waits for a
// moment tick by tick draws only every 300 ms.
constexpr int kTicksPerFrame = 30;

// Stage names and minigame ids are plain ASCII.
std::string Narrow(const std::wstring &text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

GalleryApp::GalleryApp(Geometry geometry) : m_geometry(geometry)
{
    SetLoopClock(m_clock);
}

void GalleryApp::AutoDetectWindowDimensions(KWindow *window)
{
    // The picture is the window at one to one, never a shrunk window.
    m_windowScale = 1.0f;
    if (m_geometry == Geometry::Desktop1024) {
        Game::CGameApp::AutoDetectWindowDimensions(window);
        return;
    }
    SetScreenSize(kLogicalWidth, kLogicalHeight);
    m_wideScreen = true;
}

bool GalleryApp::Started()
{
    return !m_quitting && m_window && m_graphics;
}

void GalleryApp::Tick(bool draw)
{
    StepTick(kTickMs);
    if (draw && m_graphics) {
        QVCommon::Graphics::SetScreenPixelsSkipped(true);
        Draw(m_graphics);
        QVCommon::Graphics::SetScreenPixelsSkipped(false);
    }
    PerformSafeDeleteList();
    ++m_ticks;
}

void GalleryApp::Step(int ms)
{
    for (int elapsed = 0; elapsed < ms && !m_quitting; elapsed += kTickMs)
        Tick(m_ticks % kTicksPerFrame == 0 || (ms > kTickMs && elapsed + kTickMs >= ms));
}

void GalleryApp::SkipLogo()
{
    QVCommon::Stage *stage = QVGame::GetStage();
    if (stage && stage->HasActor(L"Logo"))
        stage->PopActor(L"Logo", 0, 0);
    Step(kTickMs);
}

void GalleryApp::BackToFirstStart()
{
    QVCommon::Stage *stage = QVGame::GetStage();
    QVGame::CController *controller = QVGame::GetController();
    if (!stage || !controller)
        return;
    // Down to the main menu as a player leaves a game, then the menu itself,
    // which would end the program were it closed as a player closes it.
    if (stage->HasActor(L"MainMenu"))
        stage->PopUntil(L"MainMenu", 0, 0);
    stage->PopAll();
    controller->GetProfiles()->DeleteAllProfiles();
    controller->ShowLogo();
    PerformSafeDeleteList();
}

bool GalleryApp::Shows(const std::wstring &screen)
{
    QVCommon::Stage *stage = QVGame::GetStage();
    const std::wstring top = stage ? stage->GetTopName() : std::wstring();
    if (top == screen)
        return true;
    QVGame::CController *controller = QVGame::GetController();
    QVGame::CGameContainer *container = controller ? controller->GetGameContainer() : nullptr;
    const QVGame::MinigameBase *minigame =
        top == L"Game" && container ? container->GetMinigameManager()->ActiveMinigame : nullptr;
    if (minigame && minigame->Id == screen)
        return true;
    m_failure = "it shows " + Narrow(minigame ? minigame->Id : top) + ", not " + Narrow(screen);
    return false;
}

bool GalleryApp::TakePicture(const ShotSetUp &setUp, const std::wstring &screen, const std::string &picturePath)
{
    m_failure.clear();
    m_read = false;
    m_picturePath = picturePath;
    if (!m_firstPicture)
        BackToFirstStart();
    m_firstPicture = false;
    if (!Started()) {
        m_failure = "the game did not start";
        return false;
    }
    Step(kTickMs);
    const int ms = setUp(*this);
    if (ms < 0) {
        m_failure = "the shot could not be set up";
        return false;
    }
    Step(ms);
    const bool shows = Shows(screen);
    // The player's own pointer stays out of the picture; a shot that shows
    // cursors draws them itself. Every shot after the first starts with the
    // mouse resting in the corner.
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCustomCursors(false);
    SetMousePosition(0, 0);
    m_pictureWanted = true;
    // The frames before left the screen as it was: every widget draws again.
    if (QVCommon::WidgetManager *widgets = GetWidgetManager())
        widgets->MarkAllDirty();
    // Drawn as the game's loop draws a frame: kept until it is read and presented.
    frameJournal().beginFrame();
    Draw(m_graphics);
    PresentFrame(m_presentTime, m_lag);
    PerformSafeDeleteList();
    if (!m_read && m_failure.empty())
        m_failure = "the picture could not be read";
    return shows && m_read;
}

std::vector<std::string> GalleryApp::Finish()
{
    PerformSafeDeleteList();
    ShutDown();
    return m_writer.Finish();
}

void GalleryApp::DrawOverlay()
{
    if (!m_pictureWanted)
        return;
    m_pictureWanted = false;
    int width = 0, height = 0;
    std::unique_ptr<uint32_t[]> pixels = readWindowPicture(m_window, width, height);
    m_read = pixels != nullptr;
    if (m_read)
        m_writer.Write(m_picturePath, std::move(pixels), width, height, m_window->getWindowWidth(),
                       m_window->getWindowHeight());
}

} // namespace gallery
