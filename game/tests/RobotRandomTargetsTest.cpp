// The robot on random targets in the game as a player has it (the game's
// own minigame manager, no stand-ins), on the stepped clock of the robot runs.
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"
#include "game/tests/RobotRunApp.h"

#include <gtest/gtest.h>

namespace {

class RobotRandomTargets : public robotrun::RobotRunTestBase {};

constexpr int kGoatGameTicks = 3000;
// Game time the robot may take to find the way out of a waiting window.
constexpr int kLeaveWithinTicks = 1000;

} // namespace

// The goat's box opens before the player has either of its parts: the
// window waits for items the panel does not hold and cannot be skipped, so
// the hint shows the way out and the robot takes it.
TEST_F(RobotRandomTargets, LeavesTheGoatBoxThatWaitsForPartsItDoesNotHold)
{
    robotrun::RobotRunPlan plan;
    plan.kind = QVGame::CBenderPlayerMode::kRandomTargets;
    plan.realMinigames = true;
    plan.maxTicks = kGoatGameTicks;
    int tick = 0, openedAt = -1, leftAt = -1;
    bool zoomed = false, started = false;
    plan.done = [&](QVGame::CController &controller) {
        ++tick;
        QVGame::CGameContainer *game = controller.GetGameContainer();
        if (!game || game->IsTransitionRunning())
            return false;
        QVGame::MinigameManagerBase *minigames = game->GetMinigameManager();
        const bool shown = minigames->HasActiveMinigame() && minigames->ActiveMinigame->Id == L"MG_1_PLATES";
        if (!zoomed) {
            zoomed = game->ExecuteAction(L"S_1_BARN.zoom_goat.open");
        } else if (!started && game->GetTopSceneName() == L"S_1_BARN_GOAT") {
            started = game->ExecuteAction(L"S_1_BARN_GOAT.mask_mg.play");
        } else if (openedAt < 0 && shown) {
            EXPECT_TRUE(minigames->ActiveMinigame->IsWaitingForItem());
            EXPECT_EQ(game->GetPanelItemCount(L"mg_part1") + game->GetPanelItemCount(L"mg_part2"), 0);
            openedAt = tick;
        } else if (openedAt >= 0 && !shown) {
            leftAt = tick;
        }
        return leftAt >= 0;
    };
    robotrun::RobotRunApp app(plan);
    ASSERT_TRUE(app.Init());
    app.Run();

    ASSERT_GE(openedAt, 0) << "the goat's box never opened";
    ASSERT_GE(leftAt, 0) << "the robot never left the box";
    EXPECT_LE(leftAt - openedAt, kLeaveWithinTicks);
}

// Once the goat's box holds the part the robot had, nothing is left to do
// at the box until the other part is found: the robot, after a few rounds
// of the barn, its hidden-object scene and the box, goes on to the street.
TEST_F(RobotRandomTargets, TravelsOnFromTheBarnOnceTheGoatBoxWaits)
{
    robotrun::RobotRunPlan plan;
    plan.kind = QVGame::CBenderPlayerMode::kRandomTargets;
    plan.realMinigames = true;
    plan.maxTicks = 60000; // ten minutes of game time
    bool seeded = false;
    plan.done = [&](QVGame::CController &controller) {
        if (!seeded) {
            // The same random targets on every run.
            QVCommon::SeedRandom(1);
            seeded = true;
        }
        QVGame::CGameContainer *game = controller.GetGameContainer();
        return game && game->GetTopSceneName() == L"S_2_STREET";
    };
    robotrun::RobotRunApp app(plan);
    ASSERT_TRUE(app.Init());
    app.Run();
    EXPECT_TRUE(app.ended) << "the robot never reached the street";
    EXPECT_TRUE(app.topScenes.count(L"S_1_BARN_GOAT"));
}
