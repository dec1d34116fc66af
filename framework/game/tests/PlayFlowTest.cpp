// The play screen in the running program: a new game of the sample chapter
// shows the barn on the "Game" stage; the game saves when it is left and a
// second start continues in the same scenes; the developer's F5 loads the
// checkpoint fixture, after which saves go to the profile's file and the
// checkpoint stays as it was. The application runs on a copy of the sample
// game's text files with a window without a display.
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/tests/TestWindow.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/developer_keys.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/GameWidget.h"
#include "framework/game/tests/FlowTestApp.h"
#include "engine/window/KEvent.h"
#include "platform/special_folders.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace QVGame;
namespace fs = std::filesystem;

namespace {

class PlayApp : public FlowTestApp {
public:
    explicit PlayApp(const fs::path &data) : FlowTestApp(data, L"Play Test") {}
};

// The sample game's text files (no pictures or sounds) in a folder of their
// own, the checkpoint fixture beside the program's start, and a user folder.
class PlayFlow : public ::testing::Test {
protected:
    PlayFlow() : m_env{"XDG_DATA_HOME", (m_home / "data").string()}, m_previousStart(platform::workingFolder())
    {
        QVCommon::g_useRenderBuffer = false;
        QVCommon::SetMediaFactory({nullptr, []() -> QVCommon::CSoundControllerBase * {
                                       return new QVCommon::CSoundControllerBase;
                                   }});
        const fs::path game = ADVENTURE_GAME_DIR;
        fs::copy(game / "properties", m_data / "properties", fs::copy_options::recursive);
        fs::copy(game / "scenes", m_data / "scenes", fs::copy_options::recursive);
        fs::create_directories(m_start / "_checkpoints");
        fs::copy(fs::path(ADVENTURE_TESTS_DIR) / "data/checkpoints/checkpoint_5.xml",
                 m_start / "_checkpoints/checkpoint_5.xml");
        platform::setWorkingFolder(m_start.str());
    }
    ~PlayFlow() override
    {
        platform::setWorkingFolder(m_previousStart);
        QVCommon::SetMediaFactory({});
        fs::current_path(m_home.path());
    }

    std::unique_ptr<PlayApp> Start()
    {
        auto app = std::make_unique<PlayApp>(m_data.path());
        EXPECT_TRUE(app->Init());
        return app;
    }
    static CGameContainer *Container() { return GetController()->GetGameContainer(); }
    static void Settle()
    {
        for (int i = 0; i < 100 && Container()->IsTransitionRunning(); ++i)
            Container()->Update(20);
    }

    testsupport::TempDir m_home;
    testsupport::TempDir m_data;
    testsupport::TempDir m_start;
    ScopedEnv m_env;
    std::string m_previousStart;
};

} // namespace

TEST_F(PlayFlow, ANewGameShowsTheBarnAndASecondStartContinuesInTheSameScenes)
{
    {
        auto app = Start();
        CController &controller = *GetController();
        controller.OnDialogResult(L"CreateProfile", 1, L"Anna");
        controller.OnDialogResult(L"GameModeMenu", 1, L"ChapterSE");
        for (int tick = 0; tick < 500 && !GetStage()->HasActor(L"Game"); ++tick)
            app->GetWidgetManager()->UpdateFrame();
        ASSERT_TRUE(GetStage()->HasActor(L"Game"));
        ASSERT_NE(Container(), nullptr);
        EXPECT_EQ(Container()->GetTopSceneName(), L"S_1_BARN");
        Settle();
        Container()->ChangeScene(L"S_1_BARN_GOAT", nullptr, nullptr, nullptr);
        Settle();
        app->Run(); // one tick, then the shut-down saves the game
        EXPECT_TRUE(fs::exists(app->UserFolder() / "profile_0.xml"));
    }
    auto app = Start();
    CController &controller = *GetController();
    EXPECT_FALSE(controller.EnsureProfile()) << "the profile was started";
    controller.StartChapter(L"ChapterSE", false, -1);
    ASSERT_NE(Container(), nullptr);
    EXPECT_EQ(Container()->GetCurrentSceneName(), L"S_1_BARN");
    EXPECT_EQ(Container()->GetTopSceneName(), L"S_1_BARN_GOAT");
    app->Run();
}

TEST_F(PlayFlow, FiveLoadsTheCheckpointAndLaterSavesGoToTheProfilesFile)
{
    auto app = Start();
    CController &controller = *GetController();
    controller.OnDialogResult(L"CreateProfile", 1, L"builder");
    ASSERT_TRUE(controller.HasDebugFlag(CController::kDeveloperMode));
    const std::string checkpoint = testsupport::readFile(m_start / "_checkpoints/checkpoint_5.xml");
    EXPECT_EQ(RunDeveloperKey(controller, GetStage(), K_VK_F1 + 4, true), DeveloperKeyEffect::LoadCheckpoint);
    ASSERT_NE(Container(), nullptr);
    EXPECT_EQ(Container()->GetTopSceneName(), L"S_2_STREET");
    EXPECT_EQ(Container()->GetChapter(), L"ChapterSE");

    controller.SaveGame(0, true);
    const fs::path profileFile = app->UserFolder() / "profile_0.xml";
    ASSERT_TRUE(fs::exists(profileFile));
    auto saved = QVCommon::CDataContainer::Load(QVCommon::StringToWString(profileFile.string()));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetContainer(L"ChapterSE")->GetContainer(L"Root")->GetString(L"ActiveScenes"), L"S_2_STREET;");
    EXPECT_EQ(testsupport::readFile(m_start / "_checkpoints/checkpoint_5.xml"), checkpoint);
    app->Run();
}
