// Each built minigame played in the game through the real input path: the
// click list of data/solve/ replayed on a stepped clock, from its start items
// to its reward. The scene actions it starts must be its row of the
// hand-over table, in order; its start cells must be gone; it must close
// solved with the completion event posted once. Skipped in play by the HUD's
// skip button, it hands over the same and posts no completion. Every built
// minigame has a skip row but the map and the rune gate, which offer no
// skip, and two of the three stories, whose frame the boulevard's row stands
// for. A story offers its skip in its texts too, so its list says where the
// button is pressed.
#include "framework/media/video/video_factory.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/mg5_clock/Minigame5Clock.h"
#include "game/minigames/mg5_clock/Minigame5ClockDial.h"
#include "game/minigames/tests/SolveRunFixture.h"
#include "testsupport/minigames/MinigameSolveApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr unsigned kSwordsSeed = 1;

struct SolveRow {
    const wchar_t *id;
    const char *list;
    bool skip;
    // Called once the minigame is shown, before the first click.
    void (*prepare)(QVGame::MinigameBase &) = nullptr;
    // The actions in the order the list starts them, where the player may
    // start them in another order than the hand-over table's.
    std::vector<std::wstring> actions = {};
    // The panel's cell that holds what the minigame hands over, where the
    // hand-over table names none.
    const wchar_t *reward = nullptr;
    // Plays its clips: the minigame waits on their ends.
    bool video = false;
    // Its skip ends it the way play does, skipped flag clear: it closes
    // solved and posts its completion.
    bool skipCompletes = false;
    // The action it starts each time it is shown: the tutorial's question
    // over the play screen hides and shows it again, so the action may come
    // twice in a row.
    const wchar_t *showAction = nullptr;
};

// The started actions with a repeat of the show's action in a row taken once.
std::vector<std::wstring> StartedActionsOnce(const wchar_t *showAction)
{
    std::vector<std::wstring> actions = clicklist::StartedMinigameActions();
    if (showAction)
        actions.erase(std::unique(actions.begin(), actions.end(),
                                  [&](const std::wstring &a, const std::wstring &b) { return a == b && a == showAction; }),
                      actions.end());
    return actions;
}

// Every dial of the clock one turn short of its own phase (the start
// phases come from the run's random generator).
void SetClockDialsOneTurnShort(QVGame::MinigameBase &minigame)
{
    auto *clock = dynamic_cast<Game::Minigame5Clock *>(&minigame);
    ASSERT_NE(clock, nullptr);
    for (auto &dial : clock->dials) {
        if (dial->locked)
            continue;
        dial->phase = dial->index == 0 ? Game::Minigame5ClockDial::kPhases - 1 : dial->index - 1;
        dial->step = 1;
    }
}

// The swords hang in the order 4, 1, 2, 3 (the seed's shuffle).
void ShuffleSwordsForTheList(QVGame::MinigameBase &swords)
{
    QVCommon::SeedRandom(kSwordsSeed);
    swords.Reset();
}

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

