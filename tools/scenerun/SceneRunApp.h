#pragma once
// The scene runner's application: the adventure framework's application on a
// data folder, with a controller reading the folder's game description, the
// runner's play screen entered on one scene and a screen on the stage that
// shows it. Headless it replays a click list on the fixed ticks and ends
// (saving the last frame when asked); in a window the player's input goes
// to the scene until the window is closed. The trace goes to standard output.
#include "framework/common/app/LoopClock.h"
#include "framework/game/flow/CGameAppBase.h"
#include "testsupport/clicklist/ClickList.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QVGame {
class CController;
}

namespace scenerun {

using clicklist::Command;

class SceneRunner;
class SceneScreen;

struct RunOptions {
    std::filesystem::path data;
    std::wstring scene;
    std::vector<Command> clicks;
    std::string shotPath;
    bool window = false;
    // The saved game taken before the scene loads, and the one written at the end.
    std::filesystem::path loadPath;
    std::filesystem::path savePath;
    // Seeds the game's random numbers before the scene loads.
    std::optional<unsigned> seed;
    // Plays at this performance level (0 to 2) instead of the machine's.
    std::optional<int> performanceLevel;
};

class SceneRunApp : public QVGame::CGameAppBase {
public:
    explicit SceneRunApp(RunOptions options);
    ~SceneRunApp() override;

    void InitHook() override;
    void ShutdownHook() override;
    void Update() override;
    void Draw(QVCommon::Graphics *graphics) override;
    int PresentFrame(int &lastTime, double &lag) override;
    void DrawOverlay() override;
    void AutoDetectWindowDimensions(KWindow *window) override;

    // The scene loaded and, when asked, the frame was saved.
    bool Succeeded() const
    {
        return m_started && (m_options.shotPath.empty() || m_shotSaved) && (m_options.savePath.empty() || m_gameSaved);
    }

private:
    void AdvanceClicks();
    // Headless without a frame to save: the run is looked at through its trace.
    bool TraceOnly() const;
    // A trace-only run draws a frame once in a hundred ticks.
    bool FrameDue() const;
    // Once, at the end of the click list or when the window closes.
    void SaveGame();

    RunOptions m_options;
    QVCommon::SteppedClock m_clock;
    std::unique_ptr<QVGame::CController> m_controller;
    std::unique_ptr<SceneRunner> m_runner;
    std::unique_ptr<SceneScreen> m_screen;
    bool m_started = false;
    size_t m_next = 0;
    int m_ticks = 0;
    int m_waitLeft = 0;
    bool m_shotDue = false;
    bool m_shotSaved = false;
    bool m_saveTried = false;
    bool m_gameSaved = false;
};

} // namespace scenerun
