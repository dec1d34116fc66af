#pragma once
// The game headless on a stepped clock for one picture: it starts as the
// game does, lets a shot set a screen up, runs the game for the time the
// shot asks (10 ms ticks, as fast as the machine allows) and writes the
// window's picture. The geometry is set from outside: the whole logical
// screen in a 1366 by 800 window, or the game's own choice for a 1024 by 768
// desktop (the 1024 by 768 middle of the screen, narrow).
#include "framework/common/app/LoopClock.h"
#include "game/app/CGameApp.h"

#include <functional>
#include <string>

namespace gallery {

enum class Geometry { FullScreen, Desktop1024 };

class GalleryApp;

// Sets a screen up on the started game and answers how many ms of game
// time to run before the picture; a negative answer means the shot could
// not be set up.
using ShotSetUp = std::function<int(GalleryApp &app)>;

class GalleryApp : public Game::CGameApp {
public:
    static constexpr int kTickMs = 10;

    GalleryApp(Geometry geometry, ShotSetUp setUp, std::string picturePath);

    void AutoDetectWindowDimensions(KWindow *window) override;
    // Start-up over, the shot's set-up, its time, one picture, shut-down.
    int Run() override;
    void DrawOverlay() override;

    // Runs the game for ms of game time, drawing now and then as the game would.
    void Step(int ms);
    // The splash sequence goes and the main menu takes its place.
    void SkipLogo();
    // Whether the picture was written.
    bool Written() const { return m_written; }
    // Empty unless the shot failed: why.
    const std::string &Failure() const { return m_failure; }

private:
    void Tick(bool draw);

    Geometry m_geometry;
    ShotSetUp m_setUp;
    std::string m_picturePath;
    QVCommon::SteppedClock m_clock;
    bool m_pictureWanted = false;
    bool m_written = false;
    std::string m_failure;
    int m_ticks = 0;
    int m_presentTime = 0;
    double m_lag = 0.0;
};

} // namespace gallery
