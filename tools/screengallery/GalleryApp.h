#pragma once
// The game headless on a stepped clock for the gallery's pictures: it starts
// once as the game does; for each picture the game goes back to a first
// start (no player, the splash sequence on the stage), a shot sets a screen
// up, the game runs for the time the shot asks (10 ms ticks, as fast as the
// machine allows) and the window's picture is read back, to be written while
// the next shot runs. The geometry is set
// from outside: the whole logical screen in a 1366 by 800 window, or the
// game's own choice for a 1024 by 768 desktop (the 1024 by 768 middle of the
// screen, narrow).
#include "framework/common/app/LoopClock.h"
#include "game/app/CGameApp.h"
#include "tools/screengallery/PictureWriter.h"

#include <functional>
#include <string>
#include <vector>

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

    explicit GalleryApp(Geometry geometry);

    void AutoDetectWindowDimensions(KWindow *window) override;
    void DrawOverlay() override;

    // Whether start-up gave a window to draw in.
    bool Started();
    // A first start, the shot's set-up and its time, then one picture for
    // picturePath, which must show the screen (a stage name on top, or the
    // id of the minigame open in the game); false, with the reason in
    // Failure(), when it does not.
    bool TakePicture(const ShotSetUp &setUp, const std::wstring &screen, const std::string &picturePath);
    // Shut-down once the pictures are taken, after they are written; the
    // paths of those that could not be.
    std::vector<std::string> Finish();

    // Runs the game for ms of game time, drawing now and then as the game would.
    void Step(int ms);
    // The splash sequence goes and the main menu takes its place.
    void SkipLogo();
    const std::string &Failure() const { return m_failure; }

private:
    void Tick(bool draw);
    // The stage emptied, every player gone and the splash sequence shown,
    // as the game's start leaves it.
    void BackToFirstStart();
    // The stage's top name, or the id of the minigame open in the game on top.
    bool Shows(const std::wstring &screen);

    Geometry m_geometry;
    std::string m_picturePath;
    QVCommon::SteppedClock m_clock;
    PictureWriter m_writer;
    bool m_pictureWanted = false;
    bool m_read = false;
    bool m_firstPicture = true;
    std::string m_failure;
    int m_ticks = 0;
    int m_presentTime = 0;
    double m_lag = 0.0;
};

} // namespace gallery
