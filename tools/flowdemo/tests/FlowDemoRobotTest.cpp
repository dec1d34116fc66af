// The flow demo as a developer uses the play-through robot: a profile with a
// developer's name starts a game; in the barn, Enter starts the robot on a
// budget of steps and A toggles it, then into its random-target mode. The
// run folder appears in the user folder.
#include "tools/flowdemo/tests/ScriptedDemo.h"

#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/robot/CBenderPlayer.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using namespace QVGame;

namespace {

using flowdemo::testing::ScriptedDemo;

CGameContainer *Container()
{
    return GetController() ? GetController()->GetGameContainer() : nullptr;
}

CBenderPlayer *Robot()
{
    return Container() ? Container()->GetBenderPlayer() : nullptr;
}

int RobotMode()
{
    return Robot() && Robot()->IsActive() ? Robot()->GetMode()->GetKind() : -1;
}

class FlowDemoRobot : public flowdemo::testing::FlowDemoTest {
protected:
    FlowDemoRobot() { platform::setOutputDeviceCounter([] { return 1; }); }
};

} // namespace

TEST_F(FlowDemoRobot, EnterStartsTheRobotAndATogglesRandomTargets)
{
    ScriptedDemo *app = nullptr;
    std::wstring runFolder;
    std::vector<ScriptedDemo::Step> steps = {
        {[] { return GetController() != nullptr; },
         [] {
             GetController()->OnDialogResult(L"CreateProfile", 1, L"builder");
             GetController()->StartChapter(L"ChapterSE", true, 1);
             GetController()->ShowGame(false, true);
         }},
        // The barn hands out its quest as it loads.
        {[] { return Container() && Container()->GetActiveTask() && Container()->GetTopSceneName() == L"S_1_BARN"; },
         [&] { app->Release(K_VK_RETURN); }},
        {[] { return RobotMode() == CBenderPlayerMode::kTargetBudget; },
         [&] {
             runFolder = QVCommon::GetUserDataPath() + Robot()->GetRunFolder();
             app->Release(K_VK_A);
         }},
        {[] { return Robot() && !Robot()->IsActive(); }, [&] { app->Release(K_VK_A); }},
        {[] { return RobotMode() == CBenderPlayerMode::kRandomTargets; }, [&] { app->Quit(true); }},
    };
    ScriptedDemo demo(steps);
    app = &demo;
    ASSERT_TRUE(demo.Init());
    demo.Run();
    EXPECT_TRUE(demo.Finished());
    ASSERT_FALSE(runFolder.empty());
    const fs::path folder(QVCommon::WStringToString(runFolder));
    EXPECT_EQ(folder.string().rfind((m_home.path() / "data").string(), 0), 0u) << folder;
    EXPECT_TRUE(fs::exists(folder / "bender_log.txt"));
}
