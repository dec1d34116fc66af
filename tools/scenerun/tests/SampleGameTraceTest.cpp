// Golden traces of the sample game: for each scene of the main story and of
// the bonus chapter, in the order the story visits them, scenerun plays a
// click list (tests/data/sample/clicks) on the game folder, with its
// pictures loaded so that clicks hit what the player sees, and prints the
// events, actions, operations and service calls of
// tests/data/sample/traces. The
// lists start the minigames' hand-overs with "run", as the games would.
// Setting SCENERUN_WRITE_TRACES writes the traces instead (read them before
// committing).
#include "RunProgram.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>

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
    testsupport::TempDir folder;
    // One seed for every run: what the effects draw at random does not hang on
    // what start-up drew before.
    const int status =
        scenerun_test::runProgram(folder, {scene, clicks.string(), "--data", ADVENTURE_GAME_DIR, "--seed", "1"});
    std::istringstream out(testsupport::readFile(folder / "out.txt"));
    std::string trace;
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("[ ", 0) == 0)
            trace += line + "\n";
    }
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
                                           Scenario{"street", "S_2_STREET"}, Scenario{"gate_tower", "S_4_GATE_TOWER"},
                                           Scenario{"tower", "S_5_TOWER"}, Scenario{"tower_window", "S_5_TOWER_WINDOW"},
                                           Scenario{"window_box", "S_5_TOWER_WINDOW_BOX"},
                                           Scenario{"sewer", "S_6_SEWER"}, Scenario{"boat", "S_8_BOAT"},
                                           Scenario{"tree_arch", "S_11_TREE_ARCH"}, Scenario{"tent", "S_12_TENT"},
                                           Scenario{"gate", "S_14_GATE"}, Scenario{"rune_gate", "S_14_X"},
                                           Scenario{"upper_street", "S_15_STREET"},
                                           Scenario{"boulevard", "S_16_BOULEVAR"}, Scenario{"cellar", "S_17_CELLAR"},
                                           Scenario{"square", "S_18_SQUARE"}, Scenario{"healer", "S_19_HEALER_HOUSE"},
                                           Scenario{"temple", "S_22_TEMPLE_THRON"},
                                           Scenario{"gold_house", "S_23_GOLD_HOUSE"},
                                           Scenario{"library", "S_24_LIBRARY"},
                                           Scenario{"ritual_room", "S_26_RITUAL_ROOM"},
                                           Scenario{"ritual_room_mg1", "S_26_RITUAL_ROOM_MG1"},
                                           Scenario{"bonus_hall", "CE_1_HALL"},
                                           Scenario{"bonus_training_room", "CE_5_TRAINING_ROOM"},
                                           Scenario{"bonus_boxes", "CE_6_AIR_BALLOON_BOXES"},
                                           Scenario{"bonus_secretariat", "CE_7_SECRETARIAT"},
                                           Scenario{"bonus_penthouse", "CE_8_PENTHOUSE"}),
                         [](const ::testing::TestParamInfo<Scenario> &info) { return std::string(info.param.name); });
