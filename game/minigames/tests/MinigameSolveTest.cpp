// Each built minigame played in the game through the real input path: the
// click list of data/solve/ replayed on a stepped clock, from its start items
// to its reward. The scene actions it starts must be its row of the
// hand-over table, in order; its start cells must be gone; it must close
// solved with the completion event posted once. Skipped in play by the HUD's
// skip button, it hands over the same and posts no completion (the hex path
// has no skip row: its skip press is not seen yet).
#include "framework/common/media/media_factory.h"
#include "framework/media/sound/sound_factory.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "framework/common/util/string_helpers.h"
#include "game/minigames/MinigameManager.h"
#include "testsupport/minigames/MinigameSolveApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

struct SolveRow {
    const wchar_t *id;
    const char *list;
    bool skip;
};

void PrintTo(const SolveRow &row, std::ostream *out)
{
    *out << row.list;
}

std::string ReadSolveList(const std::string &name)
{
    std::ifstream in(std::string(ADVENTURE_TESTS_DIR) + "/data/solve/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MinigameSolve : public ::testing::TestWithParam<SolveRow> {
protected:
    MinigameSolve() : m_env{"XDG_DATA_HOME", (m_home / "data").string()}
    {
        QVCommon::AddSoundToMediaFactory(m_media);
        QVCommon::SetMediaFactory(m_media);
    }
    ~MinigameSolve() override { QVCommon::SetMediaFactory({}); }

    testsupport::TempDir m_home;
    ScopedEnv m_env;
    QVCommon::MediaFactory m_media;
};

} // namespace

TEST_P(MinigameSolve, PlaysThroughTheInputAndHandsOverInOrder)
{
    const SolveRow &row = GetParam();
    const Game::MinigameHandOver *handOver = Game::FindMinigameHandOver(row.id);
    ASSERT_NE(handOver, nullptr);
    ASSERT_TRUE(Game::MinigameManager::IsBuilt(row.id));
    std::vector<clicklist::ClickListError> errors;
    testsupport::MinigameSolvePlan plan;
    plan.id = row.id;
    plan.clicks = clicklist::ParseClickList(ReadSolveList(row.list), errors);
    plan.skipInPlay = row.skip;
    ASSERT_TRUE(errors.empty()) << errors.front().line << ": " << errors.front().message;
    ASSERT_FALSE(plan.clicks.empty()) << row.list;

    testsupport::MinigameSolveApp app(std::move(plan));
    ASSERT_TRUE(app.Init());
    app.Run();

    ASSERT_TRUE(app.listDone) << "stuck after " << app.ticks << " ticks";
    EXPECT_TRUE(app.Problems().empty()) << app.Problems().front();
    EXPECT_EQ(app.skipPressed, row.skip);
    EXPECT_TRUE(app.solved);
    EXPECT_TRUE(app.disposed);
    std::vector<std::wstring> expected;
    for (const Game::MinigameAction &action : handOver->actions)
        expected.push_back(action.path);
    EXPECT_EQ(clicklist::StartedMinigameActions(), expected);
    for (const auto &[cell, count] : app.startCellsLeft)
        EXPECT_EQ(count, 0) << QVCommon::WStringToString(cell);
    EXPECT_EQ(clicklist::PostedMinigameEvents(QVGame::MinigameBase::kEventCompleted), row.skip ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(BuiltMinigames, MinigameSolve,
                         ::testing::Values(SolveRow{L"MG_1_PLATES", "MG_1_PLATES.txt", false},
                                           SolveRow{L"MG_1_PLATES", "MG_1_PLATES_skip.txt", true},
                                           SolveRow{L"MG_2_HEX", "MG_2_HEX.txt", false},
                                           SolveRow{L"MG_4_RUNES", "MG_4_RUNES.txt", false},
                                           SolveRow{L"MG_4_RUNES", "MG_4_RUNES_skip.txt", true}),
                         [](const ::testing::TestParamInfo<SolveRow> &info) {
                             return std::string(info.param.list).substr(0, std::string(info.param.list).size() - 4);
                         });
