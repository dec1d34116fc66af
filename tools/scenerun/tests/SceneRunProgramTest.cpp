// The scenerun program headless: a click list on the fixture folder prints
// its trace and saves the frame; a scene that does not load ends it with
// status 1 and says so; a game saved at the end of a list comes back with
// --load, and --route answers from the folder's scene graph.
#include "RunProgram.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using scenerun_test::runProgram;

const std::string kData = SCENERUN_FIXTURES;

} // namespace

TEST(SceneRunProgram, PlaysAClickListAndSavesTheFrame)
{
    testsupport::TempDir folder;
    const std::string shot = (folder / "shot.png").string();
    ASSERT_EQ(runProgram(folder, {"S_RUN", kData + "/clicks/take.txt", "--data", kData, "--shot", shot}), 0);
    const std::string out = testsupport::readFile(folder / "out.txt");
    EXPECT_NE(out.find("[    10] event S_RUN key LeftMouse \"empty\" started 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[    60] action- S_RUN.key.take\n"), std::string::npos) << out;
    EXPECT_EQ(testsupport::readFile(shot).compare(1, 3, "PNG"), 0);
}

TEST(SceneRunProgram, ASceneThatDoesNotLoadEndsItWithStatusOne)
{
    testsupport::TempDir folder;
    EXPECT_EQ(runProgram(folder, {"S_BROKEN", "--data", kData}), 1);
    EXPECT_NE(testsupport::readFile(folder / "out.txt").find("scene S_BROKEN does not load"), std::string::npos);
    EXPECT_EQ(runProgram(folder, {"S_RUN", "--data", kData, "--bogus"}), 2);
}

TEST(SceneRunProgram, SavesAGameLoadsItBackAndAnswersRoutes)
{
    testsupport::TempDir folder;
    const std::string data = kData + "/../savegame";
    const std::string game = (folder / "game.xml").string();
    ASSERT_EQ(runProgram(folder, {"S_SAVE", data + "/clicks/save.txt", "--data", data, "--save", game}), 0);
    EXPECT_NE(testsupport::readFile(folder / "out.txt").find("saved " + game), std::string::npos);

    ASSERT_EQ(runProgram(folder, {"S_SAVE", "--data", data, "--load", game}), 0);
    const std::string out = testsupport::readFile(folder / "out.txt");
    EXPECT_NE(out.find("restored S_SAVE.lamp state on\n"), std::string::npos) << out;
    EXPECT_NE(out.find("restored action S_SAVE.lamp.switch at Pause"), std::string::npos) << out;
    // Entering the saved scenes again hands back what the pointer carried.
    EXPECT_NE(out.find("restored S_SAVE.key state idle\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("restored cursor"), std::string::npos) << out;
    EXPECT_EQ(runProgram(folder, {"S_SAVE", "--data", data, "--load", (folder / "none.xml").string()}), 2);

    ASSERT_EQ(runProgram(folder, {"--route", "S_SAVE", "S_ELSEWHERE", "--data", data}), 0);
    EXPECT_EQ(testsupport::readFile(folder / "out.txt"), "route S_SAVE -> S_ELSEWHERE: S_SAVE.zoomer, 2 steps\n");
}
