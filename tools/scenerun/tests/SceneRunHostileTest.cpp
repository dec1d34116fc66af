// A scene file with numbers at the ends of the int range and negative times:
// pauses and fades that would never end end at once, the longest ones wait as
// long as an int says, and places far off the screen neither overflow nor
// stop the scene from taking the pointer.
#include "tools/scenerun/tests/RunnerFixture.h"

#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"

#include <gtest/gtest.h>

TEST(SceneRunHostile, NumbersAtTheIntLimitsNeitherOverflowNorHang)
{
    RunnerFixture run;
    ASSERT_TRUE(run.runner->Start(L"S_HUGE"));
    run.Run("wait 100\n"
            "move 2147483647 2147483647\n"
            "move -2147483648 -2147483648\n"
            "click 2147483647 -2147483648\n"
            "wait 100\n");
    std::string trace;
    for (const std::string &line : run.lines)
        trace += line + "\n";
    EXPECT_NE(trace.find("action- S_HUGE.back.negative"), std::string::npos) << trace;
    EXPECT_NE(trace.find("call Sound.PlaySound(far_sound, 2147483647)"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("action- S_HUGE.back.longest"), std::string::npos) << trace;
    QVGame::CObject *far = run.runner->GetTopScene()->FindObject(L"far");
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(far->IsCrossFading());
}