class MinigameSolve : public minigametest::SolveRunFixture, public ::testing::WithParamInterface<SolveRow> {};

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
    if (row.reward)
        plan.reward = row.reward;
    if (row.prepare)
        plan.prepare = row.prepare;
    ASSERT_TRUE(errors.empty()) << errors.front().line << ": " << errors.front().message;
    ASSERT_FALSE(plan.clicks.empty()) << row.list;

    if (row.video) {
        QVCommon::AddVideoToMediaFactory(m_media);
        QVCommon::SetMediaFactory(m_media);
    }
    testsupport::MinigameSolveApp app(std::move(plan));
    ASSERT_TRUE(app.Init());
    app.Run();

    ASSERT_TRUE(app.listDone) << "stuck after " << app.ticks << " ticks";
    EXPECT_TRUE(app.Problems().empty()) << app.Problems().front();
    EXPECT_EQ(app.skipPresses > 0, row.skip);
    // Every press reached the skip: none fell on a HUD that did not take it.
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Achievements.HandleEvent(105,"), app.skipPresses);
    EXPECT_EQ(app.skipped, row.skip && !row.skipCompletes);
    EXPECT_TRUE(app.solved);
    EXPECT_TRUE(app.disposed);
    std::vector<std::wstring> expected;
    for (const Game::MinigameAction &action : handOver->actions)
        expected.push_back(action.path);
    if (!row.actions.empty()) {
        ASSERT_TRUE(std::is_permutation(row.actions.begin(), row.actions.end(), expected.begin(), expected.end()));
        expected = row.actions;
    }
    EXPECT_EQ(StartedActionsOnce(row.showAction), expected);
    for (const auto &[cell, count] : app.startCellsLeft)
        EXPECT_EQ(count, 0) << QVCommon::WStringToString(cell);
    if (row.reward)
        EXPECT_EQ(app.rewardCount, 1);
    EXPECT_EQ(clicklist::PostedMinigameEvents(QVGame::MinigameBase::kEventCompleted),
              row.skip && !row.skipCompletes ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    BuiltMinigames, MinigameSolve,
    ::testing::Values(SolveRow{L"MG_1_PLATES", "MG_1_PLATES.txt", false},
                      SolveRow{L"MG_1_PLATES", "MG_1_PLATES_skip.txt", true},
                      SolveRow{L"MG_2_HEX", "MG_2_HEX.txt", false},
                      SolveRow{L"MG_2_HEX", "MG_2_HEX_skip.txt", true},
                      SolveRow{L"MG_4_RUNES", "MG_4_RUNES.txt", false},
                      SolveRow{L"MG_4_RUNES", "MG_4_RUNES_skip.txt", true},
                      SolveRow{L"MG_5_SWORDS", "MG_5_SWORDS.txt", false, &ShuffleSwordsForTheList},
                      SolveRow{L"MG_5_SWORDS", "MG_5_SWORDS_skip.txt", true},
                      SolveRow{L"MG_5_MAP", "MG_5_MAP.txt", false},
                      SolveRow{L"MG_5_CLOCK", "MG_5_CLOCK.txt", false, &SetClockDialsOneTurnShort},
                      SolveRow{L"MG_5_CLOCK", "MG_5_CLOCK_skip.txt", true},
                      SolveRow{L"MG_6_TURNS", "MG_6_TURNS_skip.txt", true},
                      SolveRow{L"MG_8_BOAT", "MG_8_BOAT_skip.txt", true},
                      SolveRow{L"MG_11_PLATES", "MG_11_PLATES_skip.txt", true},
                      SolveRow{L"MG_14_NUMBS", "MG_14_NUMBS_skip.txt", true, nullptr,
                               {L"S_14_GATE.pruner.take", L"S_14_GATE.note.take", L"S_14_GATE.mask_niche.open",
                                L"S_14_GATE.tongs.take", L"S_14_GATE.mask_niche.close"}},
                      SolveRow{L"MG_14_EYES", "MG_14_EYES_skip.txt", true},
                      SolveRow{L"MG_14_PLATES", "MG_14_PLATES_skip.txt", true},
                      SolveRow{L"MG_14_X", "MG_14_X.txt", false},
                      SolveRow{L"MG_15_STORY", "MG_15_STORY.txt", false, nullptr, {}, L"green_vial"},
                      SolveRow{L"MG_16_SNAKE", "MG_16_SNAKE.txt", false},
                      SolveRow{L"MG_16_SNAKE", "MG_16_SNAKE_skip.txt", true},
                      SolveRow{L"MG_17_BOTTLES", "MG_17_BOTTLES.txt", false},
                      SolveRow{L"MG_17_BOTTLES", "MG_17_BOTTLES_skip.txt", true},
                      SolveRow{L"MG_24_BOOKS", "MG_24_BOOKS.txt", false},
                      SolveRow{L"MG_24_BOOKS", "MG_24_BOOKS_skip.txt", true},
                      SolveRow{L"MG_18_SKULLS", "MG_18_SKULLS.txt", false, nullptr, {}, nullptr, true},
                      SolveRow{L"MG_18_SKULLS", "MG_18_SKULLS_skip.txt", true, nullptr, {}, nullptr, true},
                      SolveRow{L"MG_22_FRESCO", "MG_22_FRESCO.txt", false},
                      SolveRow{L"MG_22_FRESCO", "MG_22_FRESCO_skip.txt", true},
                      SolveRow{L"MG_CE_1_LOCK", "MG_CE_1_LOCK.txt", false},
                      SolveRow{L"MG_CE_1_LOCK", "MG_CE_1_LOCK_skip.txt", true},
                      SolveRow{L"MG_CE_6_SAFE", "MG_CE_6_SAFE.txt", false},
                      SolveRow{L"MG_CE_6_SAFE", "MG_CE_6_SAFE_skip.txt", true},
                      SolveRow{L"MG_26_SKULLS", "MG_26_SKULLS_skip.txt", true, nullptr, {}, nullptr, false, true,
                               L"S_26_RITUAL_ROOM.add_flare.stop"},
                      SolveRow{L"MG_26_SPHERE", "MG_26_SPHERE_skip.txt", true},
                      SolveRow{L"MG_23_ARROWS", "MG_23_ARROWS.txt", false},
                      SolveRow{L"MG_23_ARROWS", "MG_23_ARROWS_skip.txt", true},
                      SolveRow{L"MG_CE_5_FIGHT", "MG_CE_5_FIGHT_skip.txt", true},
                      SolveRow{L"MG_CE_8_FINAL", "MG_CE_8_FINAL_skip.txt", true, nullptr, {}, nullptr, true},
                      SolveRow{L"MG_16_STORY", "MG_16_STORY.txt", false, nullptr, {}, L"yellow_vial"},
                      SolveRow{L"MG_16_STORY", "MG_16_STORY_skip.txt", true, nullptr, {}, L"yellow_vial"},
                      SolveRow{L"MG_19_STORY", "MG_19_STORY.txt", false, nullptr, {}, L"fresco_part_2"},
                      SolveRow{L"MG_CE_7_STORY", "MG_CE_7_STORY.txt", false},
                      SolveRow{L"MG_CE_7_STORY", "MG_CE_7_STORY_skip.txt", true}),
    [](const ::testing::TestParamInfo<SolveRow> &info) {
        return std::string(info.param.list).substr(0, std::string(info.param.list).size() - 4);
    });
