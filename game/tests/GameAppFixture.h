#pragma once
// The game's application in process on the build's game folder, in its
// real (offscreen) window, with a user folder of the test's own: its
// start-up makes the controller, the game's factory and the cursor, and the
// first tick of Run() ends the run, so that Run() is one tick and shut-down.
#include "engine/window/KEvent.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/tests/LogLines.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/media/sound/CSoundController.h"
#include "framework/media/sound/sound_factory.h"
#include "game/app/CGameApp.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

namespace fs = std::filesystem;

class TestGameApp : public Game::CGameApp {
public:
    void Update() override
    {
        Game::CGameApp::Update();
        Quit(true);
    }
    // The main loop's count of a close request, after it asked CanQuit.
    void CountCloseRequest() { ++m_closeRequestCount; }
    void OpenSurveyPageNow() { OpenSurveyPage(); }
    // Input through the application's event queue, at screen points: a key
    // pressed and released, the pointer moved, a left click.
    void PressKey(int key)
    {
        for (int type : {K_EVENT_KEYDOWN, K_EVENT_KEYUP})
            Send({.type = type, .keyCode = key});
    }
    void MovePointer(int x, int y) { Send({.type = K_EVENT_MOUSEMOVE, .x = x, .y = y}); }
    void ClickAt(int x, int y)
    {
        MovePointer(x, y);
        for (int type : {K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP})
            Send({.type = type, .x = x, .y = y, .button = 1});
    }
    fs::path UserFolder() const { return fs::path(QVCommon::WStringToString(QVCommon::GetUserDataPath())); }
    std::vector<std::string> LogLines() const { return logBodies(UserFolder() / "log.txt"); }

private:
    void Send(const QVCommon::InjectedEvent &event)
    {
        InjectEvent(event);
        ProcessEvents(false);
    }
};

// The media layer's sound controller over the real sound manager, with an
// output device whatever the machine has, recording every music volume it is
// given (the ambience and the music instances are its own to ask).
class RecordingSoundController : public QVCommon::CSoundController {
public:
    using CSoundController::CSoundController;

    static QVCommon::CSoundControllerBase *Create()
    {
        QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
        return new RecordingSoundController(*application->GetSoundManager(), application->GetScreenWidth(),
                                            L"properties/invariant/sound_design.xml");
    }
    bool IsAudioAvailable() override { return true; }
    void SetMusicVolume(int volume) override
    {
        musicVolumes.push_back(volume);
        CSoundController::SetMusicVolume(volume);
    }

    // Every music volume since the last clear.
    static inline std::vector<int> musicVolumes;
};

// The silent sound controller every test has unless it asks for another.
inline QVCommon::MediaFactory SilentMedia()
{
    return {nullptr, []() { return new QVCommon::CSoundControllerBase; }};
}

// The real sound manager under the recording controller.
inline QVCommon::MediaFactory RecordingMedia()
{
    RecordingSoundController::musicVolumes.clear();
    QVCommon::MediaFactory media;
    QVCommon::AddSoundToMediaFactory(media);
    media.createSoundController = &RecordingSoundController::Create;
    return media;
}

// A user folder of the test's own and, unless told otherwise, a silent
// sound controller.
class GameAppFixture : public ::testing::Test {
protected:
    explicit GameAppFixture(const QVCommon::MediaFactory &media = SilentMedia())
        : m_env{"XDG_DATA_HOME", (m_home / "data").string()}
    {
        QVCommon::ForgetUserDataPath();
        QVCommon::SetMediaFactory(media);
    }
    ~GameAppFixture() override
    {
        QVCommon::SetMediaFactory({});
        QVCommon::ForgetUserDataPath();
    }

    template <typename App = TestGameApp> std::unique_ptr<App> Start()
    {
        auto app = std::make_unique<App>();
        EXPECT_TRUE(app->Init());
        return app;
    }
    static QVGame::CController &Controller() { return *QVGame::GetController(); }
    static QVCommon::Stage &Stage() { return *QVGame::GetStage(); }

    testsupport::TempDir m_home;
    ScopedEnv m_env;
};

} // namespace gametest
