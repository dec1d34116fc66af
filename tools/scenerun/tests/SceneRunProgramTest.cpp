// The scenerun program headless: a click list on the fixture folder prints
// its trace and saves the frame; a scene that does not load ends it with
// status 1 and says so; a game saved at the end of a list comes back with
// --load, and --route answers from the folder's scene graph.
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Runs the program with the arguments, its standard output into out.txt; the
// exit status, 124 when it did not end within a minute.
int runProgram(const testsupport::TempDir &folder, std::vector<std::string> arguments)
{
    const std::string dataHome = (folder / "home").string();
    const std::string output = (folder / "out.txt").string();
    pid_t child = fork();
    if (child == 0) {
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("LP_NUM_THREADS", "0", 1);
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        std::vector<char *> argv{const_cast<char *>("scenerun")};
        for (std::string &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(SCENERUN_PROGRAM, argv.data());
        _exit(127);
    }
    int status = 0;
    for (int waited = 0; waited < 60000; waited += 20) {
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return 124;
}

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
    EXPECT_NE(out.find("restored cursor S_SAVE.key showing cursor, flight 3\n"), std::string::npos) << out;
    EXPECT_EQ(runProgram(folder, {"S_SAVE", "--data", data, "--load", (folder / "none.xml").string()}), 2);

    ASSERT_EQ(runProgram(folder, {"--route", "S_SAVE", "S_ELSEWHERE", "--data", data}), 0);
    EXPECT_EQ(testsupport::readFile(folder / "out.txt"), "route S_SAVE -> S_ELSEWHERE: S_SAVE.zoomer, 2 steps\n");
}
