// A short robot check in each host scene of the bonus chapter's duel and
// battle: a developer's new game of the chapter in the debug mode, entered
// straight into the host scene (the training room with the shield and the
// sword on the panel for its rack), the robot playing on from there. It
// opens the minigame where the scene offers it, gets past it by its own
// rules (the skip once its way finds nothing to click) and the minigame's
// hand-over action runs once.
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "game/tests/RobotRunApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RobotBonusHostScene : public robotrun::RobotRunTestBase {};

// What the run saw of one minigame.
struct HostedMinigame {
    bool shown = false;
    bool skipped = false;
    bool solved = false;
};

void NoteHosted(QVGame::CGameContainer &game, const std::wstring &id, HostedMinigame &seen)
{
    const QVGame::MinigameManagerBase *minigames = game.GetMinigameManager();
    const QVGame::MinigameBase *active = minigames && minigames->HasActiveMinigame() ? minigames->ActiveMinigame : nullptr;
    if (!active || active->Id != id)
        return;
    seen.shown = true;
    seen.skipped = seen.skipped || active->Skipped;
    seen.solved = seen.solved || active->IsSolved();
}

long ActionCount(const std::vector<std::wstring> &actions, const std::wstring &path)
{
    return std::count(actions.begin(), actions.end(), path);
}

} // namespace

// The rack takes the two training arms, the duel opens, the robot wins it
// by the skip; the paper comes, the way on to the boxes opens and the robot
// takes it.
TEST_F(RobotBonusHostScene, GetsPastTheTrainingRoomsDuel)
{
    robotrun::RobotRunPlan plan;
    plan.chapter = L"ChapterCE";
    plan.kind = QVGame::CBenderPlayerMode::kReachScene;
    plan.text = L"CE_6_AIR_BALLOON_BOXES";
    plan.maxTicks = 30000; // five minutes of game time
    bool entered = false;
    HostedMinigame duel;
    plan.done = [&](QVGame::CController &controller) {
        QVGame::CGameContainer *game = controller.GetGameContainer();
        if (!game)
            return false;
        if (!entered)
            entered = robotrun::EnterSceneWithItems(*game, L"CE_5_TRAINING_ROOM",
                                     {{L"CE_1_HALL_AMMUNITION", L"CE_1_HALL.shield_inv"},
                                      {L"CE_1_HALL_AMMUNITION", L"CE_1_HALL.sword_inv"}});
        NoteHosted(*game, L"MG_CE_5_FIGHT", duel);
        return false;
    };
    bool wayOn = false;
    plan.stopped = [&](QVGame::CController &controller) {
        QVGame::CGameContainer *game = controller.GetGameContainer();
        const QVGame::CObject *exit = game ? game->FindObject(L"CE_5_TRAINING_ROOM.exit_next") : nullptr;
        wayOn = exit && exit->GetCurrentState() && exit->GetCurrentState()->IsEnabled();
    };
    robotrun::RobotRunApp app(plan);
    ASSERT_TRUE(app.Init());
    app.Run();

    ASSERT_TRUE(entered) << "the training room never opened";
    EXPECT_TRUE(duel.shown) << "the robot never opened the duel";
    EXPECT_TRUE(duel.skipped) << "the robot got past the duel some other way";
    EXPECT_TRUE(app.minigamesCompleted.count(L"MG_CE_5_FIGHT"));
    EXPECT_EQ(ActionCount(app.actions, L"CE_5_TRAINING_ROOM.mask_mg.end"), 1);
    EXPECT_TRUE(wayOn) << "the way on never opened";
    EXPECT_LT(app.ticks, plan.maxTicks) << "the robot never reached the boxes";
}

// The board opens the battle, the robot fires its last shot by the skip,
// the chapter ends with the credits.
TEST_F(RobotBonusHostScene, GetsPastThePenthousesBattle)
{
    robotrun::RobotRunPlan plan;
    plan.chapter = L"ChapterCE";
    plan.kind = QVGame::CBenderPlayerMode::kTimeBudget;
    plan.value = 300;
    plan.maxTicks = 30000;
    bool entered = false;
    HostedMinigame battle;
    plan.done = [&](QVGame::CController &controller) {
        QVGame::CGameContainer *game = controller.GetGameContainer();
        if (!game)
            return false;
        if (!entered)
            entered = robotrun::EnterSceneWithItems(*game, L"CE_8_PENTHOUSE", {});
        NoteHosted(*game, L"MG_CE_8_FINAL", battle);
        return entered && QVGame::GetStage()->GetTopName() == L"Credits";
    };
    robotrun::RobotRunApp app(plan);
    ASSERT_TRUE(app.Init());
    app.Run();

    ASSERT_TRUE(entered) << "the penthouse never opened";
    EXPECT_TRUE(app.ended) << "the chapter never ended";
    EXPECT_TRUE(battle.shown) << "the robot never opened the battle";
    EXPECT_TRUE(battle.skipped) << "the robot got past the battle some other way";
    EXPECT_TRUE(battle.solved);
    EXPECT_EQ(ActionCount(app.actions, L"CE_8_PENTHOUSE.back.finish_mg"), 1);
}
