// Golden traces: the click lists of tests/data/clicks replayed on the fixture
// scene through the scene runner's engine must print the events, actions,
// operations and service calls of tests/data/traces, tick by tick. Setting
// SCENERUN_WRITE_TRACES writes the traces instead (read them before committing).
#include "testsupport/TempDir.h"
#include "tools/scenerun/tests/RunnerFixture.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path kFixtures = SCENERUN_FIXTURES;

class SceneRunTrace : public ::testing::TestWithParam<const char *> {};

} // namespace

TEST_P(SceneRunTrace, PrintsTheGoldenTrace)
{
    const std::string name = GetParam();
    const std::string clicks = testsupport::readFile(kFixtures / "clicks" / (name + ".txt"));
    RunnerFixture run;
    ASSERT_TRUE(run.runner->Start(L"S_RUN"));
    run.Run(clicks);
    std::string trace;
    for (const std::string &line : run.lines)
        trace += line + "\n";
    const std::filesystem::path golden = kFixtures / "traces" / (name + ".txt");
    if (std::getenv("SCENERUN_WRITE_TRACES"))
        testsupport::writeFile(golden, trace);
    EXPECT_EQ(trace, testsupport::readFile(golden));
}

INSTANTIATE_TEST_SUITE_P(ClickLists, SceneRunTrace,
                         ::testing::Values("door", "everything", "take", "motion", "hover_zoom"));

// The kinds the play screen and the videos fire (no click list reaches them)
// start the actions of the fixture's events, with their argument.
TEST(SceneRunEvents, EveryEventKindStartsItsActions)
{
    RunnerFixture run;
    ASSERT_TRUE(run.runner->Start(L"S_RUN"));
    QVGame::CScene *scene = run.runner->GetTopScene();
    const struct {
        int kind;
        const char *line;
    } cases[] = {
        {QVGame::kEventMinigameStarted, "event S_RUN back MinigameStarted \"MG\" started 1"},
        {QVGame::kEventMinigameCompleted, "event S_RUN back MinigameCompleted \"MG\" started 1"},
        {QVGame::kEventMinigameSkipped, "event S_RUN back MinigameSkipped \"MG\" started 1"},
        {QVGame::kEventTaskStarted, "event S_RUN back TaskStarted \"MG\" started 1"},
        {QVGame::kEventTaskCompleted, "event S_RUN back TaskCompleted \"MG\" started 1"},
        {QVGame::kEventVideoCompleted, "event S_RUN door VideoCompleted \"MG\" started 1"},
        {QVGame::kEventVideoStarted, "event S_RUN door VideoStarted \"MG\" started 1"},
        {QVGame::kEventVideoSkipped, "event S_RUN door VideoSkipped \"MG\" started 1"},
    };
    for (const auto &c : cases) {
        run.lines.clear();
        EXPECT_EQ(scene->FireEvent(c.kind, L"MG"), 1) << c.line;
        std::string trace;
        for (const std::string &line : run.lines)
            trace += line + "\n";
        EXPECT_NE(trace.find(c.line), std::string::npos) << trace;
    }
    // The progress events hand their argument on through "#route".
    run.lines.clear();
    scene->FireEvent(QVGame::kEventTaskStarted, L"T1");
    EXPECT_EQ(run.lines[1], "[     0] op S_RUN.back.progress ShowTextMessage(STR_PROGRESS, #route)");
    EXPECT_EQ(run.lines[4], "[     0] action+ S_RUN.back.echo \"T1\"");
}
