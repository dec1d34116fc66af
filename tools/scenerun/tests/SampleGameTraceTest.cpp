// Golden traces of the sample game: for each scripted scene, scenerun plays a
// click list (tests/data/sample/clicks) on the game folder, with its pictures
// loaded so that clicks hit what the player sees, and prints the events,
// actions, operations and service calls of tests/data/sample/traces. The
// lists start the minigames' hand-overs with "run", as the games would.
// Setting SCENERUN_WRITE_TRACES writes the traces instead (read them before
// committing).
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace {

const std::filesystem::path kSample = std::filesystem::path(SCENERUN_FIXTURES) / "sample";

struct Scenario {
    const char *name;
    const char *scene;
};

// Test listings name the scenario, not its bytes.
void PrintTo(const Scenario &scenario, std::ostream *out)
{
    *out << scenario.name;
}

class SampleGameTrace : public ::testing::TestWithParam<Scenario> {};

// The trace lines scenerun prints (its other output is the log's).
std::string RunScene(const std::string &scene, const std::filesystem::path &clicks)
{
    const std::string command = std::string("'") + SCENERUN_PROGRAM + "' " + scene + " '" + clicks.string() +
                                "' --data '" + ADVENTURE_GAME_DIR + "'";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "cannot run " + command;
    std::string trace;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        if (line[0] == '[' && line[1] == ' ')
            trace += line;
    }
    const int status = pclose(pipe);
    return status == 0 ? trace : trace + "scenerun ended with status " + std::to_string(status) + "\n";
}

} // namespace

TEST_P(SampleGameTrace, PrintsTheGoldenTrace)
{
    const Scenario &scenario = GetParam();
    const std::string trace = RunScene(scenario.scene, kSample / "clicks" / (std::string(scenario.name) + ".txt"));
    const std::filesystem::path golden = kSample / "traces" / (std::string(scenario.name) + ".txt");
    if (std::getenv("SCENERUN_WRITE_TRACES"))
        testsupport::writeFile(golden, trace);
    EXPECT_EQ(trace, testsupport::readFile(golden));
}

INSTANTIATE_TEST_SUITE_P(Scenes, SampleGameTrace,
                         ::testing::Values(Scenario{"barn", "S_1_BARN"}, Scenario{"barn_ho", "S_1_BARN_HO"},
                                           Scenario{"barn_goat", "S_1_BARN_GOAT"},
                                           Scenario{"barn_ruler", "S_1_BARN_RULER"},
                                           Scenario{"street", "S_2_STREET"}),
                         [](const ::testing::TestParamInfo<Scenario> &info) { return std::string(info.param.name); });
