// The game's robot gets past the teleport dialog: while it is on top the
// robot handles the stage itself and clicks the scene's middle once its
// counter passed three seconds; any other stage is not its business.
#include "game/CBenderPlayerEwk3.h"

#include "framework/common/ui/Stage.h"
#include "framework/common/ui/WidgetWrapper.h"
#include "framework/game/tests/FlowAppFixture.h"

#include <gtest/gtest.h>

namespace {

class RobotEwk3 : public flowtest::FlowFixture {};

} // namespace

TEST_F(RobotEwk3, ClicksThroughTheTeleportDialogEveryThreeSeconds)
{
    auto app = Start();
    Game::CBenderPlayerEwk3 robot;

    QVCommon::WidgetWrapper other;
    QVGame::GetStage()->PushActor(L"Game", &other, nullptr, false, 0);
    robot.Update(5000);
    EXPECT_FALSE(robot.HandleGameStage());
    EXPECT_EQ(robot.GetIdleCounter(), 5000);

    QVCommon::WidgetWrapper teleport;
    QVGame::GetStage()->PushActor(L"HintTeleport", &teleport, nullptr, false, 0);
    EXPECT_TRUE(robot.HandleGameStage()); // clicked: the counter starts again
    EXPECT_EQ(robot.GetIdleCounter(), 0);
    robot.Update(3000);
    EXPECT_TRUE(robot.HandleGameStage()); // not yet past three seconds
    EXPECT_EQ(robot.GetIdleCounter(), 3000);
    robot.Update(10);
    EXPECT_TRUE(robot.HandleGameStage());
    EXPECT_EQ(robot.GetIdleCounter(), 0);
    QVGame::GetStage()->PopActor(L"HintTeleport", 0, 0);
    QVGame::GetStage()->PopActor(L"Game", 0, 0);
    app->Run();
}
