// Golden traces: the click lists of tests/data/clicks replayed on the fixture
// scene through the scene runner's engine must print the events, actions,
// operations and service calls of tests/data/traces, tick by tick. Setting
// SCENERUN_WRITE_TRACES writes the traces instead (read them before committing).
#include "testsupport/TempDir.h"
#include "tools/scenerun/tests/RunnerFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path kData = SCENERUN_FIXTURES;

class SceneRunTrace : public ::testing::TestWithParam<const char *> {};

} // namespace

TEST_P(SceneRunTrace, PrintsTheGoldenTrace)
{
    const std::string name = GetParam();
    const std::string clicks = testsupport::readFile(kData / "clicks" / (name + ".txt"));
    RunnerFixture run;
    ASSERT_TRUE(run.runner->Start(L"S_RUN"));
    run.Run(clicks);
    std::string trace;
    for (const std::string &line : run.lines)
        trace += line + "\n";
    const std::filesystem::path golden = kData / "traces" / (name + ".txt");
    if (std::getenv("SCENERUN_WRITE_TRACES"))
        testsupport::writeFile(golden, trace);
    EXPECT_EQ(trace, testsupport::readFile(golden));
}

INSTANTIATE_TEST_SUITE_P(ClickLists, SceneRunTrace,
                         ::testing::Values("door", "everything", "take", "motion", "hover_zoom"));
