#include "tools/screengallery/GalleryApp.h"

#include "engine/image/image_codecs.h"
#include "engine/window/KWindow.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CursorImplBase.h"

#include <utility>

namespace gallery {

namespace {

// A frame is drawn every tenth of a second of game time while a shot runs,
// as often as the sprites need to stay loaded.
constexpr int kTicksPerFrame = 10;

} // namespace

GalleryApp::GalleryApp(Geometry geometry, ShotSetUp setUp, std::string picturePath)
    : m_geometry(geometry), m_setUp(std::move(setUp)), m_picturePath(std::move(picturePath))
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

void GalleryApp::Tick(bool draw)
{
    StepTick(kTickMs);
    if (draw && m_graphics)
        Draw(m_graphics);
    PerformSafeDeleteList();
    ++m_ticks;
}

void GalleryApp::Step(int ms)
{
    for (int elapsed = 0; elapsed < ms && !m_quitting; elapsed += kTickMs)
        Tick(m_ticks % kTicksPerFrame == 0);
}

void GalleryApp::SkipLogo()
{
    QVCommon::Stage *stage = QVGame::GetStage();
    if (stage && stage->HasActor(L"Logo"))
        stage->PopActor(L"Logo", 0, 0);
    Step(kTickMs);
}

int GalleryApp::Run()
{
    if (!m_quitting && m_window && m_graphics) {
        Step(kTickMs);
        const int ms = m_setUp(*this);
        if (ms < 0) {
            m_failure = "the shot could not be set up";
        } else {
            Step(ms);
            // The player's own pointer stays out of the picture; a shot that
            // shows cursors draws them itself.
            if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
                cursor->SetCustomCursors(false);
            m_pictureWanted = true;
            Draw(m_graphics);
            PresentFrame(m_presentTime, m_lag);
        }
    } else {
        m_failure = "the game did not start";
    }
    PerformSafeDeleteList();
    ShutDown();
    return 0;
}

void GalleryApp::DrawOverlay()
{
    if (!m_pictureWanted)
        return;
    m_pictureWanted = false;
    m_written = m_window->saveBackBuffer(m_picturePath.c_str(), K_IMAGE_PNG, 0, 0);
    if (!m_written)
        m_failure = "the picture could not be written";
}

} // namespace gallery
