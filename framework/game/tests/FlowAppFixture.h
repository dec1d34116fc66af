#pragma once
// The game flow in process: the application base's start-up and shut-down
// around the controller on an empty data folder with its own user folder. A
// window without a display stands in; the audio device is a flag of a
// stand-in sound controller.
#include "framework/game/flow/CGameAppBase.h"

#include "engine/core/log.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/tests/TestWindow.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ServiceTrace.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace flowtest {

using namespace QVGame;
namespace fs = std::filesystem;

inline bool g_audioDevice = true;

struct StandInSound : QVCommon::CSoundControllerBase {
    bool IsAudioAvailable() override { return g_audioDevice; }
};

class FlowApp : public CGameAppBase {
public:
    explicit FlowApp(const fs::path &data) : m_data(data)
    {
        SetTitle(L"Flow Test");
        SetGameFolderName(L"Flow Test");
        SetScreenSize(1366, 800);
        m_window = new TestWindow;
    }
    void InitHook() override
    {
        fs::current_path(m_data);
        CGameAppBase::InitHook();
    }
    void Update() override
    {
        CGameAppBase::Update();
        Quit(true);
    }
    // The user folder, with a trailing separator.
    fs::path UserFolder() const { return fs::path(QVCommon::WStringToString(QVCommon::GetUserDataPath())); }

private:
    fs::path m_data;
};

// A flow application on an empty data folder with its own user folder.
class FlowFixture : public ::testing::Test {
protected:
    FlowFixture() : m_env{"XDG_DATA_HOME", (m_home / "data").string()}
    {
        QVCommon::g_useRenderBuffer = false;
        QVCommon::SetMediaFactory({nullptr, []() -> QVCommon::CSoundControllerBase * { return new StandInSound; }});
        testsupport::writeFile(m_data / "properties/invariant/resources.xml",
                               "<ResourceManifest><Resources id=\"ui\"></Resources></ResourceManifest>");
        GetServiceTrace().Clear();
    }
    ~FlowFixture() override
    {
        QVCommon::SetMediaFactory({});
        g_audioDevice = true;
        fs::current_path(m_home.path());
        // The next case of the process has a user folder of its own.
        closeLogFile();
        QVCommon::ForgetUserDataPath();
    }

    std::unique_ptr<FlowApp> Start()
    {
        auto app = std::make_unique<FlowApp>(m_data.path());
        EXPECT_TRUE(app->Init());
        return app;
    }
    static std::vector<std::wstring> StageNames()
    {
        std::vector<std::wstring> names;
        for (const QVCommon::StageActor &actor : GetStage()->GetActors())
            names.push_back(actor.GetName());
        return names;
    }
    static CController &Controller() { return *GetController(); }
    // A start with the player "Anna" made and selected, back in the main menu.
    std::unique_ptr<FlowApp> StartWithProfile()
    {
        auto app = Start();
        Controller().OnDialogResult(L"CreateProfile", 1, L"Anna");
        GetStage()->PopUntil(L"MainMenu", 0, 0);
        return app;
    }
    // Runs the widget tree until the named actor is on the stage (a faded
    // push waits for its fade).
    static void UpdateUntilPushed(FlowApp &app, const std::wstring &name)
    {
        for (int tick = 0; tick < 500 && !GetStage()->HasActor(name); ++tick)
            app.GetWidgetManager()->UpdateFrame();
    }

    testsupport::TempDir m_home;
    testsupport::TempDir m_data;
    ScopedEnv m_env;
};

} // namespace flowtest
